// Anti-aliased shapes: signed distances (in pixels, negative inside) and painters that turn a
// distance into coverage at each pixel centre.
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "assetgen/Canvas.h"

namespace art {

struct Point {
    double x = 0, y = 0;
};

inline double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }
inline double Smooth(double e0, double e1, double v) {
    double t = Clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline double CircleDist(double px, double py, double cx, double cy, double r) {
    return std::hypot(px - cx, py - cy) - r;
}
// Rectangle (x, y, w, h) with corners rounded by radius r.
double RoundRectDist(double px, double py, double x, double y, double w, double h, double r);
// Distance to the segment a-b minus half the stroke width.
double SegmentDist(double px, double py, Point a, Point b, double halfWidth);

// Paints the pixels of the box [x0, x1) x [y0, y1) whose centre lies inside dist(px, py) < 0,
// coloured shade(px, py), with soft one-pixel edges.
template <class Dist, class Shade>
void PaintShape(Canvas& c, int x0, int y0, int x1, int y1, Dist dist, Shade shade, double opacity = 1.0) {
    x0 = std::max(x0, 0); y0 = std::max(y0, 0);
    x1 = std::min(x1, c.Width()); y1 = std::min(y1, c.Height());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double px = x + 0.5, py = y + 0.5;
            double cover = Clamp01(0.5 - dist(px, py));
            if (cover > 0) c.Blend(x, y, shade(px, py), cover * opacity);
        }
}
template <class Dist, class Shade>
void PaintShape(Canvas& c, Dist dist, Shade shade, double opacity = 1.0) {
    PaintShape(c, 0, 0, c.Width(), c.Height(), dist, shade, opacity);
}

// Paints a filled polygon (even-odd rule) with 4 x 4 samples per pixel.
void PaintPolygon(Canvas& c, const std::vector<Point>& poly, Rgb colour, double opacity = 1.0);
// A regular star or polygon: n points, outer and inner radius, first point straight up.
std::vector<Point> StarPoints(double cx, double cy, int n, double outer, double inner);

}  // namespace art
