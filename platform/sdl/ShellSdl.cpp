// The desktop's services through SDL: its message boxes and clipboard, and xdg-open for web pages.
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>
#include <mutex>
#include "platform/Platform.h"
#include "platform/internal/Backend.h"
#include "platform/internal/ChildrenEndWithThread.h"
#include "platform/internal/OpenerWatch.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/internal/WindowTable.h"
#include "platform/sdl/SdlServices.h"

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

class DesktopShell : public ShellBackend {
public:
    void ShowMessageBox(Hwnd owner, const std::string& text, const std::string& caption) override {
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

    void NoticeBoxOpens(Hwnd, const std::string&, const std::string&) override {}

    // Started without a shell: the address is its one argument. Its output and the browser's
    // (dozens of lines of their own) stay out of the program's streams: they go to /dev/null,
    // since no session log is kept on every desktop.
    bool StartOpener(const std::string& url, std::function<void()> failed) override {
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
        const int spawnFailed = posix_spawnp(&pid, program.c_str(), &streams, &attributes, argv, environ);
        posix_spawn_file_actions_destroy(&streams);
        posix_spawnattr_destroy(&attributes);
        if (nowhere >= 0)
            close(nowhere);
        if (spawnFailed != 0) return false;
        // The caller does not wait.
        WatchOpener(pid, std::move(failed));
        return true;
    }

    std::string ClipboardText() override {
        char* utf8 = SDL_GetClipboardText();
        if (!utf8) return std::string();
        std::string text = Cp1252FromUtf8(utf8);
        SDL_free(utf8);
        return text;
    }

    bool SetClipboardText(const std::string& text) override {
        return SDL_SetClipboardText(Utf8FromCp1252(text).c_str()) == 0;
    }

    void Close() override { StopOpenerWatch(); }
};

} // namespace

ShellBackend& SdlShell() {
    static DesktopShell shell;
    return shell;
}

} // namespace plat
