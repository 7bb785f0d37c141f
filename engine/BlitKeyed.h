// The software pixel blender that puts a rectangle of a bitmap into a pixel buffer.
#pragma once
#include <cstdint>
#include "engine/OpaqueRuns.h"

// A rectangle of a pixel buffer in memory-row coordinates: x1, y1 inclusive, x2, y2 exclusive.
struct OBlitRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Copies the source rectangle to the destination from (dst.x1, dst.y1) on, leaving key-coloured
// pixels out and blending by transparency (0 opaque .. 256; clamped to that range). At 24 bits a
// weight of 240 or more draws nothing and a tolerance (0..255) fades pixels close to the key.
// Strides are byte counts of at most 16 bits; dstRows and srcRows are the buffers' row counts:
// the rectangle is clipped to both buffers, so nothing outside either is ever read or written.
// Only the 24-bit path exists; any other depth draws nothing.
// runs, when given, are the source's opaque runs: used when they were found for this key over the
// whole source rectangle and no tolerance applies, they spare the key test of every pixel (the
// picture drawn is the same).
void BlitKeyed(uint8_t* dst, const uint8_t* src, const OBlitRect& dstRect, const OBlitRect& srcRect,
               int32_t dstStride, int32_t srcStride, int32_t transparency, uint32_t key, int bits,
               int32_t tolerance, int32_t dstRows, int32_t srcRows, const OpaqueRuns* runs = nullptr);
