#include "engine/BlitKeyed.h"
#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include "engine/PixelHelpers.h"

namespace {

// The pixel at p, read as one 32-bit word when a fourth byte follows inside the buffer (the next
// pixel's or the row's padding): every pixel of a row but its last.
inline uint32_t Pixel24Fast(const uint8_t* p) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v & 0xFFFFFF;
#else
    return Pixel24(p);
#endif
}

// s + floor((d - s) x w / 256) for one channel, with w from 1 to 255. The offset keeps the
// shifted value positive, so the floor needs no signed shift.
inline uint8_t Mix(int s, int d, int w) {
    return uint8_t(s + (((d - s) * w + 65536) >> 8) - 256);
}

// Key-coloured pixels stay out; runs of other pixels are copied whole.
void CopyKeyedRow(uint8_t* d, const uint8_t* s, int count, uint32_t key) {
    const int last = count - 1;
    auto isKey = [&](int i) { return (i < last ? Pixel24Fast(s + 3 * i) : Pixel24(s + 3 * i)) == key; };
    ForEachOpaqueRun(count, isKey,
                     [&](int start, int end) { std::memcpy(d + 3 * start, s + 3 * start, size_t(end - start) * 3); });
}

// s + floor((d - s) x w / 256) is (s x (256 - w) + d x w) / 256: blue and red are mixed together
// in one word, since neither lane's sum can pass 16 bits. Without kTestKey the pixels are known
// to differ from the key (they lie in opaque runs).
template <bool kTestKey>
void BlendRow(uint8_t* d, const uint8_t* s, int count, uint32_t key, int weight) {
    const uint32_t w = uint32_t(weight), keep = 256 - w;
    const int last = count - 1;
    for (int i = 0; i < count; ++i, s += 3, d += 3) {
        const uint32_t sp = i < last ? Pixel24Fast(s) : Pixel24(s);
        if (kTestKey && sp == key) continue;
        const uint32_t dp = Pixel24(d);
        const uint32_t br = (((sp & 0xFF00FF) * keep + (dp & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        const uint32_t g = (((sp >> 8) & 0xFF) * keep + ((dp >> 8) & 0xFF) * w) >> 8;
        d[0] = uint8_t(br);
        d[1] = uint8_t(g);
        d[2] = uint8_t(br >> 16);
    }
}

// The first and the last word of n bytes (n at least a word and at most two).
template <class Word>
inline void CopyEnds(uint8_t* d, const uint8_t* s, size_t n) {
    Word head, tail;
    std::memcpy(&head, s, sizeof(Word));
    std::memcpy(&tail, s + n - sizeof(Word), sizeof(Word));
    std::memcpy(d, &head, sizeof(Word));
    std::memcpy(d + n - sizeof(Word), &tail, sizeof(Word));
}

// n bytes (at least 3) from s to d. The runs of a ball row are short, and for them a call to memcpy
// costs more than the copy: with SSE2, runs of 4 to 128 bytes take a few unaligned moves that may
// overlap, every load before any store, and longer ones a loop of 16-byte moves; without, memcpy.
#if defined(__SSE2__)
inline void CopyRun(uint8_t* d, const uint8_t* s, size_t n) {
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto store = [](uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    // Stores are what the copy waits for: as few 16-byte ones as cover the run, the last ending
    // where the run does. No call to memcpy even for long runs: a call would take the registers
    // that the row walk keeps its pointers in.
    if (n > 128) {
        for (size_t i = 0; i + 16 < n; i += 16) store(d + i, load(s + i));
        store(d + n - 16, load(s + n - 16));
    } else if (n > 96) {
        const __m128i a = load(s), b = load(s + 16), c = load(s + 32), e = load(s + 48);
        const __m128i f = load(s + n - 64), g = load(s + n - 48), h = load(s + n - 32), i = load(s + n - 16);
        store(d, a), store(d + 16, b), store(d + 32, c), store(d + 48, e);
        store(d + n - 64, f), store(d + n - 48, g), store(d + n - 32, h), store(d + n - 16, i);
    } else if (n > 64) {
        const __m128i a = load(s), b = load(s + 16), c = load(s + 32), e = load(s + 48);
        const __m128i f = load(s + n - 32), g = load(s + n - 16);
        store(d, a), store(d + 16, b), store(d + 32, c), store(d + 48, e), store(d + n - 32, f), store(d + n - 16, g);
    } else if (n > 48) {
        const __m128i a = load(s), b = load(s + 16), c = load(s + 32), e = load(s + n - 16);
        store(d, a), store(d + 16, b), store(d + 32, c), store(d + n - 16, e);
    } else if (n > 32) {
        const __m128i a = load(s), b = load(s + 16), c = load(s + n - 16);
        store(d, a), store(d + 16, b), store(d + n - 16, c);
    } else if (n >= 16) {
        const __m128i a = load(s), b = load(s + n - 16);
        store(d, a), store(d + n - 16, b);
    } else if (n >= 8) {
        CopyEnds<uint64_t>(d, s, n);
    } else if (n >= 4) {
        CopyEnds<uint32_t>(d, s, n);
    } else {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
    }
}
#else
inline void CopyRun(uint8_t* d, const uint8_t* s, size_t n) {
    std::memcpy(d, s, n);
}
#endif

// The rows sy1 .. sy2 - 1 of the source, columns sx1 .. sx2 - 1, through their opaque runs: copied
// (weight 0) or blended, to the destination rows from d on (d is at column sx1). The tables are
// read through local pointers: every byte stored could otherwise alias them and force a reload.
template <bool kCopy>
void RunsRows(uint8_t* d, const uint8_t* s, int32_t dstStride, int32_t srcStride, const OpaqueRuns& runs,
              int sx1, int sx2, int sy1, int sy2, int weight) {
    const uint32_t* first = runs.FirstRunOfRows();
    const OPixelRun* all = runs.AllRuns();
    const uint8_t* sAt = s + size_t(sy1) * size_t(srcStride) + size_t(sx1) * 3;
    for (int row = sy1; row < sy2; ++row) {
        uint8_t* dRow = d + size_t(row - sy1) * size_t(dstStride);
        const uint8_t* sRow = sAt + size_t(row - sy1) * size_t(srcStride);
        for (const OPixelRun *run = all + first[row], *end = all + first[row + 1]; run != end; ++run) {
            const int a = run->start > sx1 ? run->start : sx1;
            const int b = run->end < sx2 ? run->end : sx2;
            if (a >= b) continue;
            const size_t at = size_t(a - sx1) * 3;
            if (kCopy) CopyRun(dRow + at, sRow + at, size_t(b - a) * 3);
            else BlendRow<false>(dRow + at, sRow + at, b - a, 0, weight);
        }
    }
}

struct ToleranceBox {
    int k[3], low[3], high[3];
    int fadeStep;   // D = (255 - T) / (3 t)
};

// Pixels within the tolerance box of the key fade from nearly invisible next to the key to the
// normal weight at the edge of the box.
void FadeRow(uint8_t* d, const uint8_t* s, int count, uint32_t key, int weight,
             const ToleranceBox& box) {
    for (int i = 0; i < count; ++i, s += 3, d += 3) {
        if (Pixel24(s) == key) continue;
        int w = weight;
        if (s[0] >= box.low[0] && s[0] <= box.high[0] && s[1] >= box.low[1] &&
            s[1] <= box.high[1] && s[2] >= box.low[2] && s[2] <= box.high[2]) {
            const int distance = std::abs(s[0] - box.k[0]) + std::abs(s[1] - box.k[1]) +
                                 std::abs(s[2] - box.k[2]);
            w = 255 - box.fadeStep * distance;
        }
        if (w == 0) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        } else if (w < 240) {
            d[0] = Mix(s[0], d[0], w);
            d[1] = Mix(s[1], d[1], w);
            d[2] = Mix(s[2], d[2], w);
        }
    }
}

} // namespace

void BlitKeyed(uint8_t* dst, const uint8_t* src, const OBlitRect& dstRect, const OBlitRect& srcRect,
               int32_t dstStride, int32_t srcStride, int32_t transparency, uint32_t key, int bits,
               int32_t tolerance, int32_t dstRows, int32_t srcRows, const OpaqueRuns* runs) {
    if (bits != 24 || dst == nullptr || src == nullptr) return;
    if (dstStride < 3 || srcStride < 3 || dstStride > 65535 || srcStride > 65535) return;

    // Clip to both buffers, carrying every cut over to the other side.
    int64_t sx1 = srcRect.x1, sy1 = srcRect.y1, sx2 = srcRect.x2, sy2 = srcRect.y2;
    int64_t dx = dstRect.x1, dy = dstRect.y1;
    if (sx1 < 0) { dx -= sx1; sx1 = 0; }
    if (sy1 < 0) { dy -= sy1; sy1 = 0; }
    if (dx < 0) { sx1 -= dx; dx = 0; }
    if (dy < 0) { sy1 -= dy; dy = 0; }
    sx2 = std::min<int64_t>(sx2, srcStride / 3);
    sy2 = std::min<int64_t>(sy2, srcRows);
    sx2 = std::min<int64_t>(sx2, sx1 + (dstStride / 3 - dx));
    sy2 = std::min<int64_t>(sy2, sy1 + (dstRows - dy));
    if (sx2 <= sx1 || sy2 <= sy1) return;
    const int count = int(sx2 - sx1);

    const int weight = std::clamp(transparency, 0, 256);
    const int t = std::clamp(tolerance, 0, 255);
    if (t == 0 && weight >= 240) return;   // every pixel is invisible

    if (t == 0 && runs != nullptr && runs->Built() && runs->Key() == key && sx2 <= runs->Width() &&
        sy2 <= runs->Rows()) {
        uint8_t* d = dst + size_t(dy) * size_t(dstStride) + size_t(dx) * 3;
        if (weight == 0) RunsRows<true>(d, src, dstStride, srcStride, *runs, int(sx1), int(sx2), int(sy1), int(sy2), 0);
        else RunsRows<false>(d, src, dstStride, srcStride, *runs, int(sx1), int(sx2), int(sy1), int(sy2), weight);
        return;
    }

    ToleranceBox box{};
    if (t != 0) {
        for (int c = 0; c < 3; ++c) {
            const int k = int(key >> (8 * c)) & 0xFF;
            box.k[c] = k;
            box.low[c] = k > t ? k - t : 0;
            box.high[c] = k < 255 - t ? k + t : 255;
        }
        box.fadeStep = (255 - weight) / (3 * t);
    }

    for (int64_t row = sy1; row < sy2; ++row) {
        const uint8_t* s = src + size_t(row) * size_t(srcStride) + size_t(sx1) * 3;
        uint8_t* d = dst + size_t(dy + row - sy1) * size_t(dstStride) + size_t(dx) * 3;
        if (t != 0) {
            FadeRow(d, s, count, key, weight, box);
        } else if (weight == 0) {
            CopyKeyedRow(d, s, count, key);
        } else {
            BlendRow<true>(d, s, count, key, weight);
        }
    }
}
