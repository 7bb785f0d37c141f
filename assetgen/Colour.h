// Colours of the picture set, in red/green/blue order (0..255 per channel).
#pragma once
#include <algorithm>
#include <cstdint>

namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Lighten(Rgb c, double t) { return Mix(c, {255, 255, 255}, t); }
inline Rgb Darken(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
inline Rgb FromColorRef(uint32_t ref) {  // the system's COLORREF: red in the low byte
    return {double(ref & 0xFF), double((ref >> 8) & 0xFF), double((ref >> 16) & 0xFF)};
}

// Pure blue marks transparent pixels: nothing in the set is drawn near it, and where a stretched
// copy mixes it into an edge the fringe stays within the set's blue and lavender palette.
constexpr uint8_t kKeyR = 0, kKeyG = 0, kKeyB = 255;
// Stretched copies fade everything within this distance of the key on every channel.
constexpr int kKeyTolerance = 25;

namespace palette {
const Rgb kWindow = FromColorRef(0xFFCCCC);   // background of most windows
const Rgb kText = FromColorRef(0xBA3131);     // dialog text, deep blue
const Rgb kIntro = FromColorRef(0x52101E);    // intro background, dark indigo
const Rgb kWhite{255, 255, 255};
const Rgb kInk{28, 26, 92};                   // darkest outline
const Rgb kFrameOuter{62, 54, 156};           // frame band, outside
const Rgb kFrameInner{142, 136, 226};         // frame band, inside
const Rgb kFrameRim = Lighten(kFrameOuter, 0.55);  // the outline along every edge of a window
const Rgb kPanelTop{186, 184, 246};
const Rgb kPanelBottom{160, 156, 232};
const Rgb kWell{36, 24, 96};                  // dark recess behind digits
const Rgb kPale{232, 232, 255};               // light fields
const Rgb kGold{255, 196, 64};
}  // namespace palette

}  // namespace art
