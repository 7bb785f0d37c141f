// Synthetic fonts of the headless backend: exact metrics and solid boxes, so tests know every pixel.
#include "platform/Headless.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/internal/FontFace.h"

namespace plat {
namespace {

constexpr int kDefaultCellHeight = 16;

class HeadlessFace : public FontFace {
public:
    HeadlessFace(int cellHeight, int advance)
        : FontFace(cellHeight, cellHeight - 2, cellHeight - 2, 1), advance_(advance) {}

protected:
    FontGlyph MakeGlyph(uint8_t ch) override {
        FontGlyph glyph;
        glyph.advance = advance_;
        // A space moves the pen by the same advance but gets no box and no coverage.
        if (ch == ' ') return glyph;
        glyph.top = 2;
        // Cell height 16 with advance 8 gives a box 7 wide and 12 high, from row 2 to row 13.
        glyph.width = advance_ - 1;
        glyph.height = cellHeight - 4;
        // An advance of 1 or a cell height of 4 or less leaves no box. The check also keeps a
        // negative height out of the size_t product.
        if (glyph.width > 0 && glyph.height > 0)
            glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 255);
        else
            glyph.width = glyph.height = 0;
        return glyph;
    }

private:
    int advance_;
};

class SyntheticFonts : public FontBackend {
public:
    std::shared_ptr<FontFace> OpenFace(const FontRequest& wanted) override {
        const int height = LimitedFontHeight(wanted.height);
        // A negative height counts by its magnitude; 0 selects the default cell.
        const int cell = height > 0 ? height : height < 0 ? -height : kDefaultCellHeight;
        const int advance = wanted.width > 0 ? LimitedFontHeight(wanted.width) : headless::FontAdvance(cell);
        return std::make_shared<HeadlessFace>(cell, advance);
    }
    void CloseFaces() override {}   // every face is made anew
};

} // namespace

FontBackend& HeadlessFonts() {
    static SyntheticFonts fonts;
    return fonts;
}

namespace headless {
// Half the cell height, rounded up: 15 and 16 both give 8. The result is at least 1, even for zero
// or negative input.
int FontAdvance(int cellHeight) { return cellHeight > 1 ? (cellHeight + 1) / 2 : 1; }
} // namespace headless

} // namespace plat
