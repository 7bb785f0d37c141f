#include "engine/AreaGrid.h"
#include <algorithm>
#include "engine/PixelHelpers.h"

// Clamping keeps every point of a rectangle in a bucket that the clamped range of any other
// rectangle holding that point also covers, so no overlapping pair is missed.
AreaGrid::Span AreaGrid::Columns(int left, int right) const {
    return Span{std::clamp(left >> kShift, 0, columns - 1), std::clamp((right - 1) >> kShift, 0, columns - 1)};
}

AreaGrid::Span AreaGrid::Rows(int top, int bottom) const {
    return Span{std::clamp(top >> kShift, 0, rows - 1), std::clamp((bottom - 1) >> kShift, 0, rows - 1)};
}

void AreaGrid::Build(const std::vector<plat::Rect>& all, int width, int height) {
    areas = &all;
    columns = std::max(1, (width + (1 << kShift) - 1) >> kShift);
    rows = std::max(1, (height + (1 << kShift) - 1) >> kShift);
    bucketFirst.assign(size_t(columns) * size_t(rows) + 1, 0);
    // Count each bucket's entries, turn the counts into starts, then fill in area order.
    for (const plat::Rect& a : all) {
        if (IsEmpty(a)) continue;
        const Span cs = Columns(a.left, a.right), rs = Rows(a.top, a.bottom);
        for (int y = rs.first; y <= rs.last; ++y)
            for (int x = cs.first; x <= cs.last; ++x) bucketFirst[size_t(y) * size_t(columns) + size_t(x) + 1] += 1;
    }
    for (size_t i = 1; i < bucketFirst.size(); ++i) bucketFirst[i] += bucketFirst[i - 1];
    entries.resize(bucketFirst.back());
    std::vector<uint32_t> fill(bucketFirst.begin(), bucketFirst.end() - 1);
    for (uint32_t i = 0; i < all.size(); ++i) {
        const plat::Rect& a = all[i];
        if (IsEmpty(a)) continue;
        const Span cs = Columns(a.left, a.right), rs = Rows(a.top, a.bottom);
        for (int y = rs.first; y <= rs.last; ++y)
            for (int x = cs.first; x <= cs.last; ++x) entries[fill[size_t(y) * size_t(columns) + size_t(x)]++] = i;
    }
    seen.assign(all.size(), 0);
    query = 0;
}

void AreaGrid::Overlapping(const plat::Rect& r, std::vector<uint32_t>& out) {
    OverlappingInAnyOrder(r, out);
    // One bucket lists its areas in order already; several interleave theirs.
    if (!std::is_sorted(out.begin(), out.end()))
        std::sort(out.begin(), out.end());
}

void AreaGrid::OverlappingInAnyOrder(const plat::Rect& r, std::vector<uint32_t>& out) {
    out.clear();
    if (areas == nullptr || IsEmpty(r)) return;
    const Span cs = Columns(r.left, r.right), rs = Rows(r.top, r.bottom);
    ++query;
    for (int y = rs.first; y <= rs.last; ++y) {
        for (int x = cs.first; x <= cs.last; ++x) {
            const size_t bucket = size_t(y) * size_t(columns) + size_t(x);
            for (uint32_t e = bucketFirst[bucket]; e < bucketFirst[bucket + 1]; ++e) {
                const uint32_t i = entries[e];
                if (seen[i] == query) continue;
                seen[i] = query;
                if (Overlap(r, (*areas)[i])) out.push_back(i);
            }
        }
    }
}
