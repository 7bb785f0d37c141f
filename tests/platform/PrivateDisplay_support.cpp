/*
 * Gives a test an X server and a Wayland compositor of its own, and starts and watches programs on
 * them. Xvfb picks its display number and reports it through a pipe; weston then opens its window
 * on that display, so the X server has to be up first. Colours are looked for in weston's window
 * on the X screen, not through Wayland. The waiting helpers poll /proc, a display or a descriptor
 * up to a time limit.
 */
#include "PrivateDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>
#include "PrivateDesktop.h"
#include "platform/Pixels.h"
#include "tests/WaitUntil.h"

namespace {

constexpr const char* kCompositorClass = "Weston Compositor";

// What weston's window on the screen shows, row by row, with its top-left corner and width; false
// while it shows nothing.
bool CompositorScreen(DesktopView& view, std::vector<uint32_t>& pixels, int& left, int& top, int& width) {
    const std::vector<DesktopView::Window> screens = view.ShownOfClass(kCompositorClass);
    int height = 0;
    return !screens.empty() && view.Place(screens[0], left, top, width, height) &&
           view.Picture(screens[0], pixels, width);
}

} // namespace

bool XvfbInstalled() {
    return OnThePath("Xvfb");
}

PrivateXServer::PrivateXServer() {
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    // pipe() sets no close-on-exec flag, so the write end keeps this number in Xvfb, which gets it
    // as an argument.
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
    // ReadByte gives 0 on a timeout, an error or end of file. The last comes at once when Xvfb
    // dies, because the parent has closed its own write end. "99\n" makes the name ":99".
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
    // The temporary stream is destroyed at the end of this statement, so the file is written out
    // before weston starts and reads it.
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
    DesktopView view(display);
    const auto screenShows = [&] {
        std::vector<uint32_t> pixels;
        int left, top, width;
        return view.Open() && CompositorScreen(view, pixels, left, top, width);
    };
    // The socket is checked first, so no connection to the display is tried before it exists.
    pid_ = AwaitReady(
        pid, [&] { return ::access(path.c_str(), F_OK) == 0 && screenShows(); }, std::chrono::seconds(30));
}

PrivateWaylandCompositor::~PrivateWaylandCompositor() {
    if (Running())
        EndChild(pid_);
    // The folder can exist although weston did not start, so it has a check of its own. The error
    // code keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

// Changes the calling process. Inside a body given to StartOnDisplay it runs after WAYLAND_DISPLAY
// was unset there, so its value holds.
void PrivateWaylandCompositor::Environment() const {
    ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
}

void PrivateWaylandCompositor::BringPointer(DesktopView& pointer, int x, int y) const {
    const std::vector<DesktopView::Window> screens = pointer.ShownOfClass(kCompositorClass);
    int left, top, width, height;
    // Going outside first makes the next move an entry into the window, even if the pointer was
    // already in it. A 600 by 440 window at 20, 10 gives 620, 450.
    if (!screens.empty() && pointer.Place(screens[0], left, top, width, height))
        pointer.MoveTo(left + width, top + height);   // just past its lower right corner
    pointer.MoveTo(x, y);
}

bool PrivateWaylandCompositor::FindColour(uint32_t rgb, int seconds, int& x, int& y) const {
    DesktopView view(display_);
    const auto shown = [&] {
        std::vector<uint32_t> pixels;
        int left = 0, top = 0, width = 0;
        if (!CompositorScreen(view, pixels, left, top, width))
            return false;
        // Pixels run row by row, so this is the leftmost match in the topmost row that has one.
        const auto at = std::find(pixels.begin(), pixels.end(), rgb);
        if (at == pixels.end())
            return false;
        // With width 600, index 1205 is column 5 of row 2; a window at 20, 10 puts that at 25, 12
        // on the X screen.
        const int index = static_cast<int>(at - pixels.begin());
        x = left + index % width;
        y = top + index / width;
        return true;
    };
    return view.Open() && WaitUntil(shown, std::chrono::seconds(seconds));
}

// As a subreaper this process becomes the parent of descendants whose own parent died, so it can
// wait for them.
OrphansComeBack::OrphansComeBack() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

OrphansComeBack::~OrphansComeBack() {
    // 0 means a child that still runs. A pid reaped earlier gives -1 and gets no signal, since the
    // system may have given that number to another process.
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
            // Writes out what stdio still buffers, which would be lost if the child ended without
            // running exit handlers.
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
            // Rows are stride bytes apart, which can exceed width * 3. Blue comes first: 0x336699
            // is stored as 99, 66, 33.
            uint8_t* pixel = bits.data() + size_t(row) * stride + size_t(column) * 3;
            pixel[0] = rgb & 0xFF;
            pixel[1] = (rgb >> 8) & 0xFF;
            pixel[2] = (rgb >> 16) & 0xFF;
        }
    const plat::Rect all{0, 0, width, height};
    return plat::PresentPixels(window, bits.data(), width, height, stride, &all, 1) ? window : 0;
}

// The list is that of the main thread, whose thread id equals the pid: a child forked by another
// thread does not show up in it.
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
    // Between fork and exec a child still carries its parent's name, so the name is polled. The
    // kernel keeps 15 characters and >> stops at a space; a longer name or one with spaces would
    // not match.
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
    // Closed at once: a connection still open when the test ends the server would end the test.
    DesktopView view(display);
    return view.Open() && view.WaitForShown(name, 1, seconds);
}

// A zero byte cannot be told from a failure, so what is read through this has to use other values.
char ReadByte(int fd, int seconds) {
    char c = 0;
    if (!WaitForByte(fd, seconds) || ::read(fd, &c, 1) != 1)
        return 0;
    return c;
}

bool WaitForByte(int fd, int seconds) {
    pollfd waiting{fd, POLLIN, 0};
    // poll also returns 1 when the writer has closed, so true does not promise a byte; ReadByte
    // learns that from its read. An interrupted wait counts as false.
    return ::poll(&waiting, 1, seconds * 1000) == 1;
}
