/*
 * Turns a line of text into a coverage mask through FreeType. Get hands out shared renderers, each
 * owning one library and one face. Render lays the glyphs out in a first pass to learn the mask's
 * size and draws them in a second; RenderTight crops that result to its ink.
 */
#include "assetgen/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>

#ifndef ORBALON_FONT_DIR
#define ORBALON_FONT_DIR "/usr/share/fonts/truetype/liberation2"
#endif

namespace art {

std::string FontFolder() { return ORBALON_FONT_DIR; }

// Both handles start null, so the destructor can tell which were opened.
struct TextRenderer::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TextRenderer::TextRenderer(const std::string& fontFile) : impl_(new Impl) {
    if (FT_Init_FreeType(&impl_->library)) throw std::runtime_error("FreeType did not start");
    if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face))
        throw std::runtime_error("Could not load font " + fontFile + " (install fonts-liberation2)");
}

// The face goes first, because closing the library would also destroy its faces.
TextRenderer::~TextRenderer() {
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

// The first call loads all three fonts whichever face is asked for, so each of them must be
// present. They then live until the program ends.
const TextRenderer& TextRenderer::Get(Face face) {
    static TextRenderer regular(FontFolder() + "/LiberationSans-Regular.ttf");
    static TextRenderer bold(FontFolder() + "/LiberationSans-Bold.ttf");
    static TextRenderer monoBold(FontFolder() + "/LiberationMono-Bold.ttf");
    switch (face) {
    case Face::Bold: return bold;
    case Face::MonoBold: return monoBold;
    default: return regular;
    }
}

Mask TextRenderer::Render(const std::string& text, double pixelSize, double spacing) const {
    FT_Face f = impl_->face;
    // Sizes are in 1/64 units, and at 72 dpi a point is a pixel: 12.5 becomes 800. The face keeps
    // its last size, so each call sets its own.
    FT_Set_Char_Size(f, 0, FT_F26Dot6(std::lround(pixelSize * 64)), 72, 72);
    int ascent = int(std::ceil(f->size->metrics.ascender / 64.0));
    int descent = int(std::ceil(-f->size->metrics.descender / 64.0));
    // First pass: the pen positions and the extent of the ink.
    struct Placed { FT_UInt index; int x; };
    std::vector<Placed> placed;
    double pen = 0;
    FT_UInt previous = 0;
    int minX = 0, maxX = 0;
    // Each byte is looked up as one character code; unsigned keeps codes above 127 from turning
    // negative.
    for (unsigned char ch : text) {
        FT_UInt index = FT_Get_Char_Index(f, ch);
        if (previous && FT_HAS_KERNING(f)) {
            FT_Vector k;
            FT_Get_Kerning(f, previous, index, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0;
        }
        // A glyph that fails to load is left out and adds no advance of its own.
        if (FT_Load_Glyph(f, index, FT_LOAD_RENDER)) continue;
        int x = int(std::lround(pen));
        placed.push_back({index, x});
        minX = std::min(minX, x + f->glyph->bitmap_left);
        maxX = std::max(maxX, x + f->glyph->bitmap_left + int(f->glyph->bitmap.width));
        pen += f->glyph->advance.x / 64.0 + spacing;
        previous = index;
    }
    // The spacing after the last character is taken off again, while the advance of a trailing
    // blank still counts.
    maxX = std::max(maxX, int(std::ceil(pen - spacing)));
    Mask m(maxX - minX, ascent + descent);
    for (const Placed& p : placed) {
        // The face has a single glyph slot that every load overwrites, so the bitmap must be
        // rendered again here.
        FT_Load_Glyph(f, p.index, FT_LOAD_RENDER);
        const FT_Bitmap& bm = f->glyph->bitmap;
        // Subtracting minX makes room for a left overhang: with minX = -2, ink starting at -2
        // lands in column 0. The baseline lies at row ascent, and bitmap_top counts upwards from
        // it.
        int gx = p.x + f->glyph->bitmap_left - minX;
        int gy = ascent - f->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = gx + int(col), y = gy + int(row);
                if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
                double v = bm.buffer[row * bm.pitch + col] / 255.0;
                // Overlapping glyphs add their coverage, capped at full.
                m.Ref(x, y) = std::min(1.0, m.At(x, y) + v);
            }
    }
    return m;
}

Mask TextRenderer::RenderTight(const std::string& text, double pixelSize, double spacing) const {
    Mask m = Render(text, pixelSize, spacing);
    int x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0) {
                x0 = std::min(x0, x); y0 = std::min(y0, y);
                x1 = std::max(x1, x); y1 = std::max(y1, y);
            }
    // Text without ink, such as a blank, leaves x1 at -1 and yields a 1 x 1 mask rather than an
    // empty one.
    if (x1 < 0) return Mask(1, 1);
    Mask out(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.Ref(x, y) = m.At(x + x0, y + y0);
    return out;
}

}  // namespace art
