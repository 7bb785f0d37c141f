// Painting into 24-bit target buffers for text output, always inside a clip rectangle that lies
// within the target.
#pragma once
#include <cstdint>
#include "platform/Font.h"

namespace plat {

// False for a target that cannot hold its own size (no bits, rows shorter than the width).
bool IsValidTarget(const PixelTarget& target);
// The clip rectangle limited to the target.
Rect ClipToTarget(const PixelTarget& target, const Rect& clip);
// Fills rect (top-down coordinates) within clip with the COLORREF colour.
void FillTargetRect(const PixelTarget& target, const Rect& clip, const Rect& rect, uint32_t color);
// Blends a coverage image (rows top-down) with its top-left at (x, y) onto the target in colour.
void BlendCoverage(const PixelTarget& target, const Rect& clip, int x, int y, const uint8_t* coverage,
                   int width, int height, uint32_t color);

} // namespace plat
