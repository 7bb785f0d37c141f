// The content of one clip file: its pictures and the frames that place them.
#pragma once
#include <cstdint>
#include <vector>

#include "assetgen/Picture.h"

namespace art {

// Frame commands as the program's clips run them.
enum ClipCommand : int32_t { CLIP_CMD_STOP = 1, CLIP_CMD_RELEASE = 2, CLIP_CMD_GOTO = 3, CLIP_CMD_GOTO_STOP = 4 };

struct ClipFrame {
    double x = 0, y = 0, z = 0;
    int image = 0;
    std::vector<int32_t> commands;
};

struct Clip {
    float fps = 0;
    std::vector<Picture> images;
    std::vector<ClipFrame> frames;

    // Adds a picture and a frame that shows it at (x, y).
    void AddFrame(Picture picture, double x = 0, double y = 0);
    // Adds a frame that shows an image already in the clip.
    void RepeatImage(int image, double x = 0, double y = 0);
};

// A clip of one still picture at (0, 0).
Clip StillClip(Picture picture);

}  // namespace art
