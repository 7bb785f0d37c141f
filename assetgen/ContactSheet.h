// The review sheet: every frame of every clip on the window background, at 1:1 and as a zoomed
// window shows it (stretched, with the stretched copy's key tolerance).
#pragma once
#include <string>
#include <vector>

#include "assetgen/Clip.h"
#include "assetgen/PngWriter.h"

namespace art {

struct SheetEntry {
    std::string name, role;
    Clip clip;
};

// The sheet at the given scale (1.0, or 0.8 and 0.64 for the 640 x 480 and 512 x 384 zooms).
RgbImage RenderContactSheet(const std::vector<SheetEntry>& entries, double scale);

// Draws a picture into an image the way the engine blits it: key pixels are skipped, and with a
// tolerance, pixels near the key fade into what lies below.
void BlitPicture(RgbImage& dst, const Picture& p, int x, int y, int tolerance);
// The picture stretched as a zoomed window stretches it: an area-weighted filter over the pixels
// that are not the key, and the key wherever most of a pixel's area is key.
Picture StretchPicture(const Picture& p, int width, int height);
Picture StretchPicture(const Picture& p, double scale);
// A line of small text for captions of the review images.
void DrawCaption(RgbImage& img, const std::string& text, int x, int y, double size = 12);

}  // namespace art
