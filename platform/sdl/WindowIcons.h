// The program's icons, which every native window carries for the desktop's task bar, window list
// and switcher: a large and a small picture in files beside the clips.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace plat {

struct IconPicture {
    int side = 0;                  // width and height
    std::vector<uint32_t> argb;    // rows top to bottom, straight alpha in the high byte
};

// Reads one icon file: a square BMP of 8 to 256 pixels a side. False when the file is missing or
// damaged, with the reason in `why`. The file is opened without blocking and read only when it is
// a regular file.
bool ReadIconFile(const std::string& path, IconPicture& icon, std::string& why);

// The X property _NET_WM_ICON of the pictures, each as its width, its height and its pixels.
std::vector<long> NetWmIconProperty(const std::vector<IconPicture>& icons);

// Window thread: gives the window the program's icons, read at the first call after the layer
// started. A missing or damaged icon file is said once on the error stream; the windows then go
// without that icon.
void SetProgramIcons(SDL_Window* window);

} // namespace plat
