// A coverage map (0..1 per pixel): rendered text, or a shape to be shaded.
#pragma once
#include <vector>

#include "assetgen/Canvas.h"
#include "assetgen/Shapes.h"

namespace art {

struct Mask {
    int width = 0, height = 0;
    std::vector<double> a;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), a(size_t(w) * h) {}
    double At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return a[size_t(y) * width + x];
    }
    double& Ref(int x, int y) { return a[size_t(y) * width + x]; }
};

// The mask with a margin of m empty pixels on every side.
Mask Pad(const Mask& m, int margin);
// Box blur of the given radius, applied three times (close to a Gaussian).
Mask Blur(const Mask& m, int radius);

// Paints the mask with its top-left at (x0, y0), coloured shade(mx, my) in mask coordinates.
template <class Shade>
void PaintMask(Canvas& c, const Mask& m, int x0, int y0, Shade shade, double opacity = 1.0) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            double a = m.At(x, y);
            if (a > 0) c.Blend(x0 + x, y0 + y, shade(x, y), a * opacity);
        }
}

// Paints an "inflated" version of the mask: a rounded, glossy body lit from the top left, its
// colour running from top to bottom, with a dark rim and a soft highlight.
void PaintGlossy(Canvas& c, const Mask& m, int x0, int y0, Rgb top, Rgb bottom, Rgb rim,
                 double bulge = 2.0, double opacity = 1.0);

}  // namespace art
