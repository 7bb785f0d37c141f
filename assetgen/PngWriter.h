// Writes pictures as PNG files: 24-bit RGB for the review sheets, RGBA for the desktop's icons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom

    RgbImage() = default;
    RgbImage(int w, int h, const uint8_t fill[3]);
    uint8_t* At(int x, int y) { return &rgb[(size_t(y) * width + x) * 3]; }
};

// Straight alpha, four bytes a pixel.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

bool WritePng(const std::string& path, const RgbImage& image);
// Compressed as well as the format allows: these files are installed.
bool WritePng(const std::string& path, const RgbaImage& image);

}  // namespace art
