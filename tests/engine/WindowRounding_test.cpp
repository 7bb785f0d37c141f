// Whole pixels: halves toward zero, and rectangles that keep their size whatever their fractions.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "engine/Nearest.h"
#include "engine/OWindow.h"

// Checks the conversion of fractional coordinates to whole pixels, first for single numbers and
// then for rectangles. Nearest treats both signs alike, and NearestRect builds on the same
// rounding, applying it to the corner and the size.
TEST(Nearest, RoundsHalvesTowardZero) {
    const struct { double v; int expected; } cases[] = {
        {2.5, 2}, {-2.5, -2}, {2.6, 3}, {-2.6, -3}, {2.4, 2}, {-2.4, -2}, {0.5, 0}, {-0.5, 0},
        {0.0, 0}, {7.0, 7}, {-7.0, -7}, {1.5000001, 2}, {-1.5000001, -2},
    };
    for (const auto& c : cases) EXPECT_EQ(Nearest(c.v), c.expected) << c.v;
}

TEST(Nearest, NotANumberAndHugeValuesStayInRange) {
    EXPECT_EQ(Nearest(std::nan("")), 0);
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    // Results are clamped to 2^30 either way, as converting an out-of-range double to int is
    // undefined in C++.
    EXPECT_EQ(Nearest(1e300), 1 << 30);
    EXPECT_EQ(Nearest(-std::numeric_limits<double>::infinity()), -(1 << 30));
    EXPECT_EQ(TruncateToInt(-3.9), -3);
    EXPECT_EQ(TruncateToInt(3.9), 3);
}

TEST(NearestRect, ConvertsCornerThenSize) {
    // Right is the rounded left plus the rounded width. From 2.6 to 3.4, rounding each edge alone
    // would give 3 and 3, an empty rectangle.
    const struct { ORect in; plat::Rect out; } cases[] = {
        {{10.5, 20.5, 30.5, 40.5}, {10, 20, 30, 40}},
        {{-0.5, 0, 1, 1}, {0, 0, 1, 1}},          // right = 0 + nearest(1.5)
        {{0.4, 0.4, 10.6, 10.6}, {0, 0, 10, 10}}, // size 10.2 rounds to 10
        {{2.6, 0, 3.4, 1}, {3, 0, 4, 1}},         // size 0.8 keeps one pixel
        {{5, 5, 5.4, 6}, {5, 5, 5, 6}},           // empty once whole
    };
    for (const auto& c : cases) {
        plat::Rect r = NearestRect(c.in);
        EXPECT_EQ(r.left, c.out.left);
        EXPECT_EQ(r.top, c.out.top);
        EXPECT_EQ(r.right, c.out.right);
        EXPECT_EQ(r.bottom, c.out.bottom);
    }
}
