// The control base: hit testing, the event sequences of hover, press, Return, focus and capture,
// Tab traversal, and events that climb to a parent control or go nowhere.
#include "ControlFixture.h"

namespace {

// Fixture for bare controls, which makes them directly, with no clip file or label, so the tests
// see what the control base does by itself.
class ControlBaseTest : public ControlTest {
protected:
    // Makes a control that covers size pixels each way from (x, y), so the default at (30, 0)
    // takes x 30 to 49. With a null window the control stays unattached, for tests that hit it
    // directly or nest it in another graph first.
    OControl* NewControl(OWindow* w, double x, double y, bool focusable = true, int size = 20) {
        OControl* c = new OControl();
        c->focusable = focusable;
        c->SetSize(size, size, 0);
        c->MoveTo(x, y, 0);
        if (w) w->AddGraph(c);
        return c;
    }
};

using Codes = std::vector<int>;

// The box is half-open: with size 10, pixel 9 is inside and pixel 10 is already outside. A hidden
// control is hit nowhere, not even in its middle.
TEST_F(ControlBaseTest, HitTestCoversTheBoxOfAVisibleControl) {
    OControl* c = NewControl(nullptr, 0, 0, false, 10);
    EXPECT_FALSE(c->HitTest(10, 0));
    EXPECT_TRUE(c->HitTest(9, 9));
    EXPECT_TRUE(c->HitTest(0, 0));
    EXPECT_FALSE(c->HitTest(-1, 0));
    c->SetVisible(false);
    EXPECT_FALSE(c->HitTest(5, 5));
    c->Release();
}

// Each step is an input to the window and the events its control reports for it.
struct Step {
    enum Kind { Move, Down, Up } kind;
    int key;  // for Down and Up
    int x, y;
    // The exact codes in the order they must arrive; an empty list means that the input must cause
    // no event at all.
    Codes codes;
};

// The codes pair up: 16 and 32 for taking and losing the capture, 4 and 8 for the focus, 1 and 2
// for the pointer coming and going, 64 and 128 for press and release, 256 and 512 for Return down
// and up. 1024 is the click, which needs the release to happen over the control. While the button
// is held, leaving gives 2 without 32, because the capture stays until the first move after the
// release.
TEST_F(ControlBaseTest, EventSequences) {
    struct Case {
        const char* name;
        bool focusable;
        std::vector<Step> steps;
    } cases[] = {
        {"enter", true, {{Step::Move, 0, 5, 5, {16, 4, 1}}}},
        {"enter without focus", false, {{Step::Move, 0, 5, 5, {16, 1}}}},
        {"press and release",
         true,
         {{Step::Move, 0, 5, 5, {16, 4, 1}}, {Step::Down, 1, 5, 5, {64}}, {Step::Up, 1, 5, 5, {128, 1024}}}},
        {"press, leave, release outside",
         true,
         {{Step::Move, 0, 5, 5, {16, 4, 1}},
          {Step::Down, 1, 5, 5, {64}},
          {Step::Move, 0, 50, 50, {2}},
          {Step::Up, 1, 50, 50, {128}},
          {Step::Move, 0, 51, 50, {32}}}},
        {"press, leave, come back, release",
         true,
         {{Step::Move, 0, 5, 5, {16, 4, 1}},
          {Step::Down, 1, 5, 5, {64}},
          {Step::Move, 0, 50, 50, {2}},
          {Step::Move, 0, 6, 6, {1}},
          {Step::Up, 1, 6, 6, {128, 1024}}}},
        {"leave without press", true, {{Step::Move, 0, 5, 5, {16, 4, 1}}, {Step::Move, 0, 50, 50, {2, 32}}}},
        {"Return",
         true,
         {{Step::Move, 0, 5, 5, {16, 4, 1}}, {Step::Down, 13, 5, 5, {256}}, {Step::Up, 13, 5, 5, {512, 1024}}}},
        {"a key up that changes nothing", true, {{Step::Up, 1, 5, 5, {}}}},
    };
    // Each case gets its own window and control, so no hover, focus or capture is carried over
    // from the case before.
    for (const Case& c : cases) {
        EventWindow* w = NewEventWindow();
        OControl* control = NewControl(w, 0, 0, c.focusable);
        int step = 0;
        for (const Step& s : c.steps) {
            // Read before the input, so the later comparison counts only frames that this step
            // presented.
            int presents = plat::headless::PresentCount(w->hwnd);
            if (s.kind == Step::Move) w->MouseMove(s.x, s.y);
            if (s.kind == Step::Down) w->KeyDown(s.key, s.x, s.y);
            if (s.kind == Step::Up) w->KeyUp(s.key, s.x, s.y);
            // Copied before TakeCodes, which empties the window's record so that the next step
            // sees only its own events.
            std::vector<ControlEventRecord> events = w->events;
            EXPECT_EQ(w->TakeCodes(), s.codes) << c.name << ", step " << step;
            for (const ControlEventRecord& e : events) EXPECT_EQ(e.source, control) << c.name;
            if (s.codes.empty()) {
                EXPECT_EQ(plat::headless::PresentCount(w->hwnd), presents) << "no change, no frame";
            }
            ++step;
        }
        w->Destroy();
    }
}

// The boxes start 30 pixels apart and are 20 wide, so x 5 hits a and x 35 hits b. The hand-over
// takes two moves: the first goes only to the old holder of the capture, and b hears nothing until
// the second.
TEST_F(ControlBaseTest, FocusHandOverAndTabTraversal) {
    EventWindow* w = NewEventWindow();
    OControl* a = NewControl(w, 0, 0);
    OControl* b = NewControl(w, 30, 0);
    OControl* c = NewControl(w, 60, 0);
    NewControl(w, 90, 0, false);  // skipped by Tab

    w->MouseMove(5, 5);  // a takes capture and focus
    w->MouseMove(35, 5); // a alone hears this move: it lets the capture go
    w->MouseMove(36, 5); // b takes the capture, then the focus from a
    std::vector<std::pair<OControl*, int>> got;
    for (const ControlEventRecord& e : w->events) got.push_back({e.source, e.code});
    std::vector<std::pair<OControl*, int>> expected = {
        {a, 16}, {a, 4}, {a, 1}, {a, 2}, {a, 32}, {b, 16}, {a, 8}, {b, 4}, {b, 1}};
    EXPECT_EQ(got, expected);

    // Moves off all four controls and drops the focus, so that the first Tab has no current
    // control to start from.
    w->MouseMove(200, 150);
    w->SetFocusControl(nullptr);
    w->events.clear();
    std::vector<OControl*> focus;
    // Five presses are needed: three visit the focusable controls, the fourth runs off the end and
    // leaves no focus, and the fifth shows that the round begins again at a.
    for (int i = 0; i < 5; ++i) {
        w->KeyDown(plat::VK_TAB, 0, 0);
        focus.push_back(w->focusControl);
    }
    EXPECT_EQ(focus, (std::vector<OControl*>{a, b, c, nullptr, a})) << "no wrap-around, then again";
}

// Hiding any control of the window takes focus and capture from whoever has them, here a, though b
// is the one hidden. The old holder's inputState must drop to 0 as well, or a would still act as
// hovered.
TEST_F(ControlBaseTest, HidingClearsTheWindowsFocusAndCapture) {
    EventWindow* w = NewEventWindow();
    OControl* a = NewControl(w, 0, 0);
    OControl* b = NewControl(w, 30, 0);
    w->MouseMove(5, 5);
    ASSERT_EQ(w->focusControl, a);
    ASSERT_EQ(w->captureControl, a);
    b->SetVisible(false);  // holds neither
    EXPECT_EQ(w->focusControl, nullptr);
    EXPECT_EQ(w->captureControl, nullptr);
    EXPECT_EQ(a->inputState, 0);
}

TEST_F(ControlBaseTest, EventsClimbToAParentControlOnly) {
    EventWindow* w = NewEventWindow();
    OControl* outer = NewControl(nullptr, 0, 0);
    OControl* inner = NewControl(nullptr, 0, 0);
    outer->AddFrame(inner);
    w->AddGraph(outer);
    // Called on the control itself, so the window's focus plays no part. The event passes through
    // outer, yet the window must record it once and with inner as its source.
    inner->KeyDown(plat::VK_RETURN, 0, 0);
    ASSERT_EQ(w->events.size(), 1u);
    EXPECT_EQ(w->events[0].source, inner) << "an event keeps its first source";
    EXPECT_EQ(w->events[0].code, 256);

    // A group is a graph but no control, so the climb ends there even though the group itself sits
    // in the window.
    OGroup* plain = new OGroup();
    OControl* lost = NewControl(nullptr, 0, 0);
    plain->AddFrame(lost);
    w->AddGraph(plain);
    w->events.clear();
    lost->KeyDown(plat::VK_RETURN, 0, 0);
    EXPECT_TRUE(w->events.empty()) << "a parent that is no control takes nothing";
}

// The base accepts the text and clipboard calls and does nothing with them. GetText gives null
// rather than an empty string, so callers must check it before use.
TEST_F(ControlBaseTest, PlainControlHasNoTextOrClipboard) {
    EventWindow* w = NewEventWindow();
    OControl* c = NewControl(w, 0, 0);
    c->SetText("x");
    c->Char('a');
    c->Copy();
    c->Cut();
    c->Paste();
    EXPECT_EQ(c->GetText(), nullptr);
    EXPECT_TRUE(w->events.empty());
}

// The handler frees the control from inside the control's own event, once for each stage of a
// click: 16, 4 and 1 arise in the move, 64 in the press and 1024 in the release. Code that runs
// after an event has been sent must therefore not touch the control before checking that it still
// exists.
TEST_F(ControlBaseTest, HandlerMayReleaseItsControl) {
    for (int code : {16, 4, 1, 64, 1024}) {
        EventWindow* w = NewEventWindow();
        OControl* c = NewControl(w, 0, 0);
        w->onEvent = [code](OControl* source, int got) {
            if (got == code) source->Release();
        };
        w->MouseMove(5, 5);
        w->KeyDown(plat::VK_LBUTTON, 5, 5);
        // For every code but 1024 the control is already gone here, so the release is sent only
        // when it is still alive.
        if (IsGraphAlive(c)) w->KeyUp(plat::VK_LBUTTON, 5, 5);
        EXPECT_FALSE(IsGraphAlive(c)) << code;
        // After the releasing event only the going control's hand-over of the input follows.
        size_t at = 0;
        while (at < w->events.size() && w->events[at].code != code) ++at;
        // Fails if the chosen code never came, since the loop below would then have nothing to
        // check.
        ASSERT_LT(at, w->events.size());
        for (size_t i = at + 1; i < w->events.size(); ++i) {
            int later = w->events[i].code;
            EXPECT_TRUE(later == 2 || later == 8 || later == 32 || later == 128) << code << " then " << later;
        }
        w->Destroy();
    }
}

// A null sound is stored as an empty string, and the copy must show the same. Releasing the copy
// also frees c, so c gets no Release of its own.
TEST_F(ControlBaseTest, CloneCopiesSoundsAndFocusability) {
    OControl* c = new OControl();
    EXPECT_EQ(c->z, -1.0) << "controls are painted in front of depth 0";
    c->focusable = 1;
    c->SetSounds("a.wav", nullptr);
    OControl* copy = static_cast<OControl*>(c->Clone());
    EXPECT_EQ(copy->hoverSound, "a.wav");
    EXPECT_EQ(copy->clickSound, "");
    EXPECT_EQ(copy->focusable, 1);
    EXPECT_EQ(copy->z, -1.0);
    copy->Release();  // the master goes with its last sharer
}

}  // namespace
