/*
 * Clips rectangles, fills them and blends glyph coverage into 24-bit buffers whose rows may be
 * stored top-down or bottom-up. Coordinates are top-down throughout, and one helper turns a row
 * number into its address. Filling and blending rely on a clip that already lies within the
 * target, as ClipToTarget makes it, and on a target that passed IsValidTarget.
 */
#include "platform/internal/FontPixels.h"

#include <algorithm>
#include <cstddef>

namespace plat {
namespace {

uint8_t* Row(const PixelTarget& target, int y) {
    const int memoryRow = target.bottomUp ? target.height - 1 - y : y;
    // Widened before the multiplication, so that a large row times the stride cannot overflow an
    // int.
    return target.bits + static_cast<std::ptrdiff_t>(memoryRow) * target.stride;
}

// Blue, green, red: the byte order of a DIB pixel.
void ColorBytes(uint32_t color, uint8_t bgr[3]) {
    bgr[0] = static_cast<uint8_t>(color >> 16);
    bgr[1] = static_cast<uint8_t>(color >> 8);
    bgr[2] = static_cast<uint8_t>(color);
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    // Rectangles that do not meet become empty instead of negative: right edge 10 against left
    // edge 20 gives 20 to 20, width 0.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

} // namespace

bool IsValidTarget(const PixelTarget& target) {
    // The stride may exceed three bytes per pixel, for row padding, but not fall below it; 64 bits
    // keep the product from overflowing.
    return target.bits && target.width > 0 && target.height > 0 &&
           static_cast<int64_t>(target.stride) >= static_cast<int64_t>(target.width) * 3;
}

Rect ClipToTarget(const PixelTarget& target, const Rect& clip) {
    return Intersect(clip, Rect{0, 0, target.width, target.height});
}

void FillTargetRect(const PixelTarget& target, const Rect& clip, const Rect& rect, uint32_t color) {
    const Rect r = Intersect(clip, rect);
    uint8_t bgr[3];
    ColorBytes(color, bgr);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = Row(target, y) + r.left * 3;
        for (int x = r.left; x < r.right; ++x, p += 3) {
            p[0] = bgr[0];
            p[1] = bgr[1];
            p[2] = bgr[2];
        }
    }
}

void BlendCoverage(const PixelTarget& target, const Rect& clip, int x, int y, const uint8_t* coverage,
                   int width, int height, uint32_t color) {
    // In 64 bits: glyphs far outside the target must not wrap round into it.
    const int64_t left = std::max<int64_t>(clip.left, x), right = std::min<int64_t>(clip.right, int64_t{x} + width);
    const int64_t top = std::max<int64_t>(clip.top, y), bottom = std::min<int64_t>(clip.bottom, int64_t{y} + height);
    uint8_t bgr[3];
    ColorBytes(color, bgr);
    for (int64_t row = top; row < bottom; ++row) {
        // Skips the coverage that was clipped away: with x = -3 and a clip starting at 0, each row
        // begins at its fourth byte. Coverage rows are packed, width bytes each.
        const uint8_t* cov = coverage + (row - y) * width + (left - x);
        uint8_t* p = Row(target, static_cast<int>(row)) + left * 3;
        for (int64_t col = left; col < right; ++col, ++cov, p += 3) {
            const unsigned a = *cov;
            if (a == 0) continue;
            // Adding 127 rounds to the nearest value; coverage 255 gives exactly the colour. 100
            // under 200 at coverage 128: (12700 + 25600 + 127) / 255 = 150.
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * (255 - a) + bgr[c] * a + 127) / 255);
        }
    }
}

} // namespace plat
