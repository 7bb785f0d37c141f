#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/Pixels.h"

namespace plat {
namespace {

// The source pixels that one destination pixel covers along one axis, and how much of each.
struct Span {
    int first = 0;
    std::vector<float> weights;   // sum to 1
};

std::vector<Span> AreaSpans(int srcSize, int dstSize) {
    std::vector<Span> spans(dstSize);
    const double scale = static_cast<double>(srcSize) / dstSize;
    for (int d = 0; d < dstSize; ++d) {
        const double a = d * scale, b = std::min((d + 1) * scale, static_cast<double>(srcSize));
        Span& span = spans[d];
        span.first = std::min(static_cast<int>(a), srcSize - 1);
        for (int i = span.first; i < srcSize && i < b; ++i) {
            const double covered = std::min(b, i + 1.0) - std::max(a, static_cast<double>(i));
            span.weights.push_back(static_cast<float>(covered / scale));
        }
    }
    return spans;
}

bool IsKey(const uint8_t* p, const uint32_t* key) {
    return key != nullptr && (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) == *key;
}

// Both filters: with a key, only the other pixels are averaged and each destination pixel also
// learns how much of its area they cover.
void Stretch(const uint8_t* src, int srcWidth, int srcHeight, int srcStride, uint8_t* dst, int dstWidth,
             int dstHeight, int dstStride, const uint32_t* key) {
    if (!src || !dst || srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0)
        return;
    const std::vector<Span> columns = AreaSpans(srcWidth, dstWidth);
    const std::vector<Span> rows = AreaSpans(srcHeight, dstHeight);

    // First across: every source row at the destination width, as colour sums and the share of
    // each pixel's width that is not key.
    std::vector<float> across(static_cast<size_t>(srcHeight) * dstWidth * 3);
    std::vector<float> cover(static_cast<size_t>(srcHeight) * dstWidth);
    for (int y = 0; y < srcHeight; ++y) {
        const uint8_t* in = src + static_cast<size_t>(y) * srcStride;
        float* out = across.data() + static_cast<size_t>(y) * dstWidth * 3;
        float* share = cover.data() + static_cast<size_t>(y) * dstWidth;
        for (int x = 0; x < dstWidth; ++x) {
            const Span& span = columns[x];
            float b = 0, g = 0, r = 0, c = 0;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const uint8_t* p = in + (span.first + k) * 3;
                if (IsKey(p, key)) continue;
                b += span.weights[k] * p[0];
                g += span.weights[k] * p[1];
                r += span.weights[k] * p[2];
                c += span.weights[k];
            }
            out[x * 3] = b;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = r;
            share[x] = c;
        }
    }
    // Then down. Rows keep their order, so bottom-up and top-down images both come out right.
    for (int y = 0; y < dstHeight; ++y) {
        const Span& span = rows[y];
        uint8_t* out = dst + static_cast<size_t>(y) * dstStride;
        for (int x = 0; x < dstWidth; ++x) {
            float sum[3] = {0, 0, 0}, c = 0;
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const size_t at = (span.first + k) * static_cast<size_t>(dstWidth) + x;
                for (int i = 0; i < 3; ++i) sum[i] += span.weights[k] * across[at * 3 + i];
                c += span.weights[k] * cover[at];
            }
            uint8_t* p = out + x * 3;
            // A pixel mostly covered by the key stays the key; the others keep their own colour.
            if (key != nullptr && c < 0.5f) {
                p[0] = static_cast<uint8_t>(*key);
                p[1] = static_cast<uint8_t>(*key >> 8);
                p[2] = static_cast<uint8_t>(*key >> 16);
                continue;
            }
            for (int i = 0; i < 3; ++i)
                p[i] = static_cast<uint8_t>(std::clamp(std::lround(sum[i] / c), 0L, 255L));
        }
    }
}

} // namespace

void StretchHalftone(const uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                     uint8_t* dst, int dstWidth, int dstHeight, int dstStride) {
    Stretch(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, nullptr);
}

void StretchKeyed(const uint8_t* src, int srcWidth, int srcHeight, int srcStride,
                  uint8_t* dst, int dstWidth, int dstHeight, int dstStride, uint32_t key) {
    Stretch(src, srcWidth, srcHeight, srcStride, dst, dstWidth, dstHeight, dstStride, &key);
}

} // namespace plat
