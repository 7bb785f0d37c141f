// Small pieces of the engine's pixel code used in more than one place: rectangles of whole pixels
// and 24-bit pixels.
#pragma once
#include <cstdint>
#include "platform/Window.h"

inline bool IsEmpty(const plat::Rect& r) { return r.left >= r.right || r.top >= r.bottom; }

inline bool Overlap(const plat::Rect& a, const plat::Rect& b) {
    return a.top < b.bottom && b.left < a.right && b.top < a.bottom && a.left < b.right;
}

// The pixel at p (blue, green, red in memory) as 0x00RRGGBB.
inline uint32_t Pixel24(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// Calls run(start, end) for every stretch start .. end - 1 of the pixels 0 .. count - 1 for which
// isKey is false, from left to right.
template <class IsKey, class Run>
inline void ForEachOpaqueRun(int count, IsKey isKey, Run run) {
    for (int i = 0; i < count;) {
        while (i < count && isKey(i)) ++i;
        const int start = i;
        while (i < count && !isKey(i)) ++i;
        if (i > start) run(start, i);
    }
}
