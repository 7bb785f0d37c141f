#include "PrivateDesktop.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include "PrivateDisplay.h"
#include "tests/ChildProcess.h"
#include "tests/WaitUntil.h"
// Xlib last: its macros (None, Bool, Status) would rename what follows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

using Clock = std::chrono::steady_clock;

// Whether a window manager has said that it manages the screen.
bool Managed(Display* display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &value) == Success &&
                       count == 1;
    if (value)
        XFree(value);
    return found;
}

// Whether the window manager takes a window mapped now into a frame of its own within 200 ms. It
// says that it manages the screen before it reads what comes, and a window mapped in between is
// never taken: each call tries a new one.
bool TakesAWindow(Display* display) {
    const Window root = DefaultRootWindow(display);
    const auto framed = [&](Window window) {
        Window top, parent, *children = nullptr;
        unsigned int count = 0;
        const bool inFrame = XQueryTree(display, window, &top, &parent, &children, &count) && parent != root;
        if (children)
            XFree(children);
        return inFrame;
    };
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, probe);
    XSync(display, False);
    const bool taken = WaitUntil([&] { return framed(probe); }, std::chrono::milliseconds(200));
    XDestroyWindow(display, probe);
    XSync(display, False);
    return taken;
}

// While it lives, a request about a window that has gone meanwhile fails, and that is all: Xlib's
// own handler would end the test. It is set only while the requests are made and their errors read,
// so that the programs the test starts later do not inherit it.
class WindowsMayGo {
public:
    explicit WindowsMayGo(Display* display) : display_(display), previous_(XSetErrorHandler(&Ignore)) {}
    ~WindowsMayGo() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    WindowsMayGo(const WindowsMayGo&) = delete;
    WindowsMayGo& operator=(const WindowsMayGo&) = delete;

private:
    static int Ignore(Display*, XErrorEvent*) { return 0; }

    Display* display_;
    XErrorHandler previous_;
};

std::string NameOf(Display* display, Window window) {
    XTextProperty title{};
    std::string name;
    // The name's bytes as they are (SDL stores it as UTF-8, which XFetchName refuses).
    if (XGetWMName(display, window, &title) && title.value)
        name.assign(reinterpret_cast<const char*>(title.value), title.nitems);
    if (title.value)
        XFree(title.value);
    return name;
}

std::string ClassOf(Display* display, Window window) {
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_class)
            name = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

// The viewable windows at and below the window, down to depth levels, that match (a window that
// does is not looked into), top first; under WindowsMayGo, one that goes meanwhile is passed over.
void Collect(Display* display, Window window, int depth, const std::function<bool(Window)>& matches,
             std::vector<Window>& found) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return;
    if (matches(window)) {
        found.push_back(window);
        return;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (depth > 0 && XQueryTree(display, window, &root, &parent, &children, &count))
        for (unsigned int i = count; i-- > 0;)   // the server lists them bottom first
            Collect(display, children[i], depth - 1, matches, found);
    if (children)
        XFree(children);
}

// The viewable windows from the root down to depth levels below it that match, top first.
std::vector<Window> ShownWindows(Display* display, int depth, const std::function<bool(Window)>& matches) {
    const WindowsMayGo mayGo(display);
    std::vector<Window> found;
    Collect(display, DefaultRootWindow(display), depth, matches, found);
    return found;
}

} // namespace

PrivateWindowManager::PrivateWindowManager(const std::string& display, const std::string& name) {
    if (!OnThePath(name))
        return;
    const pid_t pid = StartChild([&] {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::execlp(name.c_str(), name.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    Display* connection = pid > 0 ? XOpenDisplay(display.c_str()) : nullptr;
    if (!connection) {
        if (pid > 0)
            EndChild(pid, SIGKILL);
        return;
    }
    // Up to 30 s for each: saying that it manages the screen, then taking the windows mapped.
    pid_ = AwaitReady(
        pid, [&] { return Managed(connection) && TakesAWindow(connection); }, std::chrono::seconds(60));
    XCloseDisplay(connection);
}

PrivateWindowManager::~PrivateWindowManager() {
    if (Running())
        EndChild(pid_);
}

DesktopView::DesktopView(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
    if (!display_)
        return;
    int event, error, major, minor;
    if (!XTestQueryExtension(static_cast<Display*>(display_), &event, &error, &major, &minor)) {
        XCloseDisplay(static_cast<Display*>(display_));
        display_ = nullptr;
    }
}

DesktopView::~DesktopView() {
    if (display_)
        XCloseDisplay(static_cast<Display*>(display_));
}

std::vector<DesktopView::Window> DesktopView::Shown(const std::string& name) {
    Display* display = static_cast<Display*>(display_);
    // A window manager puts each top-level window into a frame of its own.
    return ShownWindows(display, 3, [&](Window window) { return NameOf(display, window) == name; });
}

std::vector<DesktopView::Window> DesktopView::ShownOfClass(const std::string& name) {
    Display* display = static_cast<Display*>(display_);
    return ShownWindows(display, 1, [&](Window window) { return ClassOf(display, window) == name; });
}

bool DesktopView::WaitForShown(const std::string& name, size_t count, int seconds) {
    return WaitUntil([&] { return Shown(name).size() >= count; }, std::chrono::seconds(seconds));
}

bool DesktopView::WaitForGone(const std::string& name, int seconds) {
    return WaitUntil([&] { return Shown(name).empty(); }, std::chrono::seconds(seconds));
}

bool DesktopView::Place(Window window, int& x, int& y, int& width, int& height) {
    Display* display = static_cast<Display*>(display_);
    const WindowsMayGo mayGo(display);
    XWindowAttributes attributes;
    ::Window child;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}

bool DesktopView::Picture(Window window, std::vector<uint32_t>& pixels, int& width) {
    Display* display = static_cast<Display*>(display_);
    const WindowsMayGo mayGo(display);
    XWindowAttributes attributes;
    XImage* image = XGetWindowAttributes(display, window, &attributes)
                        ? XGetImage(display, window, 0, 0, static_cast<unsigned int>(attributes.width),
                                    static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap)
                        : nullptr;
    if (!image)
        return false;
    width = image->width;
    pixels.resize(size_t(image->width) * size_t(image->height));
    for (int row = 0; row < image->height; ++row)
        for (int column = 0; column < image->width; ++column)
            pixels[size_t(row) * size_t(width) + size_t(column)] = XGetPixel(image, column, row) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

DesktopView::Window DesktopView::Focus() {
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(static_cast<Display*>(display_), &focus, &revert);
    return focus == PointerRoot ? 0 : focus;
}

bool DesktopView::WaitForFocus(Window window, int seconds) {
    return WaitUntil([&] { return Focus() == window; }, std::chrono::seconds(seconds));
}

void DesktopView::MoveTo(int x, int y) {
    Display* display = static_cast<Display*>(display_);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

void DesktopView::PressButton() {
    Display* display = static_cast<Display*>(display_);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
}

void DesktopView::ReleaseButton() {
    Display* display = static_cast<Display*>(display_);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void DesktopView::Click() {
    Display* display = static_cast<Display*>(display_);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

void DesktopView::Press(const std::string& key) {
    Display* display = static_cast<Display*>(display_);
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XSync(display, False);
}

void DesktopView::MoveAndClick(int x, int y) {
    XTestFakeMotionEvent(static_cast<Display*>(display_), -1, x, y, CurrentTime);
    Click();   // sends the motion with the click
}

int DesktopView::ActiveWindowChanges(int milliseconds) {
    Display* display = static_cast<Display*>(display_);
    const ::Window root = DefaultRootWindow(display);
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(display, root, PropertyChangeMask);
    XSync(display, True);   // what came before the count is not counted
    int changes = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            changes += event.type == PropertyNotify && event.xproperty.atom == active;
        }
        pollfd waiting{ConnectionNumber(display), POLLIN, 0};
        ::poll(&waiting, 1,
               static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count()) + 1);
    }
    XSelectInput(display, root, NoEventMask);
    return changes;
}
