#include "platform/headless/ShellHeadless.h"

#include <mutex>
#include <vector>
#include "platform/Headless.h"
#include "platform/headless/SoundHeadless.h"
#include "platform/internal/ShellServices.h"

namespace plat::headless {
namespace {

// Shell services may be used from any thread.
std::mutex gMutex;
std::vector<std::string> gPages;
std::vector<Box> gBoxes;
std::string gClipboard;
WebOpener gOpener = WebOpener::Opens;

} // namespace

void RecordMessageBox(Hwnd owner, const std::string& text, const std::string& caption) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    gBoxes.push_back(Box{owner, text, caption});
}

void RecordOpenedPage(const std::string& url) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    gPages.push_back(url);
}

void SetWebOpener(WebOpener opener) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    gOpener = opener;
}

WebOpener CurrentWebOpener() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOpener;
}

void ResetWebOpener() {
    std::lock_guard<std::mutex> lock(gMutex);
    gOpener = WebOpener::Opens;
}

std::string ClipboardText() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gClipboard;
}

void SetClipboard(const std::string& text) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    gClipboard = text;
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
    {
        std::lock_guard<std::mutex> lock(gMutex);
        gPages.clear();
        gBoxes.clear();
    }
    ClearSoundRecords();
}

} // namespace plat::headless
