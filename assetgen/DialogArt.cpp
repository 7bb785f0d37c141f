#include "assetgen/DialogArt.h"

#include <algorithm>
#include <cmath>

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "assetgen/Mask.h"
#include "assetgen/Shapes.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

const TextRenderer& Bold() { return TextRenderer::Get(TextRenderer::Face::Bold); }

// Words in the dialog text colour with an engraved light edge, left-aligned at (x, y) (cap top).
void PaintWords(Canvas& c, const std::string& text, double size, double x, double y, Rgb colour = palette::kText) {
    Mask m = Bold().RenderTight(text, size, 0.5);
    PaintMask(c, m, int(x), int(y) + 1, [](int, int) { return palette::kWhite; }, 0.6);
    PaintMask(c, m, int(x), int(y), [colour](int, int) { return colour; });
}
double WordsWidth(const std::string& text, double size) { return Bold().RenderTight(text, size, 0.5).width; }

// A light field with a thin border: where numbers, names and keys are shown.
void PaintField(Canvas& c, double x, double y, double w, double h, double r, Rgb fill = {232, 232, 255}) {
    PaintShape(c, [=](double px, double py) { return RoundRectDist(px, py, x, y, w, h, r); },
               [](double, double) { return Rgb{150, 144, 232}; });
    PaintShape(c, [=](double px, double py) { return RoundRectDist(px, py, x + 1.2, y + 1.2, w - 2.4, h - 2.4, r - 1.2); },
               [=](double, double py) { return Mix(Darken(fill, 0.06), fill, Smooth(y, y + 8, py)); });
}

// A dark ribbon with light words: the family headings of the menu.
void PaintRibbon(Canvas& c, const std::string& text, double cx, double y) {
    double w = WordsWidth(text, 13) + 34, h = 22;
    PaintButtonBody(c, cx - w / 2, y, w, h, 11, ButtonState::Selected);
    PaintLabel(c, text, cx - w / 2, y, w, h, 13, palette::kWhite);
}

}  // namespace

void PaintTitleText(Canvas& c, const std::string& text, double size, double cx, double top) {
    Mask m = Bold().RenderTight(text, size, size * 0.05);
    PaintGlossy(c, Pad(m, 3), int(cx - m.width / 2.0) - 3, int(top) - 3, {118, 128, 255}, {34, 30, 150},
                palette::kInk, 2.2);
}

namespace {

constexpr double kTitleSize = 30;
constexpr int kTitleHeight = 44;

double TitleWidth(const std::string& title) {
    return Bold().RenderTight(title, kTitleSize, kTitleSize * 0.05).width + 2 * 34;
}

// The title between its two balls, centred on cx along the top of the canvas.
void PaintTitle(Canvas& c, const std::string& title, double cx) {
    double half = TitleWidth(title) / 2;
    PaintTitleText(c, title, kTitleSize, cx, 7);
    PaintBall(c, cx - half + 13, 22, 9, 3);
    PaintBall(c, cx + half - 13, 22, 9, 5);
}

// A key of the keyboard with an arrow pointing by (dx, dy): a light cap on a darker base, drawn
// flat so that it does not pass for a button.
void PaintArrowKey(Canvas& c, double x, double y, double w, double h, double dx, double dy) {
    PaintShape(c, [=](double px, double py) { return RoundRectDist(px, py, x, y, w, h, 6); },
               [](double, double) { return Rgb{150, 144, 226}; });
    PaintShape(c, [=](double px, double py) { return RoundRectDist(px, py, x + 3, y + 1.5, w - 6, h - 6.5, 4); },
               [=](double, double py) { return Mix(Rgb{246, 246, 255}, Rgb{214, 214, 252}, Clamp01((py - y) / h)); });
    double cx = x + w / 2, cy = y + (h - 5) / 2 + 0.5, s = 5.5;
    Point tip{cx + dx * s, cy + dy * s}, a{cx - dx * s * 0.6 - dy * s, cy - dy * s * 0.6 + dx * s},
        b{cx - dx * s * 0.6 + dy * s, cy - dy * s * 0.6 - dx * s};
    PaintShape(c, [=](double px, double py) {
        return std::min(SegmentDist(px, py, tip, a, 1.6), SegmentDist(px, py, tip, b, 1.6));
    }, [](double, double) { return palette::kText; });
}

}  // namespace

Clip MakeTitleClip(const std::string& title) {
    int w = int(TitleWidth(title));
    Canvas c(w, kTitleHeight);
    PaintTitle(c, title, w / 2.0);
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeKeysTitleClip() {
    // Placed at (0, 15) in the 336 x 540 window, whose OK, Cancel and Default buttons end at y
    // 430: below them, the four arrow keys that the game is played with by default.
    const int w = 336, h = 500, keyW = 38, keyH = 30, gap = 4, top = 450 - 15;
    Canvas c(w, h);
    PaintTitle(c, "CONTROLS", w / 2.0);
    const double mid = w / 2.0 - keyW / 2.0;
    PaintArrowKey(c, mid, top, keyW, keyH, 0, -1);
    PaintArrowKey(c, mid - keyW - gap, top + keyH + gap, keyW, keyH, -1, 0);
    PaintArrowKey(c, mid, top + keyH + gap, keyW, keyH, 0, 1);
    PaintArrowKey(c, mid + keyW + gap, top + keyH + gap, keyW, keyH, 1, 0);
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeResultPictureClip() {
    // Placed at (10, 10); the numbers rest at y 115, 200 and 280, the name field at 358.
    const int w = 316, h = 345;
    Canvas c(w, h);
    PaintTitleText(c, "GAME OVER", 30, w / 2.0, 18);
    const char* labels[3] = {"POINTS", "BONUS", "TOTAL"};
    const int rows[3] = {115, 200, 280};
    for (int i = 0; i < 3; ++i) {
        double y = rows[i] - 10;
        PaintWords(c, labels[i], 13, (w - WordsWidth(labels[i], 13)) / 2, y - 24);
        PaintField(c, 38, y - 5, w - 76, 42, 14, i == 2 ? Rgb{244, 240, 255} : Rgb{232, 232, 255});
    }
    PaintWords(c, "YOUR NAME", 13, (w - WordsWidth("YOUR NAME", 13)) / 2, 358 - 10 - 24);
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeOptionsLabelsClip() {
    // Placed at (39, 66), behind the boxes: settings at x 70, y 65 + 29 i; the speed scale at
    // (153, 220); skill choices at x 70, y 308 + 40 i (all boxes 24 px).
    const int x0 = 39, y0 = 66, w = 280, h = 350;
    Canvas c(w, h);
    const char* settings[4] = {"Sound", "Direct Sound", "Save game on exit", "Effects"};
    for (int i = 0; i < 4; ++i) PaintWords(c, settings[i], 15, 70 + 34 - x0, 65 + 29 * i + 7 - y0);
    PaintWords(c, "SPEED", 13, 142 - x0 - WordsWidth("SPEED", 13), 226 - y0);
    PaintWords(c, "slow", 11, 153 - x0, 250 - y0, {96, 92, 190});
    PaintWords(c, "fast", 11, 277 - x0 - WordsWidth("fast", 11), 250 - y0, {96, 92, 190});
    PaintWords(c, "SKILL", 13, 70 - x0, 284 - y0);
    const char* skills[3] = {"Novice", "Expert", "Master"};
    for (int i = 0; i < 3; ++i) PaintWords(c, skills[i], 15, 70 + 34 - x0, 308 + 40 * i + 7 - y0);
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeKeyRowClip() {
    // Placed at (10, 70 + 75 i): the caption rests at y + 5 (its letters end 32 below), the key's
    // name at (50, y + 35) (its capitals from y + 39 to y + 58, tails to y + 64).
    const int w = 316, h = 72;
    Canvas c(w, h);
    PaintField(c, 0.5, 0.5, w - 1, h - 1, 16, {222, 222, 255});
    PaintField(c, 28, 35.5, w - 56, 33, 11, {250, 250, 255});
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeScoreRowClip() {
    const int w = 316, h = 29;
    Canvas c(w, h);
    PaintField(c, 0.5, 0.5, w - 1, h - 1, 13, {236, 236, 255});
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

Clip MakeMenuBackdropClip() {
    const int w = 400, h = 550;
    Canvas c(w, h);
    PaintShape(c, [](double, double) { return -1.0; }, [&](double, double y) {
        return Mix(Rgb{228, 228, 255}, Rgb{192, 190, 250}, y / h);
    });
    // Faint bubbles drifting in the background.
    const double bubbles[][3] = {{48, 60, 30}, {350, 46, 22}, {372, 250, 40}, {30, 300, 26}, {340, 470, 30},
                                 {60, 500, 18}, {200, 540, 26}};
    for (const auto& b : bubbles)
        PaintShape(c, int(b[0] - b[2] - 2), int(b[1] - b[2] - 2), int(b[0] + b[2] + 3), int(b[1] + b[2] + 3),
                   [&](double x, double y) { return std::fabs(CircleDist(x, y, b[0], b[1], b[2])) - 1.2; },
                   [](double, double) { return palette::kWhite; }, 0.5);
    PaintTitleText(c, "ORBALON", 40, w / 2.0 + 18, 22);
    PaintOrbMark(c, 74, 44, 16);
    // One card per game family; the names sit on them (items at 120, 217 to 340 and 399 to 519).
    struct Card { double top, bottom; const char* heading; };
    const Card cards[3] = {{90, 172, "AIM & SHOOT"}, {180, 344, "CLICK & BURST"}, {356, 524, "RISING FIGURES"}};
    for (const Card& k : cards) {
        PaintField(c, 18, k.top, w - 36, k.bottom - k.top, 16, {240, 240, 255});
        double ribbonY = k.top == 90 ? k.top - 11 : k.top + 8;
        PaintRibbon(c, k.heading, w / 2.0, ribbonY);
    }
    return StillClip(Flatten(c, PlainMatte(palette::kWindow)));
}

}  // namespace art
