// The program's icons for the desktop (task bar, window list, switcher): the orb mark in a large
// icon, the blue ball alone in a small one (an orbit ring would be lost at that size). They are
// 32-bit BMP files with straight alpha, bottom-up rows, which the platform reads with SDL alone.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Canvas.h"

namespace art {

struct IconFile {
    std::string path;   // below the program's folder
    int size = 0;       // width and height
};

// The large icon first, then the small one.
const std::vector<IconFile>& IconFiles();

Canvas PaintIcon(int size);
// The icon as a BMP file: BITMAPV4HEADER with bit fields for red, green, blue and alpha.
std::vector<uint8_t> EncodeIcon(const Canvas& icon);

}  // namespace art
