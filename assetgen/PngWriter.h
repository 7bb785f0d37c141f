// Writes 24-bit RGB images as PNG files (for the review sheets only).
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

bool WritePng(const std::string& path, const RgbImage& image);

}  // namespace art
