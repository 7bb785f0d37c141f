/*
 * Measures shapes and fills polygons in pixel coordinates. The two distance functions return
 * signed values that a caller can turn into edge coverage, while PaintPolygon finds coverage by
 * counting the samples Inside accepts. StarPoints builds a corner list in the form PaintPolygon
 * takes. No state is kept between calls.
 */
#include "assetgen/Shapes.h"

namespace art {

double RoundRectDist(double px, double py, double x, double y, double w, double h, double r) {
    double cx = x + w / 2, cy = y + h / 2;
    // Symmetry folds the point into one quadrant, measured from the corner circle's centre. A 20 x
    // 10 box at the origin with r = 2 gives 3 at (23, 5) and -5 at its centre.
    double qx = std::fabs(px - cx) - (w / 2 - r);
    double qy = std::fabs(py - cy) - (h / 2 - r);
    double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    return outside + std::min(std::max(qx, qy), 0.0) - r;
}

double SegmentDist(double px, double py, Point a, Point b, double halfWidth) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping t rounds the stroke's ends; a zero-length segment becomes a dot around a.
    double t = len2 > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0.0;
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy)) - halfWidth;
}

static bool Inside(const std::vector<Point>& poly, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // The first test skips horizontal edges, so the division never meets a zero height, and
        // counts a shared corner once.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

void PaintPolygon(Canvas& c, const std::vector<Point>& poly, Rgb colour, double opacity) {
    if (poly.size() < 3) return;
    double minX = poly[0].x, maxX = minX, minY = poly[0].y, maxY = minY;
    for (const Point& p : poly) {
        minX = std::min(minX, p.x); maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y); maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(c.Width(), int(std::ceil(maxX)) + 1);
    int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(c.Height(), int(std::ceil(maxY)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += Inside(poly, x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            // Eight hits of 16 blend at half the opacity.
            if (hits) c.Blend(x, y, colour, opacity * hits / 16.0);
        }
}

std::vector<Point> StarPoints(double cx, double cy, int n, double outer, double inner) {
    std::vector<Point> pts;
    // Without an inner radius the corners are not doubled: five points give 72 degree steps, a
    // star's ten corners 36.
    int count = inner > 0 ? n * 2 : n;
    for (int i = 0; i < count; ++i) {
        double r = (inner > 0 && (i & 1)) ? inner : outer;
        double ang = -M_PI / 2 + i * 2 * M_PI / count;
        pts.push_back({cx + r * std::cos(ang), cy + r * std::sin(ang)});
    }
    return pts;
}

}  // namespace art
