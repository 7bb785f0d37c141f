// Synthetic fonts of the headless backend: exact metrics and solid boxes, so tests know every pixel.
#include "platform/Headless.h"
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
        if (ch == ' ') return glyph;
        glyph.top = 2;
        glyph.width = advance_ - 1;
        glyph.height = cellHeight - 4;
        if (glyph.width > 0 && glyph.height > 0)
            glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.height, 255);
        else
            glyph.width = glyph.height = 0;
        return glyph;
    }

private:
    int advance_;
};

} // namespace

std::shared_ptr<FontFace> OpenHeadlessFace(const FontRequest& wanted) {
    const int height = LimitedFontHeight(wanted.height);
    const int cell = height > 0 ? height : height < 0 ? -height : kDefaultCellHeight;
    const int advance = wanted.width > 0 ? LimitedFontHeight(wanted.width) : headless::FontAdvance(cell);
    return std::make_shared<HeadlessFace>(cell, advance);
}

namespace headless {
int FontAdvance(int cellHeight) { return cellHeight > 1 ? (cellHeight + 1) / 2 : 1; }
} // namespace headless

} // namespace plat
