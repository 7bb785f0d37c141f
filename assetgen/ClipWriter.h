// Writes clips in the program's clip file format: a 32-byte header, a directory of image and
// frame entries, then one 24-bit bitmap record per image (rows bottom-up, DIB layout).
#pragma once
#include <cstdint>
#include <vector>

#include "assetgen/Clip.h"

namespace art {

constexpr int32_t kClipFileMagic = 137;
constexpr int32_t kClipImageBitmap = 1;

// Bytes per stored row of a 24-bit record: rounded up to whole 32-bit words.
inline int32_t RecordStride(int32_t width) { return ((width * 24 + 31) / 32) * 4; }
// The pixel value of the key colour as records store it (blue in the low byte).
uint32_t KeyPixelValue();

std::vector<uint8_t> EncodeClip(const Clip& clip);

}  // namespace art
