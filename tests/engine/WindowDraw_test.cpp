// Bitmap drawing into the window's buffer: clipping on every side, cut-down sizes, both row
// orders, and stretched copies that are byte copies only when the two layouts agree.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "WindowFixture.h"
#include "engine/Otext.h"

namespace {

// The pixel (0xRRGGBB) at logical (x, y) of the window's logical back buffer.
uint32_t BackPixel(const OWindow* w, int x, int y) {
    const uint8_t* p = w->backPixels + static_cast<size_t>(w->backInfo.height - 1 - y) * w->stride + x * 3;
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

// Makes memory row `row` of the bitmap one pixel value.
void FillMemoryRow(OBitmap* b, int row, uint32_t value) {
    uint8_t* p = b->pixels + static_cast<size_t>(row) * b->stride;
    for (int x = 0; x < b->info->header.biWidth; ++x, p += 3) {
        p[0] = value & 0xFF;
        p[1] = (value >> 8) & 0xFF;
        p[2] = (value >> 16) & 0xFF;
    }
}

// A two-row bitmap, red on top and blue below, in the given row order.
OBitmap* TwoRows(bool topDown) {
    OBitmap* b = new OBitmap;
    b->Create(4, 2, 24, 0);
    b->keyColor = GREEN;
    if (topDown) b->info->header.biHeight = -2;
    FillMemoryRow(b, 0, topDown ? RED : BLUE);
    FillMemoryRow(b, 1, topDown ? BLUE : RED);
    return b;
}

} // namespace

class WindowDrawTest : public WindowTest {};

TEST_F(WindowDrawTest, ABitmapHalfOutsideOnTheLeftShowsItsRightHalf) {
    OWindow* w = NewWindow(100, 50, 0);
    OBitmap* b = NewSheet(nullptr, 0, 0, 20, 10, RED);
    for (int x = 10; x < 20; ++x)
        for (int y = 0; y < 10; ++y) b->SetPixel(x, y, BLUE);
    b->MoveTo(-10, 5, 0);
    w->AddGraph(b);
    w->Present(false);
    EXPECT_EQ(BackPixel(w, 0, 5), BLUE);
    EXPECT_EQ(BackPixel(w, 9, 14), BLUE);
    EXPECT_EQ(BackPixel(w, 10, 5), 0u);
}

TEST_F(WindowDrawTest, ABitmapLargerThanTheWindowIsClippedOnAllSides) {
    OWindow* w = NewWindow(100, 50, 0);
    NewSheet(w, -7, -3, 120, 60, RED);
    w->Present(false);
    EXPECT_EQ(BackPixel(w, 0, 0), RED);
    EXPECT_EQ(BackPixel(w, 99, 49), RED);
    EXPECT_EQ(Shown(w, 99, 49), RED);
}

TEST_F(WindowDrawTest, ADestinationWiderThanTheSourceIsCutDown) {
    OWindow* w = NewWindow(100, 50, 0);
    OBitmap* b = NewSheet(nullptr, 0, 0, 20, 10, RED);
    w->DrawBitmap(b, 5, 5, 50, 30, 0, 0, 50, 30);
    EXPECT_EQ(BackPixel(w, 5, 5), RED);
    EXPECT_EQ(BackPixel(w, 24, 14), RED);
    EXPECT_EQ(BackPixel(w, 25, 5), 0u);
    EXPECT_EQ(BackPixel(w, 5, 15), 0u);
    // A source rectangle outside the bitmap draws nothing.
    w->DrawBitmap(b, 60, 5, 10, 10, 30, 0, 10, 10);
    EXPECT_EQ(BackPixel(w, 60, 5), 0u);
    b->Release();
}

TEST_F(WindowDrawTest, BothRowOrdersKeepTheTopOnTop) {
    OWindow* w = NewWindow(100, 50, 0);
    for (bool topDown : {false, true}) {
        OBitmap* b = TwoRows(topDown);
        b->MoveTo(topDown ? 10 : 0, 0, 0);
        w->AddGraph(b);
    }
    w->Present(false);
    EXPECT_EQ(BackPixel(w, 0, 0), RED);
    EXPECT_EQ(BackPixel(w, 0, 1), BLUE);
    EXPECT_EQ(BackPixel(w, 10, 0), RED);
    EXPECT_EQ(BackPixel(w, 10, 1), BLUE);
}

TEST_F(WindowDrawTest, StretchCopiesBytesOnlyWhenTheLayoutsAgree) {
    OWindow* w = NewWindow(100, 50, 0);
    // Same layout: an exact byte copy.
    OBitmap* from = TwoRows(false);
    OBitmap* to = new OBitmap;
    to->Create(4, 2, 24, 0);
    w->StretchBitmap(to, from);
    EXPECT_EQ(0, memcmp(to->pixels, from->pixels, static_cast<size_t>(from->stride) * 2));
    // Same size in pixels but rows the other way round: stretched, so the top stays on top.
    OBitmap* topDown = TwoRows(true);
    w->StretchBitmap(to, topDown);
    EXPECT_EQ(to->GetPixel(0, 1), RED);
    EXPECT_EQ(to->GetPixel(0, 0), BLUE);
    // Another size: stretched.
    OBitmap* wide = new OBitmap;
    wide->Create(8, 4, 24, 0);
    w->StretchBitmap(wide, from);
    EXPECT_EQ(wide->GetPixel(7, 3), RED);
    EXPECT_EQ(wide->GetPixel(0, 0), BLUE);
    // Another depth is not read as 24-bit pixels.
    OBitmap* deep = new OBitmap;
    deep->Create(4, 2, 32, 0);
    to->SetPixel(0, 0, GREY);
    w->StretchBitmap(to, deep);
    EXPECT_EQ(to->GetPixel(0, 0), GREY);
    w->StretchBitmap(to, nullptr);
    for (OBitmap* b : {from, to, topDown, wide, deep}) b->Release();
}

// A bitmap is drawn through the opaque runs found at its first drawing, shared with its clones:
// each way its pixels or its key can change afterwards shows in the next frame.
TEST_F(WindowDrawTest, ChangedPixelsOrKeyShowInTheNextFrame) {
    OWindow* w = NewWindow(100, 50, GREY);
    OBitmap* master = NewSheet(nullptr, 0, 0, 4, 1, RED);
    master->keyColor = GREEN;
    master->SetPixel(1, 0, GREEN);
    master->SetKeep(true);
    OBitmap* clone = static_cast<OBitmap*>(master->Clone());
    clone->MoveTo(10, 0, 0);
    w->AddGraph(clone);
    OBitmap* target = NewSheet(w, 20, 0, 2, 2, WHITE);
    // The top row of the clone (x 10 to 13) and of the target (x 20, 21), one letter a pixel.
    auto frame = [&] {
        w->Present(true);
        std::string row;
        for (int x : {10, 11, 12, 13, 20, 21}) {
            const uint32_t p = Shown(w, x, 0);
            row += p == GREY ? '.' : p == RED ? 'R' : p == GREEN ? 'G' : p == BLUE ? 'B' : p == WHITE ? 'W' : '?';
        }
        return row;
    };
    EXPECT_EQ(frame(), "R.RRWW");
    master->SetPixel(1, 0, BLUE);     // through the master: a keyed pixel becomes opaque
    master->SetPixel(2, 0, GREEN);    // and an opaque one keyed
    EXPECT_EQ(frame(), "RB.RWW");
    clone->keyColor = BLUE;           // the clone keys another colour than the master
    EXPECT_EQ(frame(), "R.GRWW");
    // New pixels stretched into the drawn target: its top left pixel is now its key.
    OBitmap* from = new OBitmap;
    from->Create(2, 2, 24, RED);
    from->SetPixel(0, 1, target->keyColor);
    w->StretchBitmap(target, from);
    EXPECT_EQ(frame(), "R.GR.R");
    clone->Release();
    master->SetKeep(false);
    master->Release();
    from->Release();
}

TEST_F(WindowDrawTest, TextMeasuresReuseTheWindowsFontsUntilItGoes) {
    OWindow* w = NewWindow(100, 50, 0);
    OFont font;
    int width = w->TextWidth("abc", &font);
    EXPECT_GT(width, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(w->TextWidth("abc", &font), width);
    EXPECT_GT(w->TextHeight("abc", &font), 0);
    EXPECT_EQ(w->fonts.size(), 1u);
    font.height = 12;
    w->TextWidth("abc", &font);
    EXPECT_EQ(w->fonts.size(), 2u);
    EXPECT_EQ(w->TextWidth(nullptr, &font), 0);
    w->ReleaseResources();
    EXPECT_TRUE(w->fonts.empty());
}
