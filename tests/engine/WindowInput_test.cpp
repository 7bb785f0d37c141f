// Input routing through real platform messages: logical coordinates of zoomed windows, capture,
// focus and Tab, the clipboard keys, the drag area, aspect keeping, and controls that their own
// event handlers release.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "WindowFixture.h"
#include "engine/Ocontrol.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "tests/TickPass.h"

namespace {

struct Event {
    int id, code;
    bool operator==(const Event& o) const { return id == o.id && code == o.code; }
};

// A window that notes its input and the events of its controls; onEvent may act on them.
class InputWindow : public OWindow {
public:
    InputWindow() : OWindow(nullptr) {}
    // The input overrides note their arguments first and then call the base, so the engine's own
    // routing to controls still runs under the test.
    void MouseMove(int x, int y) override {
        moves.push_back({x, y});
        OWindow::MouseMove(x, y);
    }
    void KeyDown(int key, int x, int y) override {
        keys.push_back({key, x, y});
        OWindow::KeyDown(key, x, y);
    }
    void Char(char c) override {
        chars += c;
        OWindow::Char(c);
    }
    // The id is copied into the list before the handler runs, because the handler may release the
    // control. The base is not called, so an event that reaches this window is not passed on to an
    // owner.
    void ControlEvent(OControl* control, int code) override {
        events.push_back({control->id, code});
        if (onEvent) onEvent(control, code);
    }
    struct Point { int x, y; };
    struct Key { int key, x, y; };
    std::vector<Point> moves;
    std::vector<Key> keys;
    std::vector<Event> events;
    std::string chars;
    std::function<void(OControl*, int)> onEvent;
};

// A control that notes what reaches it.
class NotingControl : public OControl {
public:
    void MouseMove(int x, int y) override {
        moves.push_back({x, y});
        OControl::MouseMove(x, y);
    }
    void KeyDown(int key, int x, int y) override {
        noted.push_back("key " + std::to_string(key));
        OControl::KeyDown(key, x, y);
    }
    // The three clipboard calls are noted without calling the base, so these tests see where a key
    // was routed and nothing is copied or pasted.
    void Copy() override { noted.push_back("copy"); }
    void Cut() override { noted.push_back("cut"); }
    void Paste() override { noted.push_back("paste"); }
    std::vector<InputWindow::Point> moves;
    std::vector<std::string> noted;
};

} // namespace

class WindowInputTest : public WindowTest {
protected:
    InputWindow* NewInputWindow(int width = 200, int height = 100) {
        gWindowTemplate.clientWidth = width;
        gWindowTemplate.clientHeight = height;
        InputWindow* w = new InputWindow;
        w->Start();
        return w;
    }
    // Builds a control whose one white frame sets the area it covers: at (50, 20) with size 40 x
    // 30 it takes x 50 to 89 and y 20 to 49. The window coordinates in the tests below are chosen
    // from such ranges.
    NotingControl* NewControl(OWindow* w, int id, double x, double y, int width, int height,
                              bool focusable = false) {
        NotingControl* c = new NotingControl;
        c->id = id;
        c->focusable = focusable ? 1 : 0;
        c->AddFrame(NewSheet(nullptr, 0, 0, width, height, WHITE));
        c->MoveTo(x, y, -1);
        w->AddGraph(c);
        return c;
    }
    // Pumps before returning, which also delivers whatever a test injected earlier without
    // pumping, in the order it was injected.
    void Move(OWindow* w, int x, int y) {
        plat::headless::MouseMove(w->hwnd, x, y);
        Pump();
    }
    // Sends no move of its own, so a test that wants the control under the pointer to react has to
    // call Move first.
    void Click(OWindow* w, int x, int y) {
        plat::headless::MouseButton(w->hwnd, 1, true, x, y);
        plat::headless::MouseButton(w->hwnd, 1, false, x, y);
        Pump();
    }
    // WM_NCHITTEST carries screen coordinates, so the window's corner is added. The client area is
    // taken to begin at the window's top left corner.
    plat::LParam ScreenPoint(OWindow* w, int x, int y) {
        plat::Rect r;
        plat::GetWindowRect(w->hwnd, r);
        return plat::MakePointParam(r.left + x, r.top + y);
    }
};

TEST_F(WindowInputTest, AZoomedWindowGetsLogicalCoordinates) {
    InputWindow* w = NewInputWindow(800, 600);
    // The logical size stays 800 x 600 while the client area is halved, so each client pixel
    // counts for two: (101, 51) becomes (202, 102).
    w->SetClientSize(400, 300, 0);
    Move(w, 101, 51);
    ASSERT_FALSE(w->moves.empty());
    EXPECT_EQ(w->moves.back().x, 202);
    EXPECT_EQ(w->moves.back().y, 102);
    // A key has no position of its own; it arrives with the logical position of the last move.
    plat::headless::Key("A", true);
    plat::headless::Key("A", false);
    Pump();
    ASSERT_FALSE(w->keys.empty());
    EXPECT_EQ(w->keys.back().key, 'A');
    EXPECT_EQ(w->keys.back().x, 202);
    EXPECT_EQ(w->keys.back().y, 102);
}

TEST_F(WindowInputTest, TheCaptureControlGetsTheMouseAlsoOutside) {
    InputWindow* w = NewInputWindow();
    NotingControl* c = NewControl(w, 10, 50, 20, 40, 30);
    Move(w, 60, 30);
    EXPECT_EQ(w->captureControl, c);
    EXPECT_EQ(plat::GetCapture(), w->hwnd);
    ASSERT_FALSE(c->moves.empty());
    // A control gets coordinates relative to its own corner: 60 - 50 and 30 - 20 give (10, 10).
    // Outside it they go negative, as below, where -30 - 50 and 5 - 20 give (-80, -15).
    EXPECT_EQ(c->moves.back().x, 10);
    EXPECT_EQ(c->moves.back().y, 10);
    // Not pumped here: the press is delivered by the Move that follows, ahead of the move itself,
    // so the button is already down when the pointer leaves.
    plat::headless::MouseButton(w->hwnd, 1, true, 60, 30);
    Move(w, -30, 5);  // dragged off the left of the client area, button held
    EXPECT_EQ(c->moves.back().x, -80);
    EXPECT_EQ(c->moves.back().y, -15);
    EXPECT_EQ(w->captureControl, c);
    plat::headless::MouseButton(w->hwnd, 1, false, -30, 5);
    Move(w, -31, 5);
    EXPECT_EQ(w->captureControl, nullptr);
    // Pressed, left, released outside: no click.
    std::vector<Event> expected = {{10, 16}, {10, 1}, {10, 64}, {10, 2}, {10, 128}, {10, 32}};
    EXPECT_EQ(w->events, expected);
}

TEST_F(WindowInputTest, ACaptureChangedInATickPassReachesThePlatformOnTheWindowThread) {
    // A step may move the capture (a hover refresh at the resting pointer, a control hidden or
    // released); only the window thread may take or release the platform's, which then follows.
    const struct {
        const char* name;
        bool seenFirst;                     // the window thread saw the pointer onto the control
        bool disabled;                      // the window may take no capture
        std::function<void(InputWindow*, NotingControl*)> pass;
        bool held;                          // the control holds the capture in the end
    } cases[] = {
        {"taken", false, false, [](InputWindow* w, NotingControl*) { w->MouseMove(60, 30); }, true},
        {"left", true, false, [](InputWindow* w, NotingControl*) { w->MouseMove(150, 90); }, false},
        {"hidden", true, false, [](InputWindow*, NotingControl* c) { c->SetVisible(false); }, false},
        {"released", true, false, [](InputWindow*, NotingControl* c) { c->Release(); }, false},
        {"refused", false, true, [](InputWindow* w, NotingControl*) { w->MouseMove(60, 30); }, false},
    };
    for (const auto& k : cases) {
        InputWindow* w = NewInputWindow();
        NotingControl* c = NewControl(w, 10, 50, 20, 40, 30);
        if (k.seenFirst) Move(w, 60, 30);
        // Checks the starting point: the platform's capture is held beforehand just in the cases
        // where the window thread has already seen the pointer on the control.
        ASSERT_EQ(plat::GetCapture() == w->hwnd, k.seenFirst) << k.name;
        if (k.disabled) w->SetDisabled(true);
        // Read before the pass, since the "released" case leaves c dangling. The serial lets
        // IsGraphAlive tell whether the control still exists before its state is read.
        const uint64_t serial = c->serial;
        RunAsTickPass([&] { k.pass(w, c); });
        // The pass runs as a tick, so the platform's capture is compared after this pump has let
        // the window thread catch up.
        Pump();
        EXPECT_EQ(w->captureControl, k.held ? c : nullptr) << k.name;
        EXPECT_EQ(plat::GetCapture() == w->hwnd, k.held) << k.name;
        if (IsGraphAlive(c, serial)) {
            EXPECT_EQ(c->inputState, k.held ? CONTROL_STATE_HOVER | CONTROL_STATE_CAPTURED : 0) << k.name;
        }
        w->Destroy();
    }
}

TEST_F(WindowInputTest, AClickOnAControlReportsPressReleaseClick) {
    InputWindow* w = NewInputWindow();
    NewControl(w, 11, 50, 20, 40, 30);
    Move(w, 60, 30);
    // Drops the events of the pointer's arrival, so the list below holds the click alone.
    w->events.clear();
    Click(w, 60, 30);
    std::vector<Event> expected = {{11, 64}, {11, 128}, {11, 1024}};
    EXPECT_EQ(w->events, expected);
}

TEST_F(WindowInputTest, OneMoveFromAControlOntoItsNeighbourReachesTheNeighbour) {
    // A desktop delivers a fast motion as one event: the pointer leaves one control and enters the
    // next in the same move, then clicks without moving again.
    const struct { int gap; int fromX, toX; } cases[] = {{2, 30, 62}, {3, 30, 63}, {2, 62, 30}, {3, 35, 70}};
    // The first control covers x 20 to 59 and the second starts at 60 plus the gap, at 62 or 63.
    // The targets 62 and 63 are thus the neighbour's very first column, and the third case goes
    // the other way.
    for (const auto& k : cases) {
        InputWindow* w = NewInputWindow();
        NewControl(w, 10, 20, 20, 40, 30);
        NewControl(w, 11, 20 + 40 + k.gap, 20, 40, 30);
        // The direction of the motion tells which control is left: from 30 to 62 leaves 10 for 11,
        // from 62 to 30 leaves 11 for 10.
        const int from = k.fromX < k.toX ? 10 : 11, to = from == 10 ? 11 : 10;
        Move(w, k.fromX, 30);
        w->events.clear();
        Move(w, k.toX, 31);
        Click(w, k.toX, 31);
        // Both events of the control that is left come before the first one of the control that is
        // entered, and the click lands on the new one with no further move.
        std::vector<Event> expected = {{from, 2}, {from, 32}, {to, 16}, {to, 1},
                                       {to, 64}, {to, 128}, {to, 1024}};
        EXPECT_EQ(w->events, expected) << "gap " << k.gap << ", " << k.fromX << " -> " << k.toX;
        ASSERT_NE(w->captureControl, nullptr);
        EXPECT_EQ(w->captureControl->id, to);
        w->Destroy();
    }
}

TEST_F(WindowInputTest, APressedControlKeepsTheMoveOntoItsNeighbour) {
    InputWindow* w = NewInputWindow();
    NotingControl* pressed = NewControl(w, 10, 20, 20, 40, 30);
    NotingControl* neighbour = NewControl(w, 11, 62, 20, 40, 30);
    Move(w, 30, 30);
    plat::headless::MouseButton(w->hwnd, 1, true, 30, 30);
    Pump();
    w->events.clear();
    // x 70 lies inside the neighbour, which covers 62 to 101, but the held button keeps the
    // capture where the press began.
    Move(w, 70, 30);
    EXPECT_EQ(w->captureControl, pressed);
    EXPECT_TRUE(neighbour->moves.empty());
    plat::headless::MouseButton(w->hwnd, 1, false, 70, 30);
    Pump();
    // Released outside: no click; the next move goes on to the control under the pointer.
    Move(w, 71, 30);
    std::vector<Event> expected = {{10, 2}, {10, 128}, {10, 32}, {11, 16}, {11, 1}};
    EXPECT_EQ(w->events, expected);
    EXPECT_EQ(w->captureControl, neighbour);
}

TEST_F(WindowInputTest, AButtonOverNoControlGoesNowhere) {
    InputWindow* w = NewInputWindow();
    NotingControl* c = NewControl(w, 12, 50, 20, 40, 30);
    Click(w, 5, 5);
    EXPECT_TRUE(w->events.empty());
    EXPECT_TRUE(c->noted.empty());
}

TEST_F(WindowInputTest, TabWalksTheFocusableControlsWithoutWrapping) {
    InputWindow* w = NewInputWindow();
    NotingControl* a = NewControl(w, 1, 0, 0, 10, 10, true);
    NewControl(w, 2, 20, 0, 10, 10, false);
    NotingControl* b = NewControl(w, 3, 40, 0, 10, 10, true);
    NotingControl* c = NewControl(w, 4, 60, 0, 10, 10, true);
    std::vector<OControl*> seen;
    for (int i = 0; i < 5; ++i) {
        w->KeyDown(plat::VK_TAB, 0, 0);
        seen.push_back(w->focusControl);
    }
    // Control 2 is skipped as not focusable. After the last control the focus goes to none, and
    // one more Tab starts again at the first.
    std::vector<OControl*> expected = {a, b, c, nullptr, a};
    EXPECT_EQ(seen, expected);
}

TEST_F(WindowInputTest, ClipboardKeysGoToTheFocusControl) {
    const struct { std::vector<std::string> held; std::string key; std::string noted; } cases[] = {
        {{"Left Ctrl"}, "V", "paste"},   {{"Left Shift"}, "Insert", "paste"},
        {{"Left Ctrl"}, "C", "copy"},    {{"Left Ctrl"}, "Insert", "copy"},
        {{"Left Ctrl"}, "X", "cut"},     {{"Left Ctrl"}, "A", "key 65"},
        {{}, "V", "key 86"},
    };
    InputWindow* w = NewInputWindow();
    NotingControl* c = NewControl(w, 1, 0, 0, 10, 10, true);
    w->SetFocusControl(c);
    for (const auto& k : cases) {
        for (const std::string& h : k.held) plat::headless::Key(h, true);
        // The modifiers are delivered and their notes cleared before the key under test, so the
        // first note afterwards belongs to that key and not to Ctrl or Shift.
        Pump();
        c->noted.clear();
        plat::headless::Key(k.key, true);
        Pump();
        plat::headless::Key(k.key, false);
        // Released in every case, or a held Ctrl would turn the last case, a plain V, into a
        // paste.
        for (const std::string& h : k.held) plat::headless::Key(h, false);
        Pump();
        ASSERT_FALSE(c->noted.empty()) << k.key;
        EXPECT_EQ(c->noted.front(), k.noted) << k.key;
    }
}

TEST_F(WindowInputTest, ThePressInTheDragAreaDragsUnlessOverAControl) {
    InputWindow* w = NewInputWindow();
    w->SetDragRect(0, 0, 200, 20);
    NewControl(w, 1, 100, 0, 40, 20);
    // The drag area covers y 0 to 19. Row 20 is already outside, and the control over x 100 to 139
    // takes its part out of the area.
    EXPECT_EQ(plat::SendMessage(w->hwnd, plat::WM_NCHITTEST, 0, ScreenPoint(w, 10, 5)), plat::HTCAPTION);
    EXPECT_NE(plat::SendMessage(w->hwnd, plat::WM_NCHITTEST, 0, ScreenPoint(w, 110, 5)), plat::HTCAPTION);
    EXPECT_NE(plat::SendMessage(w->hwnd, plat::WM_NCHITTEST, 0, ScreenPoint(w, 10, 20)), plat::HTCAPTION);
    // Zoomed to half: the drag area shrinks with the picture.
    w->SetClientSize(100, 50, 0);
    // At half size client row 9 is logical row 18, still inside, and client row 10 is logical row
    // 20, just outside.
    EXPECT_EQ(plat::SendMessage(w->hwnd, plat::WM_NCHITTEST, 0, ScreenPoint(w, 5, 9)), plat::HTCAPTION);
    EXPECT_NE(plat::SendMessage(w->hwnd, plat::WM_NCHITTEST, 0, ScreenPoint(w, 5, 10)), plat::HTCAPTION);

    plat::Rect before, after;
    plat::GetWindowRect(w->hwnd, before);
    plat::headless::MouseButton(w->hwnd, 1, true, 5, 5);
    Pump();
    // The pointer goes from (5, 5) to (55, 45) while the button is down, so the window should
    // follow by 50 and 40.
    Move(w, 55, 45);
    plat::GetWindowRect(w->hwnd, after);
    plat::headless::MouseButton(w->hwnd, 1, false, 5, 5);  // the pointer stayed on the moved window
    Pump();
    plat::GetWindowRect(w->hwnd, after);
    EXPECT_EQ(after.left - before.left, 50);
    EXPECT_EQ(after.top - before.top, 40);
}

TEST_F(WindowInputTest, KeepAspectFollowsTheSideThatGrewMore) {
    OWindow* w = NewWindow(800, 600);
    // The window is 4:3. For 1000 x 600 the width grew by a quarter and the height not at all, so
    // the height becomes 1000 * 3 / 4 = 750; for 800 x 900 the height leads and the width becomes
    // 1200. The small 50 x 50 comes out larger than asked, at 100 high and 133 wide, the fraction
    // of 133.33 dropped.
    const struct { int w, h, ew, eh; } cases[] = {
        {1000, 600, 1000, 750}, {800, 900, 1200, 900}, {50, 50, 133, 100}, {640, 480, 640, 480},
    };
    for (const auto& c : cases) {
        int cw = c.w, ch = c.h;
        w->KeepAspect(&cw, &ch);
        EXPECT_EQ(cw, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(ch, c.eh) << c.w << "x" << c.h;
    }
}

TEST_F(WindowInputTest, SizingMovesOnlyTheDraggedEdges) {
    OWindow* w = NewWindow(800, 600);
    // The width of 1000 asks for a height of 750. Dragging the right or left edge leaves the top
    // at 100 and puts the bottom at 850; dragging the top or top right keeps the bottom at 700 and
    // lifts the top to -50.
    const struct { int edge; plat::Rect expected; } cases[] = {
        {WMSZ_RIGHT, {100, 100, 1100, 850}},
        {WMSZ_LEFT, {-100, 100, 900, 850}},
        {WMSZ_TOP, {-100, -50, 900, 700}},
        {WMSZ_TOPRIGHT, {100, -50, 1100, 700}},
    };
    for (const auto& c : cases) {
        plat::Rect proposed{100, 100, 900, 700};  // 800 x 600 ...
        if (c.edge == WMSZ_RIGHT || c.edge == WMSZ_TOPRIGHT) proposed.right = 1100;  // ... widened
        else proposed.left = -100;
        // The message passes the rectangle by address and the window corrects it in place, so the
        // checks read the same variable.
        plat::SendMessage(w->hwnd, plat::WM_SIZING, static_cast<plat::WParam>(c.edge),
                          reinterpret_cast<plat::LParam>(&proposed));
        EXPECT_EQ(proposed.left, c.expected.left) << c.edge;
        EXPECT_EQ(proposed.top, c.expected.top) << c.edge;
        EXPECT_EQ(proposed.right, c.expected.right) << c.edge;
        EXPECT_EQ(proposed.bottom, c.expected.bottom) << c.edge;
    }
}

TEST_F(WindowInputTest, AControlReleasedByItsOwnEventIsNotTouchedAgain) {
    InputWindow* w = NewInputWindow();
    NotingControl* doomed = NewControl(w, 1, 0, 0, 50, 50);
    NotingControl* other = NewControl(w, 2, 0, 0, 100, 100);
    // Saved while the control exists; afterwards the pointer serves just as a value to look up
    // with this serial.
    uint64_t doomedSerial = doomed->serial;
    // Both controls lie under (10, 10). The id test spares the second one, whose own capture event
    // runs through this same handler.
    w->onEvent = [&](OControl* c, int code) {
        if (c->id == 1 && code == CONTROL_EVENT_CAPTURE) c->Release();
    };
    Move(w, 10, 10);
    EXPECT_FALSE(IsGraphAlive(doomed, doomedSerial));
    EXPECT_EQ(w->controls.size(), 1u);
    // The walk goes on to the control after the released one, which takes the capture.
    EXPECT_EQ(w->captureControl, other);
}

TEST_F(WindowInputTest, ANewFocusReleasedByTheOldOnesHandlerIsDropped) {
    InputWindow* w = NewInputWindow();
    NotingControl* a = NewControl(w, 1, 0, 0, 10, 10, true);
    NotingControl* b = NewControl(w, 2, 20, 0, 10, 10, true);
    w->SetFocusControl(a);
    w->onEvent = [&](OControl* c, int code) {
        // Taking the focus from a runs this handler inside SetFocusControl(b), so b is gone before
        // the focus could settle on it. The window must end with no focus and not with a dangling
        // pointer.
        if (c->id == 1 && code == CONTROL_EVENT_FOCUS_LOST) b->Release();
    };
    w->SetFocusControl(b);
    EXPECT_EQ(w->focusControl, nullptr);
    EXPECT_EQ(w->controls.size(), 1u);
}

TEST_F(WindowInputTest, ControlEventsGoOnToTheOwner) {
    InputWindow* owner = NewInputWindow(400, 300);
    gWindowTemplate.clientWidth = 100;
    gWindowTemplate.clientHeight = 50;
    OWindow* dialog = new OWindow(owner);
    // Never added to a window, so the test has to release it itself at the end.
    OControl* c = new OControl;
    c->id = 42;
    // The dialog is a plain OWindow and hands the event to its owner, where 0x10400 arrives as
    // 0x400, without the bit above the low 16.
    dialog->ControlEvent(c, 0x10400);
    std::vector<Event> expected = {{42, 0x400}};
    EXPECT_EQ(owner->events, expected);
    dialog->Destroy();
    c->Release();
}

TEST_F(WindowInputTest, InputQueuedBeforeADialogDisabledTheWindowReachesNothing) {
    // Keys and clicks already read from the desktop when a command opens a dialog (the command's
    // own posted key code 0 is served first) are for a window that takes no input any more; the
    // key code 0 that the program posts to a disabled window still arrives.
    InputWindow* w = NewInputWindow();
    NotingControl* c = NewControl(w, 10, 50, 20, 40, 30);
    OWindow* dialog = nullptr;
    plat::headless::FocusWindow(w->hwnd);
    Move(w, 60, 30);
    ASSERT_EQ(w->captureControl, c);
    w->events.clear();
    w->moves.clear();
    // Posted ahead of the native input, this stands for the command that opens the dialog.
    plat::PostMessage(w->hwnd, plat::WM_KEYDOWN, 0, 0);
    plat::headless::Key("Up", true);
    plat::headless::Key("Up", false);
    plat::headless::TypeText("p");
    plat::headless::MouseButton(w->hwnd, 1, true, 60, 30);
    plat::headless::MouseButton(w->hwnd, 1, false, 60, 30);
    plat::headless::MouseMove(w->hwnd, 65, 35);
    plat::Msg msg;
    // Takes the posted key off the queue without dispatching it, which is why w->keys is still
    // empty further down. The input injected above has been read by now but not yet delivered.
    ASSERT_TRUE(plat::PeekMessage(msg));   // every native event is read before the first message
    ASSERT_EQ(msg.message, plat::WM_KEYDOWN);
    ASSERT_EQ(msg.wParam, 0u);
    // What the posted key's command does: a dialog that disables its owner.
    gWindowTemplate.clientWidth = 100;
    gWindowTemplate.clientHeight = 50;
    // Made with w as its owner, the dialog disables w while the earlier keys, text and clicks
    // still wait; the pump below then delivers them to a disabled window.
    dialog = new OWindow(w);
    dialog->Start();
    Pump();
    ASSERT_EQ(w->disabled, 1);
    EXPECT_TRUE(w->keys.empty());
    EXPECT_TRUE(w->moves.empty());
    EXPECT_TRUE(w->chars.empty());
    EXPECT_TRUE(c->noted.empty());
    // The control only lost the pointer that the disabled window gave up: no press, no click.
    std::vector<Event> expected = {{10, CONTROL_EVENT_MOUSE_LEAVE}, {10, CONTROL_EVENT_CAPTURE_LOST}};
    EXPECT_EQ(w->events, expected);
    plat::PostMessage(w->hwnd, plat::WM_KEYDOWN, 0, 0);
    Pump();
    ASSERT_EQ(w->keys.size(), 1u);
    EXPECT_EQ(w->keys[0].key, 0);
    dialog->Destroy();
    Pump();
    // Enabled again, it takes input as before.
    plat::headless::Key("Up", true);
    plat::headless::Key("Up", false);
    Pump();
    // The two entries are the posted key code 0, which got through while the window was disabled,
    // and the Up pressed after the dialog was gone. The earlier Up was dropped and does not turn
    // up late.
    ASSERT_EQ(w->keys.size(), 2u);
    EXPECT_EQ(w->keys[1].key, plat::VK_UP);
}
