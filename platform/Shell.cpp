/*
 * Reports messages to the player: the text goes to standard error first, then into a box. On the
 * window thread a box can open directly. A failure reported through TellOverWindow is stored in
 * gNotices under a number, and only that number is posted to the window; ShowNotice later trades
 * it for the text. Taking an entry out of the map is what entitles a caller to show it, so a
 * stored notice appears at most once.
 */
#include "platform/Shell.h"

#include <cstdio>
#include <map>
#include <mutex>
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/internal/BackendServices.h"
#include "platform/internal/NoticeBox.h"
#include "platform/internal/Notices.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/internal/WindowState.h"

namespace plat {
namespace {

void WriteLine(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", Utf8FromCp1252(caption).c_str(), Utf8FromCp1252(text).c_str());
    std::fflush(stderr);
}

// Window thread: the box of a page that could not be opened waits for nobody (see NoticeBox.h).
void ShowPageBox(Hwnd owner, const std::string& text, const std::string& caption, const std::string& address) {
    ActiveServices().shell.NoticeBoxOpens(owner, text, caption);
    OpenNoticeBox(owner, text, caption, address);
}

struct Notice {
    std::string text, caption, address;
};
// Guards gNotices and gNextNotice. It is released before a message is posted or a box opened.
std::mutex gNoticesMutex;
std::map<WParam, Notice> gNotices;
WParam gNextNotice = 1;

} // namespace

void MessageBox(Hwnd owner, const std::string& text, const std::string& caption) {
    // Off the window thread only the line is written: the player sees no box.
    CheckNotOffWindowThread("MessageBox");
    WriteLine(text, caption);
    ActiveServices().shell.ShowMessageBox(owner, text, caption);
}

void TellOverWindow(Hwnd window, const std::string& text, const std::string& caption, const std::string& address) {
    WriteLine(text, caption);
    WParam notice;
    {
        std::lock_guard<std::mutex> lock(gNoticesMutex);
        notice = gNextNotice++;
        gNotices[notice] = Notice{text, caption, address};
    }
    // The entry is stored before the post because the window thread may handle the message at
    // once. When the post fails, nobody will ask for the number, so the entry is withdrawn.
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
        // A number that is no longer known, for instance after ForgetNotices, is ignored.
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
    // An opener that ends with a failure tells the asking window.
    const auto tell = [asker, failure, caption, url] { TellOverWindow(asker, failure, caption, url); };
    if (ActiveServices().shell.StartOpener(url, tell))
        return true;
    // The window thread opens the box without a trip through the queue; other threads have to post
    // the notice.
    if (IsWindowThread()) {
        WriteLine(failure, caption);
        ShowPageBox(asker, failure, caption, url);
    } else {
        tell();
    }
    return false;
}

} // namespace plat
