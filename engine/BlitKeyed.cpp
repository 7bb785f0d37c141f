#include "engine/BlitKeyed.h"
#include <algorithm>
#include <cstring>

namespace {

inline uint32_t Pixel24(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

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
    int i = 0;
    while (i < count) {
        while (i < count && isKey(i)) ++i;
        const int start = i;
        while (i < count && !isKey(i)) ++i;
        if (i > start) std::memcpy(d + 3 * start, s + 3 * start, size_t(i - start) * 3);
    }
}

// s + floor((d - s) x w / 256) is (s x (256 - w) + d x w) / 256: blue and red are mixed together
// in one word, since neither lane's sum can pass 16 bits.
void BlendRow(uint8_t* d, const uint8_t* s, int count, uint32_t key, int weight) {
    const uint32_t w = uint32_t(weight), keep = 256 - w;
    const int last = count - 1;
    for (int i = 0; i < count; ++i, s += 3, d += 3) {
        const uint32_t sp = i < last ? Pixel24Fast(s) : Pixel24(s);
        if (sp == key) continue;
        const uint32_t dp = Pixel24(d);
        const uint32_t br = (((sp & 0xFF00FF) * keep + (dp & 0xFF00FF) * w) >> 8) & 0xFF00FF;
        const uint32_t g = (((sp >> 8) & 0xFF) * keep + ((dp >> 8) & 0xFF) * w) >> 8;
        d[0] = uint8_t(br);
        d[1] = uint8_t(g);
        d[2] = uint8_t(br >> 16);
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
               int32_t tolerance, int32_t dstRows, int32_t srcRows) {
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
            BlendRow(d, s, count, key, weight);
        }
    }
}
