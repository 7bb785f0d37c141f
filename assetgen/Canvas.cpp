/*
 * Composites colour source-over onto four planes of doubles, with each colour stored already
 * multiplied by its coverage. Blend and Crop check their coordinates, while Premultiplied and
 * Colour index directly, so their callers must stay inside the picture.
 */
#include "assetgen/Canvas.h"

namespace art {

// The other planes take their size from r_, so r_ must stay declared before them in the class.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      r_(size_t(width) * height), g_(r_.size()), b_(r_.size()), a_(r_.size()) {}

void Canvas::Blend(int x, int y, Rgb c, double opacity) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0) return;
    opacity = std::min(opacity, 1.0);
    size_t i = Index(x, y);
    double keep = 1.0 - opacity;
    r_[i] = c.r * opacity + r_[i] * keep;
    g_[i] = c.g * opacity + g_[i] * keep;
    b_[i] = c.b * opacity + b_[i] * keep;
    // Painting twice at opacity 0.5 leaves a coverage of 0.5 + 0.5 * 0.5 = 0.75.
    a_[i] = opacity + a_[i] * keep;
}

Rgb Canvas::Premultiplied(int x, int y) const {
    size_t i = Index(x, y);
    return {r_[i], g_[i], b_[i]};
}

Rgb Canvas::Colour(int x, int y) const {
    size_t i = Index(x, y);
    if (a_[i] <= 0) return {};
    return {r_[i] / a_[i], g_[i] / a_[i], b_[i] / a_[i]};
}

Canvas Canvas::Crop(int x0, int y0, int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = x0 + x, sy = y0 + y;
            if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_) continue;
            size_t s = Index(sx, sy), d = out.Index(x, y);
            out.r_[d] = r_[s]; out.g_[d] = g_[s]; out.b_[d] = b_[s]; out.a_[d] = a_[s];
        }
    return out;
}

}  // namespace art
