#include <gtest/gtest.h>
#include <vector>
#include "platform/Pixels.h"

namespace {

// Grey images: every pixel's three bytes hold the same value.
std::vector<uint8_t> Grey(const std::vector<std::vector<int>>& rows) {
    const int width = static_cast<int>(rows[0].size());
    const int stride = plat::DibStride(width, 24);
    std::vector<uint8_t> bits(size_t(stride) * rows.size(), 0xEE);   // padding must not leak in
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                bits[y * stride + x * 3 + c] = static_cast<uint8_t>(rows[y][x]);
    return bits;
}

// Stretched plainly, or with the grey level `key` as the colour key when it is given.
std::vector<std::vector<int>> Stretch(const std::vector<std::vector<int>>& rows, int width, int height,
                                      int key = -1) {
    const std::vector<uint8_t> src = Grey(rows);
    const int stride = plat::DibStride(width, 24);
    std::vector<uint8_t> dst(size_t(stride) * height, 0);
    const int srcWidth = static_cast<int>(rows[0].size()), srcHeight = static_cast<int>(rows.size());
    const int srcStride = plat::DibStride(srcWidth, 24);
    if (key < 0)
        plat::StretchHalftone(src.data(), srcWidth, srcHeight, srcStride, dst.data(), width, height, stride);
    else
        plat::StretchKeyed(src.data(), srcWidth, srcHeight, srcStride, dst.data(), width, height, stride,
                           uint32_t(key) * 0x010101);
    std::vector<std::vector<int>> out(height, std::vector<int>(width));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            out[y][x] = dst[size_t(y) * stride + x * 3];
            EXPECT_EQ(dst[size_t(y) * stride + x * 3 + 1], out[y][x]);
            EXPECT_EQ(dst[size_t(y) * stride + x * 3 + 2], out[y][x]);
        }
    return out;
}

using Rows = std::vector<std::vector<int>>;

TEST(StretchHalftone, AveragesTheAreaEachPixelCovers) {
    EXPECT_EQ(Stretch({{0, 100}, {200, 100}}, 1, 1), (Rows{{100}}));
    EXPECT_EQ(Stretch({{10, 20, 30, 40}}, 2, 1), (Rows{{15, 35}}));
    // Three pixels onto two: each destination pixel covers one and a half source pixels.
    EXPECT_EQ(Stretch({{0, 90, 180}}, 2, 1), (Rows{{30, 150}}));
    // 800 to 640 columns is 5 to 4: the first pixel covers the first source pixel and a quarter
    // of the second, the next three quarters of the second and half of the third, and so on.
    EXPECT_EQ(Stretch({{0, 100, 200, 0, 40}}, 4, 1), (Rows{{20, 140, 80, 32}}));
    EXPECT_EQ(Stretch({{0}, {100}, {200}, {0}, {40}}, 1, 4), (Rows{{20}, {140}, {80}, {32}}));
}

TEST(StretchHalftone, SameSizeCopiesAndEnlargingRepeats) {
    const Rows image{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(Stretch(image, 3, 2), image);
    EXPECT_EQ(Stretch({{7}}, 3, 2), (Rows{{7, 7, 7}, {7, 7, 7}}));
    EXPECT_EQ(Stretch({{0, 200}}, 4, 1), (Rows{{0, 0, 200, 200}}));
}

TEST(StretchHalftone, KeyPixelsAreNeverMixedIntoTheOnesKept) {
    const int K = 80;   // the key, as a grey level
    // Half key, half 200: the kept pixel is 200, not a mix of the two.
    EXPECT_EQ(Stretch({{K, 200}}, 1, 1, K), (Rows{{200}}));
    // Mostly key: the key.
    EXPECT_EQ(Stretch({{K, K, 200}}, 1, 1, K), (Rows{{K}}));
    EXPECT_EQ(Stretch({{K, K}, {K, K}}, 1, 1, K), (Rows{{K}}));
    // 5 to 4 across and down: a quarter of the second pixel is kept beside the first; the third
    // destination pixel averages only the 200 it covers; the last mixes 200 and 40 as usual.
    EXPECT_EQ(Stretch({{100, K, K, 200, 40}}, 4, 1, K), (Rows{{100, K, 200, 72}}));
    EXPECT_EQ(Stretch({{100}, {K}, {K}, {200}, {40}}, 1, 4, K), (Rows{{100}, {K}, {200}, {72}}));
    // Enlarging repeats the key exactly.
    EXPECT_EQ(Stretch({{K, 200}}, 4, 1, K), (Rows{{K, K, 200, 200}}));
    // The same picture without a key mixes everything.
    EXPECT_EQ(Stretch({{100, K, K, 200, 40}}, 4, 1), (Rows{{96, 80, 152, 72}}));
}

TEST(StretchHalftone, EmptySizesDoNothing) {
    std::vector<uint8_t> src(12, 5), dst(12, 9);
    plat::StretchHalftone(src.data(), 0, 1, 4, dst.data(), 4, 1, 12);
    plat::StretchHalftone(src.data(), 4, 1, 12, dst.data(), 0, 0, 0);
    plat::StretchKeyed(src.data(), 0, 1, 4, dst.data(), 4, 1, 12, 0x050505);
    EXPECT_EQ(dst, std::vector<uint8_t>(12, 9));
}

} // namespace
