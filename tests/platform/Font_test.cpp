// Text metrics and clipped text output with the headless backend's exact synthetic fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include "FontPixels.h"
#include "platform/Font.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

// White is also the default fill of a TextBuffer, so a white pixel counts as one that was not
// drawn.
constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF;

class HeadlessFontTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plat::Init(plat::Backend::Headless)); }
    void TearDown() override { plat::Shutdown(); }

    plat::FontId Font(int height, bool underline = false) {
        plat::FontRequest wanted;
        wanted.face = "Arial";
        wanted.height = height;
        wanted.underline = underline;
        return plat::CreateFont(wanted);
    }

    // Draws the text and returns the buffer as rows of '.', 'r' (red), 'b' (blue), '?' (other).
    static std::string Picture(const TextBuffer& buffer) {
        // Goes through Pixel from the top row down, so the same drawing gives the same string for
        // both row orders.
        std::string out;
        for (int y = 0; y < buffer.height; ++y) {
            for (int x = 0; x < buffer.width; ++x) {
                const uint32_t p = buffer.Pixel(x, y);
                // The question mark makes blended colours and swapped channels show up, since the
                // synthetic glyphs are expected in pure colours.
                out += p == kWhite ? '.' : p == kRed ? 'r' : p == kBlue ? 'b' : '?';
            }
            out += '\n';
        }
        return out;
    }
};

TEST_F(HeadlessFontTest, ExtentIsTheSumOfAdvancesAndTheCellHeight) {
    struct Case { int height, cell; };
    // Each case pairs a requested height with the cell it must give: a negative height counts by
    // its size, so -12 gives 12, and 0 gives the default of 16.
    for (Case c : {Case{10, 10}, Case{-12, 12}, Case{0, 16}, Case{1, 1}}) {
        const plat::FontId font = Font(c.height);
        ASSERT_NE(font, 0u);
        int cx = -1, cy = -1;
        ASSERT_TRUE(plat::GetTextExtent(font, "Hello", 5, cx, cy));
        // The advance depends on the cell height and is the same for each letter, so five letters
        // take five advances.
        EXPECT_EQ(cx, 5 * plat::headless::FontAdvance(c.cell)) << c.height;
        EXPECT_EQ(cy, c.cell) << c.height;
        ASSERT_TRUE(plat::GetTextExtent(font, "", 0, cx, cy));
        EXPECT_EQ(cx, 0);
        plat::DeleteFont(font);
    }
}

TEST_F(HeadlessFontTest, BadCallsFail) {
    int cx = 0, cy = 0;
    EXPECT_FALSE(plat::GetTextExtent(0, "a", 1, cx, cy));
    EXPECT_FALSE(plat::GetTextExtent(12345, "a", 1, cx, cy));
    // From here the font is valid, so the failures come from the negative length, and then from
    // the null text with a length of 3.
    const plat::FontId font = Font(10);
    EXPECT_FALSE(plat::GetTextExtent(font, "a", -1, cx, cy));
    EXPECT_FALSE(plat::GetTextExtent(font, nullptr, 3, cx, cy));
    TextBuffer buffer(8, 8, true);
    plat::PixelTarget noBits = buffer.Target();
    noBits.bits = nullptr;
    plat::PixelTarget shortRows = buffer.Target();
    // A row of 8 pixels at 3 bytes each needs 24 bytes, so a stride of 8 cannot hold it.
    shortRows.stride = 8;
    const plat::Rect all{0, 0, 8, 8};
    EXPECT_FALSE(plat::DrawText(font, noBits, 0, 0, "a", 1, 0, false, 0, all));
    EXPECT_FALSE(plat::DrawText(font, shortRows, 0, 0, "a", 1, 0, false, 0, all));
    EXPECT_FALSE(plat::DrawText(0, buffer.Target(), 0, 0, "a", 1, 0, false, 0, all));
}

TEST_F(HeadlessFontTest, SameRequestSharesTheFontUntilTheLastDelete) {
    // Equal requests return the same id but count as two uses, so a and b need a delete each.
    // After the first delete the id still measures text, after the second it is refused.
    const plat::FontId a = Font(10), b = Font(10), c = Font(11);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    plat::DeleteFont(a);
    int cx, cy;
    EXPECT_TRUE(plat::GetTextExtent(b, "x", 1, cx, cy));
    plat::DeleteFont(b);
    EXPECT_FALSE(plat::GetTextExtent(b, "x", 1, cx, cy));
}

TEST_F(HeadlessFontTest, GlyphsAreBoxesInTheTextColourInBothRowOrders) {
    // Cell 10: advance 5, boxes 4 wide from row 2 to row 7 of the cell; a space draws nothing.
    for (bool bottomUp : {true, false}) {
        TextBuffer buffer(17, 12, bottomUp);
        const plat::FontId font = Font(10);
        ASSERT_TRUE(plat::DrawText(font, buffer.Target(), 1, 1, "A B", 3, ColorRef(kRed), false, 0,
                                   plat::Rect{0, 0, 17, 12}));
        // The text starts at (1, 1), so the A covers columns 1 to 4 and rows 3 to 8. Two advances
        // of 5 further on, the B covers columns 11 to 14, and the space between leaves the buffer
        // untouched.
        EXPECT_EQ(Picture(buffer),
                  ".................\n"
                  ".................\n"
                  ".................\n"
                  ".rrrr......rrrr..\n"
                  ".rrrr......rrrr..\n"
                  ".rrrr......rrrr..\n"
                  ".rrrr......rrrr..\n"
                  ".rrrr......rrrr..\n"
                  ".rrrr......rrrr..\n"
                  ".................\n"
                  ".................\n"
                  ".................\n")
            << (bottomUp ? "bottom-up" : "top-down");
    }
}

TEST_F(HeadlessFontTest, OpaqueFillsTheCellAndEverythingStaysInsideClipAndBuffer) {
    TextBuffer buffer(12, 9, true);
    const plat::FontId font = Font(10, true);
    // Starts left of and above the buffer; the clip reaches past its right and bottom edges.
    ASSERT_TRUE(plat::DrawText(font, buffer.Target(), -3, -2, "ABC", 3, ColorRef(kRed), true, ColorRef(kBlue),
                               plat::Rect{0, 1, 100, 100}));
    // With the cell's top at row -2, its ten rows end at row 7. The boxes reach row 5, the
    // underline is row 6 and row 7 is plain background. The A starts at column -3, so just its
    // last column shows, at 0. The gaps between boxes fall on columns 1, 6 and 11, and the
    // underline runs through them.
    EXPECT_EQ(Picture(buffer),
              "............\n"   // above the clip
              "rbrrrrbrrrrb\n"
              "rbrrrrbrrrrb\n"
              "rbrrrrbrrrrb\n"
              "rbrrrrbrrrrb\n"
              "rbrrrrbrrrrb\n"
              "rrrrrrrrrrrr\n"   // the underline, below the boxes
              "bbbbbbbbbbbb\n"
              "............\n"); // below the cell
}

TEST_F(HeadlessFontTest, ClipOutsideTheBufferDrawsNothing) {
    TextBuffer buffer(10, 10, false);
    const plat::FontId font = Font(10);
    const std::string before = Picture(buffer);
    // The clip starts at column 10, one past the last column of the buffer. An empty result is a
    // success, not a failure.
    EXPECT_TRUE(plat::DrawText(font, buffer.Target(), 0, 0, "AB", 2, 0, true, 0, plat::Rect{10, 0, 20, 10}));
    // Here right and bottom lie before left and top, which counts as an empty clip.
    EXPECT_TRUE(plat::DrawText(font, buffer.Target(), 0, 0, "AB", 2, 0, true, 0, plat::Rect{5, 5, 2, 2}));
    // Positions whose text would run past the end of int.
    const int far = std::numeric_limits<int>::max() - 3;
    // Two advances of 5 and a cell of 10 added to this position would overflow a signed int, which
    // is undefined behaviour in C++.
    EXPECT_TRUE(plat::DrawText(font, buffer.Target(), far, far, "AB", 2, 0, true, 0, plat::Rect{0, 0, 10, 10}));
    plat::FontRequest underlined;
    underlined.height = 10;
    underlined.underline = true;
    // The underline's row and right end would pass the end of int in the same way, so it is tried
    // on its own.
    EXPECT_TRUE(plat::DrawText(plat::CreateFont(underlined), buffer.Target(), far, far, "AB", 2, 0, true, 0,
                               plat::Rect{0, 0, 10, 10}));
    // The calls above draw opaque black, so a single stray pixel would appear as a question mark
    // here.
    EXPECT_EQ(Picture(buffer), before);
}

} // namespace
