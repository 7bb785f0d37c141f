// A font face as text output sees it: a cell height, an ascent and one glyph per 8-bit character,
// each an anti-aliased coverage image placed relative to the pen and the cell top.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/Font.h"

namespace plat {

struct FontGlyph {
    int advance = 0;
    int left = 0, top = 0;           // of the coverage image: from the pen, from the cell top
    int width = 0, height = 0;
    std::vector<uint8_t> coverage;   // width x height, rows top-down, 0 (none) .. 255 (full)
};

class FontFace {
public:
    FontFace(int cellHeight, int ascent, int underlineTop, int underlineRows)
        : cellHeight(cellHeight), ascent(ascent), underlineTop(underlineTop), underlineRows(underlineRows) {}
    virtual ~FontFace() = default;

    // Made on first use and kept: a character in the program's code page (Windows-1252).
    const FontGlyph& Glyph(uint8_t ch) {
        if (!glyphs_[ch]) glyphs_[ch] = std::make_unique<FontGlyph>(MakeGlyph(ch));
        return *glyphs_[ch];
    }

    const int cellHeight;
    const int ascent;
    const int underlineTop, underlineRows;   // the underline's rows, from the cell top

protected:
    virtual FontGlyph MakeGlyph(uint8_t ch) = 0;

private:
    std::array<std::unique_ptr<FontGlyph>, 256> glyphs_;
};

// The requested height, limited to what a screen can show (a wild height must not make glyph
// images of gigabytes).
inline int LimitedFontHeight(int height) {
    constexpr int kMaxHeight = 1024;
    return height > kMaxHeight ? kMaxHeight : height < -kMaxHeight ? -kMaxHeight : height;
}

// Forgets every font and closes every backend's faces (at the platform's shut-down), once the
// preparations under way have ended; one not yet begun opens nothing.
void CloseFonts();
// Tests hold the preparer threads before they open anything (PrepareFont), to see what waits.
void HoldFontPreparationsForTest(bool hold);

} // namespace plat
