// Frame composition of a game-sized window: 300 balls of 32 x 32 with a colour key, clones of one
// picture as the games make them, 60 of them moving every frame; 1:1 and zoomed to 640 x 480.
#include <benchmark/benchmark.h>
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
    explicit Scene(int clientWidth) {
        plat::Init(plat::Backend::Headless);
        EngineUseManualTicks(true);
        gWindowTemplate = OWindowTemplate();
        gWindowTemplate.backColor = 0x402020;
        window = new OWindow(nullptr);
        window->Start();
        if (clientWidth != 800) window->SetClientSize(clientWidth, clientWidth * 3 / 4, 0);
        picture = NewBallPicture(0x2060A0);
        picture->SetKeep(true);
        // A board of 25 x 12 balls, overlapping a little as the honeycomb boards do.
        for (int i = 0; i < 300; ++i) {
            OGraph* ball = picture->Clone();
            ball->MoveTo(16 + (i % 25) * 30.5, 20 + (i / 25) * 28.0, 0);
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
    // One step: every fifth ball moves by a pixel and a half, back and forth.
    void Step() {
        direction = -direction;
        for (size_t i = 0; i < balls.size(); i += 5) balls[i]->MoveBy(1.5 * direction, direction, 0);
        window->Present(false);
    }

    OWindow* window = nullptr;
    OBitmap* picture = nullptr;
    std::vector<OGraph*> balls;
    int direction = 1;
};

void BM_Compose60Moving(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
    state.SetLabel(state.range(0) == 800 ? "800x600 1:1" : "zoomed to 640x480");
}

void BM_ComposeWholeFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.window->Present(true);
    state.SetLabel(state.range(0) == 800 ? "800x600 1:1" : "zoomed to 640x480");
}

} // namespace

BENCHMARK(BM_Compose60Moving)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ComposeWholeFrame)->Arg(800)->Arg(640)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
