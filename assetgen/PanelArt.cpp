#include "assetgen/PanelArt.h"

#include <cmath>

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "assetgen/GameWords.h"
#include "assetgen/Mask.h"
#include "assetgen/Shapes.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

Canvas BuildPanel() {
    Canvas c(kPanelWidth, kPanelHeight);
    PaintShape(c, [](double, double) { return -1.0; }, [](double, double y) {
        return Mix(palette::kPanelTop, palette::kPanelBottom, y / kPanelHeight);
    });
    // A light seam against the field's frame, then a soft shade into the panel.
    PaintShape(c, [](double x, double) { return x - 1.0; }, [](double, double) { return palette::kWhite; }, 0.55);
    // The band along the top that holds the window buttons.
    PaintShape(c, [](double x, double y) { return RoundRectDist(x, y, 100, -20, 140, 56, 14); },
               [](double, double y) { return Mix(Rgb{150, 146, 232}, Rgb{176, 172, 244}, y / 36); });
    Mask name = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight("ORBALON", 12, 1.6);
    PaintMask(c, name, 8, 8, [](int, int) { return palette::kWhite; }, 0.6);
    PaintMask(c, name, 8, 7, [](int, int) { return palette::kText; });
    // The dark well behind the score digits (they rest at y 286).
    auto well = [](double x, double y) { return RoundRectDist(x, y, 3, 279, 214, 44, 13); };
    PaintShape(c, well, [](double, double) { return Rgb{226, 226, 255}; });
    PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 4.5, 280, 211, 41.5, 11.5); },
               [](double, double y) { return Mix(Rgb{14, 8, 54}, palette::kWell, Smooth(280, 300, y)); });
    // The window's outline along the panel's top, right and bottom edges, as along the field's.
    for (int x = 0; x < kPanelWidth; ++x) {
        c.Blend(x, 0, palette::kFrameRim, 1.0);
        c.Blend(x, kPanelHeight - 1, palette::kFrameRim, 1.0);
    }
    for (int y = 0; y < kPanelHeight; ++y) c.Blend(kPanelWidth - 1, y, palette::kFrameRim, 1.0);
    return c;
}

// A rounded card on the panel with a small scene and the game's name.
void PaintCard(Canvas& c, const std::string& name) {
    double w = c.Width(), h = c.Height();
    PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 1, 1, w - 2, h - 2, 12); },
               [](double, double) { return Rgb{110, 104, 206}; });
    PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 2.5, 2.5, w - 5, h - 5, 10.5); },
               [&](double, double y) { return Mix(Rgb{238, 238, 255}, Rgb{204, 204, 255}, y / h); });
    Mask text = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight(name, 18, 1.2);
    PaintGlossy(c, Pad(text, 2), int((w - text.width) / 2) - 2, int(h - text.height - 9) - 2,
                {112, 122, 255}, {34, 30, 150}, palette::kInk, 1.3);
}

void SmallBall(Canvas& c, double x, double y, int colour, double r = 7.5) { PaintBall(c, x, y, r, colour); }

void PaintScene(Canvas& c, int game) {
    double w = c.Width();
    const double r = 7.5, d = 15;
    switch (kGameNames[game].family) {
    case FAMILY_AIMZAP: {  // a hanging honeycomb, a cannon ball and its path with a bounce
        int colours[3][8] = {{0, 0, 3, 3, 1, 2, 2, 5}, {4, 0, 3, 1, 1, 2, 5}, {4, 4, 3, 1, 2, 5, 5}};
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 8 - row % 2 * 1; ++i)
                SmallBall(c, 32 + i * d + (row % 2) * d / 2, 12 + row * 13, colours[row][i]);
        for (int k = 0; k < 5; ++k)
            PaintShape(c, [=](double x, double y) { return CircleDist(x, y, 112 - k * 9.0, 70 - k * 6.0, 1.6); },
                       [](double, double) { return palette::kText; }, 0.8);
        SmallBall(c, 122, 76, 2);
        break;
    }
    case FAMILY_CLUMPET: {  // a full board in the variant's layout
        int cols = 9, rows = 4;
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col) {
                double x = w / 2 - (cols - 1) * d / 2 + col * d, y = 13 + row * 14.5;
                if (game == GAME_HEXAGONS && col % 2) y += 7;
                if (game == GAME_BUBBLES && row % 2) x += 7;
                if (game == GAME_BUBBLES && row % 2 && col == cols - 1) continue;
                SmallBall(c, x, y, (col * 7 + row * 3 + col / 2 + (col * row) % 4) % (game == GAME_SQUARES ? 5 : 6), r);
            }
        break;
    }
    case FAMILY_FLOATRIX: {  // a pile hanging from the top and the figure rising toward it
        const double s = 13, rr = 6.4;
        double x0 = w / 2 - 5 * s;
        for (int col = 0; col < 11; ++col) {
            int height = 1 + (col * 5 + 3) % 2;
            for (int row = 0; row < height; ++row)
                SmallBall(c, x0 + col * s + (game == GAME_TRIAD && row % 2 ? s / 2 : 0), 10 + row * 11.5, (col * 3 + row * 2) % 6, rr);
        }
        double fx = w / 2;
        if (game == GAME_COLUMN) { SmallBall(c, fx, 39, 0, rr); SmallBall(c, fx, 51.5, 3, rr); SmallBall(c, fx, 64, 1, rr); }
        if (game == GAME_DEUCE) { SmallBall(c, fx - s / 2, 52, 4, rr); SmallBall(c, fx + s / 2, 52, 5, rr); }
        if (game == GAME_TRIAD) { SmallBall(c, fx - s / 2, 46, 2, rr); SmallBall(c, fx + s / 2, 46, 0, rr); SmallBall(c, fx, 57.5, 3, rr); }
        break;
    }
    }
}

}  // namespace

const Canvas& PanelCanvas() {
    static const Canvas panel = BuildPanel();
    return panel;
}

Clip MakePanelClip() {
    // The upper link mark lies behind the panel (z 5), so the panel leaves a window open for it.
    Canvas panel = PanelCanvas();
    panel.MaskBy([](int x, int y) {
        return x >= kLinkMarkX - kPanelX && x < kLinkMarkX - kPanelX + kLinkMarkSize && y >= kLinkMarkY &&
                       y < kLinkMarkY + kLinkMarkSize
                   ? 0.0
                   : 1.0;
    });
    return StillClip(Flatten(panel, PlainMatte(palette::kPanelTop)));
}

Clip MakeSidePictureClip(int game, int x, int y) {
    bool wide = x < 600;
    Canvas c(wide ? 190 : 172, wide ? 110 : 96);
    PaintCard(c, GameWordUpper(game));
    PaintScene(c, game);
    return StillClip(Flatten(c, BackdropMatte(PanelCanvas(), x - kPanelX, y, palette::kPanelBottom)));
}

Clip MakePreviewBackdropClip() {
    const int w = 64, h = 88;
    Canvas c(w, h);
    PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 0, 0, w, h, 14); },
               [](double, double) { return Rgb{120, 114, 210}; });
    PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 1.5, 1.5, w - 3, h - 3, 12.5); },
               [&](double, double y) { return Mix(Rgb{176, 174, 238}, Rgb{214, 214, 255}, Smooth(1, 14, y)); });
    return StillClip(Flatten(c, BackdropMatte(PanelCanvas(), 618 - kPanelX, 363, palette::kPanelTop)));
}

namespace {
// A sunken round place for a ball, centred at (c, c).
Picture Socket(int size, double radius) {
    Canvas c(size, size);
    double m = size / 2.0;
    PaintShape(c, [=](double x, double y) { return CircleDist(x, y, m, m, radius); },
               [=](double x, double y) {
                   double t = Clamp01(((y - m) + (x - m) * 0.3) / radius * 0.5 + 0.5);
                   return Mix(Rgb{112, 106, 204}, Rgb{244, 244, 255}, t);
               });
    PaintShape(c, [=](double x, double y) { return CircleDist(x, y, m, m, radius - 1.6); },
               [=](double, double y) { return Mix(Rgb{150, 146, 222}, Rgb{214, 214, 250}, Clamp01((y - m + radius) / (2 * radius))); });
    return Flatten(c, PlainMatte(palette::kWindow));
}
}  // namespace

Clip MakeBallSlotClip() {
    return StillClip(Socket(36, 12.2));  // the ball in it (frame 6) is centred 18 px from the slot's corner
}

Clip MakeBallRingClip() {
    return StillClip(Socket(46, 18.5));  // a resting ball (32 px) sits 7 px in from the ring's corner
}

}  // namespace art
