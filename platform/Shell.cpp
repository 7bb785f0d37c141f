#include "platform/Shell.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <cstdio>
#include <map>
#include <mutex>
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/headless/ShellHeadless.h"
#include "platform/internal/Backend.h"
#include "platform/internal/ChildrenEndWithThread.h"
#include "platform/internal/NoticeBox.h"
#include "platform/internal/Notices.h"
#include "platform/internal/OpenerWatch.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/internal/ShellServices.h"
#include "platform/internal/WindowState.h"
#include "platform/internal/WindowTable.h"

extern char** environ;

namespace plat {
namespace {

// The owner's native window, so that the box stands over it; null when there is none.
SDL_Window* NativeWindow(Hwnd owner) {
    std::shared_ptr<WindowRecord> record = LookupWindow(owner);
    if (!record) return nullptr;
    std::lock_guard<std::mutex> lock(Windows().mutex);
    return static_cast<SDL_Window*>(record->nativeHandle);
}

void WriteLine(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", Utf8FromCp1252(caption).c_str(), Utf8FromCp1252(text).c_str());
    std::fflush(stderr);
}

void ShowBox(Hwnd owner, const std::string& text, const std::string& caption) {
    if (CurrentBackend() == Backend::Headless) {
        headless::RecordMessageBox(owner, text, caption);
        return;
    }
    // SDL shows message boxes from the window thread only, and waits for the answer. Where no
    // display shows the program's windows (SDL's dummy and offscreen drivers), the line on
    // standard error stands for the box: SDL would still try zenity, whose complaints join the
    // line, or a display that the environment names, where nobody expects a box.
    if (!IsWindowThread() || !ActiveBackend()->HasDisplay())
        return;
    // SDL shows the box from a forked child, which goes with the program when the program is
    // killed meanwhile instead of staying on the screen.
    ChildrenEndWithThread boxGoesWithProgram;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Utf8FromCp1252(caption).c_str(),
                             Utf8FromCp1252(text).c_str(), NativeWindow(owner));
}

// Window thread: the box of a page that could not be opened waits for nobody (see NoticeBox.h).
void ShowPageBox(Hwnd owner, const std::string& text, const std::string& caption, const std::string& address) {
    if (CurrentBackend() == Backend::Headless)
        headless::RecordMessageBox(owner, text, caption);
    OpenNoticeBox(owner, text, caption, address);
}

struct Notice {
    std::string text, caption, address;
};
std::mutex gNoticesMutex;
std::map<WParam, Notice> gNotices;
WParam gNextNotice = 1;

// The desktop's opener, started without a shell: the address is its one argument. When it ends
// with a failure the asking window is told. Its output and the browser's (dozens of lines of
// their own) stay out of the program's streams: they go to /dev/null, since no session log is
// kept on every desktop.
bool StartOpener(const std::string& url, Hwnd asker, const std::string& failure, const std::string& caption) {
    if (CurrentBackend() == Backend::Headless) {
        const headless::WebOpener opener = headless::CurrentWebOpener();
        if (opener == headless::WebOpener::CannotStart) return false;
        headless::RecordOpenedPage(url);
        if (opener == headless::WebOpener::FailsLater) TellOverWindow(asker, failure, caption, url);
        return true;
    }
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    // The opener starts with SIGPIPE at its default, which the backend ignores for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // Where /dev/null cannot be had, the page still opens, with the program's streams.
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        posix_spawn_file_actions_adddup2(&streams, nowhere, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&streams, nowhere, STDERR_FILENO);
    }
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &streams, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&streams);
    posix_spawnattr_destroy(&attributes);
    if (nowhere >= 0)
        close(nowhere);
    if (failed != 0) return false;
    // The caller does not wait.
    WatchOpener(pid, [asker, failure, caption, url] { TellOverWindow(asker, failure, caption, url); });
    return true;
}

} // namespace

void MessageBox(Hwnd owner, const std::string& text, const std::string& caption) {
    // Off the window thread only the line is written: the player sees no box.
    CheckNotOffWindowThread("MessageBox");
    WriteLine(text, caption);
    ShowBox(owner, text, caption);
}

void TellOverWindow(Hwnd window, const std::string& text, const std::string& caption, const std::string& address) {
    WriteLine(text, caption);
    WParam notice;
    {
        std::lock_guard<std::mutex> lock(gNoticesMutex);
        notice = gNextNotice++;
        gNotices[notice] = Notice{text, caption, address};
    }
    if (!PostMessage(window, WM_PLAYER_NOTICE, notice, 0)) {
        std::lock_guard<std::mutex> lock(gNoticesMutex);
        gNotices.erase(notice);
    }
}

void ShowNotice(Hwnd window, WParam notice) {
    Notice shown;
    {
        std::lock_guard<std::mutex> lock(gNoticesMutex);
        auto it = gNotices.find(notice);
        if (it == gNotices.end()) return;
        shown = it->second;
        gNotices.erase(it);
    }
    ShowPageBox(window, shown.text, shown.caption, shown.address);
}

void ForgetNotices() {
    std::lock_guard<std::mutex> lock(gNoticesMutex);
    gNotices.clear();
}

bool OpenWebPage(const std::string& url, Hwnd asker, const std::string& failure, const std::string& caption) {
    CloseShellServicesAtShutdown();
    if (StartOpener(url, asker, failure, caption)) return true;
    if (IsWindowThread()) {
        WriteLine(failure, caption);
        ShowPageBox(asker, failure, caption, url);
    } else {
        TellOverWindow(asker, failure, caption, url);
    }
    return false;
}

} // namespace plat
