#include "PrivateDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
// Xlib last: its macros (None, Bool, Status) would rename what follows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

const std::chrono::milliseconds kPollStep(10);

void Silence(int fd) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0)
        ::dup2(null, fd);
}

// Whether the display shows a top-level window of the name.
bool ShowsWindow(Display* display, const std::string& name) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned int i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        // The name's bytes as they are (SDL stores it as UTF-8, which XFetchName refuses).
        XTextProperty title{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            XGetWMName(display, children[i], &title) && title.value)
            shown = name == std::string(reinterpret_cast<const char*>(title.value), title.nitems);
        if (title.value)
            XFree(title.value);
    }
    if (children)
        XFree(children);
    return shown;
}

} // namespace

bool ProgramInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool XvfbInstalled() {
    return ProgramInstalled("Xvfb");
}

PrivateXServer::PrivateXServer() {
    int ends[2];
    if (::pipe(ends) != 0)
        return;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        Silence(1);
        Silence(2);
        const std::string fd = std::to_string(ends[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        return;
    }
    pid_ = pid;
    // The server writes its display number once it takes connections.
    std::string number;
    char c;
    while (WaitForByte(ends[0], 30) && ::read(ends[0], &c, 1) == 1 && c != '\n')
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
    ::kill(pid_, SIGKILL);
    WaitForChild(pid_, 10);
    pid_ = -1;
    // What a server that ended by itself would have taken away.
    if (!name_.empty()) {
        const std::string number = name_.substr(1);
        ::unlink(("/tmp/.X" + number + "-lock").c_str());
        ::unlink(("/tmp/.X11-unix/X" + number).c_str());
    }
}

OrphansComeBack::OrphansComeBack() {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
}

OrphansComeBack::~OrphansComeBack() {
    for (pid_t pid : tracked_)
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            WaitForChild(pid, 10);
        }
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

pid_t StartOnDisplay(const std::string& display, const std::string& errorFile, const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    const int error = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (error >= 0)
        ::dup2(error, 2);
    ::setenv("DISPLAY", display.c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/orbalon-test-bus", 1);
    const int value = body();
    std::fflush(nullptr);
    ::_exit(value);
}

void EndChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    if (WaitForChild(pid, 10) < 0) {
        ::kill(pid, SIGKILL);
        WaitForChild(pid, 10);
    }
}

int WaitForChild(pid_t pid, int seconds) {
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return status;
        if (ended < 0 || Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(kPollStep);
    }
}

pid_t WaitForChildOf(pid_t pid, int seconds) {
    const std::string list = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children";
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        pid_t child = -1;
        std::ifstream(list) >> child;
        if (child > 0)
            return child;
        if (Clock::now() >= deadline)
            return -1;
        std::this_thread::sleep_for(kPollStep);
    }
}

bool WaitForProgram(pid_t pid, const std::string& name, int seconds) {
    const std::string comm = "/proc/" + std::to_string(pid) + "/comm";
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        std::string running;
        std::ifstream(comm) >> running;
        if (running == name)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollStep);
    }
}

bool WaitForShownWindow(const std::string& display, const std::string& name, int seconds) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    bool shown = false;
    while (!(shown = ShowsWindow(connection, name)) && Clock::now() < deadline)
        std::this_thread::sleep_for(kPollStep);
    // Closed at once: a connection still open when the test ends the server would end the test.
    XCloseDisplay(connection);
    return shown;
}

bool WaitForByte(int fd, int seconds) {
    pollfd waiting{fd, POLLIN, 0};
    return ::poll(&waiting, 1, seconds * 1000) == 1;
}
