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

std::vector<std::vector<int>> Stretch(const std::vector<std::vector<int>>& rows, int width, int height) {
    const std::vector<uint8_t> src = Grey(rows);
    const int stride = plat::DibStride(width, 24);
    std::vector<uint8_t> dst(size_t(stride) * height, 0);
    plat::StretchHalftone(src.data(), static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                          plat::DibStride(static_cast<int>(rows[0].size()), 24), dst.data(), width, height,
                          stride);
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

TEST(StretchHalftone, EmptySizesDoNothing) {
    std::vector<uint8_t> src(12, 5), dst(12, 9);
    plat::StretchHalftone(src.data(), 0, 1, 4, dst.data(), 4, 1, 12);
    plat::StretchHalftone(src.data(), 4, 1, 12, dst.data(), 0, 0, 0);
    EXPECT_EQ(dst, std::vector<uint8_t>(12, 9));
}

} // namespace
