/*
 * Scans each row into one flat list of runs, with rowFirst marking where each row's runs begin.
 */
#include "engine/OpaqueRuns.h"
#include <cstddef>
#include "engine/PixelHelpers.h"

void OpaqueRuns::Build(const uint8_t* pixels, int32_t stride, int32_t w, int32_t rows, uint32_t k) {
    Forget();
    if (pixels == nullptr || w < 0 || w > 65535 || rows < 0 || int64_t(w) * 3 > stride) return;
    // Compared as it stands: a key beyond 24 bits matches no pixel, as in the blender.
    key = k;
    width = w;
    rowFirst.reserve(size_t(rows) + 1);
    for (int32_t r = 0; r < rows; ++r) {
        rowFirst.push_back(uint32_t(runs.size()));
        const uint8_t* p = pixels + size_t(r) * size_t(stride);
        ForEachOpaqueRun(
            w, [&](int i) { return Pixel24(p + size_t(i) * 3) == key; },
            [&](int start, int end) { runs.push_back(OPixelRun{uint16_t(start), uint16_t(end)}); });
    }
    // Closes the last row: rows with 2, 0 and 1 runs give 0, 2, 2, 3, and equal neighbours mean a
    // row without runs.
    rowFirst.push_back(uint32_t(runs.size()));
    built = true;
}

// Empties rowFirst too, so Rows() gives -1 until a Build succeeds.
void OpaqueRuns::Forget() {
    built = false;
    rowFirst.clear();
    runs.clear();
}
