// The opaque runs of a 24-bit picture: for every memory row, the stretches of pixels that are not
// the key colour. A clip frame's key never changes, so they are found once and a drawing copies
// whole runs instead of testing every pixel against the key.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct OPixelRun {
    uint16_t start = 0, end = 0;   // pixels start .. end - 1 of the row
};

class OpaqueRuns {
public:
    // Finds the runs of every row of the picture for the key; a picture whose rows are wider than
    // a run can say is left without runs (Built stays false).
    void Build(const uint8_t* pixels, int32_t stride, int32_t width, int32_t rows, uint32_t key);
    // The pixels changed: the runs found so far no longer describe them.
    void Forget();

    bool Built() const { return built; }
    uint32_t Key() const { return key; }
    int32_t Width() const { return width; }
    int32_t Rows() const { return int32_t(rowFirst.size()) - 1; }
    // The runs of memory row r (0 <= r < Rows()) are AllRuns()[FirstRunOfRows()[r]] up to, not
    // including, AllRuns()[FirstRunOfRows()[r + 1]].
    const uint32_t* FirstRunOfRows() const { return rowFirst.data(); }
    const OPixelRun* AllRuns() const { return runs.data(); }

private:
    bool built = false;
    uint32_t key = 0;
    int32_t width = 0;
    std::vector<uint32_t> rowFirst;   // index of each row's first run, then the total
    std::vector<OPixelRun> runs;
};
