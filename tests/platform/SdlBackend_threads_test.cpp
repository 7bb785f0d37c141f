// The SDL backend under SDL's dummy video driver: real native windows, events and surfaces.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Pixels.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "platform/sdl/SdlSurface.h"
#include "tests/ScopedVariable.h"

using namespace plat;

namespace {

std::vector<Msg> gLog;

LResult Record(Hwnd hwnd, uint32_t message, WParam w, LParam l) {
    gLog.push_back(Msg{hwnd, message, w, l});
    return DefWindowProc(hwnd, message, w, l);
}

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Init(Backend::Sdl));
        gLog.clear();
        WindowDesc desc;
        desc.title = "Orbalon";
        desc.x = 40;
        desc.y = 30;
        desc.clientWidth = 320;
        desc.clientHeight = 200;
        desc.backColor = 0xFFCCCC;
        desc.proc = &Record;
        hwnd = CreateWindow(desc);
        ASSERT_NE(hwnd, 0u);
        ShowWindow(hwnd, SW_SHOW);
    }
    void TearDown() override { Shutdown(); }

    void Pump() { headless::DispatchWaiting(); }
    // Presents a frame of one colour with a marked top-left pixel.
    void PresentFrame(uint32_t rgb, uint32_t corner) {
        const int stride = DibStride(320, 24);
        std::vector<uint8_t> bits(size_t(stride) * 200);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                const uint32_t c = (x == 0 && y == 0) || (x == 240 && y == 0) ? corner : rgb;
                uint8_t* p = bits.data() + size_t(199 - y) * stride + x * 3;
                p[0] = c & 0xFF;
                p[1] = (c >> 8) & 0xFF;
                p[2] = (c >> 16) & 0xFF;
            }
        const Rect all{0, 0, 320, 200};
        ASSERT_TRUE(PresentPixels(hwnd, bits.data(), 320, 200, stride, &all, 1));
    }
    // Whether a press of the left button reaches the window.
    bool PressArrives() {
        gLog.clear();
        headless::MouseButton(hwnd, 1, true, 25, 35);
        Pump();
        for (const Msg& m : gLog)
            if (m.message == WM_LBUTTONDOWN)
                return true;
        return false;
    }
    Hwnd hwnd = 0;
};

TEST_F(SdlBackendTest, AWindowOpensWithItsSizeAndTheFocus) {
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    ASSERT_GE(gLog.size(), 2u);
    EXPECT_EQ(gLog[1].message, static_cast<uint32_t>(WM_SIZE));
    EXPECT_EQ(PointParamX(gLog[1].lParam), 320);
    int w = 0, h = 0;
    GetScreenSize(w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

TEST_F(SdlBackendTest, MessagesPostedFromAnotherThreadArriveInOrder) {
    Pump();
    gLog.clear();
    std::thread tick([this] {
        for (int i = 0; i < 100; ++i)
            PostMessage(hwnd, WM_USER, static_cast<WParam>(i), 0);
        PostQuitMessage(4);
    });
    Msg msg;
    std::vector<WParam> got;
    while (GetMessage(msg))
        if (msg.message == WM_USER)
            got.push_back(msg.wParam);
    tick.join();
    EXPECT_EQ(msg.wParam, 4u);
    ASSERT_EQ(got.size(), 100u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], i);
}

TEST_F(SdlBackendTest, AnInjectedClickReachesTheWindow) {
    Pump();
    gLog.clear();
    headless::MouseButton(hwnd, 1, true, 25, 35);
    headless::MouseButton(hwnd, 1, false, 25, 35);
    Pump();
    std::vector<Msg> clicks;
    for (const Msg& m : gLog)
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP)
            clicks.push_back(m);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].message, static_cast<uint32_t>(WM_LBUTTONDOWN));
    EXPECT_EQ(PointParamX(clicks[0].lParam), 25);
    EXPECT_EQ(PointParamY(clicks[0].lParam), 35);
    int x, y;
    GetCursorPos(x, y);
    EXPECT_EQ(x, 65);
    EXPECT_EQ(y, 65);
}

TEST_F(SdlBackendTest, APresentedFrameReachesTheWindowSurface) {
    Pump();
    std::thread tick([this] { PresentFrame(0x336699, 0xFF0000); });
    tick.join();
    Pump();   // the window thread shows what was staged
    EXPECT_EQ(headless::Presented(hwnd).Pixel(5, 5), 0x336699u);
    headless::Image surface;
    ASSERT_TRUE(ReadWindowSurface(hwnd, surface));
    ASSERT_EQ(surface.width, 320);
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(surface.Pixel(319, 199), 0x336699u);
}

TEST_F(SdlBackendTest, AWindowAppearsOnlyWithItsFirstFrame) {
    Pump();
    EXPECT_FALSE(NativeWindowShown(hwnd));   // shown for the program, nothing to show yet
    std::thread tick([this] { PresentFrame(0x336699, 0xFF0000); });
    tick.join();
    EXPECT_FALSE(NativeWindowShown(hwnd));   // the window thread maps it
    Pump();
    EXPECT_TRUE(NativeWindowShown(hwnd));
    headless::Image surface;
    ASSERT_TRUE(ReadWindowSurface(hwnd, surface));
    EXPECT_EQ(surface.Pixel(0, 0), 0xFF0000u);
    // Presented on the window thread, a frame is on the surface at once.
    PresentFrame(0x00FF00, 0x0000FF);
    ASSERT_TRUE(ReadWindowSurface(hwnd, surface));
    EXPECT_EQ(surface.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(surface.Pixel(5, 5), 0x00FF00u);
}

TEST_F(SdlBackendTest, WhereTheDesktopMinimisesNothingTheWindowKeepsItsInput) {
    PresentFrame(0x336699, 0xFF0000);
    Pump();
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_TRUE(PressArrives());
    EXPECT_EQ(GetFocus(), hwnd);
}

// A window manager minimises a window by unmapping it, which SDL reports as hidden and minimised,
// and restores it by mapping it again: restored and shown. Meanwhile the game goes on presenting.
TEST_F(SdlBackendTest, AWindowTheDesktopMinimisedStaysSoUntilTheDesktopRestoresIt) {
    PresentFrame(0x336699, 0xFF0000);
    Pump();
    ASSERT_TRUE(NativeWindowShown(hwnd));
    DesktopMapsNative(hwnd, false);
    headless::WindowManagerReports(hwnd, {headless::WindowChange::Minimized});
    Pump();
    EXPECT_TRUE(IsIconic(hwnd));
    std::thread tick([this] { PresentFrame(0x00FF00, 0x0000FF); });
    tick.join();
    Pump();
    EXPECT_FALSE(NativeWindowShown(hwnd)) << "mapped again by the program";
    EXPECT_TRUE(IsIconic(hwnd));

    headless::WindowManagerReports(hwnd, {headless::WindowChange::Restored});
    DesktopMapsNative(hwnd, true);
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    // Whole, with the frame presented while it was minimised.
    headless::Image surface;
    ASSERT_TRUE(ReadWindowSurface(hwnd, surface));
    EXPECT_EQ(surface.Pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(surface.Pixel(319, 199), 0x00FF00u);
    EXPECT_TRUE(PressArrives());
}

TEST_F(SdlBackendTest, ClosingAnOwnedWindowGivesItsOwnerTheKeyboard) {
    WindowDesc desc;
    desc.clientWidth = 100;
    desc.clientHeight = 80;
    desc.owner = hwnd;
    desc.proc = &Record;
    const Hwnd dialog = CreateWindow(desc);
    ASSERT_NE(dialog, 0u);
    ShowWindow(dialog, SW_SHOW);
    EnableWindow(hwnd, false);
    EXPECT_EQ(GetFocus(), dialog);
    EnableWindow(hwnd, true);
    DestroyWindow(dialog);
    EXPECT_EQ(GetFocus(), hwnd);
    gLog.clear();
    headless::Key("F1", true);
    Pump();
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog.back().hwnd, hwnd);
    EXPECT_EQ(gLog.back().message, static_cast<uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(gLog.back().wParam, static_cast<WParam>(VK_F1));
}

TEST_F(SdlBackendTest, ARegionShrinksTheNativeWindowToItsBoundingBox) {
    ASSERT_TRUE(SetWindowRoundRegion(hwnd, Rect{240, 0, 320, 200}, 30, 30));
    PresentFrame(0x00FF00, 0x0000FF);
    Pump();
    headless::Image surface;
    ASSERT_TRUE(ReadWindowSurface(hwnd, surface));
    EXPECT_EQ(surface.width, 80);
    EXPECT_EQ(surface.Pixel(0, 0), 0x0000FFu);   // client x 240
    EXPECT_EQ(surface.Pixel(79, 199), 0x00FF00u);
    gLog.clear();
    headless::MouseMove(hwnd, 250, 20);
    Pump();
    ASSERT_FALSE(gLog.empty());
    EXPECT_EQ(gLog.back().message, static_cast<uint32_t>(WM_MOUSEMOVE));
    EXPECT_EQ(PointParamX(gLog.back().lParam), 250);
}

} // namespace

// A write to the display's connection after its server went fails (and Xlib then ends the program
// with its line) instead of killing the program with SIGPIPE; the layer's end puts SIGPIPE back.
TEST_F(SdlBackendTest, AWriteWhoseReaderWentFailsWhileTheLayerRuns) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
    Shutdown();
    struct sigaction now = {};
    sigaction(SIGPIPE, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Without a display SDL falls back on its offscreen driver: that is no display to the layer (the
// program then says so and ends) unless the driver is asked for by name. (The machines the tests
// run on have no screen of their own that SDL could find instead.)
TEST(SdlWithoutADisplay, TheScreenlessFallbackIsNoDisplayUnlessAskedFor) {
    ScopedVariable driver("SDL_VIDEODRIVER", std::nullopt), display("DISPLAY", std::nullopt),
        wayland("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_FALSE(Init(Backend::Sdl));
    Shutdown();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_TRUE(Init(Backend::Sdl));
    Shutdown();
}
