#include "assetgen/GlyphArt.h"

#include <cmath>

#include "assetgen/Mask.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

// Narrows a mask horizontally to at most maxWidth columns (area-weighted resampling).
Mask Narrow(const Mask& m, int maxWidth) {
    if (m.width <= maxWidth) return m;
    double f = double(m.width) / maxWidth;
    Mask out(maxWidth, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < maxWidth; ++x) {
            double a = x * f, b = (x + 1) * f, sum = 0;
            for (int sx = int(a); sx < int(std::ceil(b)); ++sx) {
                double lo = std::max(a, double(sx)), hi = std::min(b, double(sx + 1));
                sum += m.At(sx, y) * (hi - lo);
            }
            out.Ref(x, y) = sum / f;
        }
    return out;
}

struct GlyphStyle {
    int width, height;
    double size;        // font pixel size
    int maxInk;         // widest ink allowed
    int baseline;       // row of the baseline within the picture
    Rgb top, bottom, rim, matte;
};

// The first row of a character's ink within its full line (ascent and descent).
int InkTop(const TextRenderer& font, char ch, double size) {
    Mask full = font.Render(std::string(1, ch), size);
    for (int y = 0; y < full.height; ++y)
        for (int x = 0; x < full.width; ++x)
            if (full.At(x, y) > 0) return y;
    return 0;
}

// A bare stem and a hook fill little of a fixed slot: I and J come from the monospaced face of
// the family, whose I carries slab serifs and whose J a top bar, sized to the same cap height.
bool FromMonoFace(char ch) { return ch == 'I' || ch == 'J'; }

Picture Glyph(char ch, const GlyphStyle& s) {
    const TextRenderer& sans = TextRenderer::Get(TextRenderer::Face::Bold);
    const TextRenderer& font = FromMonoFace(ch) ? TextRenderer::Get(TextRenderer::Face::MonoBold) : sans;
    double size = s.size;
    if (&font != &sans) size *= double(sans.RenderTight("H", s.size).height) / font.RenderTight("H", s.size).height;
    Mask ink = font.RenderTight(std::string(1, ch), size);
    // The ink sits where it sits relative to a capital H, whose top the sans face places.
    double ascent = std::ceil(s.size * 0.905);  // Liberation Sans ascender
    int capTop = InkTop(sans, 'H', s.size);
    int inkTop = capTop + InkTop(font, ch, size) - InkTop(font, 'H', size);
    ink = Narrow(ink, s.maxInk);
    Canvas c(s.width, s.height);
    int x = (std::min(s.width, kCaptionPitch) - ink.width + 1) / 2;  // centred in its slot
    int y = s.baseline - int(ascent) + inkTop;
    PaintGlossy(c, Pad(ink, 2), x - 2, y - 2, s.top, s.bottom, s.rim, 1.6);
    return Flatten(c, PlainMatte(s.matte));
}

const GlyphStyle& LetterStyle() {
    static const GlyphStyle style{kLetterWidth, kLetterHeight, 31, 24, 27,
                                  {112, 122, 255}, {34, 30, 150}, palette::kInk, palette::kWindow};
    return style;
}

}  // namespace

const std::string& CaptionCharacters() {
    static const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-?";
    return chars;
}

Picture LetterPicture(char ch) { return Glyph(ch, LetterStyle()); }

Clip MakeLetterClip() {
    Clip clip;
    for (char ch : CaptionCharacters()) clip.AddFrame(LetterPicture(ch));
    return clip;
}

Clip MakeScoreDigitClip() {
    // Light digits for the dark score well of the side panel.
    static const GlyphStyle style{kDigitWidth, kDigitHeight, 31, 20, 27,
                                  {255, 255, 255}, {168, 176, 255}, {82, 78, 190}, palette::kWell};
    Clip clip;
    for (char ch = '0'; ch <= '9'; ++ch) clip.AddFrame(Glyph(ch, style));
    return clip;
}

}  // namespace art
