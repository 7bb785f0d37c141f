// The layer at a glance, headless: a window opens, its back buffer is drawn and presented, and
// what it shows can be read back; a sound plays.
#include <gtest/gtest.h>
#include <vector>
#include "SoundWaves.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Pixels.h"
#include "platform/Platform.h"
#include "platform/Sound.h"
#include "platform/Window.h"

using namespace plat;

namespace {

LResult Proc(Hwnd hwnd, uint32_t message, WParam w, LParam l) {
    return DefWindowProc(hwnd, message, w, l);
}

TEST(Demonstration, AWindowShowsItsBackBufferAndASoundPlays) {
    ASSERT_TRUE(Init(Backend::Headless));
    WindowDesc desc;
    desc.title = "Orbalon";
    desc.clientWidth = 80;
    desc.clientHeight = 60;
    desc.proc = &Proc;
    const Hwnd hwnd = CreateWindow(desc);
    ASSERT_NE(hwnd, 0u);
    ShowWindow(hwnd, SW_SHOW);

    // Blue background with a red square at (20, 10) to (40, 30), drawn bottom-up as the engine does.
    const int stride = DibStride(80, 24);
    std::vector<uint8_t> back(size_t(stride) * 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            uint8_t* p = back.data() + size_t(59 - y) * stride + x * 3;
            const bool square = x >= 20 && x < 40 && y >= 10 && y < 30;
            p[0] = square ? 0 : 255;    // blue
            p[1] = 0;                   // green
            p[2] = square ? 255 : 0;    // red
        }
    const Rect all{0, 0, 80, 60};
    ASSERT_TRUE(PresentPixels(hwnd, back.data(), 80, 60, stride, &all, 1));

    const headless::Image shown = headless::Presented(hwnd);
    EXPECT_EQ(shown.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(shown.Pixel(20, 10), 0xFF0000u);
    EXPECT_EQ(shown.Pixel(39, 29), 0xFF0000u);
    EXPECT_EQ(shown.Pixel(40, 30), 0x0000FFu);

    const std::vector<uint8_t> wave = MakeWaveImage();
    EXPECT_TRUE(PlayWaveImage(wave.data(), wave.size(), false));
    const auto sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].kind, headless::SoundEvent::WaveImage);
    EXPECT_EQ(sounds[0].source, wave.data());

    PostMessage(hwnd, WM_CLOSE, 0, 0);
    headless::DispatchWaiting();
    EXPECT_FALSE(IsWindow(hwnd));
    Shutdown();
}

} // namespace
