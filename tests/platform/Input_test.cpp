// Injected mouse input: client points, capture, disabled windows, dragging by the caption area,
// and the offsets of a window shown as its region's bounding box.
#include "HeadlessWindows.h"
#include <functional>

using namespace plat;
namespace hl = plat::headless;

namespace {

class InputTest : public HeadlessWindows {
protected:
    std::vector<Msg> Mouse() {
        return Only({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                     WM_MBUTTONDOWN, WM_MBUTTONUP});
    }
};

TEST_F(InputTest, ButtonsAndMovesArriveWithClientPoints) {
    const Hwnd hwnd = Open(100, 50, 200, 100);
    Pump();
    Log().clear();
    hl::MouseMove(hwnd, 10, 20);
    hl::MouseButton(hwnd, 1, true, 11, 21);
    hl::MouseButton(hwnd, 1, false, 11, 21);
    hl::MouseButton(hwnd, 2, true, 12, 22);
    hl::MouseButton(hwnd, 4, false, 13, 23);
    Pump();
    const auto got = Mouse();
    ASSERT_EQ(got.size(), 5u);
    const uint32_t kinds[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MBUTTONUP};
    const int xs[] = {10, 11, 11, 12, 13};
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].message, kinds[i]);
        EXPECT_EQ(PointParamX(got[i].lParam), xs[i]);
        EXPECT_EQ(PointParamY(got[i].lParam), xs[i] + 10);
    }
    int x, y;
    GetCursorPos(x, y);
    EXPECT_EQ(x, 113);
    EXPECT_EQ(y, 73);
    // The press was answered with a hit test at the screen point.
    const auto hits = Only({WM_NCHITTEST});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(PointParamX(hits[0].lParam), 111);
    EXPECT_EQ(PointParamY(hits[0].lParam), 71);
}

TEST_F(InputTest, MouseButtonsHaveAsyncStatesWithThePressedSinceBit) {
    const Hwnd hwnd = Open();
    hl::MouseButton(hwnd, 1, true, 5, 5);
    Pump();
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_LBUTTON)), 0x8001);
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_LBUTTON)), 0x8000);   // asked: bit gone
    hl::MouseButton(hwnd, 1, false, 5, 5);
    Pump();
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    hl::MouseButton(hwnd, 2, true, 5, 5);
    hl::MouseButton(hwnd, 2, false, 5, 5);
    Pump();
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON), 1);   // pressed and released since last asked
}

TEST_F(InputTest, AButtonReleasedOverAWindowThatWentIsReleased) {
    // The press that chooses a screen closes the window under it; the release, already on its
    // way, is read only after the window has gone.
    const Hwnd chooser = Open(0, 0, 100, 100), next = Open(0, 0, 200, 200);
    hl::MouseButton(chooser, 1, true, 5, 5);
    Pump();
    hl::MouseButton(chooser, 1, false, 5, 5);
    DestroyWindow(chooser);
    Pump();
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
    Log().clear();
    hl::MouseButton(next, 1, true, 5, 5);
    hl::MouseButton(next, 1, false, 5, 5);
    Pump();
    const auto got = Mouse();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].message, static_cast<uint32_t>(WM_LBUTTONDOWN));
    EXPECT_EQ(got[0].wParam & 1, 1u);   // MK_LBUTTON: held for the press ...
    EXPECT_EQ(got[1].wParam & 1, 0u);   // ... and no longer for the release
}

TEST_F(InputTest, TheCaptureWindowGetsEveryMouseMessageAlsoOutside) {
    const Hwnd left = Open(0, 0, 100, 100), right = Open(300, 0, 100, 100);
    Pump();
    EXPECT_EQ(SetCapture(left), 0u);
    Log().clear();
    hl::MouseMove(right, 5, 5);   // over the other window: screen x 305
    hl::MouseMove(left, -20, 10); // left of the client area
    hl::MouseButton(right, 1, true, 5, 5);
    Pump();
    const auto got = Mouse();
    ASSERT_EQ(got.size(), 3u);
    for (const Msg& m : got)
        EXPECT_EQ(m.hwnd, left);
    EXPECT_EQ(PointParamX(got[0].lParam), 305);
    EXPECT_EQ(PointParamX(got[1].lParam), -20);
    EXPECT_TRUE(Only({WM_NCHITTEST}).empty());   // the capture takes presses without a hit test
}

TEST_F(InputTest, CaptureChangesAreSentToTheWindowThatLosesIt) {
    const Hwnd a = Open(), b = Open();
    Log().clear();
    SetCapture(a);
    EXPECT_EQ(SetCapture(b), a);
    EXPECT_EQ(GetCapture(), b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0u);
    const auto changes = Only({WM_CAPTURECHANGED});
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].hwnd, a);
    EXPECT_EQ(changes[0].lParam, static_cast<LParam>(b));
    EXPECT_EQ(changes[1].hwnd, b);
    EXPECT_EQ(changes[1].lParam, 0);
}

// A window that holds the capture while the pointer rests on a part of it (as the program's
// controls do, to see the pointer leave) lets it go at the motion that leaves that part. A click
// read together with that motion goes where the motion took the pointer, not to the window it left.
TEST_F(InputTest, AClickReadWithTheMotionThatEndsACaptureGoesWhereThePointerWent) {
    const Hwnd resting = Open(0, 0, 100, 100), other = Open(300, 0, 100, 100);
    Hook() = [resting](const Msg& m) {
        if (m.hwnd == resting && m.message == WM_MOUSEMOVE) {
            if (PointParamX(m.lParam) < 100)
                SetCapture(resting);
            else
                ReleaseCapture();
        }
        return false;
    };
    hl::MouseMove(resting, 50, 50);
    Pump();
    ASSERT_EQ(GetCapture(), resting);
    Log().clear();
    hl::MouseMove(other, 5, 5);
    hl::MouseButton(other, 1, true, 5, 5);
    hl::MouseButton(other, 1, false, 5, 5);
    Pump();
    const auto buttons = Only({WM_LBUTTONDOWN, WM_LBUTTONUP});
    ASSERT_EQ(buttons.size(), 2u);
    for (const Msg& m : buttons) {
        EXPECT_EQ(m.hwnd, other);
        EXPECT_EQ(PointParamX(m.lParam), 5);
    }
    EXPECT_EQ(GetFocus(), other);   // the press activated it
}

TEST_F(InputTest, ADisabledWindowGetsNoInputLosesTheCaptureButStillGetsPosts) {
    const Hwnd hwnd = Open();
    Pump();
    SetCapture(hwnd);
    Log().clear();
    EnableWindow(hwnd, false);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    EXPECT_EQ(GetCapture(), 0u);
    EXPECT_EQ(Only({WM_CAPTURECHANGED}).size(), 1u);
    EXPECT_EQ(GetFocus(), 0u);
    EXPECT_EQ(Only({WM_KILLFOCUS}).size(), 1u);
    SetFocus(hwnd);
    EXPECT_EQ(GetFocus(), 0u);
    hl::MouseMove(hwnd, 1, 1);
    hl::MouseButton(hwnd, 1, true, 1, 1);
    hl::Key("A", true);
    hl::TypeText("a");
    hl::CloseButton(hwnd);
    PostMessage(hwnd, WM_KEYDOWN, 0, 0);
    Log().clear();
    Pump();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].message, static_cast<uint32_t>(WM_KEYDOWN));
    EXPECT_EQ(Log()[0].wParam, 0u);
    EXPECT_EQ(SetCapture(hwnd), 0u);
    EXPECT_EQ(GetCapture(), 0u);
    // Enabled again, it takes input again.
    EnableWindow(hwnd, true);
    SetFocus(hwnd);
    Log().clear();
    hl::MouseMove(hwnd, 2, 2);
    hl::Key("A", false);
    Pump();
    EXPECT_EQ(Only({WM_MOUSEMOVE, WM_KEYUP}).size(), 2u);
}

TEST_F(InputTest, APressOnAWindowBelowADialogReachesNeitherWhenTheOwnerIsDisabled) {
    const Hwnd owner = Open(0, 0, 400, 400);
    const Hwnd dialog = Open(100, 100, 100, 100, owner);
    EnableWindow(owner, false);
    Pump();
    Log().clear();
    hl::MouseButton(owner, 1, true, 10, 10);     // outside the dialog: the disabled owner's
    hl::MouseButton(owner, 1, true, 150, 150);   // inside the dialog, which lies above
    Pump();
    const auto got = Mouse();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, dialog);
    EXPECT_EQ(PointParamX(got[0].lParam), 50);
}

// The top 80 pixels are the drag area.
LResult DragAreaProc(Hwnd hwnd, uint32_t message, WParam w, LParam l) {
    if (message == WM_NCHITTEST) {
        int x = PointParamX(l), y = PointParamY(l);
        ScreenToClient(hwnd, x, y);
        return y < 80 ? HTCAPTION : HTCLIENT;
    }
    return HeadlessWindows::Proc(hwnd, message, w, l);
}

// A shown 200 x 200 window with that drag area.
Hwnd OpenDraggable(int x, int y) {
    WindowDesc desc;
    desc.x = x;
    desc.y = y;
    desc.clientWidth = 200;
    desc.clientHeight = 200;
    desc.proc = &DragAreaProc;
    const Hwnd hwnd = CreateWindow(desc);
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

// The desktop reports no motion when the window under a resting pointer changes: the window now
// under it hears where it rests, before the next press, as a mouse move at the last point seen.
TEST_F(InputTest, TheWindowNewlyUnderARestingPointerHearsWhereItIs) {
    using Change = hl::WindowChange;
    using Windows = std::function<void(Hwnd lower, Hwnd upper)>;
    struct Case {
        const char* what;
        Windows before, change;   // before: ahead of the pointer's coming to rest
        bool toUpper;             // the upper window hears it at (50, 50), else the lower at (150, 150)
    };
    const Case cases[] = {
        {"the window above destroyed", nullptr, [](Hwnd, Hwnd u) { DestroyWindow(u); }, false},
        {"the window above hidden", nullptr, [](Hwnd, Hwnd u) { ShowWindow(u, SW_HIDE); }, false},
        {"the window above hidden, shown and hidden again (one move for all)", nullptr,
         [](Hwnd, Hwnd u) { ShowWindow(u, SW_HIDE); ShowWindow(u, SW_SHOW); ShowWindow(u, SW_HIDE); },
         false},
        {"the window above minimised by the desktop", nullptr,
         [](Hwnd, Hwnd u) { hl::WindowManagerReports(u, {Change::Hidden, Change::Minimized}); }, false},
        {"the dialog above closed and its owner enabled again (one move for both)",
         [](Hwnd l, Hwnd) { EnableWindow(l, false); },
         [](Hwnd l, Hwnd u) { EnableWindow(l, true); DestroyWindow(u); }, false},
        {"the window under it enabled again",
         [](Hwnd l, Hwnd u) { ShowWindow(u, SW_HIDE); EnableWindow(l, false); },
         [](Hwnd l, Hwnd) { EnableWindow(l, true); }, false},
        {"a window shown under it", [](Hwnd, Hwnd u) { ShowWindow(u, SW_HIDE); },
         [](Hwnd, Hwnd u) { ShowWindow(u, SW_SHOW); }, true},
        {"a window restored under it",
         [](Hwnd, Hwnd u) { hl::WindowManagerReports(u, {Change::Hidden, Change::Minimized}); },
         [](Hwnd, Hwnd u) { hl::WindowManagerReports(u, {Change::Restored, Change::Shown}); }, true},
    };
    for (const bool readBetween : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SCOPED_TRACE(readBetween ? "the queue read before the press" : "the press read with the change");
        const Hwnd lower = Open(0, 0, 400, 400);
        const Hwnd upper = Open(100, 100, 100, 100, lower);
        if (c.before)
            c.before(lower, upper);
        hl::MouseMove(lower, 150, 150);
        Pump();
        Log().clear();
        c.change(lower, upper);
        if (readBetween)
            Pump();
        hl::MouseButton(lower, 1, true, 150, 150);   // the pointer has not moved since
        Pump();
        hl::MouseButton(lower, 1, false, 150, 150);
        Pump();
        const auto got = Mouse();
        ASSERT_GE(got.size(), 2u);
        const Hwnd hearer = c.toUpper ? upper : lower;
        const int point = c.toUpper ? 50 : 150;
        EXPECT_EQ(got[0].hwnd, hearer);
        EXPECT_EQ(got[0].message, static_cast<uint32_t>(WM_MOUSEMOVE));
        EXPECT_EQ(PointParamX(got[0].lParam), point);
        EXPECT_EQ(PointParamY(got[0].lParam), point);
        EXPECT_EQ(got[0].wParam, 0u);
        EXPECT_EQ(got[1].hwnd, hearer);
        EXPECT_EQ(got[1].message, static_cast<uint32_t>(WM_LBUTTONDOWN));
        EXPECT_EQ(Only({WM_MOUSEMOVE}).size(), 1u);
        DestroyWindow(lower);
        Pump();
    }
}

// Nothing is made up where nothing would hear it or where the pointer is not free to say.
TEST_F(InputTest, NoMoveIsMadeUpForAnUnseenPointerADisabledWindowACaptureOrADrag) {
    const Hwnd lower = Open(0, 0, 400, 400);
    Hwnd upper = Open(100, 100, 100, 100, lower);
    Pump();
    Log().clear();
    DestroyWindow(upper);   // the pointer was never seen over the program's windows
    Pump();
    EXPECT_TRUE(Only({WM_MOUSEMOVE}).empty());

    upper = Open(100, 100, 100, 100, lower);
    EnableWindow(lower, false);
    hl::MouseMove(upper, 50, 50);
    Pump();
    Log().clear();
    DestroyWindow(upper);   // the window under it takes no input
    Pump();
    EXPECT_TRUE(Only({WM_MOUSEMOVE}).empty());

    EnableWindow(lower, true);
    upper = Open(100, 100, 100, 100, lower);
    SetCapture(upper);
    Pump();
    Log().clear();
    ShowWindow(upper, SW_HIDE);   // the capture window hears the mouse wherever it is
    Pump();
    EXPECT_TRUE(Only({WM_MOUSEMOVE}).empty());
    ReleaseCapture();

    // A window being dragged follows the pointer, which tells no window anything meanwhile.
    const Hwnd dragged = OpenDraggable(0, 0);
    hl::MouseButton(dragged, 1, true, 150, 10);
    Pump();
    Log().clear();
    ShowWindow(upper, SW_SHOW);
    Pump();
    EXPECT_TRUE(Only({WM_MOUSEMOVE}).empty());
    hl::MouseButton(dragged, 1, false, 150, 10);
    Pump();
}

TEST_F(InputTest, ACaptionHitTestDragsTheWindowWithoutButtonMessages) {
    const Hwnd hwnd = OpenDraggable(100, 100);
    Pump();
    Log().clear();
    // Points are relative to the window where it is when the event is taken.
    hl::MouseButton(hwnd, 1, true, 50, 10);    // screen (150, 110)
    hl::MouseMove(hwnd, 70, 30);               // screen (170, 130): the window follows by (20, 20)
    hl::MouseButton(hwnd, 1, false, 50, 10);   // the same screen point in the moved window
    Pump();
    EXPECT_TRUE(Mouse().empty());
    Rect r;
    GetWindowRect(hwnd, r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 120);
    EXPECT_EQ(r.Width(), 200);
    // Below the drag area a press is a click.
    hl::MouseButton(hwnd, 1, true, 50, 100);
    Pump();
    ASSERT_EQ(Mouse().size(), 1u);
    EXPECT_EQ(Mouse()[0].message, static_cast<uint32_t>(WM_LBUTTONDOWN));
}

TEST_F(InputTest, ARegionWindowKeepsFullClientCoordinates) {
    const Hwnd hwnd = Open(100, 0, 800, 600);
    ASSERT_TRUE(SetWindowRoundRegion(hwnd, Rect{240, 0, 800, 600}, 30, 30));
    Pump();
    Log().clear();
    hl::MouseMove(hwnd, 250, 10);
    hl::MouseMove(hwnd, 100, 10);   // left of the region: not part of the window any more
    Pump();
    const auto got = Mouse();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(PointParamX(got[0].lParam), 250);
    int x, y;
    GetCursorPos(x, y);
    EXPECT_EQ(x, 200);
    Rect r;
    GetWindowRect(hwnd, r);   // the window rectangle is still the whole client area
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.Width(), 800);
}

TEST_F(InputTest, CloseButtonPostsCloseAndFocusFollowsTheDesktop) {
    const Hwnd a = Open(), b = Open();
    EXPECT_EQ(GetFocus(), b);
    hl::FocusWindow(a);
    Pump();
    EXPECT_EQ(GetFocus(), a);
    hl::CloseButton(b);
    Pump();
    EXPECT_FALSE(IsWindow(b));
    // The desktop focusing a disabled owner gives the focus to its dialog.
    const Hwnd dialog = Open(0, 0, 10, 10, a);
    EnableWindow(a, false);
    hl::FocusWindow(a);
    Pump();
    EXPECT_EQ(GetFocus(), dialog);
}

TEST_F(InputTest, WithoutAWindowManagerAMinimiseRequestLeavesTheWindowTakingInput) {
    hl::SetWindowManager(false);
    const Hwnd hwnd = Open();
    Pump();
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
    EXPECT_EQ(GetFocus(), hwnd);
    Log().clear();
    hl::MouseButton(hwnd, 1, true, 10, 10);
    hl::MouseButton(hwnd, 1, false, 10, 10);
    hl::Key("F1", true);
    Pump();
    EXPECT_TRUE(Only({WM_SIZE}).empty());
    EXPECT_EQ(Only({WM_LBUTTONDOWN, WM_LBUTTONUP}).size(), 2u);
    const auto keys = Only({WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, hwnd);
    EXPECT_EQ(keys[0].wParam, static_cast<WParam>(VK_F1));
}

TEST_F(InputTest, AWindowTheDesktopMinimisedTakesNoInputUntilItIsRestored) {
    const Hwnd hwnd = Open();
    Pump();
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(hwnd));
    EXPECT_EQ(GetFocus(), 0u);
    Log().clear();
    hl::MouseButton(hwnd, 1, true, 10, 10);
    hl::MouseButton(hwnd, 1, false, 10, 10);
    hl::Key("F1", true);
    hl::Key("F1", false);
    Pump();
    EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN}).empty());
    ShowWindow(hwnd, SW_RESTORE);
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
    hl::MouseButton(hwnd, 1, true, 10, 10);
    hl::Key("F1", true);
    Pump();
    EXPECT_EQ(Only({WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_EQ(Only({WM_KEYDOWN}).size(), 1u);
}

// SDL reports a window manager's minimising (the window unmapped) as hidden and minimised, and its
// restoring (mapped again) as restored and shown; a restore that SDL would report after the show
// it drops, since a window shown is no longer minimised for it. Either report of each pair counts.
TEST_F(InputTest, AWindowIsMinimisedAndRestoredAsSdlReportsTheWindowManagersWork) {
    using Change = hl::WindowChange;
    struct Reports {
        const char* what;
        std::vector<Change> minimised, restored;
    };
    const Reports orders[] = {
        {"unmapped and mapped again", {Change::Hidden, Change::Minimized}, {Change::Restored, Change::Shown}},
        {"the restore dropped after the show", {Change::Hidden, Change::Minimized}, {Change::Shown}},
        {"hidden and shown only", {Change::Hidden}, {Change::Shown}},
        {"minimised and restored only", {Change::Minimized}, {Change::Restored}},
    };
    for (const Reports& order : orders) {
        SCOPED_TRACE(order.what);
        const Hwnd hwnd = Open();
        Pump();
        Log().clear();
        hl::WindowManagerReports(hwnd, order.minimised);
        hl::MouseButton(hwnd, 1, true, 10, 10);
        hl::MouseButton(hwnd, 1, false, 10, 10);
        hl::Key("F1", true);
        hl::Key("F1", false);
        Pump();
        EXPECT_TRUE(IsIconic(hwnd));
        EXPECT_EQ(GetFocus(), 0u);
        EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN}).empty());

        hl::WindowManagerReports(hwnd, order.restored);
        Pump();
        EXPECT_FALSE(IsIconic(hwnd));
        EXPECT_EQ(GetFocus(), hwnd);
        const auto sizes = Only({WM_SIZE});
        ASSERT_EQ(sizes.size(), 2u);
        EXPECT_EQ(sizes[0].wParam, static_cast<WParam>(SIZE_MINIMIZED));
        EXPECT_EQ(sizes[1].wParam, static_cast<WParam>(SIZE_RESTORED));
        EXPECT_EQ(Kinds(hwnd).back(), static_cast<uint32_t>(WM_PAINT));
        Log().clear();
        hl::MouseButton(hwnd, 1, true, 10, 10);
        hl::Key("F1", true);
        Pump();
        EXPECT_EQ(Only({WM_LBUTTONDOWN}).size(), 1u);
        EXPECT_EQ(Only({WM_KEYDOWN}).size(), 1u);
        hl::MouseButton(hwnd, 1, false, 10, 10);
        hl::Key("F1", false);

        // And once more, asked by the program.
        ShowWindow(hwnd, SW_MINIMIZE);
        Pump();
        EXPECT_TRUE(IsIconic(hwnd));
        DestroyWindow(hwnd);
    }
    // The program's own hiding, which SDL reports the same way, is no minimising.
    const Hwnd hwnd = Open();
    ShowWindow(hwnd, SW_HIDE);
    hl::WindowManagerReports(hwnd, {Change::Hidden});
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
}

// Without a window manager the desktop's keyboard focus goes nowhere when the window holding it
// goes: the program itself hands it to the owner.
TEST_F(InputTest, ClosingAnOwnedWindowGivesItsOwnerTheKeyboard) {
    hl::SetWindowManager(false);
    const Hwnd game = Open(100, 50, 400, 300);
    const Hwnd dialog = Open(150, 100, 100, 80, game);
    EnableWindow(game, false);
    Pump();
    Log().clear();
    hl::Key("F2", true);
    hl::Key("F2", false);
    Pump();
    auto keys = Only({WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, dialog);

    EnableWindow(game, true);
    DestroyWindow(dialog);
    EXPECT_EQ(GetFocus(), game);
    Log().clear();
    hl::Key("F1", true);
    hl::Key("F1", false);
    hl::TypeText("a");
    Pump();
    keys = Only({WM_KEYDOWN});
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].hwnd, game);
    EXPECT_EQ(keys[0].wParam, static_cast<WParam>(VK_F1));
    const auto chars = Only({WM_CHAR});
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].hwnd, game);
}

} // namespace
