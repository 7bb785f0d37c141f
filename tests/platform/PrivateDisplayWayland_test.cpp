// The SDL backend under SDL's Wayland driver (SDL_VIDEODRIVER=wayland, a setting many Wayland users
// keep for every SDL program), on a Wayland compositor of the test's own: weston, shown in a window
// of a private X server. Wayland lets no program place its windows: the compositor does.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include "PrivateDesktop.h"
#include "PrivateDisplay.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "platform/sdl/SdlSurface.h"
#include "tests/ReadAll.h"
#include "tests/WaitUntil.h"

namespace {

// Seconds any one wait of these tests may take on a loaded machine.
constexpr int kBound = 30;

constexpr uint32_t kRed = 0xC81E1E, kGreen = 0x1EC81E, kBlue = 0x1E1EC8;

// The program's part, in the child process: what it tells the test, one byte each.
int gToTest = -1;

void Tell(char c) {
    if (::write(gToTest, &c, 1) != 1)
        ::_exit(5);
}

void RunTheMessageLoop() {
    plat::Msg msg;
    while (plat::GetMessage(msg))
        plat::DispatchMessage(msg);
}

// Tells 'y' when the window is on the screen for the backend, 'n' when it is not.
void TellWhetherShown(plat::Hwnd window) {
    Tell(window && plat::NativeWindowShown(window) ? 'y' : 'n');
}

plat::Hwnd gSecond = 0;

// At the pointer's first move over it, the first window changes the windows for the layer (the
// second one's enabling), which has the layer make up a move for the window under the pointer.
plat::LResult FirstProc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
    static bool hovered = false;
    if (message == plat::WM_MOUSEMOVE && !hovered) {
        hovered = true;
        plat::EnableWindow(gSecond, false);
        plat::EnableWindow(gSecond, true);
        Tell('h');
    }
    if (message == plat::WM_LBUTTONDOWN)
        Tell('1');
    return plat::DefWindowProc(hwnd, message, w, l);
}

plat::LResult SecondProc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_MOUSEMOVE)
        Tell('m');
    if (message == plat::WM_LBUTTONDOWN)
        Tell('2');
    return plat::DefWindowProc(hwnd, message, w, l);
}

// All of the window is its caption area, which moves it.
plat::LResult CaptionProc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_NCHITTEST)
        return plat::HTCAPTION;
    return plat::DefWindowProc(hwnd, message, w, l);
}

class UnderWayland : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbInstalled() || !OnThePath("weston"))
            GTEST_SKIP() << "needs Xvfb and weston (the packages xvfb and weston)";
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
        ASSERT_TRUE(compositor.Running()) << "weston did not start";
        ASSERT_EQ(::pipe(toTest), 0);
    }
    void TearDown() override {
        if (toTest[0] >= 0)
            ::close(toTest[0]);
    }

    // Runs body in the program's part on the compositor, through SDL's Wayland driver; the X
    // display stays named only when keepDisplay is set.
    pid_t Start(bool keepDisplay, const std::function<int()>& body) {
        const pid_t program = StartOnDisplay(server.Name(), "program.err", [&] {
            compositor.Environment();
            ::setenv("SDL_VIDEODRIVER", "wayland", 1);
            if (!keepDisplay)
                ::unsetenv("DISPLAY");
            gToTest = toTest[1];
            return body();
        });
        ::close(toTest[1]);
        toTest[1] = -1;
        if (program > 0)
            orphans.Track(program);
        return program;
    }
    char Heard(int seconds = kBound) { return ReadByte(toTest[0], seconds); }

    PrivateXServer server;
    PrivateWaylandCompositor compositor{server.Name()};
    OrphansComeBack orphans;
    int toTest[2] = {-1, -1};
};

// A window shows with its picture, where the compositor put it, and nothing is said: under the
// plain window surface that X11 is given, Wayland had none, and nothing showed.
TEST_F(UnderWayland, TheWindowsShowWithTheirPictures) {
    ASSERT_GT(Start(false, [] {
        if (!plat::Init(plat::Backend::Sdl))
            return 3;
        TellWhetherShown(ShowColouredWindow("Wayland", 40, 30, 120, 80, kRed, nullptr));
        RunTheMessageLoop();
        return 0;
    }), 0);
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    int x, y;
    EXPECT_TRUE(compositor.FindColour(kRed, kBound, x, y)) << "the picture is not on the screen";
    EXPECT_EQ(ReadAll("program.err"), "");
}

// The layer's idea of where its windows are says nothing under Wayland: a press, and a move made
// up for a change of windows, go to the window the pointer is in, also where the layer keeps
// another window above it (an owned one, where it thinks that one lies).
TEST_F(UnderWayland, PressesAndMadeUpMovesGoToTheWindowThePointerIsIn) {
    ASSERT_GT(Start(false, [] {
        if (!plat::Init(plat::Backend::Sdl))
            return 3;
        const plat::Hwnd first = ShowColouredWindow("First", 40, 30, 160, 100, kRed, &FirstProc);
        TellWhetherShown(first);
        gSecond = ShowColouredWindow("Second", 40, 30, 160, 100, kGreen, &SecondProc, first);
        TellWhetherShown(gSecond);
        RunTheMessageLoop();
        return 0;
    }), 0);
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    int x, y, secondX, secondY;
    ASSERT_TRUE(compositor.FindColour(kGreen, kBound, secondX, secondY)) << "the second window is not on the screen";
    ASSERT_TRUE(compositor.FindColour(kRed, kBound, x, y)) << "the first window is not on the screen";
    DesktopView pointer(server.Name());
    ASSERT_TRUE(pointer.Open());
    compositor.BringPointer(pointer, x + 3, y + 2);
    ASSERT_EQ(Heard(), 'h') << "the first window was told of no move";
    pointer.PressButton();
    pointer.ReleaseButton();
    EXPECT_EQ(Heard(5), '1');
}

// The layer cannot move a window under Wayland: a press in its caption area has the compositor
// move it with the pointer.
TEST_F(UnderWayland, AWindowMovesByItsCaptionArea) {
    ASSERT_GT(Start(false, [] {
        if (!plat::Init(plat::Backend::Sdl))
            return 3;
        TellWhetherShown(ShowColouredWindow("Caption", 40, 30, 100, 60, kBlue, &CaptionProc));
        RunTheMessageLoop();
        return 0;
    }), 0);
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    int x, y;
    ASSERT_TRUE(compositor.FindColour(kBlue, kBound, x, y)) << "the window is not on the screen";
    DesktopView pointer(server.Name());
    ASSERT_TRUE(pointer.Open());
    compositor.BringPointer(pointer, x + 10, y + 10);
    pointer.PressButton();
    for (int step = 1; step <= 10; ++step) {
        pointer.MoveTo(x + 10 + 6 * step, y + 10 + 5 * step);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pointer.ReleaseButton();
    // Away from the window, so that the pointer hides none of it.
    pointer.MoveTo(0, 0);
    int movedX = x, movedY = y;
    bool found = true;
    WaitUntil(
        [&] {
            found = compositor.FindColour(kBlue, kBound, movedX, movedY);
            return !found || (movedX == x + 60 && movedY == y + 50);
        },
        std::chrono::seconds(5));
    ASSERT_TRUE(found);
    EXPECT_EQ(movedX - x, 60);
    EXPECT_EQ(movedY - y, 50);
}

// Where SDL's Wayland driver gives no window surface (as under the plain-surface setting, which the
// environment may ask for), the layer says so and goes on through X11, or fails with that line
// without an X display; the program then ends with exit code 1.
TEST_F(UnderWayland, WithoutWindowSurfacesTheWindowsGoThroughX11) {
    ASSERT_GT(Start(true, [] {
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        if (!plat::Init(plat::Backend::Sdl))
            return 3;
        TellWhetherShown(ShowColouredWindow("Through X11", 40, 30, 100, 60, kRed, nullptr));
        RunTheMessageLoop();
        return 0;
    }), 0);
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    EXPECT_TRUE(WaitForShownWindow(server.Name(), "Through X11", kBound));
    EXPECT_EQ(ReadAll("program.err"), "Orbalon: the windows cannot be shown through SDL's wayland video (no window "
                                      "surface); going on through X11 on " + server.Name() + "\n");
}

TEST_F(UnderWayland, WithoutWindowSurfacesOrAnXDisplayTheLayerDoesNotStartAndSaysWhy) {
    const pid_t program = Start(false, [] {
        ::setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        if (plat::Init(plat::Backend::Sdl))
            return 3;
        return plat::InitFailureSaid() ? 0 : 4;
    });
    ASSERT_GT(program, 0);
    const int status = WaitForChild(program, kBound);
    ASSERT_TRUE(status >= 0 && WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: it started, 4: it said nothing";
    EXPECT_EQ(ReadAll("program.err"),
              "Orbalon: the windows cannot be shown through SDL's wayland video (no window surface), and no X display "
              "is set\n");
}

// Without the setting, with both displays there, SDL 2.26 takes X11 (through Xwayland on a Wayland
// desktop), which is how the program runs best there: it stays so.
TEST_F(UnderWayland, WithoutTheSettingTheWindowsGoThroughX11) {
    ASSERT_GT(Start(true, [] {
        ::unsetenv("SDL_VIDEODRIVER");
        if (!plat::Init(plat::Backend::Sdl))
            return 3;
        TellWhetherShown(ShowColouredWindow("Default", 40, 30, 100, 60, kRed, nullptr));
        RunTheMessageLoop();
        return 0;
    }), 0);
    ASSERT_EQ(Heard(), 'y') << ReadAll("program.err");
    EXPECT_TRUE(WaitForShownWindow(server.Name(), "Default", kBound));
    EXPECT_EQ(ReadAll("program.err"), "");
}

} // namespace
