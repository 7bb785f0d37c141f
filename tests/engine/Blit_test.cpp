// The 24-bit keyed blender: key, transparency, tolerance fades and clipping to both buffers.
#include <gtest/gtest.h>
#include <vector>
#include "engine/BlitKeyed.h"

namespace {

// Channels are listed in memory order, blue first, so a literal reads {blue, green, red}. They are
// ints so that Mix can take differences below zero.
struct Rgb {
    int b, g, r;
    bool operator==(const Rgb& o) const { return b == o.b && g == o.g && r == o.r; }
};

// Lets a failed EXPECT_EQ print the channels instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.b << "," << c.g << "," << c.r << ")";
}

// A 24-bit buffer with guard bytes on both sides that no blit may touch.
struct Buffer {
    static constexpr int kGuard = 64;
    int width, rows, stride;
    std::vector<uint8_t> bytes;

    // Rows round up to four bytes: 4 pixels give a stride of 12, and 61 pixels give 183 bytes and
    // a stride of 184. Guards and row padding both start as 0xAB, and Set writes only pixel bytes,
    // so the padding keeps that value.
    Buffer(int w, int h, Rgb fill) : width(w), rows(h), stride((w * 24 + 31) / 32 * 4) {
        bytes.assign(size_t(kGuard * 2 + stride * rows), 0xAB);
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, fill);
    }
    uint8_t* Pixels() { return bytes.data() + kGuard; }
    // There is no range check: x and y must lie inside the buffer, or the write lands in padding,
    // a guard or beyond.
    void Set(int x, int y, Rgb c) {
        uint8_t* p = Pixels() + y * stride + x * 3;
        p[0] = uint8_t(c.b);
        p[1] = uint8_t(c.g);
        p[2] = uint8_t(c.r);
    }
    Rgb At(int x, int y) {
        const uint8_t* p = Pixels() + y * stride + x * 3;
        return {p[0], p[1], p[2]};
    }
    // Walks in from both ends at once, 64 bytes each. Row padding is not looked at here; only a
    // comparison of all the bytes covers it.
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i) {
            if (bytes[size_t(i)] != 0xAB || bytes[bytes.size() - 1 - size_t(i)] != 0xAB) return false;
        }
        return true;
    }
};

// Packs a colour the way the key is passed, blue in the lowest byte, so kMagenta becomes 0xFF00FF.
// Each channel must be within 0 to 255, or it would spill into its neighbour.
uint32_t Value(Rgb c) {
    return uint32_t(c.b) | uint32_t(c.g) << 8 | uint32_t(c.r) << 16;
}

// Blends one source pixel over one destination pixel.
Rgb BlendOne(Rgb s, Rgb d, int transparency, Rgb key, int tolerance) {
    Buffer src(1, 1, s), dst(1, 1, d);
    BlitKeyed(dst.Pixels(), src.Pixels(), {0, 0, 1, 1}, {0, 0, 1, 1}, dst.stride, src.stride,
              transparency, Value(key), 24, tolerance, dst.rows, src.rows);
    return dst.At(0, 0);
}

// The expected blend, where w is the destination's share out of 256. The change is rounded down,
// also when negative, which plain integer division would not do: 200 over 100 at 239 gives -23900
// / 256 = -93.4, taken as -94, so 106. Upwards, 0 over 100 gives 93.
int Mix(int s, int d, int w) {
    const int v = (d - s) * w;
    return s + (v >= 0 ? v / 256 : -((-v + 255) / 256));
}

const Rgb kMagenta{255, 0, 255};
const Rgb kBlack{0, 0, 0};

} // namespace

TEST(BlitKeyed, KeyTransparencyAndToleranceCases) {
    const Rgb d{100, 100, 100};
    struct Case {
        const char* what;
        Rgb s, d;
        // Counts up to 256, but the cut-off comes earlier: 239 still blends and 240 already leaves
        // the destination alone. Values out of range are clamped, so -7 draws opaque.
        int transparency;
        Rgb key;
        // Half-width of a box around the key, tested per channel, so one channel 30 away is
        // outside a box of 25. Inside it, the fading cases fit a destination weight of 255 minus 3
        // times the summed distance: 10 gives 225, 60 gives 75, 15 gives 210. At 100 everything
        // inside vanishes, the edge included.
        int tolerance;
        Rgb expected;
    } cases[] = {
        {"exact key leaves the destination", kMagenta, d, 0, kMagenta, 0, d},
        {"one off the key is copied", {254, 0, 255}, d, 0, kMagenta, 0, {254, 0, 255}},
        {"transparency 128, 200 over 100", {200, 200, 200}, d, 128, kMagenta, 0, {150, 150, 150}},
        {"transparency 128, 100 over 200", {100, 100, 100}, {200, 200, 200}, 128, kMagenta, 0,
         {150, 150, 150}},
        {"transparency 239 still blends", {200, 0, 50}, d, 239, kMagenta, 0,
         {Mix(200, 100, 239), Mix(0, 100, 239), Mix(50, 100, 239)}},
        {"transparency 240 draws nothing", {200, 0, 50}, d, 240, kMagenta, 0, d},
        {"transparency above 256 counts as 256", {200, 0, 50}, d, 100000, kMagenta, 0, d},
        {"negative transparency counts as opaque", {200, 0, 50}, d, -7, kMagenta, 0, {200, 0, 50}},
        {"tolerance 25: (10,0,0) fades to weight 225", {10, 0, 0}, d, 0, kBlack, 25,
         {Mix(10, 100, 225), Mix(0, 100, 225), Mix(0, 100, 225)}},
        {"tolerance 25: (20,20,20) fades to weight 75", {20, 20, 20}, d, 0, kBlack, 25,
         {Mix(20, 100, 75), Mix(20, 100, 75), Mix(20, 100, 75)}},
        {"tolerance 25: (30,0,0) is outside the box", {30, 0, 0}, d, 0, kBlack, 25, {30, 0, 0}},
        {"tolerance 100: within the box is invisible", {90, 60, 100}, d, 0, kBlack, 100, d},
        {"tolerance 100: outside the box is opaque", {101, 0, 0}, d, 0, kBlack, 100, {101, 0, 0}},
        {"tolerance near white clamps the box at 255", {250, 250, 250}, d, 0, {255, 255, 255}, 25,
         {Mix(250, 100, 210), Mix(250, 100, 210), Mix(250, 100, 210)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlendOne(c.s, c.d, c.transparency, c.key, c.tolerance), c.expected) << c.what;
    }
}

TEST(BlitKeyed, WritesTheSourceRectangleFromTheDestinationCorner) {
    Buffer src(4, 3, {1, 2, 3}), dst(6, 5, {9, 9, 9});
    src.Set(1, 1, kMagenta);
    // Only the left and top of the destination rectangle count; the 999s must have no effect. The
    // size comes from the source rectangle, 3 by 2, so columns 2 to 4 and rows 1 to 2 are drawn.
    BlitKeyed(dst.Pixels(), src.Pixels(), {2, 1, 999, 999}, {0, 0, 3, 2}, dst.stride, src.stride,
              0, Value(kMagenta), 24, 0, dst.rows, src.rows);
    for (int y = 0; y < dst.rows; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            // The key pixel at (1, 1) of the source lands here: 2 + 1 across and 1 + 1 down.
            const bool keyed = x == 3 && y == 2;
            EXPECT_EQ(dst.At(x, y), (inside && !keyed ? Rgb{1, 2, 3} : Rgb{9, 9, 9})) << x << "," << y;
        }
    }
}

// A 4 x 4 source of distinct pixels (rows without padding, so the buffer ends where the picture
// does), hanging over each side of a 4 x 4 destination, and source rectangles reaching past it.
TEST(BlitKeyed, ClipsToBothBuffersOnAllFourSides) {
    struct Case {
        const char* what;
        OBlitRect dstRect, srcRect;
        // The expected result: first destination pixel written, source pixel it comes from, and
        // size of the drawn part. For a corner at (-1, -2) and a 3 by 3 source, one column and two
        // rows are cut, so source (1, 2) lands on (0, 0) and 2 by 1 pixels remain.
        int firstDx, firstDy, firstSx, firstSy, cols, rows;
    } cases[] = {
        {"over the left and top edges", {-1, -2, 0, 0}, {0, 0, 3, 3}, 0, 0, 1, 2, 2, 1},
        {"over the right and bottom edges", {2, 3, 0, 0}, {0, 0, 4, 4}, 2, 3, 0, 0, 2, 1},
        {"source rectangle beyond the source's right and bottom", {0, 0, 0, 0}, {2, 1, 9, 9}, 0, 0, 2,
         1, 2, 3},
        {"source rectangle before the source's left and top", {1, 1, 0, 0}, {-1, -1, 2, 2}, 2, 2, 0, 0,
         2, 2},
        {"entirely outside", {10, 0, 0, 0}, {0, 0, 3, 3}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Buffer src(4, 4, {0, 0, 0}), dst(4, 4, {200, 200, 200});
        // Each pixel holds its own position plus one, so a copy taken from the wrong place shows
        // up as a wrong colour.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) src.Set(x, y, {x + 1, y + 1, 7});
        // BlitKeyed is given strides and row counts but no width, so its limit on the right has to
        // come from the stride: 12 bytes hold exactly 4 pixels.
        EXPECT_EQ(src.stride, 12);
        BlitKeyed(dst.Pixels(), src.Pixels(), c.dstRect, c.srcRect, dst.stride, src.stride, 0,
                  Value(kMagenta), 24, 0, dst.rows, src.rows);
        EXPECT_TRUE(dst.GuardsIntact()) << c.what;
        int written = 0;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Position within the expected drawn part, so one offset serves both the inside
                // test and the source lookup.
                const int cx = x - c.firstDx, cy = y - c.firstDy;
                const bool inside = cx >= 0 && cx < c.cols && cy >= 0 && cy < c.rows;
                if (inside) {
                    EXPECT_EQ(dst.At(x, y), (Rgb{c.firstSx + cx + 1, c.firstSy + cy + 1, 7}))
                        << c.what << " at " << x << "," << y;
                    ++written;
                } else {
                    EXPECT_EQ(dst.At(x, y), (Rgb{200, 200, 200})) << c.what << " at " << x << "," << y;
                }
            }
        }
        // This counts expected positions, not writes. It fails if a case describes an area that
        // reaches outside the 4 by 4 loop and would otherwise go partly unchecked.
        EXPECT_EQ(written, c.cols * c.rows) << c.what;
    }
}

TEST(BlitKeyed, DrawsNothingForOtherDepthsOrStridesOutsideSixteenBits) {
    struct Case {
        const char* what;
        // These are the values passed to BlitKeyed; the buffers themselves stay 24-bit with a
        // stride of 12. A stride of 2 cannot hold one 3-byte pixel, and 65536 is one more than 16
        // bits can hold.
        int bits, dstStride, srcStride;
    } cases[] = {
        {"16 bits", 16, 12, 12},
        {"32 bits", 32, 12, 12},
        {"stride below a pixel", 24, 2, 12},
        {"stride beyond 16 bits", 24, 12, 65536},
    };
    for (const Case& c : cases) {
        Buffer src(4, 1, {1, 1, 1}), dst(4, 1, {5, 5, 5});
        // The key is 0 and the source is (1, 1, 1), so the key test would let these pixels
        // through; only the refusal can leave the destination as it was.
        BlitKeyed(dst.Pixels(), src.Pixels(), {0, 0, 0, 0}, {0, 0, 4, 1}, c.dstStride, c.srcStride, 0,
                  0, c.bits, 0, dst.rows, src.rows);
        EXPECT_EQ(dst.At(0, 0), (Rgb{5, 5, 5})) << c.what;
    }
}

// Whole rows take the same result per pixel as single pixels do, whichever path a row takes;
// the last pixel of the last row ends the buffer exactly.
TEST(BlitKeyed, RowsMatchThePixelRuleOnEveryPath) {
    // Mixes lone key pixels, a near miss that is copied at tolerance 0 but fades at 25, and
    // ordinary colours. Eight pixels take 24 bytes, so the rows have no padding.
    const Rgb row[] = {{10, 200, 30}, kMagenta, {254, 0, 255}, kMagenta, {0, 0, 0}, {5, 5, 5}, {255, 255, 255}, kMagenta};
    const int n = int(sizeof(row) / sizeof(row[0]));
    for (int transparency : {0, 100, 128, 239, 240}) {
        for (int tolerance : {0, 25}) {
            // Row 0 of the source stays all key and must draw nothing, while row 1 takes the mixed
            // pixels.
            Buffer src(n, 2, kMagenta), dst(n, 2, {90, 60, 30});
            for (int x = 0; x < n; ++x) src.Set(x, 1, row[x]);
            BlitKeyed(dst.Pixels(), src.Pixels(), {0, 0, 0, 0}, {0, 0, n, 2}, dst.stride, src.stride,
                      transparency, Value(kMagenta), 24, tolerance, dst.rows, src.rows);
            for (int x = 0; x < n; ++x) {
                // The single-pixel blend is the reference here, so a row path that treats
                // neighbouring pixels together must still agree with it pixel by pixel.
                EXPECT_EQ(dst.At(x, 1), BlendOne(row[x], {90, 60, 30}, transparency, kMagenta, tolerance))
                    << "transparency " << transparency << " tolerance " << tolerance << " pixel " << x;
                EXPECT_EQ(dst.At(x, 0), (Rgb{90, 60, 30}));
            }
            EXPECT_TRUE(dst.GuardsIntact());
        }
    }
}

// The opaque runs of a picture stand in for the key test: the same picture results for every
// rectangle, weight and key, and runs found for another key, or for a smaller picture, are not
// used. The picture mixes key pixels alone and in stretches with opaque runs of every length
// from one pixel to whole rows of 61 (183 bytes), and its rows end in padding.
TEST(BlitKeyed, OpaqueRunsDrawWhatTheKeyTestDraws) {
    const int w = 61, h = 23;
    // A fixed seed repeats the same pictures in every run. The generator below returns its upper
    // bits because the low bits of such a sequence repeat after few steps.
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    // The second key is magenta with a bit set above the 24 that a pixel holds, so drawing with
    // runs must agree with the key test for such a key too. The seed carries on between the
    // rounds, so each key gets a different picture.
    for (uint32_t keyValue : {Value(kMagenta), 0x1FF00FFu}) {
        Buffer src(w, h, kMagenta);
        for (int y = 0; y < h; ++y) {
            // Row 0 can only have single opaque pixels, later rows get longer stretches, and row 5
            // has no key pixels at all, making one run of the full 61.
            const int stretch = y == 5 ? w : 1 + y * 3;   // longest opaque stretch of the row
            for (int x = 0; x < w;) {
                const int opaque = 1 + next(stretch), keyed = y == 5 ? 0 : 1 + next(4);
                // Red stays below 200, so a random colour can never equal magenta and break up an
                // opaque stretch by chance.
                for (int i = 0; i < opaque && x < w; ++i, ++x) src.Set(x, y, {next(256), next(256), next(200)});
                // The buffer began as all magenta, so key pixels are made by skipping them. The
                // step may pass the row's end, which simply ends the loop.
                x += keyed;
            }
        }
        OpaqueRuns runs, otherKey, smaller;
        runs.Build(src.Pixels(), src.stride, w, h, keyValue);
        otherKey.Build(src.Pixels(), src.stride, w, h, 0x123456);
        smaller.Build(src.Pixels(), src.stride, w - 1, h - 1, keyValue);
        // Without this, runs that were never built could pass every comparison below through the
        // plain key test.
        ASSERT_TRUE(runs.Built());
        const struct { OBlitRect dst, src; } rects[] = {
            {{0, 0, 0, 0}, {0, 0, w, h}},
            {{3, 2, 0, 0}, {5, 1, 40, 20}},
            {{-7, -3, 0, 0}, {0, 0, w, h}},          // cut by the destination's left and top
            {{30, 10, 0, 0}, {2, 0, w, h}},          // cut by its right and bottom
            {{0, 0, 0, 0}, {17, 4, 18, 9}},          // one column
            {{1, 1, 0, 0}, {-4, -2, 9, 7}},          // starting before the source
        };
        for (int transparency : {0, 128, 239, 240}) {
            for (int tolerance : {0, 25}) {
                for (const auto& r : rects) {
                    // The reference, drawn without runs. At 70 by 30 it holds the whole 61 by 23
                    // picture, so only the shifted rectangles are cut by its edges.
                    Buffer plain(70, 30, {90, 60, 30});
                    BlitKeyed(plain.Pixels(), src.Pixels(), r.dst, r.src, plain.stride, src.stride, transparency,
                              keyValue, 24, tolerance, plain.rows, src.rows);
                    // The last two do not fit this key or this picture. Using them would skip or
                    // copy the wrong pixels, so the result must still equal the reference.
                    for (const OpaqueRuns* given : {&runs, &otherKey, &smaller}) {
                        Buffer withRuns(70, 30, {90, 60, 30});
                        BlitKeyed(withRuns.Pixels(), src.Pixels(), r.dst, r.src, withRuns.stride, src.stride,
                                  transparency, keyValue, 24, tolerance, withRuns.rows, src.rows, given);
                        EXPECT_TRUE(withRuns.GuardsIntact());
                        // Compares the whole buffers, so a stray write into row padding fails as
                        // well as a wrong pixel.
                        EXPECT_EQ(withRuns.bytes, plain.bytes)
                            << "key " << keyValue << " transparency " << transparency << " tolerance " << tolerance
                            << " source from " << r.src.x1 << "," << r.src.y1
                            << (given == &runs ? "" : given == &otherKey ? " (runs of another key)" : " (runs of a smaller picture)");
                    }
                }
            }
        }
    }
}
