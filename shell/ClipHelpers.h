// Small helpers with which the shell and the games load clips and place copies of shared ones.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class OClip;
class OGraph;
class OWindow;

// Loads the clip file into the clip; on failure releases the clip and raises LoadFileError.
bool LoadClipOrThrow(OGraph* clip, const std::string& path);
// While one exists, LoadClipOrThrow reads each clip file once: every clip that loads a path takes
// clones of the frames read the first time, sharing their pixels (the start-up tables load each
// ball file into four of them). The clips keep what they took when it goes.
class ClipFileCache {
public:
    ClipFileCache();
    ~ClipFileCache();
    ClipFileCache(const ClipFileCache&) = delete;
    ClipFileCache& operator=(const ClipFileCache&) = delete;
    // The file as read into a clip of the cache's own, or null when it cannot be read.
    const OClip* Read(const std::string& path);

private:
    struct File {
        OClip* clip;
        uint64_t serial;
    };
    std::map<std::string, File> files;
    ClipFileCache* outer;
};
// A new, unattached clip from the file, still and shown.
OClip* NewClipFromFile(const std::string& path);
// A still copy of entry index of gClpClips at (0, 0, z 10), attached to the window.
void AddSharedClip(OWindow* window, int index);
// A still, shown copy of a shared clip or button at (x, y, z), attached to the window.
void AddClipCopy(OWindow* window, OGraph* source, int32_t x, int32_t y, int32_t z);
// Centres on the screen the part of the window right of its first extra pixels.
void CenterWindow(OWindow* window, int32_t extra);
// Opens the address in the browser; when that fails the player is told over the asking window,
// with the address to open by hand.
void OpenWebPage(const std::string& address, const OWindow* asker);
