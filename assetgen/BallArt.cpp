#include "assetgen/BallArt.h"

#include <cmath>

#include "assetgen/Shapes.h"

namespace art {

double BallDiameter(int frame) {
    static const double sizes[kBallFrames] = {2, 5, 8, 11, 14, 17, 20, 24, 28, 31.6};
    return sizes[frame];
}

Rgb BallColour(int colour) {
    // Lightness and hue both differ, so no two colours merge for a colour-blind player.
    static const Rgb colours[kBallColors] = {
        {222, 44, 44},    // red
        {250, 208, 34},   // yellow
        {44, 172, 64},    // green
        {40, 82, 218},    // blue
        {70, 198, 236},   // sky
        {218, 82, 188},   // pink
        {226, 226, 238},  // pearl (indicator)
    };
    return colours[colour];
}

namespace {

// A small emblem on each colour: dot, ring, triangle, diamond, cross, star.
void PaintEmblem(Canvas& c, double cx, double cy, double r, int colour, Rgb tone, double opacity) {
    double s = r * 0.34;
    cx += r * 0.08;
    cy += r * 0.14;
    auto flat = [tone](double, double) { return tone; };
    switch (colour) {
    case 0:
        PaintShape(c, [=](double x, double y) { return CircleDist(x, y, cx, cy, s * 0.62); }, flat, opacity);
        break;
    case 1:
        PaintShape(c, [=](double x, double y) { return std::fabs(CircleDist(x, y, cx, cy, s * 0.72)) - s * 0.2; },
                   flat, opacity);
        break;
    case 2:
        PaintPolygon(c, StarPoints(cx, cy + s * 0.15, 3, s * 1.05, 0), tone, opacity);
        break;
    case 3:
        PaintPolygon(c, {{cx, cy - s}, {cx + s * 0.8, cy}, {cx, cy + s}, {cx - s * 0.8, cy}}, tone, opacity);
        break;
    case 4:
        PaintShape(c, [=](double x, double y) {
            double h = SegmentDist(x, y, {cx - s * 0.8, cy}, {cx + s * 0.8, cy}, s * 0.24);
            double v = SegmentDist(x, y, {cx, cy - s * 0.8}, {cx, cy + s * 0.8}, s * 0.24);
            return std::min(h, v);
        }, flat, opacity);
        break;
    case 5:
        PaintPolygon(c, StarPoints(cx, cy + s * 0.05, 5, s * 1.05, s * 0.45), tone, opacity);
        break;
    default:
        break;
    }
}

}  // namespace

void PaintBall(Canvas& c, double cx, double cy, double r, int colour, bool emblem) {
    Rgb base = BallColour(colour);
    Rgb deep = Darken(base, colour == BALL_INDICATOR ? 0.45 : 0.55);
    bool pearl = colour == BALL_INDICATOR;
    const double lx = -0.45, ly = -0.62, lz = 0.64;
    int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    PaintShape(c, x0, y0, x1, y1, [=](double x, double y) { return CircleDist(x, y, cx, cy, r); },
               [=](double x, double y) {
                   double nx = (x - cx) / r, ny = (y - cy) / r;
                   double d2 = std::min(1.0, nx * nx + ny * ny);
                   double nz = std::sqrt(1.0 - d2);
                   double diffuse = std::max(0.0, nx * lx + ny * ly + nz * lz);
                   Rgb col = Mix(deep, base, Clamp01(0.25 + diffuse * 0.95));
                   if (pearl) col = Mix(col, Rgb{200, 214, 255}, 0.25 * (1 - nz));  // cool sheen
                   // Light bounced up from below brightens the lower rim.
                   double bounce = Smooth(0.2, 0.9, ny) * Smooth(0.45, 0.95, std::sqrt(d2));
                   col = Mix(col, Lighten(base, 0.35), bounce * 0.55);
                   // A darker outline keeps the ball crisp on light backgrounds.
                   col = Mix(col, Darken(base, 0.65), Smooth(0.86, 1.0, std::sqrt(d2)) * 0.7);
                   // Soft specular spot.
                   double hx = lx, hy = ly, hz = lz + 1;
                   double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
                   double specular = std::pow(std::max(0.0, (nx * hx + ny * hy + nz * hz) / hl), 40.0);
                   return Mix(col, palette::kWhite, Clamp01(specular * 0.9));
               });
    if (emblem && r >= 7 && colour < 6) {
        Rgb tone = colour == 1 || colour == 4 ? Darken(base, 0.42) : Lighten(base, 0.55);
        PaintEmblem(c, cx, cy, r, colour, tone, r >= 11 ? 0.8 : 0.55);
    }
    // The glassy window highlight at the top left.
    double hcx = cx - r * 0.3, hcy = cy - r * 0.42, hrx = r * 0.46, hry = r * 0.28;
    PaintShape(c, x0, y0, x1, y1,
               [=](double x, double y) {
                   double ex = (x - hcx) / hrx, ey = (y - hcy) / hry;
                   return (std::sqrt(ex * ex + ey * ey) - 1.0) * std::min(hrx, hry);
               },
               [](double, double) { return palette::kWhite; },
               r < 4 ? 0.35 : 0.55);
}

namespace {

// Over a ball of radius r: a white ring inside a thin dark edge, and a lightened body. A hovered
// group stands out from the full-size, dark-edged balls around it, and the ring keeps a pixel of
// white all round when a window at 512 wide shrinks it.
void PaintHoverRim(Canvas& c, double cx, double cy, double r, int colour) {
    Rgb base = BallColour(colour);
    PaintShape(c, [=](double x, double y) { return CircleDist(x, y, cx, cy, r - 2.6); },
               [](double, double) { return palette::kWhite; }, 0.1);
    PaintShape(c, [=](double x, double y) { return std::fabs(CircleDist(x, y, cx, cy, r - 0.5)) - 0.5; },
               [=](double, double) { return Darken(base, 0.6); });
    PaintShape(c, [=](double x, double y) { return std::fabs(CircleDist(x, y, cx, cy, r - 2.2)) - 1.4; },
               [](double, double) { return palette::kWhite; });
}

}  // namespace

Clip MakeBallClip(int colour) {
    Clip clip;
    clip.fps = 20;  // the appear and vanish rate; the program sets its own rate on every copy
    for (int f = 0; f < kBallFrames; ++f) {
        Canvas c(kBallSize, kBallSize);
        PaintBall(c, kBallSize / 2.0, kBallSize / 2.0, BallDiameter(f) / 2, colour);
        if (f == kHoverFrame) PaintHoverRim(c, kBallSize / 2.0, kBallSize / 2.0, BallDiameter(f) / 2, colour);
        clip.AddFrame(Flatten(c, PlainMatte(palette::kWindow), f == 0 ? 0.2 : kCoverThreshold));
    }
    return clip;
}

}  // namespace art
