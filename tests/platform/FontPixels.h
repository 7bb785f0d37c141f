// A 24-bit buffer for the text tests, read in top-down coordinates.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/Font.h"
#include "platform/Pixels.h"

class TextBuffer {
public:
    TextBuffer(int width, int height, bool bottomUp, uint32_t fill = 0xFFFFFF);
    plat::PixelTarget Target();
    uint32_t Pixel(int x, int y) const;   // 0x00RRGGBB
    int width, height, stride;
    bool bottomUp;
    std::vector<uint8_t> bits;
};

// COLORREF (0x00BBGGRR) of an 0x00RRGGBB colour.
inline uint32_t ColorRef(uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
