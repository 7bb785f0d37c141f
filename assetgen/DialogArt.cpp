#include "assetgen/DialogArt.h"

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

Clip MakeTitleClip(const std::string& title) {
    const double size = 30;
    double tw = Bold().RenderTight(title, size, size * 0.05).width;
    int w = int(tw) + 2 * 34, h = 44;
    Canvas c(w, h);
    PaintTitleText(c, title, size, w / 2.0, 7);
    PaintBall(c, 13, 22, 9, 3);
    PaintBall(c, w - 13, 22, 9, 5);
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
    // Placed at (10, 70 + 75 i): the caption rests at y + 5, the key's name at (50, y + 35).
    const int w = 316, h = 72;
    Canvas c(w, h);
    PaintField(c, 0.5, 0.5, w - 1, h - 1, 16, {222, 222, 255});
    PaintField(c, 28, 33, w - 56, 34, 11, {250, 250, 255});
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
