// Small helpers with which the shell and the games load clips and place copies of shared ones.
#pragma once
#include <cstdint>
#include <string>

class OClip;
class OGraph;
class OWindow;

// Loads the clip file into the clip; on failure releases the clip and raises LoadFileError.
bool LoadClipOrThrow(OGraph* clip, const std::string& path);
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
