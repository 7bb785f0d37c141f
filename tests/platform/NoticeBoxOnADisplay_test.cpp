// The box of a web page that could not be opened, on an X display of the test's own, driven with
// real input as a player drives it: a window asks for it from a button that lies just above where
// the box comes (as MORE GAMES does in a game), and its button holds the mouse capture while the
// pointer rests on it, as the program's controls do.
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "PrivateDesktop.h"
#include "PrivateDisplay.h"
#include "platform/MessageQueue.h"
#include "platform/Pixels.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace {

// Seconds any one wait may take on a loaded machine (what is waited for comes at once otherwise).
constexpr int kBound = 30;

const std::string kAddress = "https://orbalon.example/games.html?r=obn";
const std::string kBoxName = "Orbalon";
const std::string kAskerName = "Asker";
constexpr int kAskerX = 100, kAskerY = 100, kAskerWidth = 400, kAskerHeight = 300;
// In the asker's client area: the box stands over its middle, below this.
const plat::Rect kButton{150, 30, 250, 60};

// The program's part, in the child process: the asker, windows it owns (of their own name), and
// the message loop. What it did comes back as one byte each: 'a' a page asked for, 'p' a press
// that the asker got, 'f' the keyboard focus that the asker got, 'B' busy.
namespace program {

enum : uint32_t { kGoBusy = plat::WM_USER + 1 };
int gReport = -1;

void Report(char what) {
    if (::write(gReport, &what, 1) != 1)
        std::abort();
}

bool OnButton(plat::LParam point) {
    const int x = plat::PointParamX(point), y = plat::PointParamY(point);
    return x >= kButton.left && x < kButton.right && y >= kButton.top && y < kButton.bottom;
}

plat::LResult Asker(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam, plat::LParam lParam) {
    switch (message) {
    case plat::WM_MOUSEMOVE:
        if (OnButton(lParam) && plat::GetCapture() != hwnd)
            plat::SetCapture(hwnd);
        else if (!OnButton(lParam) && plat::GetCapture() == hwnd)
            plat::ReleaseCapture();
        return 0;
    case plat::WM_LBUTTONDOWN:
        Report('p');
        return 0;
    case plat::WM_LBUTTONUP:
        if (OnButton(lParam)) {
            plat::OpenWebPage(kAddress, hwnd, "Could not open the web page: " + kAddress, kBoxName);
            Report('a');
        }
        return 0;
    case plat::WM_SETFOCUS:
        Report('f');
        return 0;
    case kGoBusy:
        // The window thread held up (a long step, a loaded machine): input meanwhile is read at once.
        Report('B');
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return 0;
    default:
        return plat::DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Runs until the byte 'q' on control; 'b' makes the window thread busy for a while.
int Run(int control, int owned) {
    ::setenv("PATH", "/nonexistent", 1);   // no opener: every page fails at once
    if (!plat::Init(plat::Backend::Sdl))
        return 3;
    const plat::Hwnd asker =
        ShowColouredWindow(kAskerName.c_str(), kAskerX, kAskerY, kAskerWidth, kAskerHeight, 0x606060, &Asker);
    for (int i = 0; i < owned; ++i)
        ShowColouredWindow("Owned", 10 + i * 520, 10, 100, 80, 0x606060, &plat::DefWindowProc, asker);
    std::thread listener([control, asker] {
        char order;
        while (::read(control, &order, 1) == 1 && order != 'q')
            if (order == 'b')
                plat::PostMessage(asker, kGoBusy, 0, 0);
        plat::PostQuitMessage(0);
    });
    plat::Msg msg;
    while (plat::GetMessage(msg))
        plat::DispatchMessage(msg);
    listener.join();
    plat::Shutdown();
    return 0;
}

} // namespace program

// The program on the display as a child process, told what to do through one pipe and telling
// what it did through another.
class ProgramOnDisplay {
public:
    ProgramOnDisplay(const std::string& display, int owned = 0) {
        int control[2], report[2];
        if (::pipe(control) != 0 || ::pipe(report) != 0)
            return;
        pid_ = StartOnDisplay(display, "program.err", [&] {
            ::close(control[1]);
            ::close(report[0]);
            program::gReport = report[1];
            return program::Run(control[0], owned);
        });
        ::close(control[0]);
        ::close(report[1]);
        control_ = control[1];
        report_ = report[0];
        orphans_.Track(pid_);
    }
    ~ProgramOnDisplay() {
        Tell('q');
        if (pid_ > 0)
            WaitForChild(pid_, kBound);
        ::close(control_);
        ::close(report_);
    }

    bool Started() const { return pid_ > 0; }
    void Tell(char order) {
        if (::write(control_, &order, 1) != 1) {
            // The program has ended: what it should have done is then missed by the test.
        }
    }
    // The next thing the program did, 0 when nothing came within the seconds.
    char Next(int seconds = kBound) { return ReadByte(report_, seconds); }
    // Reads what the program did up to the first wanted; false when it did not come.
    bool Until(char wanted) {
        for (char what; (what = Next()) != 0;)
            if (what == wanted)
                return true;
        return false;
    }

private:
    OrphansComeBack orphans_;
    pid_t pid_ = -1;
    int control_ = -1, report_ = -1;
};

class NoticeBoxOnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbInstalled())
            GTEST_SKIP() << "needs Xvfb (the package xvfb)";
        ASSERT_TRUE(server.Running()) << "Xvfb did not start";
        ASSERT_TRUE(view.Open()) << "no XTest on the display";
    }
    // False when there is none to start (the test is skipped then).
    bool StartWindowManager() {
        if (!OnThePath("openbox"))
            return false;
        manager = std::make_unique<PrivateWindowManager>(server.Name(), "openbox");
        EXPECT_TRUE(manager->Running()) << "openbox did not come up";
        return true;
    }

    // Clicks the asker's button; the page it asks for cannot be opened.
    void Ask(ProgramOnDisplay& program) {
        const std::vector<DesktopView::Window> asker = view.Shown(kAskerName);
        ASSERT_EQ(asker.size(), 1u);
        int x, y, width, height;
        ASSERT_TRUE(view.Place(asker[0], x, y, width, height));
        view.MoveTo(x + (kButton.left + kButton.right) / 2, y + (kButton.top + kButton.bottom) / 2);
        view.Click();
        ASSERT_TRUE(program.Until('a')) << "the click on the button asked for no page";
    }
    // The middle of the box's OK on the screen.
    void OkOf(DesktopView::Window box, int& x, int& y) {
        int left, top, width, height;
        ASSERT_TRUE(view.Place(box, left, top, width, height));
        x = left + width / 2;
        y = top + height - 16 - 14;   // 28 high, 16 above the box's lower edge
    }
    // After a click on the box's OK: the asker gets the keyboard back as the box goes, unless the
    // press went to the asker.
    void ExpectTheBoxGoes(ProgramOnDisplay& program) {
        char answer;
        while ((answer = program.Next()) != 0 && answer != 'p' && answer != 'f') {
        }
        ASSERT_EQ(answer, 'f') << (answer == 'p' ? "the click went to the window behind the box" : "nothing answered");
        EXPECT_TRUE(view.WaitForGone(kBoxName, kBound)) << "the click on OK did not close the box";
    }

    PrivateXServer server;
    std::unique_ptr<PrivateWindowManager> manager;
    DesktopView view{server.Name()};   // goes before the server
};

// Asked again while it is up, the box does not come twice: the one there comes to the front and
// takes the keyboard. Every box goes at OK or Return, and the window goes on answering.
TEST_F(NoticeBoxOnADisplay, AWindowHasOneBoxThatComesToTheFrontWhenAskedAgain) {
    if (!StartWindowManager())
        GTEST_SKIP() << "needs openbox";
    ASSERT_FALSE(HasFailure());
    ProgramOnDisplay program(server.Name());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(view.WaitForShown(kAskerName, 1, kBound));
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(Ask(program));
    // Every box asked for is mapped when the program says it asked.
    ASSERT_TRUE(view.WaitForShown(kBoxName, 1, kBound));
    const std::vector<DesktopView::Window> boxes = view.Shown(kBoxName);
    ASSERT_EQ(boxes.size(), 1u) << "one box for each time it was asked for";
    EXPECT_TRUE(view.WaitForFocus(boxes[0], kBound)) << "the box asked for again did not get the keyboard";

    view.Press("Return");
    ASSERT_TRUE(view.WaitForGone(kBoxName, kBound)) << "Return did not close the box";
    ASSERT_NO_FATAL_FAILURE(Ask(program));
    ASSERT_TRUE(view.WaitForShown(kBoxName, 1, kBound));
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OkOf(view.Shown(kBoxName)[0], x, y));
    view.MoveTo(x, y);
    view.Click();
    ExpectTheBoxGoes(program);
}

// A window that the desktop or the program focuses raises the windows it owns along with it, and
// only raises them: activated as well, each would take the focus in turn and raise again, without
// end.
TEST_F(NoticeBoxOnADisplay, TheFocusOfAWindowWithOwnedOnesSettles) {
    if (!StartWindowManager())
        GTEST_SKIP() << "needs openbox";
    ASSERT_FALSE(HasFailure());
    ProgramOnDisplay program(server.Name(), 2);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(view.WaitForShown("Owned", 2, kBound));
    const std::vector<DesktopView::Window> asker = view.Shown(kAskerName);
    ASSERT_EQ(asker.size(), 1u);
    int x, y, width, height;
    ASSERT_TRUE(view.Place(asker[0], x, y, width, height));
    view.MoveTo(x + width / 2, y + height - 20);
    view.Click();
    ASSERT_TRUE(program.Until('f')) << "the click gave the window no focus";
    const int changes = view.ActiveWindowChanges(1500);
    ASSERT_LE(changes, 4) << "the active window changed " << changes << " times in 1.5 s after one click";
    EXPECT_TRUE(view.WaitForFocus(asker[0], kBound)) << "the clicked window did not keep the keyboard";
}

// The pointer rests on the button that asked (whose window holds the capture), then goes to OK and
// clicks at once, while the program is busy: it reads the three together. The motion that ends the
// capture is handled first, and the press goes to the box.
TEST_F(NoticeBoxOnADisplay, TheFirstClickOnOkTakesRightAfterThePointerArrives) {
    ProgramOnDisplay program(server.Name());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(view.WaitForShown(kAskerName, 1, kBound));
    ASSERT_NO_FATAL_FAILURE(Ask(program));
    ASSERT_TRUE(view.WaitForShown(kBoxName, 1, kBound));
    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OkOf(view.Shown(kBoxName)[0], x, y));
    program.Tell('b');
    ASSERT_TRUE(program.Until('B'));
    view.MoveAndClick(x, y);
    ExpectTheBoxGoes(program);
}

} // namespace
