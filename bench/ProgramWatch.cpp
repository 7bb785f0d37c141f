// Starts a program and watches the screen of the X display it runs on: when its first window is
// mapped, when the first content (a pixel that is not black) reaches the screen, and how long any
// of its windows stood mapped showing nothing but black. Ends the program once a window of the
// given size shows content. The screen is read from the root window (no compositing under Xvfb).
// Usage: bench_program_watch [-s WIDTHxHEIGHT] [-t seconds] program [arguments...]
// Prints: first-window-ms, first-content-ms, black-window-ms (the longest), windows-mapped, the
// time between two looks at the screen and the program's peak memory (VmHWM) when it was ended.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Screen reads come every kPollMs: black times shorter than that cannot be seen.
const int kPollMs = 2;

struct Seen {
    double mapped = -1;    // ms after exec when first seen mapped
    double content = -1;   // ms after exec when its area first held a pixel that is not black
    double last = -1;      // ms after exec when last seen mapped
};

// Windows go while we look at them: their errors are expected.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

// Whether the screen area holds a pixel that is not black (every third pixel of every third row).
bool HasContent(Display* display, Window root, int x, int y, int width, int height) {
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, screenWidth), bottom = std::min(y + height, screenHeight);
    if (left >= right || top >= bottom)
        return false;
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool found = false;
    for (int row = 0; row < bottom - top && !found; row += 3)
        for (int column = 0; column < right - left && !found; column += 3)
            found = (XGetPixel(image, column, row) & 0xFFFFFF) != 0;
    XDestroyImage(image);
    return found;
}

// VmHWM of a running process, in MB (-1 when it cannot be read).
double PeakMemoryMb(pid_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
    FILE* status = std::fopen(path, "r");
    if (!status)
        return -1;
    char line[256];
    double mb = -1;
    long kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            mb = kb / 1024.0;
    std::fclose(status);
    return mb;
}

} // namespace

int main(int argc, char** argv) {
    int wantWidth = 400, wantHeight = 550;
    double limitSeconds = 15;
    int first = 1;
    while (first + 1 < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "-s") == 0)
            std::sscanf(argv[first + 1], "%dx%d", &wantWidth, &wantHeight);
        else if (std::strcmp(argv[first], "-t") == 0)
            limitSeconds = std::atof(argv[first + 1]);
        first += 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [-s WIDTHxHEIGHT] [-t seconds] program [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "bench_program_watch: no X display\n");
        return 2;
    }
    XSetErrorHandler(&IgnoreError);
    const Window root = DefaultRootWindow(display);
    // Only windows that appear after the start count.
    std::map<Window, bool> before;
    {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count))
            for (unsigned i = 0; i < count; ++i)
                before[children[i]] = true;
        if (children)
            XFree(children);
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[first], argv + first);
        std::perror("exec");
        _exit(127);
    }

    std::map<Window, Seen> seen;
    bool done = false;
    while (!done && MsSince(start) < limitSeconds * 1000) {
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "bench_program_watch: the program ended first\n");
            return 1;
        }
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                const Window w = children[i];
                XWindowAttributes a;
                if (before.count(w) || !XGetWindowAttributes(display, w, &a) || a.map_state != IsViewable ||
                    a.width < 64 || a.height < 64)
                    continue;
                Seen& s = seen[w];
                if (s.mapped < 0)
                    s.mapped = MsSince(start);
                s.last = MsSince(start);
                if (s.content < 0 && HasContent(display, root, a.x, a.y, a.width, a.height)) {
                    s.content = MsSince(start);
                    if (a.width == wantWidth && a.height == wantHeight)
                        done = true;
                }
            }
        }
        if (children)
            XFree(children);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    // The program's peak memory up to its first content, before it is ended.
    const double hwmMb = PeakMemoryMb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);

    double firstWindow = -1, firstContent = -1, black = 0;
    for (const auto& [w, s] : seen) {
        if (firstWindow < 0 || s.mapped < firstWindow)
            firstWindow = s.mapped;
        if (s.content >= 0 && (firstContent < 0 || s.content < firstContent))
            firstContent = s.content;
        // A window that never showed content stood black as long as it was seen.
        black = std::max(black, (s.content >= 0 ? s.content : s.last) - s.mapped);
    }
    std::printf("first-window-ms %.1f\nfirst-content-ms %.1f\nblack-window-ms %.1f\nwindows-mapped %zu\n"
                "poll-ms %d\nhwm-mb %.1f\n",
                firstWindow, firstContent, black, seen.size(), kPollMs, hwmMb);
    XCloseDisplay(display);
    return done ? 0 : 1;
}
