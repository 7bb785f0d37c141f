/*
 * Draws the intro's backdrop and the two small animations that lie on it, the flickering sparks
 * and the shining words. The backdrop is painted once and shared: the background clip flattens it
 * whole, while each animation frame starts from a fresh crop of it and adds its own drawing. The
 * offsets x0, y0 of an animation must therefore match the place where the picture is shown, or its
 * underlay will not line up.
 */
#include "assetgen/IntroArt.h"

#include <cmath>

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "assetgen/DialogArt.h"
#include "assetgen/Mask.h"
#include "assetgen/Shapes.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

Canvas BuildBackground() {
    Canvas c(kIntroSize, kIntroSize);
    const Rgb glow{86, 64, 178};
    PaintShape(c, [](double, double) { return -1.0; }, [&](double x, double y) {
        double d = std::hypot(x - 200, y - 150) / 260;
        return Mix(glow, palette::kIntro, Smooth(0.0, 1.0, d));
    });
    // Small bubbles rising through the dark.
    uint32_t seed = 7;
    // The fixed seed and the wrapping 32-bit arithmetic give the same bubbles on every run.
    // Sixteen middle bits are used, so results lie from 0 to just under 1.
    auto next = [&seed]() { seed = seed * 1103515245u + 12345u; return double((seed >> 8) & 0xFFFF) / 65536.0; };
    for (int i = 0; i < 26; ++i) {
        double x = 20 + next() * 360, y = 20 + next() * 360, r = 2 + next() * 7;
        // Keeps bubble centres away from the orb mark and from the sparks and words. A skipped
        // bubble uses three random numbers and a painted one four, so changing these areas also
        // alters the bubbles that follow.
        if (std::hypot(x - 200, y - 130) < 120 || (y > 230 && y < 330 && x > 110 && x < 290)) continue;
        PaintShape(c, int(x - r - 2), int(y - r - 2), int(x + r + 3), int(y + r + 3),
                   [=](double px, double py) { return std::fabs(CircleDist(px, py, x, y, r)) - 0.8; },
                   [](double, double) { return Rgb{170, 160, 255}; }, 0.35 + 0.3 * next());
    }
    PaintOrbMark(c, 200, 118, 62);
    Mask title = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight("ORBALON", 46, 2.5);
    // Pad widens the mask by 3 on each side, so 3 is taken off both coordinates to keep the
    // letters centred on 200 with their top at 186.
    PaintGlossy(c, Pad(title, 3), 200 - title.width / 2 - 3, 186 - 3, {255, 250, 220}, {255, 176, 60},
                {120, 60, 20}, 2.2);
    return c;
}

const Canvas& Background() {
    static const Canvas background = BuildBackground();
    return background;
}

// The intro pictures are drawn over a copy of the background beneath them, so that fading
// them in shows nothing but their own content.
Canvas Underlay(int x, int y, int w, int h) { return Background().Crop(x, y, w, h); }

}  // namespace

Clip MakeIntroBackgroundClip() {
    return StillClip(Flatten(Background(), PlainMatte(palette::kIntro)));
}

Clip MakeIntroFireClip() {
    // A glowing line of sparks under the title that flickers along.
    const int x0 = 136, y0 = 239, w = 128, h = 28;
    Clip clip;
    clip.fps = 3;
    for (int f = 0; f < kIntroFrames; ++f) {
        Canvas c = Underlay(x0, y0, w, h);
        // A bar 2.4 high and 108 wide, white in the middle and gold at its ends.
        PaintShape(c, [&](double x, double y) { return std::max(std::fabs(y - h / 2.0) - 1.2, std::fabs(x - w / 2.0) - 54); },
                   [&](double x, double) { return Mix(palette::kGold, palette::kWhite, 1 - std::fabs(x - w / 2.0) / 54); }, 0.9);
        for (int k = 0; k < 9; ++k) {
            double phase = (k * 0.37 + f / 3.0);
            double x = 14 + std::fmod(k * 13.7 + f * 4.3, 100.0);
            // The radius swings between 1.5 and 4, so the division by r below is never by zero.
            // With at most 5 pixels of vertical sway, a spark reaches 9 from the middle row and
            // stays inside the 28 rows.
            double r = 1.5 + 2.5 * (0.5 + 0.5 * std::sin(phase * 6.283));
            double y = h / 2.0 + std::sin(k * 1.9 + f) * 5;
            PaintShape(c, [=](double px, double py) { return CircleDist(px, py, x, y, r); },
                       [=](double px, double py) {
                           return Mix(palette::kWhite, palette::kGold, Clamp01(std::hypot(px - x, py - y) / r));
                       });
        }
        clip.AddFrame(Flatten(c, PlainMatte(palette::kIntro)));
    }
    return clip;
}

Clip MakeIntroTextClip() {
    const int x0 = 134, y0 = 276, w = 132, h = 40;
    Clip clip;
    clip.fps = 3;
    for (int f = 0; f < kIntroFrames; ++f) {
        Canvas c = Underlay(x0, y0, w, h);
        Mask text = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight("7 BALL GAMES", 15, 1.0);
        int tx = (w - text.width) / 2, ty = (h - text.height) / 2;
        PaintMask(c, text, tx, ty, [&](int x, int) {
            // A shine that sweeps across the words from frame to frame.
            double s = std::exp(-std::pow((tx + x - (20 + 46.0 * f)) / 14.0, 2));
            return Mix(Rgb{214, 210, 255}, palette::kWhite, s);
        });
        clip.AddFrame(Flatten(c, PlainMatte(palette::kIntro)));
    }
    return clip;
}

}  // namespace art
