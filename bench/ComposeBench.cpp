// Frame composition of a game-sized window: balls of 32 x 32 with a colour key, clones of one
// picture as the games make them, some of them moving every frame.
// - 300 balls with 60 moving, 1:1 and zoomed to 640 x 480, and whole frames of the same scene;
// - ball counts from 25 to 2000 and moving counts from none to all, each step composed from its
//   dirty rectangles beside the same step composed as a whole redraw; and thin bars moving a pixel
//   over none to 40 columns standing behind them, the same two ways (thin rectangles that cross
//   many graphs). The ratios are printed at the end, from the repetitions' medians and fastest
//   runs, e.g. with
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
#include "tests/HeadlessStart.h"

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

// A started 800 x 600 window on the headless backend, composed by hand.
class BenchWindow {
public:
    BenchWindow() {
        StartHeadless(Ticks::ByHand);
        gWindowTemplate = OWindowTemplate();
        gWindowTemplate.backColor = 0x402020;
        window = new OWindow(nullptr);
        window->Start();
    }
    ~BenchWindow() {
        window->Destroy();
        for (OBitmap* picture : pictures) {
            picture->SetKeep(false);
            picture->Release();
        }
        plat::Shutdown();
    }
    // A picture the scene clones, kept until the end.
    OBitmap* Keep(OBitmap* picture) {
        picture->SetKeep(true);
        pictures.push_back(picture);
        return picture;
    }
    OGraph* AddClone(OBitmap* picture, double x, double y, double z) {
        OGraph* graph = picture->Clone();
        graph->MoveTo(x, y, z);
        window->AddGraph(graph);
        return graph;
    }

    OWindow* window = nullptr;
    std::vector<OBitmap*> pictures;
};

class Scene : public BenchWindow {
public:
    // A board of balls overlapping a little as the honeycomb boards do (300 balls: 25 x 12 at 30.5
    // by 28 pixels), packed tighter when there are more than the window holds that way.
    Scene(int count, int clientWidth) {
        if (clientWidth != 800)
            window->SetClientSize(clientWidth, clientWidth * 3 / 4, 0);
        OBitmap* picture = Keep(NewBallPicture(0x2060A0));
        const int columns = std::max(1, int(std::lround(std::sqrt(count * 25.0 / 12.0))));
        const int rows = (count + columns - 1) / columns;
        const double dx = std::min(30.5, 768.0 / columns), dy = std::min(28.0, 560.0 / rows);
        for (int i = 0; i < count; ++i)
            balls.push_back(AddClone(picture, 16 + (i % columns) * dx, 20 + (i / columns) * dy, 0));
        window->Present(false);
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

    std::vector<OGraph*> balls;
    int direction = 1;
};

// Bars of 760 x 3 down the window, 20 pixels apart, over columns of 12 x 560 behind them spread
// over its width.
class BarScene : public BenchWindow {
public:
    explicit BarScene(int columns) {
        OBitmap* column = Keep(NewSheet(12, 560, 0x203040));
        OBitmap* bar = Keep(NewSheet(760, 3, 0x804020));
        for (int i = 0; i < columns; ++i)
            AddClone(column, 20 + i * (760.0 / columns), 20, 5);
        for (int i = 0; i < 28; ++i)
            bars.push_back(AddClone(bar, 20, 30 + i * 20, 0));
        window->Present(false);
    }
    // One step: every bar moves a pixel up or down, leaving two thin rectangles.
    void Step(bool whole) {
        direction = -direction;
        for (OGraph* bar : bars)
            bar->MoveBy(0, direction, 0);
        window->Present(whole);
    }

    std::vector<OGraph*> bars;
    int direction = 1;

private:
    static OBitmap* NewSheet(int width, int height, uint32_t colour) {
        OBitmap* sheet = new OBitmap;
        sheet->Create(width, height, 24, kKey);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                sheet->SetPixel(x, y, colour + static_cast<uint32_t>(x));
        return sheet;
    }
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

void BM_ComposeBarsDirty(benchmark::State& state) {
    BarScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.Step(false);
}

void BM_ComposeBarsRedraw(benchmark::State& state) {
    BarScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scene.Step(true);
}

// Each scene's dirty steps and its redraw steps are registered one after the other, so that they
// run close together in time: on a machine busy with other work the speed changes from one second
// to the next, and a ratio of runs far apart would measure that change rather than the code.
void RegisterDirtyBesideRedraw() {
    for (int balls : {25, 100, 300, 1000, 2000})
        for (int moving : {0, balls / 5, balls / 2, balls})
            for (auto [name, step] : {std::pair{"BM_ComposeDirty", BM_ComposeDirty}, {"BM_ComposeRedraw", BM_ComposeRedraw}})
                benchmark::RegisterBenchmark(name, step)
                    ->ArgNames({"balls", "moving"})
                    ->Args({balls, moving})
                    ->Unit(benchmark::kMicrosecond);
    for (int columns = 0; columns <= 60; columns += 15)
        for (auto [name, step] :
             {std::pair{"BM_ComposeBarsDirty", BM_ComposeBarsDirty}, {"BM_ComposeBarsRedraw", BM_ComposeBarsRedraw}})
            benchmark::RegisterBenchmark(name, step)->ArgName("columns")->Arg(columns)->Unit(benchmark::kMicrosecond);
}

// The console output as usual; besides, the time of every dirty step and every redraw step, by
// their arguments, to set them side by side at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // BM_Compose<scene>Dirty beside BM_Compose<scene>Redraw.
            const std::string& family = run.run_name.function_name;
            const bool isDirty = EndsWith(family, "Dirty");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || family.rfind("BM_Compose", 0) != 0 ||
                !(isDirty || EndsWith(family, "Redraw")))
                continue;
            const std::string scene = family.substr(10, family.size() - 10 - (isDirty ? 5 : 6));
            (isDirty ? dirty : redraw)[Key{scene, run.run_name.args}].single.push_back(run.GetAdjustedCPUTime());
        }
    }
    // CPU times: the machine may be busy with other work, and composition runs on one thread.
    // Medians, and the fastest of the repetitions beside them: on a busy machine the fastest
    // shows what the code costs, the median what a run may see.
    void PrintRatios() const {
        std::printf("\ndirty step / whole redraw of the same step (CPU time, %s)\n%-22s %10s %10s %6s %10s %10s %6s\n",
                    "medians and fastest of the repetitions", "scene", "dirty us", "redraw us", "ratio", "fastest",
                    "fastest", "ratio");
        for (const auto& [key, times] : dirty) {
            auto other = redraw.find(key);
            if (other == redraw.end() || times.single.empty() || other->second.single.empty()) continue;
            const double a = times.Median(), b = other->second.Median();
            const double fa = times.Fastest(), fb = other->second.Fastest();
            const std::string name = key.scene.empty() ? key.args : key.scene + " " + key.args;
            std::printf("%-22s %10.1f %10.1f %6.2f %10.1f %10.1f %6.2f\n", name.c_str(), a, b, a / b, fa, fb, fa / fb);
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
    static bool EndsWith(const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    }
    struct Key {
        std::string scene; // empty for the balls
        std::string args;
    };
    // By the scene, then by the arguments' names and values in the order of the arguments' numbers.
    struct ByNumbers {
        bool operator()(const Key& a, const Key& b) const {
            if (a.scene != b.scene)
                return a.scene < b.scene;
            return Numbers(a.args) < Numbers(b.args);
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
    std::map<Key, Times, ByNumbers> dirty, redraw;
};

} // namespace

BENCHMARK(BM_Compose60Moving)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeWholeFrame)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    RegisterDirtyBesideRedraw();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
