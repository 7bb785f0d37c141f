/*
 * Loads clips from files and puts still copies of shared clips on windows, besides centring a
 * window and opening a web page. LoadClipOrThrow is the common way in for files: it goes through
 * the innermost ClipFileCache when one exists and reads the file directly otherwise. Caches form a
 * chain through outer, so they must be destroyed in the reverse order of their creation.
 */
#include "shell/ClipHelpers.h"

#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "shell/LoadFileError.h"
#include "shell/SharedTables.h"

namespace {

ClipFileCache* gClipFileCache = nullptr;   // the innermost one that exists

} // namespace

ClipFileCache::ClipFileCache() : outer(gClipFileCache) {
    gClipFileCache = this;
}

ClipFileCache::~ClipFileCache() {
    gClipFileCache = outer;
    // Frames that clips took stay alive through their shares.
    for (auto& [path, file] : files) {
        if (IsGraphAlive(file.clip, file.serial))
            file.clip->Release();
    }
}

const OClip* ClipFileCache::Read(const std::string& path) {
    auto known = files.find(path);
    // A known path whose clip is no longer alive gives null; the file is not read again.
    if (known != files.end())
        return IsGraphAlive(known->second.clip, known->second.serial) ? known->second.clip : nullptr;
    auto* clip = new OClip();
    // A failed read leaves no entry in files, so the next request for the path tries the file
    // again.
    if (!clip->LoadFile(path.c_str())) {
        clip->Release();
        return nullptr;
    }
    files.emplace(path, File{clip, clip->Serial()});
    return clip;
}

bool LoadClipOrThrow(OGraph* clip, const std::string& path) {
    auto* target = dynamic_cast<OClip*>(clip);
    // A graph that is not an OClip cannot take frames from the cache and loads its file directly.
    if (gClipFileCache != nullptr && target != nullptr) {
        const OClip* read = gClipFileCache->Read(path);
        if (read != nullptr && target->ReadFrom(read))
            return true;
    } else if (clip->LoadFile(path.c_str())) {
        return true;
    }
    // The clip is released before the throw, so a caller that catches the error must not use it.
    clip->Release();
    throw LoadFileError(path);
}

OClip* NewClipFromFile(const std::string& path) {
    auto* clip = new OClip();
    LoadClipOrThrow(clip, path);
    clip->fps = 0;
    clip->SetVisible(true);
    return clip;
}

void AddSharedClip(OWindow* window, int index) {
    auto* copy = static_cast<OClip*>(gClpClips[index]->Clone());
    copy->MoveTo(0, 0, 10);
    copy->fps = 0;
    copy->SetVisible(true);
    window->AddGraph(copy);
}

void AddClipCopy(OWindow* window, OGraph* source, int32_t x, int32_t y, int32_t z) {
    OGraph* copy = source->Clone();
    copy->MoveTo(x, y, z);
    copy->SetVisible(true);
    if (auto* clip = dynamic_cast<OClip*>(copy))
        clip->fps = 0;
    window->AddGraph(copy);
}

void CenterWindow(OWindow* window, int32_t extra) {
    int screenWidth = 0, screenHeight = 0;
    plat::GetScreenSize(screenWidth, screenHeight);
    plat::Rect client;
    plat::GetClientRect(window->hwnd, client);
    // With a screen of 1024, a client width of 640 and extra 100, x is 142: the part that counts
    // spans 242 to 782, leaving 242 on both sides.
    int32_t x = (screenWidth - client.Width() - extra) / 2;
    int32_t y = (screenHeight - client.Height()) / 2;
    window->MoveTo(x, y);
}

void OpenWebPage(const std::string& address, const OWindow* asker) {
    plat::OpenWebPage(address, asker ? asker->hwnd : 0,
                      "Could not open the web page. Open this address in your web browser: " + address,
                      "Orbalon");
}
