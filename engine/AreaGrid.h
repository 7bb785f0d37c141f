// An index of rectangles by area: a grid of square buckets over a window, each listing the
// rectangles that reach into it, so that a query meets only the rectangles near it.
#pragma once
#include <cstdint>
#include <vector>
#include "platform/Window.h"

class AreaGrid {
public:
    // Indexes the areas (whole pixels) over a window of width x height; areas reaching outside it
    // are kept in its edge buckets. The areas must stay as they are while the grid is queried.
    void Build(const std::vector<plat::Rect>& areas, int width, int height);
    // Sets out to the indexes of the areas that overlap r, in increasing order, each once.
    void Overlapping(const plat::Rect& r, std::vector<uint32_t>& out);
    // The same in no particular order, which spares sorting them where the order is not needed
    // or not yet.
    void OverlappingInAnyOrder(const plat::Rect& r, std::vector<uint32_t>& out);

private:
    static constexpr int kShift = 5;   // buckets of 32 x 32 pixels
    struct Span {
        int first, last;               // bucket columns or rows, inclusive
    };
    Span Columns(int left, int right) const;
    Span Rows(int top, int bottom) const;

    const std::vector<plat::Rect>* areas = nullptr;
    int columns = 0, rows = 0;
    std::vector<uint32_t> bucketFirst;  // index in entries of each bucket's first entry, then the total
    std::vector<uint32_t> entries;      // area indexes, bucket by bucket, increasing within each
    std::vector<uint32_t> seen;         // per area: the query that last listed it
    uint32_t query = 0;
};
