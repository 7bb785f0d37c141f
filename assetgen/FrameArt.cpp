#include "assetgen/FrameArt.h"

#include <algorithm>
#include <cmath>

#include "assetgen/GameWords.h"
#include "assetgen/Mask.h"
#include "assetgen/Shapes.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

constexpr double kInnerRadius = 9;
constexpr int kWindowHeight = 600;

// The band's colour at distance t from its inner edge: a light bevel, then deepening outward.
Rgb BandColour(double t, double depth) {
    if (t < 1.6) return Mix(Lighten(palette::kFrameInner, 0.6), palette::kFrameInner, Clamp01(t / 1.6));
    double u = Clamp01((t - 1.6) / (depth - 1.6));
    return Mix(palette::kFrameInner, palette::kFrameOuter, std::pow(u, 0.8));
}

double OpeningDist(const FieldLayout& l, double x, double y) {
    double d = 1e9;
    for (const FieldLayout::Opening& o : l.openings)
        d = std::min(d, RoundRectDist(x, y, o.x0, o.y0, o.x1 - o.x0, o.y1 - o.y0, kInnerRadius));
    return d;
}

}  // namespace

FieldLayout AimzapLayout() {
    // The field above the bottom row's line and the cannon area below it.
    return {0, {{13, 13, 576, 495}, {13, 503, 576, 596}}, ""};
}

FieldLayout ClumpetLayout(int game) {
    switch (game) {
    case GAME_SQUARES: return {16, {{29, 13, 576, 560}}, GameWordUpper(game)};
    case GAME_HEXAGONS: return {16, {{29, 13, 576, 576}}, GameWordUpper(game)};
    default: return {0, {{13, 13, 576, 560}}, GameWordUpper(game)};
    }
}

FieldLayout FloatrixLayout(int left) { return {left - 1, {{double(left + 12), 13, 576, 589}}, ""}; }

Picture FramePiece(const FieldLayout& l, int x0, int y0, int w, int h) {
    Canvas c(w, h);
    double depth = 12;
    PaintShape(c, [&](double px, double py) {
        double gx = x0 + px;
        if (gx < l.regionLeft) return 1.0;  // left of the window's visible part
        return -OpeningDist(l, gx, y0 + py);
    }, [&](double px, double py) {
        // The outline runs along the window's edges: its top and bottom rows and its first
        // visible column.
        int gx = int(std::floor(x0 + px)), gy = int(std::floor(y0 + py));
        if (gy == 0 || gy == kWindowHeight - 1 || gx == l.regionLeft) return palette::kFrameRim;
        return BandColour(OpeningDist(l, x0 + px, y0 + py), depth);
    });
    if (!l.footLabel.empty()) {
        // The foot carries the board's name, pressed into the band.
        const FieldLayout::Opening& o = l.openings[0];
        Mask text = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight(l.footLabel, 15, 2.5);
        double midY = (o.y1 + kWindowHeight) / 2;
        int tx = int((o.x0 + o.x1) / 2 - text.width / 2.0) - x0;
        int ty = int(midY - text.height / 2.0) - y0;
        PaintGlossy(c, Pad(text, 2), tx - 2, ty - 2, {214, 212, 255}, {160, 156, 238}, {70, 62, 160}, 1.2);
    }
    return Flatten(c, PlainMatte(palette::kWindow));
}

Clip MakeMainWndClip(int index) {
    struct Cut { int x, y, w, h; };
    static const Cut cuts[kMainWndClips] = {
        {}, {0, 0, 24, 24}, {24, 0, 540, 13}, {562, 0, 18, 24}, {576, 24, 4, 461}, {564, 485, 16, 115},
        {24, 495, 540, 8}, {0, 477, 24, 107}, {0, 24, 13, 453}, {0, 584, 16, 16}, {16, 596, 548, 4}};
    const Cut& k = cuts[index];
    Picture piece = FramePiece(AimzapLayout(), k.x, k.y, k.w, k.h);
    if (index != MAINWND_TOP_LEFT) return StillClip(piece);
    // Every game places the top-left corner on the first column of its window's region, but the
    // left edges of most boards start a column further right: the corner carries that column's
    // outline down to the window's foot.
    Picture corner(k.w, kWindowHeight);
    for (int y = 0; y < k.h; ++y) std::copy(piece.At(0, y), piece.At(0, y) + 3 * k.w, corner.At(0, y));
    const Rgb rim = palette::kFrameRim;
    const uint8_t rimBytes[3] = {uint8_t(std::lround(rim.r)), uint8_t(std::lround(rim.g)), uint8_t(std::lround(rim.b))};
    for (int y = k.h; y < kWindowHeight; ++y) std::copy(rimBytes, rimBytes + 3, corner.At(0, y));
    return StillClip(corner);
}

Clip MakeWndFloatrixClip(int index) {
    const int d = 241;
    FieldLayout l = FloatrixLayout(d);
    switch (index) {
    case WNDFLOATRIX_RIGHT: return StillClip(FramePiece(l, 576, 24, 4, 552));
    case WNDFLOATRIX_BOTTOM_RIGHT: return StillClip(FramePiece(l, 557, 576, 23, 24));
    case WNDFLOATRIX_BOTTOM: {  // TRIAD places it 16 px further left, so it holds none of the corners
        FieldLayout straight = l;
        straight.openings[0].x0 = 0;
        straight.openings[0].x1 = 800;
        return StillClip(FramePiece(straight, d + 24, 589, 310, 11));
    }
    case WNDFLOATRIX_BOTTOM_LEFT: return StillClip(FramePiece(l, d, 576, 24, 24));
    default: return StillClip(FramePiece(l, d, 24, 12, 552));       // WNDFLOATRIX_LEFT
    }
}

Clip MakeBoardFootClip(int game) {
    if (game == GAME_HEXAGONS) return StillClip(FramePiece(ClumpetLayout(game), 16, 564, 564, 36));
    return StillClip(FramePiece(ClumpetLayout(game), 0, 547, 580, 53));
}

Clip MakeDialogFrameClip(int piece) {
    // Each piece in its own coordinates: the opening it borders and which of its sides is the rim.
    // The pieces are placed kDialogBand from the window's edges; the band itself is narrower, so
    // that what the dialogs put near their edges (the help window's version) stays clear of it.
    const double big = 4000, b = kDialogBand, v = kDialogBandShown, r = 3;
    struct Piece { int w, h; double ox0, oy0, ox1, oy1; bool rimLeft, rimTop, rimRight, rimBottom; };
    const int c = kDialogCorner, e = kDialogEdgeLength;
    const Piece pieces[8] = {
        {c, c, v, v, big, big, true, true, false, false},              // 0 top-left
        {e, int(b), -big, v, big, big, false, true, false, false},      // 1 top edge
        {c, c, -big, v, c - v, big, false, true, true, false},          // 2 top-right
        {int(b), e, -big, -big, b - v, big, false, false, true, false}, // 3 right edge
        {c, c, -big, -big, c - v, c - v, false, false, true, true},     // 4 bottom-right
        {e, int(b), -big, -big, big, b - v, false, false, false, true}, // 5 bottom edge
        {c, c, v, -big, big, c - v, true, false, false, true},          // 6 bottom-left
        {int(b), e, v, -big, big, big, true, false, false, false},      // 7 left edge
    };
    const Piece& s = pieces[piece];
    Canvas canvas(s.w, s.h);
    auto dist = [&](double x, double y) {
        return RoundRectDist(x, y, s.ox0, s.oy0, s.ox1 - s.ox0, s.oy1 - s.oy0, r);
    };
    PaintShape(canvas, [&](double x, double y) { return -dist(x, y); }, [&](double x, double y) {
        int px = int(x), py = int(y);
        if ((s.rimLeft && px == 0) || (s.rimTop && py == 0) || (s.rimRight && px == s.w - 1) ||
            (s.rimBottom && py == s.h - 1))
            return palette::kFrameRim;
        return BandColour(dist(x, y), v);
    });
    return StillClip(Flatten(canvas, PlainMatte(palette::kWindow)));
}

}  // namespace art
