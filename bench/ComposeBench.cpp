// Frame composition of a game-sized window: balls of 32 x 32 with a colour key, clones of one
// picture as the games make them, some of them moving every frame.
// - 300 balls with 60 moving, 1:1 and zoomed to 640 x 480, and whole frames of the same scene;
// - ball counts from 25 to 2000 and moving counts from none to all, each step composed from its
//   dirty rectangles beside the same step composed as a whole redraw; the ratios are printed at
//   the end, from the repetitions' medians and fastest runs, e.g. with
//   --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//   (the table needs the single repetitions: not with --benchmark_report_aggregates_only).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include "engine/OBitmap.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

namespace {

const uint32_t kKey = 0xFF00FF;

// A ball: a disc of colour in a square of the key colour.
OBitmap* NewBallPicture(uint32_t colour) {
    OBitmap* ball = new OBitmap;
    ball->Create(32, 32, 24, kKey);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            int dx = 2 * x - 31, dy = 2 * y - 31;
            if (dx * dx + dy * dy <= 31 * 31) ball->SetPixel(x, y, colour + static_cast<uint32_t>(x * 4));
        }
    return ball;
}

class Scene {
public:
    // A board of balls overlapping a little as the honeycomb boards do (300 balls: 25 x 12 at 30.5
    // by 28 pixels), packed tighter when there are more than the window holds that way.
    Scene(int count, int clientWidth) {
        plat::Init(plat::Backend::Headless);
        EngineUseManualTicks(true);
        gWindowTemplate = OWindowTemplate();
        gWindowTemplate.backColor = 0x402020;
        window = new OWindow(nullptr);
        window->Start();
        if (clientWidth != 800) window->SetClientSize(clientWidth, clientWidth * 3 / 4, 0);
        picture = NewBallPicture(0x2060A0);
        picture->SetKeep(true);
        const int columns = std::max(1, int(std::lround(std::sqrt(count * 25.0 / 12.0))));
        const int rows = (count + columns - 1) / columns;
        const double dx = std::min(30.5, 768.0 / columns), dy = std::min(28.0, 560.0 / rows);
        for (int i = 0; i < count; ++i) {
            OGraph* ball = picture->Clone();
            ball->MoveTo(16 + (i % columns) * dx, 20 + (i / columns) * dy, 0);
            window->AddGraph(ball);
            balls.push_back(ball);
        }
        window->Present(false);
    }
    ~Scene() {
        window->Destroy();
        picture->SetKeep(false);
        picture->Release();
        plat::Shutdown();
    }
    // One step: `moving` balls spread evenly over the board move by a pixel and a half, back and
    // forth; the frame is composed from what changed, or whole.
    void Step(int moving, bool whole) {
        direction = -direction;
        const size_t n = balls.size();
        for (size_t i = 0; i < n; ++i)
            if ((i * size_t(moving)) % n < size_t(moving)) balls[i]->MoveBy(1.5 * direction, direction, 0);
        window->Present(whole);
    }

    OWindow* window = nullptr;
    OBitmap* picture = nullptr;
    std::vector<OGraph*> balls;
    int direction = 1;
};

void BM_Compose60Moving(benchmark::State& state) {
    Scene scene(300, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step(60, false);
    state.SetLabel(state.range(0) == 800 ? "800x600 1:1" : "zoomed to 640x480");
}

void BM_ComposeWholeFrame(benchmark::State& state) {
    Scene scene(300, static_cast<int>(state.range(0)));
    for (auto _ : state) scene.window->Present(true);
    state.SetLabel(state.range(0) == 800 ? "800x600 1:1" : "zoomed to 640x480");
}

void BM_ComposeDirty(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 800);
    for (auto _ : state) scene.Step(static_cast<int>(state.range(1)), false);
}

void BM_ComposeRedraw(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), 800);
    for (auto _ : state) scene.Step(static_cast<int>(state.range(1)), true);
}

void BallsAndMoving(benchmark::internal::Benchmark* b) {
    b->ArgNames({"balls", "moving"});
    for (int balls : {25, 100, 300, 1000, 2000})
        for (int moving : {0, balls / 5, balls / 2, balls}) b->Args({balls, moving});
}

// The console output as usual; besides, the time of every dirty step and every redraw step, by
// their arguments, to set them side by side at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& family = run.run_name.function_name;
            if (run.error_occurred || (family != "BM_ComposeDirty" && family != "BM_ComposeRedraw")) continue;
            Times& times = (family == "BM_ComposeDirty" ? dirty : redraw)[run.run_name.args];
            if (run.run_type == Run::RT_Iteration) times.single.push_back(run.GetAdjustedCPUTime());
        }
    }
    // CPU times: the machine may be busy with other work, and composition runs on one thread.
    // Medians, and the fastest of the repetitions beside them: on a busy machine the fastest
    // shows what the code costs, the median what a run may see.
    void PrintRatios() const {
        std::printf("\ndirty step / whole redraw of the same step (CPU time, %s)\n%-22s %10s %10s %6s %10s %10s %6s\n",
                    "medians and fastest of the repetitions", "scene", "dirty us", "redraw us", "ratio", "fastest",
                    "fastest", "ratio");
        for (const auto& [args, times] : dirty) {
            auto other = redraw.find(args);
            if (other == redraw.end() || times.single.empty() || other->second.single.empty()) continue;
            const double a = times.Median(), b = other->second.Median();
            const double fa = times.Fastest(), fb = other->second.Fastest();
            std::printf("%-22s %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", args.c_str(), a, b, a / b, fa, fb, fa / fb);
        }
    }

private:
    struct Times {
        std::vector<double> single;   // one per repetition
        double Median() const {
            std::vector<double> sorted = single;
            std::sort(sorted.begin(), sorted.end());
            const size_t n = sorted.size();
            return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
        }
        double Fastest() const { return *std::min_element(single.begin(), single.end()); }
    };
    // By the arguments' names and values, in the order of the arguments' numbers.
    struct ByNumbers {
        bool operator()(const std::string& a, const std::string& b) const {
            return Numbers(a) < Numbers(b);
        }
        static std::vector<long> Numbers(const std::string& s) {
            std::vector<long> n;
            for (size_t i = 0; i < s.size();) {
                if (std::isdigit(static_cast<unsigned char>(s[i]))) {
                    size_t used = 0;
                    n.push_back(std::stol(s.substr(i), &used));
                    i += used;
                } else {
                    ++i;
                }
            }
            return n;
        }
    };
    std::map<std::string, Times, ByNumbers> dirty, redraw;
};

} // namespace

BENCHMARK(BM_Compose60Moving)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeWholeFrame)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeDirty)->Apply(BallsAndMoving)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeRedraw)->Apply(BallsAndMoving)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
