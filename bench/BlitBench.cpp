// BlitKeyed against SDL_BlitSurface: 32 x 32 balls with a colour key tiled over a whole 800 x 600
// frame, opaque and at transparency 128, with the ball's opaque runs (as the engine draws a clip
// frame) and testing every pixel against the key; SDL's plain and run-length colour keys on the
// same pixels. Each result reports the pixels handled in Mpix/s.
#include <benchmark/benchmark.h>
#include <SDL.h>
#include <cstdint>
#include <vector>
#include "engine/BlitKeyed.h"

namespace {

constexpr int kFrameW = 800, kFrameH = 600, kBall = 32;
constexpr uint32_t kKey = 0xFF00FF;   // magenta in the bitmap's own pixel format

int Stride(int width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

// The ball's colour at (x, y), or the key outside its circle.
uint32_t BallPixel(int x, int y) {
    const int dx = 2 * x - (kBall - 1), dy = 2 * y - (kBall - 1);
    if (dx * dx + dy * dy > kBall * kBall) return kKey;
    const int shade = 255 - (dx * dx + dy * dy) * 160 / (kBall * kBall);
    return uint32_t(shade / 4) | uint32_t(shade / 2) << 8 | uint32_t(shade) << 16;
}

// Every ball position of the frame, row by row (the last row is cut by the frame's edge).
std::vector<std::pair<int, int>> Tiles() {
    std::vector<std::pair<int, int>> tiles;
    for (int y = 0; y < kFrameH; y += kBall)
        for (int x = 0; x < kFrameW; x += kBall) tiles.emplace_back(x, y);
    return tiles;
}

int64_t PixelsPerFrame() {
    int64_t n = 0;
    for (auto [x, y] : Tiles()) n += int64_t(std::min(kBall, kFrameW - x)) * std::min(kBall, kFrameH - y);
    return n;
}

void Report(benchmark::State& state) {
    state.counters["Mpix/s"] = benchmark::Counter(double(PixelsPerFrame()) / 1e6,
                                                  benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BlitKeyed24(benchmark::State& state) {
    const int transparency = int(state.range(0));
    const bool withRuns = state.range(1) != 0;
    const int ballStride = Stride(kBall, 24), frameStride = Stride(kFrameW, 24);
    std::vector<uint8_t> ball(size_t(ballStride) * kBall);
    for (int y = 0; y < kBall; ++y)
        for (int x = 0; x < kBall; ++x) {
            const uint32_t v = BallPixel(x, y);
            uint8_t* p = &ball[size_t(y * ballStride + x * 3)];
            p[0] = uint8_t(v);
            p[1] = uint8_t(v >> 8);
            p[2] = uint8_t(v >> 16);
        }
    std::vector<uint8_t> frame(size_t(frameStride) * kFrameH, 0x40);
    OpaqueRuns runs;
    if (withRuns) runs.Build(ball.data(), ballStride, kBall, kBall, kKey);
    const auto tiles = Tiles();
    for (auto _ : state) {
        for (auto [x, y] : tiles) {
            const int w = std::min(kBall, kFrameW - x), h = std::min(kBall, kFrameH - y);
            BlitKeyed(frame.data(), ball.data(), {x, y, x + w, y + h}, {0, 0, w, h}, frameStride,
                      ballStride, transparency, kKey, 24, 0, kFrameH, kBall, withRuns ? &runs : nullptr);
        }
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_BlitKeyed24)->ArgNames({"transparency", "runs"})->Args({0, 1})->Args({0, 0})->Args({128, 1})->Args({128, 0});

// SDL's colour-keyed blit of the same balls: 24-bit or 32-bit surfaces, with or without RLE,
// opaque or with the surface alpha at half (SDL's way of blending a keyed surface).
void BM_SdlBlit(benchmark::State& state) {
    const bool bits32 = state.range(0) == 32, rle = state.range(1) != 0, half = state.range(2) != 0;
    const uint32_t format = bits32 ? SDL_PIXELFORMAT_XRGB8888 : SDL_PIXELFORMAT_BGR24;
    SDL_Surface* ball = SDL_CreateRGBSurfaceWithFormat(0, kBall, kBall, bits32 ? 32 : 24, format);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, bits32 ? 32 : 24, format);
    if (ball == nullptr || frame == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_FillRect(frame, nullptr, SDL_MapRGB(frame->format, 0x40, 0x40, 0x40));
    SDL_LockSurface(ball);
    for (int y = 0; y < kBall; ++y)
        for (int x = 0; x < kBall; ++x) {
            const uint32_t v = BallPixel(x, y);
            const uint32_t px = SDL_MapRGB(ball->format, uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
            uint8_t* p = static_cast<uint8_t*>(ball->pixels) + y * ball->pitch + x * (bits32 ? 4 : 3);
            if (bits32) {
                *reinterpret_cast<uint32_t*>(p) = px;
            } else {
                p[0] = uint8_t(v);
                p[1] = uint8_t(v >> 8);
                p[2] = uint8_t(v >> 16);
            }
        }
    SDL_UnlockSurface(ball);
    SDL_SetColorKey(ball, SDL_TRUE, SDL_MapRGB(ball->format, 0xFF, 0x00, 0xFF));
    if (rle) SDL_SetSurfaceRLE(ball, 1);
    if (half) {
        SDL_SetSurfaceBlendMode(ball, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(ball, 128);
    } else {
        SDL_SetSurfaceBlendMode(ball, SDL_BLENDMODE_NONE);
    }
    const auto tiles = Tiles();
    for (auto _ : state) {
        for (auto [x, y] : tiles) {
            SDL_Rect to{x, y, kBall, kBall};
            SDL_BlitSurface(ball, nullptr, frame, &to);
        }
        benchmark::ClobberMemory();
    }
    Report(state);
    SDL_FreeSurface(ball);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_SdlBlit)
    ->ArgNames({"bits", "rle", "half"})
    ->Args({24, 0, 0})
    ->Args({24, 1, 0})
    ->Args({32, 0, 0})
    ->Args({32, 1, 0})
    ->Args({24, 0, 1})
    ->Args({24, 1, 1})
    ->Args({32, 0, 1})
    ->Args({32, 1, 1});

} // namespace

BENCHMARK_MAIN();
