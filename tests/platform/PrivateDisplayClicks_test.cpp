// The SDL backend on an X display of the test's own, bare and under a window manager: a click whose
// press closes the window it lands on (as a choice in the menu does) and whose release then finds no
// window of the program, since the X server sends it to whatever lies under the pointer once the
// window went. The program must not go on taking the button for held: neither in the key state its
// tick thread reads nor in SDL's, which would swallow the next press.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include "PrivateDesktop.h"
#include "PrivateDisplay.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/Window.h"
#include "tests/ReadAll.h"

namespace {

// Seconds any one wait of the test may take on a loaded machine.
constexpr int kBound = 30;
// Seconds for what follows at once from an event the test sent.
constexpr int kSoon = 5;

// The two windows on the 640 x 480 screen: the first, under the pointer, and the one that takes its
// place elsewhere, so that the first one's release finds no window of the program.
constexpr int kFirstX = 40, kFirstY = 30, kSecondX = 300, kSecondY = 200, kWidth = 200, kHeight = 100;

// The program's part, in the child process: what it tells the test, one byte each.
//   p  the first window has the press (it then waits for a byte from the test when asked to)
//   d  the first window is gone and the second one is shown
//   r  the button is up for the program again (as the tick thread reads keys)
//   D, U  the second window has a press, a release
//   h  the second window heard of a pointer move with the button held
int gToTest = -1, gFromTest = -1;
bool gWaitInThePress = false;
bool gFirstPressed = false;
bool gHeldHeard = false;

void Tell(char c) {
    if (::write(gToTest, &c, 1) != 1)
        ::_exit(5);
}

plat::LResult SecondProc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_LBUTTONDOWN)
        Tell('D');
    else if (message == plat::WM_LBUTTONUP)
        Tell('U');
    else if (message == plat::WM_MOUSEMOVE && (w & 1) && !gHeldHeard) {   // MK_LBUTTON
        gHeldHeard = true;
        Tell('h');
    }
    return plat::DefWindowProc(hwnd, message, w, l);
}

plat::LResult FirstProc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_LBUTTONDOWN && !gFirstPressed) {
        gFirstPressed = true;
        Tell('p');
        // Meanwhile the test may release the button, while the window is still there.
        if (gWaitInThePress && ReadByte(gFromTest, kBound) == 0)
            ::_exit(6);
    }
    return plat::DefWindowProc(hwnd, message, w, l);
}

// The program's part: the first window goes after the message loop handed out its press (as the
// screen loop closes the menu), and the second one is shown in its place.
int RunTheTwoWindows() {
    if (!plat::Init(plat::Backend::Sdl))
        return 3;
    plat::Hwnd first = ShowColouredWindow("First", kFirstX, kFirstY, kWidth, kHeight, 0x808080, &FirstProc);
    if (!first)
        return 4;
    std::thread watcher;
    std::atomic<bool> watching{true};
    plat::Msg msg;
    while (plat::GetMessage(msg)) {
        plat::DispatchMessage(msg);
        if (gFirstPressed && first) {
            plat::DestroyWindow(first);
            first = 0;
            if (!ShowColouredWindow("Second", kSecondX, kSecondY, kWidth, kHeight, 0x808080, &SecondProc))
                return 4;
            Tell('d');
            watcher = std::thread([&] {
                while (watching && plat::GetAsyncKeyState(plat::VK_LBUTTON) < 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (watching)
                    Tell('r');
            });
        }
    }
    watching = false;
    if (watcher.joinable())
        watcher.join();
    return 0;
}

struct ClickCase {
    const char* windowManager;   // "" for none
    bool releasedWhileTheWindowIsThere;
};

std::string Name(const ClickCase& c) {
    const std::string manager = *c.windowManager ? c.windowManager : "bare";
    return manager + (c.releasedWhileTheWindowIsThere ? "_ReleasedBeforeItGoes" : "_ReleasedAfterItWent");
}

std::string CaseName(const ::testing::TestParamInfo<ClickCase>& info) {
    return Name(info.param);
}

// For the test's listing (and ctest's names), in place of the bytes.
void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << Name(c);
}

class AClickThatClosesItsWindow : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override {
        if (!XvfbInstalled())
            GTEST_SKIP() << "needs Xvfb (the package xvfb)";
        if (*GetParam().windowManager && !OnThePath(GetParam().windowManager))
            GTEST_SKIP() << "needs " << GetParam().windowManager;
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
    }

    PrivateXServer server;
};

// The release reaches the program either before the window goes (the desktop sent it, and it waits
// to be read) or never (the window was gone when it was made). Either way the button is up for the
// program again without the pointer moving, and the next click on the other window arrives whole:
// its press too, which SDL swallowed while it took the button for held.
TEST_P(AClickThatClosesItsWindow, LeavesTheButtonUpAndTheNextClickWhole) {
    const ClickCase& c = GetParam();
    OrphansComeBack orphans;
    PrivateWindowManager manager(server.Name(), *c.windowManager ? c.windowManager : "");
    if (*c.windowManager) {
        ASSERT_TRUE(manager.Running()) << c.windowManager << " did not manage the screen";
    }
    int toTest[2], fromTest[2];
    ASSERT_EQ(::pipe(toTest), 0);
    ASSERT_EQ(::pipe(fromTest), 0);
    const pid_t program = StartOnDisplay(server.Name(), "program.err", [&] {
        gToTest = toTest[1];
        gFromTest = fromTest[0];
        gWaitInThePress = c.releasedWhileTheWindowIsThere;
        return RunTheTwoWindows();
    });
    ASSERT_GT(program, 0);
    orphans.Track(program);
    ::close(toTest[1]);
    ::close(fromTest[0]);
    const int in = toTest[0], out = fromTest[1];

    DesktopView pointer(server.Name());
    ASSERT_TRUE(pointer.Open()) << "no XTEST on the display";
    ASSERT_TRUE(WaitForShownWindow(server.Name(), "First", kBound)) << ReadAll("program.err");
    pointer.MoveTo(kFirstX + 60, kFirstY + 30);
    pointer.PressButton();
    ASSERT_EQ(ReadByte(in, kBound), 'p') << ReadAll("program.err");
    if (c.releasedWhileTheWindowIsThere) {
        pointer.ReleaseButton();
        ASSERT_EQ(::write(out, "g", 1), 1);
    }
    ASSERT_EQ(ReadByte(in, kBound), 'd') << ReadAll("program.err");
    ASSERT_TRUE(WaitForShownWindow(server.Name(), "Second", kBound));
    if (!c.releasedWhileTheWindowIsThere) {
        // Held a while after the other window came, when the program has long stopped reading
        // what its showing brought.
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        pointer.ReleaseButton();
    }
    EXPECT_EQ(ReadByte(in, kSoon), 'r') << "the button stays held for the program";

    pointer.MoveTo(kSecondX + 50, kSecondY + 40);
    pointer.MoveTo(kSecondX + 60, kSecondY + 50);
    pointer.PressButton();
    pointer.ReleaseButton();
    std::string heard;
    for (char b; heard.find('U') == std::string::npos && (b = ReadByte(in, kSoon)) != 0;)
        heard += b;
    EXPECT_EQ(heard, "DU") << "h: a move with the button held, D: the press, U: the release";
    ::close(in);
    ::close(out);
}

INSTANTIATE_TEST_SUITE_P(OnAPrivateDisplay, AClickThatClosesItsWindow,
                         ::testing::Values(ClickCase{"", true}, ClickCase{"", false}, ClickCase{"openbox", true},
                                           ClickCase{"openbox", false}),
                         CaseName);

} // namespace
