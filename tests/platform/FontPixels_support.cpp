/*
 * Gives the text tests a pixel block that drawing code can write in either row order and that
 * reads back the same way in both.
 */
#include "FontPixels.h"

TextBuffer::TextBuffer(int w, int h, bool up, uint32_t fill)
    : width(w), height(h), stride(plat::DibStride(w, 24)), bottomUp(up), bits(static_cast<size_t>(stride) * h) {
    // Each pixel gets the same value, so the row order plays no part here.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &bits[static_cast<size_t>(y) * stride + x * 3];
            p[0] = static_cast<uint8_t>(fill);
            p[1] = static_cast<uint8_t>(fill >> 8);
            p[2] = static_cast<uint8_t>(fill >> 16);
        }
}

plat::PixelTarget TextBuffer::Target() {
    plat::PixelTarget target;
    // The target points into this buffer's storage, so the buffer must outlive it.
    target.bits = bits.data();
    target.width = width;
    target.height = height;
    target.stride = stride;
    target.bottomUp = bottomUp;
    return target;
}

uint32_t TextBuffer::Pixel(int x, int y) const {
    // Bottom-up storage begins with the lowest row: with a height of 50, y = 0 reads stored row
    // 49.
    const int row = bottomUp ? height - 1 - y : y;
    const uint8_t* p = &bits[static_cast<size_t>(row) * stride + x * 3];
    return (static_cast<uint32_t>(p[2]) << 16) | (p[1] << 8) | p[0];
}
