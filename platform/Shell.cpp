#include "platform/Shell.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cstdio>
#include <thread>
#include "platform/Platform.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/internal/ShellHeadless.h"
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

} // namespace

void MessageBox(Hwnd owner, const std::string& text, const std::string& caption) {
    const std::string utf8Text = Utf8FromCp1252(text);
    const std::string utf8Caption = Utf8FromCp1252(caption);
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    std::fflush(stderr);
    if (CurrentBackend() == Backend::Headless) {
        headless::RecordMessageBox(owner, text, caption);
        return;
    }
    // SDL shows message boxes from the window thread only. Without a display the box cannot be
    // shown; the line on standard error then stands for it.
    if (IsWindowThread())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, utf8Caption.c_str(), utf8Text.c_str(),
                                 NativeWindow(owner));
}

bool OpenWebPage(const std::string& url) {
    if (CurrentBackend() == Backend::Headless) {
        headless::RecordOpenedPage(url);
        return true;
    }
    // The address goes to the opener as one argument, never through a shell.
    std::string program = "xdg-open";
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the opener when it ends, so that it leaves no zombie; the caller does not wait.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace plat
