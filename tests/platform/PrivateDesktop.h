// What a player does on an X display of the test's own (PrivateDisplay.h): a window manager on it,
// the pointer and keys driven through the server's XTest extension (real input, with the server's
// grabs and focus rules), and what the screen then shows, as the test sees it from outside.
#pragma once
#include <sys/types.h>
#include <cstdint>
#include <string>
#include <vector>

// The window manager of the name (a command on the search path, e.g. openbox) on the display,
// started with the object and managing the screen once Running() is true (false when it is not
// installed or did not come to manage the screen); it ends with the object.
class PrivateWindowManager {
public:
    PrivateWindowManager(const std::string& display, const std::string& name);
    ~PrivateWindowManager();
    PrivateWindowManager(const PrivateWindowManager&) = delete;
    PrivateWindowManager& operator=(const PrivateWindowManager&) = delete;

    bool Running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// A connection of the test to the display. Close it (let it go) before the server ends: a
// connection still open then ends the test.
class DesktopView {
public:
    using Window = unsigned long;   // an X window id

    explicit DesktopView(const std::string& display);
    ~DesktopView();
    DesktopView(const DesktopView&) = delete;
    DesktopView& operator=(const DesktopView&) = delete;

    bool Open() const { return display_ != nullptr; }

    // The viewable windows of the name (a window manager's frames looked into), top first. A window
    // that goes while they are looked at, as the test's programs' windows may, is passed over.
    std::vector<Window> Shown(const std::string& name);
    // The viewable top-level windows whose class (of WM_CLASS) is the name, top first.
    std::vector<Window> ShownOfClass(const std::string& name);
    // Waits at most seconds until at least count windows of the name are shown; until none is.
    bool WaitForShown(const std::string& name, size_t count, int seconds);
    bool WaitForGone(const std::string& name, int seconds);
    // The window's client area on the screen: left, top, width, height.
    bool Place(Window window, int& x, int& y, int& width, int& height);
    // What the window's client area shows, row by row, each pixel 0xRRGGBB, and its width; false
    // when it cannot be read (it went, or lies partly off the screen).
    bool Picture(Window window, std::vector<uint32_t>& pixels, int& width);
    // The window that has the keyboard focus (0 for none).
    Window Focus();
    // Waits at most seconds until the window has the keyboard focus.
    bool WaitForFocus(Window window, int seconds);

    // The pointer moved to the screen point; the left button pressed, released, or both where the
    // pointer is; a key (an X keysym name: "Return", "Escape") pressed and released. Each returns
    // once the server has handled it, so that what it sends is on its way to every client.
    void MoveTo(int x, int y);
    void PressButton();
    void ReleaseButton();
    void Click();
    void Press(const std::string& key);
    // All three at once, as one quick move onto the point and a click: the program reads them
    // together.
    void MoveAndClick(int x, int y);

    // How often the window manager said another window is active (_NET_ACTIVE_WINDOW) within the
    // milliseconds from now.
    int ActiveWindowChanges(int milliseconds);

private:
    void* display_ = nullptr;   // Display*, kept out of this header with Xlib's macros
};
