/*
 * Stands in for the desktop's message boxes, web-page opener and clipboard: calls made through
 * HeadlessShell leave their arguments in lists here, which tests read back as copies and can empty
 * again. One mutex guards those lists, the clipboard and the opener setting. SetWebOpener decides
 * how later page openings turn out; Close puts that setting back and drops the records.
 */
#include <mutex>
#include <vector>
#include "platform/Headless.h"
#include "platform/headless/HeadlessServices.h"

namespace plat::headless {
namespace {

// Shell services may be used from any thread.
std::mutex gMutex;
std::vector<std::string> gPages;
std::vector<Box> gBoxes;
std::string gClipboard;
WebOpener gOpener = WebOpener::Opens;

void RecordMessageBox(Hwnd owner, const std::string& text, const std::string& caption) {
    std::lock_guard<std::mutex> lock(gMutex);
    gBoxes.push_back(Box{owner, text, caption});
}

void ClearPagesAndBoxes() {
    std::lock_guard<std::mutex> lock(gMutex);
    gPages.clear();
    gBoxes.clear();
}

// No desktop: what the program asks of it is recorded for the tests.
class RecordedShell : public ShellBackend {
public:
    void ShowMessageBox(Hwnd owner, const std::string& text, const std::string& caption) override {
        RecordMessageBox(owner, text, caption);
    }

    void NoticeBoxOpens(Hwnd owner, const std::string& text, const std::string& caption) override {
        RecordMessageBox(owner, text, caption);
    }

    bool StartOpener(const std::string& url, std::function<void()> failed) override {
        WebOpener opener;
        {
            std::lock_guard<std::mutex> lock(gMutex);
            // Copied out so that failed can run after the lock is released: gMutex is not
            // recursive, and a callback that came back to this shell would otherwise wait for
            // itself.
            opener = gOpener;
            // An opener that cannot start leaves no page in the list; one that fails later does.
            if (opener == WebOpener::CannotStart) return false;
            gPages.push_back(url);
        }
        // Runs on the calling thread, before StartOpener returns.
        if (opener == WebOpener::FailsLater) failed();
        return true;
    }

    std::string ClipboardText() override {
        std::lock_guard<std::mutex> lock(gMutex);
        return gClipboard;
    }

    bool SetClipboardText(const std::string& text) override {
        std::lock_guard<std::mutex> lock(gMutex);
        gClipboard = text;
        return true;
    }

    void Close() override {
        {
            std::lock_guard<std::mutex> lock(gMutex);
            gOpener = WebOpener::Opens;
        }
        // Takes gMutex itself, hence the inner block above. The clipboard text is kept.
        ClearPagesAndBoxes();
    }
};

} // namespace

void SetWebOpener(WebOpener opener) {
    std::lock_guard<std::mutex> lock(gMutex);
    gOpener = opener;
}

std::vector<std::string> OpenedPages() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gPages;
}

std::vector<Box> MessageBoxes() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gBoxes;
}

void ClearRecords() {
    ClearPagesAndBoxes();
    ClearSoundRecords();
}

} // namespace plat::headless

namespace plat {

ShellBackend& HeadlessShell() {
    static headless::RecordedShell shell;
    return shell;
}

} // namespace plat
