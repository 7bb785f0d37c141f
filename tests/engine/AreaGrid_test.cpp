// The bucket index of the frame composition: a query finds exactly the areas that overlap it,
// in increasing order, whatever their size, and areas reaching outside the window are kept.
#include <gtest/gtest.h>
#include <cstdint>
#include <vector>
#include "engine/AreaGrid.h"
#include "engine/PixelHelpers.h"

TEST(AreaGrid, FindsExactlyTheOverlappingAreasInOrder) {
    uint32_t seed = 7;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % uint32_t(n));
    };
    const int width = 300, height = 200;
    std::vector<plat::Rect> areas;
    for (int i = 0; i < 400; ++i) {
        // Small and large areas, some reaching past every edge, some empty.
        const int x = next(width + 80) - 40, y = next(height + 80) - 40;
        const int w = i % 50 == 0 ? 250 : next(40), h = i % 50 == 0 ? 180 : next(40);
        areas.push_back(plat::Rect{x, y, x + w, y + h});
    }
    areas.push_back(plat::Rect{-1000, -1000, -900, -900});   // far outside, up and left
    areas.push_back(plat::Rect{900, 700, 1000, 800});        // and down and right
    AreaGrid grid;
    grid.Build(areas, width, height);
    std::vector<plat::Rect> queries{{0, 0, width, height}, {-2000, -2000, 2000, 2000}, {-950, -950, -940, -940},
                                    {950, 750, 951, 751}, {31, 31, 33, 33}, {10, 10, 10, 50}};
    for (int i = 0; i < 300; ++i) {
        const int x = next(width + 60) - 30, y = next(height + 60) - 30;
        queries.push_back(plat::Rect{x, y, x + 1 + next(90), y + 1 + next(90)});
    }
    std::vector<uint32_t> found;
    for (const plat::Rect& q : queries) {
        std::vector<uint32_t> expected;
        if (!IsEmpty(q))
            for (uint32_t i = 0; i < areas.size(); ++i)
                if (!IsEmpty(areas[i]) && Overlap(q, areas[i]))
                    expected.push_back(i);
        grid.Overlapping(q, found);
        EXPECT_EQ(found, expected) << "query " << q.left << "," << q.top << "," << q.right << "," << q.bottom;
    }
}
