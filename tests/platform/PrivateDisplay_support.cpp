#include "PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include "platform/Pixels.h"
#include "tests/WaitUntil.h"
// Xlib last: its macros (None, Bool, Status) would rename what follows.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// Whether the window or one below it, down to depth levels, is a viewable window of the name (under
// a window manager the program's windows lie in its frames).
bool ShowsWindow(Display* display, Window window, const std::string& name, int depth) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // The name's bytes as they are (SDL stores it as UTF-8, which XFetchName refuses).
        XTextProperty title{};
        if (XGetWMName(display, children[i], &title) && title.value)
            shown = name == std::string(reinterpret_cast<const char*>(title.value), title.nitems);
        if (title.value)
            XFree(title.value);
        shown = shown || (depth > 1 && ShowsWindow(display, children[i], name, depth - 1));
    }
    if (children)
        XFree(children);
    return shown;
}

// The top-level window of the class, or 0.
Window WindowOfClass(Display* display, const std::string& name) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XClassHint hint{};
        if (XGetClassHint(display, children[i], &hint)) {
            if (hint.res_class && name == hint.res_class)
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// What weston's window on the screen shows, with its top-left corner; null while it shows nothing.
XImage* CompositorScreen(Display* display, int& left, int& top) {
    const Window screen = WindowOfClass(display, "Weston Compositor");
    XWindowAttributes attributes;
    if (!screen || !XGetWindowAttributes(display, screen, &attributes) || attributes.map_state != IsViewable)
        return nullptr;
    left = attributes.x;
    top = attributes.y;
    return XGetImage(display, screen, 0, 0, static_cast<unsigned int>(attributes.width),
                     static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
}

} // namespace

bool XvfbInstalled() {
    return OnThePath("Xvfb");
}

PrivateXServer::PrivateXServer() {
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    const std::string fd = std::to_string(ends[1]);
    const pid_t pid = StartChild([&] {
        ::close(ends[0]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset",
                 static_cast<char*>(nullptr));
        return 127;
    });
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return;
    }
    pid_ = pid;
    // The server writes its display number once it takes connections.
    std::string number;
    for (char c; (c = ReadByte(ends[0], 30)) != 0 && c != '\n';)
        number += c;
    ::close(ends[0]);
    if (number.empty()) {
        Kill();
        return;
    }
    name_ = ":" + number;
}

PrivateXServer::~PrivateXServer() {
    if (!Running())
        return;
    EndChild(pid_);
    pid_ = -1;
}

void PrivateXServer::Kill() {
    if (!Running())
        return;
    EndChild(pid_, SIGKILL);
    pid_ = -1;
    // What a server that ended by itself would have taken away.
    if (!name_.empty()) {
        const std::string number = name_.substr(1);
        ::unlink(("/tmp/.X" + number + "-lock").c_str());
        ::unlink(("/tmp/.X11-unix/X" + number).c_str());
    }
}

PrivatePointer::PrivatePointer(const std::string& display) {
    int event, error, major, minor;
    display_ = XOpenDisplay(display.c_str());
    if (display_ && !XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

PrivatePointer::~PrivatePointer() {
    if (display_)
        XCloseDisplay(display_);
}

void PrivatePointer::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
}

void PrivatePointer::Press(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), True, CurrentTime);
    XSync(display_, False);
}

void PrivatePointer::Release(int button) {
    XTestFakeButtonEvent(display_, static_cast<unsigned int>(button), False, CurrentTime);
    XSync(display_, False);
}

PrivateWaylandCompositor::PrivateWaylandCompositor(const std::string& display) : display_(display) {
    if (!OnThePath("weston"))
        return;
    char folder[] = "/tmp/orbalon-wayland-XXXXXX";
    if (!::mkdtemp(folder))
        return;
    folder_ = folder;
    socket_ = "orbalon-test-" + std::to_string(::getpid());
    // Without its animations a window is where it ends up from its first picture on, and a press
    // lands where the test found it.
    const std::string config = folder_ + "/weston.ini";
    std::ofstream(config) << "[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                             "focus-animation=none\n";
    const pid_t pid = StartChild([&] {
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
        const std::string socket = "--socket=" + socket_, configOption = "--config=" + config;
        ::execlp("weston", "weston", "--backend=x11-backend.so", socket.c_str(), configOption.c_str(),
                 "--idle-time=0", "--width=600", "--height=440", static_cast<char*>(nullptr));
        return 127;
    });
    // Ready once its socket is there and its screen shows.
    const std::string path = folder_ + "/" + socket_;
    Display* connection = XOpenDisplay(display.c_str());
    const auto screenShows = [connection] {
        int left, top;
        XImage* image = connection ? CompositorScreen(connection, left, top) : nullptr;
        if (image)
            XDestroyImage(image);
        return image != nullptr;
    };
    pid_ = AwaitReady(
        pid, [&] { return ::access(path.c_str(), F_OK) == 0 && screenShows(); }, std::chrono::seconds(30));
    if (connection)
        XCloseDisplay(connection);
}

PrivateWaylandCompositor::~PrivateWaylandCompositor() {
    if (Running())
        EndChild(pid_);
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

void PrivateWaylandCompositor::Environment() const {
    ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

void PrivateWaylandCompositor::BringPointer(PrivatePointer& pointer, int x, int y) const {
    Display* connection = XOpenDisplay(display_.c_str());
    if (!connection)
        return;
    const Window screen = WindowOfClass(connection, "Weston Compositor");
    XWindowAttributes attributes;
    if (screen && XGetWindowAttributes(connection, screen, &attributes))
        pointer.MoveTo(attributes.x + attributes.width, attributes.y + attributes.height);
    XCloseDisplay(connection);
    pointer.MoveTo(x, y);
}

bool PrivateWaylandCompositor::FindColour(uint32_t rgb, int seconds, int& x, int& y) const {
    Display* connection = XOpenDisplay(display_.c_str());
    if (!connection)
        return false;
    const bool found = WaitUntil(
        [&] {
            int left = 0, top = 0;
            bool seen = false;
            XImage* image = CompositorScreen(connection, left, top);
            for (int row = 0; image && !seen && row < image->height; ++row)
                for (int column = 0; !seen && column < image->width; ++column)
                    if ((XGetPixel(image, column, row) & 0xFFFFFF) == rgb) {
                        seen = true;
                        x = left + column;
                        y = top + row;
                    }
            if (image)
                XDestroyImage(image);
            return seen;
        },
        std::chrono::seconds(seconds));
    XCloseDisplay(connection);
    return found;
}

OrphansComeBack::OrphansComeBack() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

OrphansComeBack::~OrphansComeBack() {
    for (pid_t pid : tracked_)
        if (::waitpid(pid, nullptr, WNOHANG) == 0)
            EndChild(pid, SIGKILL);
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

pid_t StartOnDisplay(const std::string& display, const std::string& errorFile, const std::function<int()>& body) {
    return StartChild(
        [&] {
            ::setenv("DISPLAY", display.c_str(), 1);
            ::unsetenv("WAYLAND_DISPLAY");
            ::setenv("SDL_VIDEODRIVER", "x11", 1);
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orbalon-test-bus", 1);
            const int value = body();
            std::fflush(nullptr);
            return value;
        },
        nullptr, errorFile.c_str());
}

plat::Hwnd ShowColouredWindow(const char* title, int x, int y, int width, int height, uint32_t rgb,
                              plat::WindowProc proc, plat::Hwnd owner) {
    plat::WindowDesc desc;
    desc.owner = owner;
    desc.title = title;
    desc.x = x;
    desc.y = y;
    desc.clientWidth = width;
    desc.clientHeight = height;
    desc.proc = proc;
    const plat::Hwnd window = plat::CreateWindow(desc);
    if (!window || !plat::ShowWindow(window, plat::SW_SHOW))
        return 0;
    const int stride = plat::DibStride(width, 24);
    std::vector<uint8_t> bits(size_t(stride) * height);
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            uint8_t* pixel = bits.data() + size_t(row) * stride + size_t(column) * 3;
            pixel[0] = rgb & 0xFF;
            pixel[1] = (rgb >> 8) & 0xFF;
            pixel[2] = (rgb >> 16) & 0xFF;
        }
    const plat::Rect all{0, 0, width, height};
    return plat::PresentPixels(window, bits.data(), width, height, stride, &all, 1) ? window : 0;
}

pid_t WaitForChildOf(pid_t pid, int seconds) {
    const std::string list = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    pid_t child = -1;
    const bool started = WaitUntil(
        [&] {
            child = -1;
            std::ifstream(list) >> child;
            return child > 0;
        },
        std::chrono::seconds(seconds));
    return started ? child : -1;
}

bool WaitForProgram(pid_t pid, const std::string& name, int seconds) {
    const std::string comm = "/proc/" + std::to_string(pid) + "/comm";
    return WaitUntil(
        [&] {
            std::string running;
            std::ifstream(comm) >> running;
            return running == name;
        },
        std::chrono::seconds(seconds));
}

bool WaitForShownWindow(const std::string& display, const std::string& name, int seconds) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    const bool shown = WaitUntil([&] { return ShowsWindow(connection, DefaultRootWindow(connection), name, 3); },
                                 std::chrono::seconds(seconds));
    // Closed at once: a connection still open when the test ends the server would end the test.
    XCloseDisplay(connection);
    return shown;
}

char ReadByte(int fd, int seconds) {
    char c = 0;
    if (!WaitForByte(fd, seconds) || ::read(fd, &c, 1) != 1)
        return 0;
    return c;
}

bool WaitForByte(int fd, int seconds) {
    pollfd waiting{fd, POLLIN, 0};
    return ::poll(&waiting, 1, seconds * 1000) == 1;
}
