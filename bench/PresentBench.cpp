/*
 * Times presenting an 800 x 600 24-bit frame to a window on the headless and SDL backends, and
 * shrinking that frame to 640 x 480. Both presenting benchmarks go through one routine that starts
 * the platform, opens a window and shuts down outside the timed loop. The shrinking one works on
 * memory buffers alone.
 */
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>
#include "platform/Headless.h"
#include "platform/Pixels.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

std::vector<uint8_t> Frame() {
    std::vector<uint8_t> bits(size_t(plat::DibStride(kWidth, 24)) * kHeight);
    // The cast wraps at 256, so the bytes vary: byte 36 is 252, byte 37 is 259 - 256 = 3.
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<uint8_t>(i * 7);
    return bits;
}

plat::Hwnd OpenWindow() {
    plat::WindowDesc desc;
    desc.clientWidth = kWidth;
    desc.clientHeight = kHeight;
    desc.proc = &plat::DefWindowProc;
    const plat::Hwnd hwnd = plat::CreateWindow(desc);
    plat::ShowWindow(hwnd, plat::SW_SHOW);
    return hwnd;
}

void PresentFrame(benchmark::State& state, plat::Backend backend) {
    // The final 0 keeps a driver already chosen in the environment. This must precede Init, since
    // SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!plat::Init(backend)) {
        state.SkipWithError("no platform");
        return;
    }
    const plat::Hwnd hwnd = OpenWindow();
    const std::vector<uint8_t> bits = Frame();
    const plat::Rect all{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        plat::PresentPixels(hwnd, bits.data(), kWidth, kHeight, plat::DibStride(kWidth, 24), &all, 1);
        plat::headless::DispatchWaiting();   // the window thread shows the staged frame
    }
    plat::Shutdown();
}

void BM_PresentHeadless(benchmark::State& state) { PresentFrame(state, plat::Backend::Headless); }
void BM_PresentAndShowSdl(benchmark::State& state) { PresentFrame(state, plat::Backend::Sdl); }

void BM_StretchHalftone(benchmark::State& state) {
    const std::vector<uint8_t> src = Frame();
    std::vector<uint8_t> dst(size_t(plat::DibStride(640, 24)) * 480);
    for (auto _ : state) {
        plat::StretchHalftone(src.data(), kWidth, kHeight, plat::DibStride(kWidth, 24), dst.data(), 640, 480,
                              plat::DibStride(640, 24));
        // Makes the buffer's address count as used, so the compiler cannot discard the work.
        benchmark::DoNotOptimize(dst.data());
    }
}

BENCHMARK(BM_PresentHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentAndShowSdl)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StretchHalftone)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
