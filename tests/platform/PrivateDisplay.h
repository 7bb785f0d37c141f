// The SDL backend on a real X display: an X server of the test's own (Xvfb), and programs on it
// started as child processes of the test, whose own children come back to the test when they are
// left behind. No test here waits longer than its bound: a process that does not end in time is
// killed.
#pragma once
#include <sys/types.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "platform/Window.h"
#include "tests/ChildProcess.h"   // WaitForChild, EndChild
#include "tests/OnThePath.h"

// Whether an Xvfb can be started.
bool XvfbInstalled();

// An Xvfb on the first free display, started with -displayfd; Running() is false when it did not
// start. It ends with the object, and not before: it does not reset when its last client goes (a
// connection made while it resets fails).
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    bool Running() const { return pid_ > 0; }
    const std::string& Name() const { return name_; }   // ":N"
    // Ends the server at once, as one that crashed; every connection to it breaks.
    void Kill();

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A Wayland compositor (weston, its x11 backend) in a window of the X server's screen, with a
// runtime folder of its own; Running() is false when weston is not installed or did not start.
// Clients reach it with Environment() set.
class DesktopView;

class PrivateWaylandCompositor {
public:
    explicit PrivateWaylandCompositor(const std::string& display);
    ~PrivateWaylandCompositor();
    PrivateWaylandCompositor(const PrivateWaylandCompositor&) = delete;
    PrivateWaylandCompositor& operator=(const PrivateWaylandCompositor&) = delete;

    bool Running() const { return pid_ > 0; }
    // In a client (after fork): WAYLAND_DISPLAY and XDG_RUNTIME_DIR name this compositor.
    void Environment() const;
    // The first point of its screen, in the X screen's coordinates, that shows the colour
    // (0xRRGGBB), waiting for one at most seconds; false when none came.
    bool FindColour(uint32_t rgb, int seconds, int& x, int& y) const;
    // Moves the pointer to a point of its screen from outside it: weston's x11 backend takes the
    // pointer's place from its entering, and one already in the window as weston started can stay
    // elsewhere for weston (at its screen's corner) whatever moves follow.
    void BringPointer(DesktopView& pointer, int x, int y) const;

private:
    pid_t pid_ = -1;
    std::string display_, folder_, socket_;
};

// While it lives, the processes that this test's children leave behind (a child's child whose
// parent ended) become children of this process, so that the test can wait for them. The processes
// handed to Track that still run at its end are killed.
class OrphansComeBack {
public:
    OrphansComeBack();
    ~OrphansComeBack();
    OrphansComeBack(const OrphansComeBack&) = delete;
    OrphansComeBack& operator=(const OrphansComeBack&) = delete;

    void Track(pid_t pid) { tracked_.push_back(pid); }

private:
    std::vector<pid_t> tracked_;
};

// Runs body in a child process with the display named and SDL's x11 video driver, without a D-Bus
// session (SDL would start one that outlives the test); the child ends with body's value. Its
// standard error goes to the file.
pid_t StartOnDisplay(const std::string& display, const std::string& errorFile, const std::function<int()>& body);

// In the program's part: a window of the layer, shown with a frame of one colour (0xRRGGBB)
// presented, so that the backend maps it; 0 when it could not be made.
plat::Hwnd ShowColouredWindow(const char* title, int x, int y, int width, int height, uint32_t rgb,
                              plat::WindowProc proc, plat::Hwnd owner = 0);

// Waits for the process to have a child of its own (started from its main thread), at most
// seconds; the child's pid, or -1.
pid_t WaitForChildOf(pid_t pid, int seconds);
// Waits for the process to run the program of the name (after an exec), at most seconds.
bool WaitForProgram(pid_t pid, const std::string& name, int seconds);
// Waits for a window of the name to be shown on the display, at most seconds (DesktopView's look,
// from a connection of its own that is closed before it returns).
bool WaitForShownWindow(const std::string& display, const std::string& name, int seconds);
// Reads one byte from the descriptor, waiting at most seconds; 0 when none came.
char ReadByte(int fd, int seconds);
// Waits for a byte on the descriptor, at most seconds.
bool WaitForByte(int fd, int seconds);
