// Presenting rectangles of a 24-bit bottom-up back buffer, read back as the window shows them.
#include <vector>
#include "HeadlessWindows.h"
#include "platform/Pixels.h"

using namespace plat;
namespace hl = plat::headless;

namespace {

// A 24-bit bottom-up buffer in the layout the engine draws into.
struct BackBuffer {
    BackBuffer(int w, int h) : width(w), height(h), stride(DibStride(w, 24)), bits(size_t(stride) * h) {}
    void Set(int x, int y, uint32_t rgb) {   // top-down coordinates
        uint8_t* p = bits.data() + size_t(height - 1 - y) * stride + x * 3;
        p[0] = rgb & 0xFF;
        p[1] = (rgb >> 8) & 0xFF;
        p[2] = (rgb >> 16) & 0xFF;
    }
    void Fill(uint32_t rgb) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, rgb);
    }
    bool Present(Hwnd hwnd, std::vector<Rect> rects) {
        return PresentPixels(hwnd, bits.data(), width, height, stride, rects.data(),
                             static_cast<int>(rects.size()));
    }
    int width, height, stride;
    std::vector<uint8_t> bits;
};

class PresentTest : public HeadlessWindows {};

TEST_F(PresentTest, OnlyThePresentedRectanglesChangeWhatTheWindowShows) {
    WindowDesc desc;
    desc.clientWidth = 7;   // an odd width: rows are padded
    desc.clientHeight = 5;
    desc.backColor = 0xCCCCFF;   // COLORREF: red FF, green CC, blue CC
    desc.proc = &Proc;
    const Hwnd hwnd = CreateWindow(desc);
    hl::Image shown = hl::Presented(hwnd);
    ASSERT_EQ(shown.width, 7);
    ASSERT_EQ(shown.height, 5);
    EXPECT_EQ(shown.Pixel(6, 4), 0xFFCCCCu);
    EXPECT_EQ(hl::PresentCount(hwnd), 0);

    BackBuffer back(7, 5);
    back.Fill(0x102030);
    back.Set(0, 0, 0xABCDEF);
    back.Set(6, 4, 0x010203);
    ASSERT_TRUE(back.Present(hwnd, {Rect{0, 0, 2, 1}, Rect{5, 3, 7, 5}}));
    shown = hl::Presented(hwnd);
    EXPECT_EQ(shown.Pixel(0, 0), 0xABCDEFu);   // top-left of the image is the buffer's last row
    EXPECT_EQ(shown.Pixel(1, 0), 0x102030u);
    EXPECT_EQ(shown.Pixel(6, 4), 0x010203u);
    EXPECT_EQ(shown.Pixel(5, 3), 0x102030u);
    EXPECT_EQ(shown.Pixel(3, 2), 0xFFCCCCu);   // not presented
    EXPECT_EQ(hl::PresentCount(hwnd), 1);
    // A part of what it shows, held to the client area.
    const hl::Image part = hl::Presented(hwnd, 5, 3, 100, 100);
    ASSERT_EQ(part.width, 2);
    ASSERT_EQ(part.height, 2);
    EXPECT_EQ(part.Pixel(0, 0), 0x102030u);
    EXPECT_EQ(part.Pixel(1, 1), 0x010203u);
    EXPECT_EQ(hl::Presented(hwnd, -3, -3, 1, 1).rgb, (std::vector<uint8_t>{0xAB, 0xCD, 0xEF}));

    // Rectangles reaching outside the client area are clipped.
    back.Fill(0x00FF00);
    EXPECT_TRUE(back.Present(hwnd, {Rect{-5, -5, 100, 1}}));
    EXPECT_EQ(hl::Presented(hwnd).Pixel(6, 0), 0x00FF00u);
    EXPECT_EQ(hl::Presented(hwnd).Pixel(6, 1), 0xFFCCCCu);
}

TEST_F(PresentTest, ABufferOfAnotherSizeIsRefused) {
    const Hwnd hwnd = Open(0, 0, 8, 8);
    BackBuffer other(4, 4);
    EXPECT_FALSE(other.Present(hwnd, {Rect{0, 0, 4, 4}}));
    EXPECT_EQ(hl::PresentCount(hwnd), 0);
    EXPECT_FALSE(BackBuffer(8, 8).Present(0, {Rect{0, 0, 1, 1}}));
    // After a size change the window shows its background until presented at the new size.
    SetWindowPos(hwnd, 0, 0, 4, 4, SWP_NOMOVE);
    EXPECT_TRUE(other.Present(hwnd, {Rect{0, 0, 4, 4}}));
    EXPECT_EQ(hl::Presented(hwnd).width, 4);
}

TEST(DibStride, RowsArePaddedToFourBytes) {
    EXPECT_EQ(DibStride(1, 24), 4);
    EXPECT_EQ(DibStride(4, 24), 12);
    EXPECT_EQ(DibStride(5, 24), 16);
    EXPECT_EQ(DibStride(800, 24), 2400);
    EXPECT_EQ(DibStride(7, 32), 28);
}

} // namespace
