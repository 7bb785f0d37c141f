// 24-bit pixel buffers in the device-independent bitmap layout: rows of three bytes per pixel
// (blue, green, red), each row padded to four bytes, stored bottom-up.
#pragma once
#include <cstdint>

namespace plat {

inline int DibStride(int width, int bitCount) { return ((bitCount * width + 31) / 32) * 4; }

// Stretches a whole 24-bit image onto a whole 24-bit image of another size with an
// area-averaging (halftone) filter. Both buffers have the same row order. Sizes of 0 do nothing.
void StretchHalftone(const uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                     uint8_t* dst, int dstWidth, int dstHeight, int dstStride);
// The same for a picture with a colour key (a pixel value, blue in the low byte): only the pixels
// that are not the key are averaged, and a destination pixel more than half of whose area is key
// becomes the key. So the key never tints the edges that are kept.
void StretchKeyed(const uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                  uint8_t* dst, int dstWidth, int dstHeight, int dstStride, uint32_t key);

} // namespace plat
