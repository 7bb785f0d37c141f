// The program's icons for the desktop (task bar, window list, switcher): the orb mark in a large
// icon, the blue ball alone in a small one (an orbit ring would be lost at that size). The window
// icons are 32-bit BMP files with straight alpha, bottom-up rows, which the platform reads with SDL
// alone; the installed program's icons for menus and task bars are PNG files of the hicolor theme.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Canvas.h"
#include "assetgen/PngWriter.h"

namespace art {

struct IconFile {
    std::string path;   // below the program's folder
    int size = 0;       // width and height
};

// The large icon first, then the small one.
const std::vector<IconFile>& IconFiles();

// The sizes of the hicolor theme that menus, launchers and task bars ask for.
const std::vector<int>& DesktopIconSizes();
// The desktop's icon of that size, below the desktop folder: icons/hicolor/NxN/apps/orbalon.png.
std::string DesktopIconPath(int size);

// The orb mark from 32 pixels up, the ball alone below.
Canvas PaintIcon(int size);
// The icon's pixels with straight alpha.
RgbaImage IconImage(const Canvas& icon);
// The icon as a BMP file: BITMAPV4HEADER with bit fields for red, green, blue and alpha.
std::vector<uint8_t> EncodeIcon(const Canvas& icon);

}  // namespace art
