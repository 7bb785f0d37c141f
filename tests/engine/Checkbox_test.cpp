// Check boxes: states that switch on click, the click seeing the old state, focus and capture
// kept across the switch, input passed to the state control, and handlers that release the box.
#include "ControlFixture.h"

namespace {

class CheckboxTest : public ControlTest {
protected:
    // A box at (10, 10) of two button states, unchecked green and checked red.
    OCheckbox* NewBox(EventWindow* w, bool focusable = true) {
        std::string off = LooksClip("off.clp", {0x003000, 0x006000}, 24, 24);
        std::string on = LooksClip("on.clp", {0x300000, 0x600000}, 24, 24);
        OButton* s0 = new OButton("", off.c_str(), 0, 1, 1, focusable);
        OButton* s1 = new OButton("", on.c_str(), 0, 1, 1, focusable);
        OCheckbox* box = new OCheckbox(s0, s1, focusable, "CLP\\def_cbox.clp");
        // With clips of 24 x 24 the box covers 10 to 33 on both axes, so the clicks at (20, 20)
        // land inside it.
        box->MoveTo(10, 10, 0);
        w->AddGraph(box);
        return box;
    }
    // Calls the window's input methods directly, with no message queue between, so the effects can
    // be checked as soon as it returns.
    void ClickAt(EventWindow* w, int x, int y) {
        w->MouseMove(x, y);
        w->KeyDown(plat::VK_LBUTTON, x, y);
        w->KeyUp(plat::VK_LBUTTON, x, y);
    }
};

TEST_F(CheckboxTest, ClickAlternatesAndTheHandlerSeesTheOldState) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    std::vector<int> seen;
    w->onEvent = [&](OControl* source, int code) {
        if (code == CONTROL_EVENT_CLICK) {
            EXPECT_EQ(source, box) << "the box reports its state's events as its own";
            seen.push_back(box->GetState());
        }
    };
    // Click 1 reports while the state is still 0 and leaves 1, click 2 reports 1 and leaves 0,
    // click 3 reports 0 and leaves 1; hence the record 0, 1, 0 and a final state of 1.
    for (int i = 0; i < 3; ++i) ClickAt(w, 20, 20);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(box->GetState(), 1);
    EXPECT_TRUE(box->frames[1]->visible);
    EXPECT_FALSE(box->frames[0]->visible);
    w->Present(true);
    EXPECT_EQ(Shown(w, 20, 20), 0x600000u) << "the checked state, hovered";
}

TEST_F(CheckboxTest, CloneKeepsTheStateAndSwitchesOnItsOwn) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    box->SetState(1);
    OCheckbox* copy = static_cast<OCheckbox*>(box->Clone());
    EXPECT_EQ(copy->GetState(), 1);
    ASSERT_NE(copy->GetStateControl(), nullptr);
    EXPECT_NE(copy->GetStateControl(), box->GetStateControl());
    // The copy now covers 100 to 123 across and the box 10 to 33, so the click at 110 can reach
    // the copy alone.
    copy->MoveTo(100, 10, 0);
    w->AddGraph(copy);
    ClickAt(w, 110, 20);
    EXPECT_EQ(copy->GetState(), 0);
    EXPECT_EQ(box->GetState(), 1);
}

TEST_F(CheckboxTest, SetStateWrapsInvalidIndexesToTheFirst) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    box->SetState(1);
    EXPECT_EQ(box->GetState(), 1);
    // The box has states 0 and 1. Starting from 1 shows that index 5 really selects state 0 rather
    // than being ignored.
    box->SetState(5);
    EXPECT_EQ(box->GetState(), 0);
    box->SetState(-1);
    EXPECT_EQ(box->GetState(), 0);
}

TEST_F(CheckboxTest, FocusAndCaptureMoveToTheNewState) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    // The press starts on state 0, which the switch hides, so focus and capture must not stay
    // there. No mouse move follows, so the hover look has to come from the switch itself.
    ClickAt(w, 20, 20);
    OControl* now = box->GetStateControl();
    ASSERT_EQ(now, box->frames[1]);
    EXPECT_EQ(w->focusControl, now);
    EXPECT_EQ(w->captureControl, now);
    EXPECT_TRUE(static_cast<OButton*>(now)->hoverClip->visible) << "its hover look shows at once";
    EXPECT_EQ(box->inputState & CONTROL_STATE_FOCUSED, CONTROL_STATE_FOCUSED) << "the box mirrors its state";
}

TEST_F(CheckboxTest, TabLandsOnTheStateControl) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    w->KeyDown(plat::VK_TAB, 0, 0);
    EXPECT_EQ(w->focusControl, box->GetStateControl());
    // Return on the focused state clicks the box.
    w->KeyDown(plat::VK_RETURN, 0, 0);
    w->KeyUp(plat::VK_RETURN, 0, 0);
    EXPECT_EQ(box->GetState(), 1);
}

TEST_F(CheckboxTest, TextGoesToEveryStateAndPlainStatesHaveNone) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    box->SetText("Sound");
    EXPECT_STREQ(box->GetText(), "Sound");
    // The text was set while state 0 was showing, so reading it from state 1 proves that the
    // hidden state received it too.
    box->SetState(1);
    EXPECT_STREQ(box->GetText(), "Sound");

    // Sheets are not controls, so no state can supply a text; GetText must still return an empty
    // string, since a null pointer would fail EXPECT_STREQ. This box joins no window, so the test
    // releases it.
    OCheckbox* plain = new OCheckbox(NewSheet(nullptr, 0, 0, 8, 8, RED), NewSheet(nullptr, 0, 0, 8, 8, BLUE),
                                     false, "CLP\\def_cbox.clp");
    EXPECT_STREQ(plain->GetText(), "");
    EXPECT_EQ(plain->GetStateControl(), nullptr);
    EXPECT_TRUE(plain->HitTest(3, 3));
    plain->Release();
}

TEST_F(CheckboxTest, HandlerMayReleaseTheBoxOnItsClick) {
    EventWindow* w = NewEventWindow();
    OCheckbox* box = NewBox(w);
    w->onEvent = [&](OControl* source, int code) {
        // The release happens inside the box's own click report, before the state switch, so the
        // code that called the handler must not touch the box afterwards.
        if (code == CONTROL_EVENT_CLICK) source->Release();
    };
    ClickAt(w, 20, 20);
    EXPECT_FALSE(IsGraphAlive(box));
    EXPECT_TRUE(w->controls.empty());
    w->MouseMove(21, 21);  // nothing is left to route to
}

}  // namespace
