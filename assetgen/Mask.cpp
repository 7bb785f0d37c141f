/*
 * Shades a coverage map into a glossy body, with the padding and blurring that go with it.
 * PaintGlossy blurs the mask into a height field, reads the surface slopes from it, lights each
 * covered pixel and blends it onto the canvas. The blur keeps the mask's size, so a caller that
 * wants room for soft edges calls Pad first.
 */
#include "assetgen/Mask.h"

#include <cmath>

namespace art {

// Ref does no range check, so margin must not be negative.
Mask Pad(const Mask& m, int margin) {
    Mask out(m.width + 2 * margin, m.height + 2 * margin);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.Ref(x + margin, y + margin) = m.At(x, y);
    return out;
}

// Reads past the border count as 0 but still divide by the full 2r + 1, so coverage falls off near
// the mask's edges.
static Mask BoxPass(const Mask& m, int r, bool horizontal) {
    Mask out(m.width, m.height);
    double n = 2 * r + 1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            double sum = 0;
            for (int k = -r; k <= r; ++k) sum += horizontal ? m.At(x + k, y) : m.At(x, y + k);
            out.Ref(x, y) = sum / n;
        }
    return out;
}

Mask Blur(const Mask& m, int radius) {
    if (radius <= 0) return m;
    Mask out = m;
    for (int pass = 0; pass < 3; ++pass) out = BoxPass(BoxPass(out, radius, true), radius, false);
    return out;
}

void PaintGlossy(Canvas& c, const Mask& m, int x0, int y0, Rgb top, Rgb bottom, Rgb rim,
                 double bulge, double opacity) {
    // A height field from the blurred coverage gives the surface its normals.
    Mask h = Blur(m, std::max(1, int(std::lround(bulge))));
    int minY = m.height, maxY = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0.05) { minY = std::min(minY, y); maxY = std::max(maxY, y); }
    // The floor of 1 avoids a division by zero for a one-row mask, and for an almost empty one,
    // where maxY stays below minY.
    double span = std::max(1, maxY - minY);
    const double lx = -0.55, ly = -0.65, lz = 0.52;  // light from the top left
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            double a = m.At(x, y);
            if (a <= 0) continue;
            double dx = (h.At(x + 1, y) - h.At(x - 1, y)) * 0.5;
            double dy = (h.At(x, y + 1) - h.At(x, y - 1)) * 0.5;
            double nx = -dx * 3.0, ny = -dy * 3.0, nz = 1.0;
            double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len; ny /= len; nz /= len;
            // A flat spot has the normal (0, 0, 1), so diffuse is 0.52 and the mix below sits at
            // 0.65.
            double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
            double t = Clamp01((y - minY) / span);
            Rgb base = Mix(top, bottom, t);
            Rgb col = Mix(Darken(base, 0.35), Lighten(base, 0.15), Clamp01(diffuse * 1.25));
            // Mirror-like glint where the surface faces the light.
            double hx = lx, hy = ly, hz = lz + 1.0;
            // The normal is already unit length, so only the half vector between light and viewer
            // is divided by its length.
            double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 24.0);
            col = Mix(col, palette::kWhite, Clamp01(specular * 0.85));
            // Edges (low height) turn toward the rim colour.
            double edge = 1.0 - Smooth(0.15, 0.55, h.At(x, y));
            col = Mix(col, rim, edge * 0.75);
            c.Blend(x0 + x, y0 + y, col, a * opacity);
        }
}

}  // namespace art
