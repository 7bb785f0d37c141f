// Real fonts: faces found through fontconfig (Arial -> Liberation Sans), rendered with SDL_ttf.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include "FontPixels.h"
#include "platform/Font.h"
#include "platform/Platform.h"
#include "platform/internal/ShellServices.h"

namespace {

class TtfFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::Init(plat::Backend::Sdl)); }
    void TearDown() override {
        // The tests here never delete their fonts. Closing the shell services drops them, so the
        // next test opens its own, and it happens while the platform is still up.
        plat::CloseShellServices();
        plat::Shutdown();
    }

    static plat::FontId Font(const char* face, int height, int weight = 400) {
        plat::FontRequest wanted;
        wanted.face = face;
        wanted.height = height;
        wanted.weight = weight;
        return plat::CreateFont(wanted);
    }

    static int Width(plat::FontId font, const std::string& text) {
        // Starting at -1 keeps a failed call from passing for a real measurement of zero.
        int cx = -1, cy = -1;
        // The length goes along as a byte count, so text in the 8-bit code page needs no
        // terminator and each byte is one character.
        EXPECT_TRUE(plat::GetTextExtent(font, text.data(), static_cast<int>(text.size()), cx, cy));
        return cx;
    }

    static int Cell(plat::FontId font) {
        int cx = -1, cy = -1;
        // Empty text has no width but still reports the cell height, so this measures the font
        // without depending on a glyph.
        EXPECT_TRUE(plat::GetTextExtent(font, "", 0, cx, cy));
        return cy;
    }
};

TEST_F(TtfFontTest, CellHeightIsTheLargestThatFitsTheRequest) {
    // Tries 8, 13, 18 and so on up to 48, so that the fit is checked at small and large sizes
    // alike.
    for (int height = 8; height <= 48; height += 5) {
        const plat::FontId font = Font("Arial", height);
        ASSERT_NE(font, 0u);
        EXPECT_LE(Cell(font), height);
        // Line heights grow by little more than a pixel per point: the best fit is that close.
        EXPECT_GE(Cell(font), height - 2);
    }
    // A negative height is the em: the cell is taller.
    EXPECT_GT(Cell(Font("Arial", -20)), 20);
}

TEST_F(TtfFontTest, ExtentsAreSumsOfAdvancesWithoutKerning) {
    const plat::FontId font = Font("Arial", 24);
    // Pairs such as AV and To are ones that fonts usually kern, so a kerned extent would come out
    // narrower than the sum. The last byte lies outside ASCII and covers the upper half of the
    // code page.
    const std::string text = "AVAWa, To\xE9";
    int sum = 0;
    // Each character is measured alone, where it has no neighbour to be kerned against.
    for (char c : text) sum += Width(font, std::string(1, c));
    EXPECT_EQ(Width(font, text), sum);
    // The equality above would also hold if each extent were zero.
    EXPECT_GT(sum, 0);
    // Faces and weights resolve to their own files.
    EXPECT_GT(Width(Font("Arial", 24, 700), "Hello"), Width(font, "Hello"));
    const plat::FontId mono = Font("Courier New", 24);
    // In a fixed-pitch face narrow and wide letters advance alike. The next check shows that the
    // proportional face does not, so the two names cannot have led to the same file.
    EXPECT_EQ(Width(mono, "iiii"), Width(mono, "WWWW"));
    EXPECT_NE(Width(font, "iiii"), Width(font, "WWWW"));
}

TEST_F(TtfFontTest, UnknownFaceFallsBackToTheDefaultFace) {
    // A face that cannot be found still yields a usable font rather than 0, and the width check
    // shows that it has glyphs.
    const plat::FontId font = Font("No Such Face At All", 20);
    ASSERT_NE(font, 0u);
    EXPECT_GT(Width(font, "Hello"), 0);
}

TEST_F(TtfFontTest, TextIsDrawnInItsColourInsideTheClipOnly) {
    const plat::FontId font = Font("Arial", 30);
    TextBuffer buffer(120, 50, true);
    const int x = 4, y = 6;
    // The clip begins at column 10 while the text begins at column 4, so the left part of the H
    // has to be cut off. Right and bottom are exclusive.
    const plat::Rect clip{10, 0, 40, 50};
    const std::string text = "Hg\x80";   // a descender and the euro sign of the 8-bit code page
    ASSERT_TRUE(plat::DrawText(font, buffer.Target(), x, y, text.data(), 3, ColorRef(0xFF0000), false, 0, clip));
    const int right = x + Width(font, text), bottom = y + Cell(font);
    int full = 0, touched = 0, belowBaseline = 0;
    for (int py = 0; py < buffer.height; ++py)
        for (int px = 0; px < buffer.width; ++px) {
            const uint32_t p = buffer.Pixel(px, py);
            if (p == 0xFFFFFF) continue;
            ++touched;
            // A touched pixel must lie in both the clip and the text's cell, each taken as
            // half-open: column 39 may be drawn, column 40 may not.
            EXPECT_TRUE(px >= clip.left && px < clip.right && px >= x && px < right && py >= y && py < bottom)
                << px << "," << py;
            // Red blended onto white keeps full red and equal green and blue.
            EXPECT_EQ(p >> 16, 0xFFu);
            EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
            full += p == 0xFF0000;
            // Counts touched pixels in the lowest four rows of the cell, which the H does not
            // reach but the tail of the g does.
            belowBaseline += py >= bottom - 4;
        }
    EXPECT_GT(full, 10);       // the stems of H are solid
    EXPECT_GT(touched, full);  // the edges are anti-aliased
    EXPECT_GT(belowBaseline, 0);

    // Top-down buffers get the same picture.
    TextBuffer topDown(120, 50, false);
    ASSERT_TRUE(plat::DrawText(font, topDown.Target(), x, y, text.data(), 3, ColorRef(0xFF0000), false, 0, clip));
    // Pixel undoes the row order, so equal coordinates name the same place in both pictures and a
    // flipped one would differ.
    for (int py = 0; py < buffer.height; ++py)
        for (int px = 0; px < buffer.width; ++px) ASSERT_EQ(topDown.Pixel(px, py), buffer.Pixel(px, py));
}

TEST_F(TtfFontTest, UnderlineRunsUnderTheWholeTextBelowTheBaseline) {
    plat::FontRequest wanted;
    wanted.face = "Arial";
    wanted.height = 24;
    wanted.underline = true;
    const plat::FontId font = plat::CreateFont(wanted);
    TextBuffer buffer(80, 40, true);
    // Blanks only: whatever is drawn is the underline.
    ASSERT_TRUE(plat::DrawText(font, buffer.Target(), 5, 5, "    ", 4, ColorRef(0x0000FF), false, 0,
                               plat::Rect{0, 0, 80, 40}));
    const int right = 5 + Width(font, "    "), bottom = 5 + Cell(font);
    int rows = 0;
    for (int y = 0; y < buffer.height; ++y) {
        // Column 5 is where the text starts, so it decides whether a row belongs to the underline.
        // The loop below then demands that such a row is blue from there up to the text's right
        // end and white elsewhere, and that other rows are untouched.
        const bool drawn = buffer.Pixel(5, y) == 0x0000FF;
        rows += drawn;
        for (int x = 0; x < buffer.width; ++x)
            EXPECT_EQ(buffer.Pixel(x, y), drawn && x >= 5 && x < right ? 0x0000FFu : 0xFFFFFFu) << x << "," << y;
        if (drawn) {
            // Together these bounds allow the seven lowest rows of the cell, bottom - 7 to bottom
            // - 1.
            EXPECT_GT(y, bottom - 8);
            EXPECT_LT(y, bottom);
        }
    }
    // With nothing drawn at all, the loop above would have passed.
    EXPECT_GE(rows, 1);
}

TEST_F(TtfFontTest, OpaqueRunFillsItsCell) {
    const plat::FontId font = Font("Arial", 20);
    TextBuffer buffer(60, 30, true);
    ASSERT_TRUE(plat::DrawText(font, buffer.Target(), 2, 3, "ab", 2, ColorRef(0xAAAAAA), true, ColorRef(0x555555),
                               plat::Rect{0, 0, 60, 30}));
    const int right = 2 + Width(font, "ab"), bottom = 3 + Cell(font);
    // Two opposite corners of the cell, which the glyphs leave free, show the background colour.
    // The next two checks look one pixel past the right and bottom edges, where the buffer must
    // keep its white.
    EXPECT_EQ(buffer.Pixel(2, 3), 0x555555u);
    EXPECT_EQ(buffer.Pixel(right - 1, bottom - 1), 0x555555u);
    EXPECT_EQ(buffer.Pixel(right, 3), 0xFFFFFFu);
    EXPECT_EQ(buffer.Pixel(2, bottom), 0xFFFFFFu);
}

} // namespace
