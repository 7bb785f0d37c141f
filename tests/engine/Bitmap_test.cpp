// Bitmaps: blank sheets, pixel access in both row orders, sharing with clones, and the stretched
// copy a zoomed window draws.
#include <gtest/gtest.h>
#include "WindowFixture.h"
#include "engine/EngineLockGuard.h"
#include "engine/OBitmap.h"

TEST(Bitmap, CreateMakesABlankOrFilledSheet) {
    OBitmap* blank = new OBitmap;
    // The fraction of the width is dropped, leaving 10 pixels of 3 bytes; those 30 bytes round up
    // to a multiple of four, so a row takes 32 bytes and three rows take 96.
    blank->Create(10.5, 3, 24, 0);
    EXPECT_EQ(blank->width, 10);
    EXPECT_EQ(blank->height, 3);
    EXPECT_EQ(blank->stride, 32);
    EXPECT_EQ(blank->info->header.biSizeImage, 96u);
    for (int i = 0; i < 96; ++i) ASSERT_EQ(blank->pixels[i], 0);

    blank->Release();

    // Filled in every depth that holds a colour and in both row orders; the rows' padding stays 0.
    struct Case { int bits; double height; uint32_t color; };
    // A negative height asks for top-down rows. The loops below therefore run to Rows(), since a
    // signed height of -3 would end them before their first pass.
    for (const Case& c : {Case{24, 2, 0xABCDEF}, Case{24, -3, 0xABCDEF}, Case{16, 3, 0xF81F}, Case{32, -2, 0x12ABCDEF}}) {
        OBitmap* filled = new OBitmap;
        filled->Create(3, c.height, c.bits, c.color);
        EXPECT_EQ(filled->keyColor, c.color);   // fully transparent until drawn into
        const int rows = filled->Rows();
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(filled->GetPixel(x, y), c.color) << c.bits << " " << c.height;
        // Three pixels fill 9 bytes of a 12-byte row at 24 bits and 6 of 8 at 16 bits. At 32 bits
        // they fill all 12, so there is no padding left to check.
        const int used = 3 * c.bits / 8;
        for (int row = 0; row < rows; ++row)
            for (int i = used; i < filled->stride; ++i) EXPECT_EQ(filled->pixels[row * filled->stride + i], 0);
        filled->Release();
    }
}

TEST(Bitmap, CreateRefusesSizesNoBitmapCanHold) {
    // A negative width, one that no int can hold and one above 65535 must each leave the bitmap
    // without pixels. GetPixel then has to answer 0 rather than read through the null pointer.
    for (double w : {-5.0, 1e12, 70000.0}) {
        OBitmap* b = new OBitmap;
        b->Create(w, 4, 24, 0x10);
        EXPECT_EQ(b->pixels, nullptr) << w;
        EXPECT_EQ(b->GetPixel(0, 0), 0u);
        b->Release();
    }
}

TEST(Bitmap, PixelsAreAddressedFromTheBottomInBothRowOrders) {
    for (double h : {3.0, -3.0}) {
        OBitmap* b = new OBitmap;
        b->Create(2, h, 24, 0);
        b->SetPixel(1, 0, 0x112233);
        b->SetPixel(5, 5, 0x445566);   // outside: ignored
        // Row 0 is the bottom of the picture: first in memory for a positive height, last (index 2
        // of three) for a negative one. The 3 added below skips pixel 0, and blue is stored first.
        const int memoryRow = h > 0 ? 0 : 2;
        const uint8_t* p = b->pixels + memoryRow * b->stride + 3;
        EXPECT_EQ(p[0], 0x33) << h;
        EXPECT_EQ(p[2], 0x11) << h;
        EXPECT_EQ(b->GetPixel(1, 0), 0x112233u) << h;
        // Column 9 becomes 1 and row -4 becomes 0, the pixel set above. Reads outside the sheet
        // clamp, while writes outside it are dropped.
        EXPECT_EQ(b->GetPixel(9, -4), 0x112233u) << h;   // clamped to the nearest edge
        b->Release();
    }
    OBitmap* sixteen = new OBitmap;
    sixteen->Create(5, 1, 16, 0);
    // Five pixels of 2 bytes make 10, rounded up to 12. Pixel 4, used next, is the last one before
    // the padding.
    EXPECT_EQ(sixteen->stride, 12);
    sixteen->SetPixel(4, 0, 0xF81F);
    EXPECT_EQ(sixteen->GetPixel(4, 0), 0xF81Fu);
    sixteen->Release();
}

TEST(Bitmap, CloneSharesPixelsAndItsReleaseLeavesThemToTheMaster) {
    OBitmap* master = new OBitmap;
    master->Create(4, 4, 24, 0x202020);
    master->keyTolerance = -30;
    master->SetKeep(true);   // else it would go with its last clone
    auto* clone = static_cast<OBitmap*>(master->Clone());
    EXPECT_EQ(clone->pixels, master->pixels);
    EXPECT_EQ(clone->info, master->info);
    // The master holds -30 but the clone must show 30, so the tolerance is not simply carried
    // over.
    EXPECT_EQ(clone->keyTolerance, 30);
    EXPECT_EQ(master->shareCount, 1);
    // The clone points at these same pixels, so replacing them now would pull them from under it.
    master->Create(8, 8, 24, 0);   // refused while shared
    EXPECT_EQ(master->width, 4);
    uint8_t* pixels = master->pixels;
    clone->Release();
    EXPECT_EQ(master->shareCount, 0);
    EXPECT_EQ(master->pixels, pixels);
    // An unchanged pointer does not show that the memory is still held, so a pixel is read as
    // well.
    EXPECT_EQ(master->GetPixel(3, 3), 0x202020u);
    master->SetKeep(false);
    master->Release();
}

class BitmapWindowTest : public WindowTest {};

TEST_F(BitmapWindowTest, ScaleOneDrawsTheBitmapItself) {
    OWindow* w = NewWindow(100, 100);
    {
        EngineLockGuard lock;
        OBitmap* b = NewSheet(w, 10, 10, 8, 8, GREEN);
        w->Present(true);
        EXPECT_EQ(b->scaledCopy, nullptr);
    }
    Pump();
    EXPECT_EQ(Shown(w, 12, 12), GREEN);
}

// A filled sheet that stays hidden takes no pixels (a window-sized pause sheet is made at every
// window's start); shown, it draws its colour, at scale 1 and zoomed, and a clone shares its pixels.
TEST_F(BitmapWindowTest, AHiddenFilledSheetTakesItsPixelsOnlyWhenShown) {
    for (bool zoomed : {false, true}) {
        OWindow* w = NewWindow(800, 600);
        EngineLockGuard lock;
        if (zoomed) {
            ASSERT_TRUE(w->SetClientSize(640, 480, 0));
            Pump();
        }
        OBitmap* sheet = NewSheet(w, 0, 0, 800, 600, GREY, -100);
        sheet->SetVisible(false);
        w->Present(true);
        EXPECT_EQ(sheet->pixels, nullptr) << zoomed;
        EXPECT_EQ(sheet->scaledCopy, nullptr) << zoomed;
        Pump();
        // With the sheet hidden nothing covers the window, so its centre stays black.
        EXPECT_EQ(Shown(w, 320, 240), 0x000000u) << zoomed;

        sheet->SetVisible(true);
        w->Present(false);
        Pump();
        // The same sheet now gets its pixels from being shown and presented; no second Create is
        // needed.
        EXPECT_NE(sheet->pixels, nullptr) << zoomed;
        EXPECT_EQ(Shown(w, 320, 240), GREY) << zoomed;
        EXPECT_EQ(Shown(w, 0, 0), GREY) << zoomed;
        auto* clone = static_cast<OBitmap*>(sheet->Clone());
        EXPECT_EQ(clone->pixels, sheet->pixels);
        clone->Release();
        w->Destroy();
    }
}

TEST_F(BitmapWindowTest, ZoomedWindowMakesOneStretchedCopyAndKeepsIt) {
    OWindow* w = NewWindow(800, 600);
    EngineLockGuard lock;
    OBitmap* b = NewSheet(w, 100, 100, 32, 32, RED);
    b->keyTolerance = 5;
    // 640 of 800 and 480 of 600 both give a scale of 0.8.
    ASSERT_TRUE(w->SetClientSize(640, 480, 0));
    Pump();
    w->Present(true);
    OBitmap* copy = b->scaledCopy;
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 26);   // 32 x 0.8 = 25.6
    EXPECT_EQ(copy->scaledFrom, b);
    EXPECT_EQ(copy->keyTolerance, 30);
    EXPECT_EQ(copy->GetPixel(13, 13), b->GetPixel(0, 0));
    w->Present(true);
    // Even a second full Present must reuse the copy, so the pointer stays the same.
    EXPECT_EQ(b->scaledCopy, copy);
    b->SetTransparency(100);
    EXPECT_EQ(copy->transparency, 100);
    // Counted while both are alive, so that releasing the bitmap alone must lower the count by
    // two.
    const size_t live = gLiveGraphs.size();
    b->Release();
    EXPECT_EQ(gLiveGraphs.size(), live - 2);   // the copy went with its bitmap
}
