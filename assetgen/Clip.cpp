/*
 * Builds clips by appending pictures and frames; a frame refers to its picture by index, so
 * several frames can share one.
 */
#include "assetgen/Clip.h"

namespace art {

void Clip::AddFrame(Picture picture, double x, double y) {
    images.push_back(std::move(picture));
    RepeatImage(int(images.size()) - 1, x, y);
}

void Clip::RepeatImage(int image, double x, double y) {
    ClipFrame f;
    f.x = x; f.y = y; f.image = image;
    frames.push_back(f);
}

Clip StillClip(Picture picture) {
    Clip clip;
    clip.AddFrame(std::move(picture));
    return clip;
}

}  // namespace art
