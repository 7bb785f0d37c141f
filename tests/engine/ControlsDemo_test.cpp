// A window with a button, an edit field and a check box made from clip files, used the way a
// player would: the pointer and keys go through the platform's input, and what the window
// reports and draws is read back.
#include "ControlFixture.h"
#include "platform/Clock.h"

namespace {

constexpr uint32_t kButtonNormal = 0x204080, kButtonHover = 0x3060A0, kButtonPressed = 0x102040;
constexpr uint32_t kEditLook = 0xC0C0C0;
constexpr uint32_t kBoxOff = 0x008000, kBoxOn = 0x800000;

class ControlsDemoTest : public ControlTest {
protected:
    // One step of the tick thread: the window steps and presents what changed.
    void Step(OWindow* w) {
        plat::headless::AdvanceTime(1000 / w->tickRate + 1);
        TickPass(plat::TimeGetTime());
    }
};

TEST_F(ControlsDemoTest, ClickTypeAndCheck) {
    EventWindow* w = NewEventWindow(400, 200);
    OButton* ok = new OButton("OK",
                              LooksClip("button.clp", {kButtonNormal, kButtonHover, kButtonHover, kButtonHover,
                                                       kButtonPressed, kButtonPressed})
                                  .c_str(),
                              0, 1, 4, false);
    ok->id = 10;
    ok->MoveTo(20, 20, 0);
    OEdit* name = new OEdit("", LooksClip("edit.clp", {kEditLook, kEditLook}, 200, 30).c_str(), 0, 1, 1, true);
    name->MoveTo(20, 70, 0);
    OButton* off = new OButton("", LooksClip("off.clp", {kBoxOff, kBoxOff}, 24, 24).c_str(), 0, 1, 1, true);
    OButton* on = new OButton("", LooksClip("on.clp", {kBoxOn, kBoxOn}, 24, 24).c_str(), 0, 1, 1, true);
    OCheckbox* box = new OCheckbox(off, on, true, "CLP\\def_cbox.clp");
    box->MoveTo(20, 130, 0);
    for (OGraph* g : std::initializer_list<OGraph*>{ok, name, box}) w->AddGraph(g);
    Step(w);
    EXPECT_EQ(Shown(w, 22, 22), kButtonNormal);

    // The button: hover, press and release over it make a click the window hears from it.
    MoveMouse(w, 40, 30);
    Step(w);
    EXPECT_EQ(Shown(w, 22, 22), kButtonHover);
    plat::headless::MouseButton(w->hwnd, 1, true, 40, 30);
    Pump();
    Step(w);
    EXPECT_EQ(Shown(w, 22, 22), kButtonPressed);
    plat::headless::MouseButton(w->hwnd, 1, false, 40, 30);
    Pump();
    EXPECT_EQ(w->TakeCodes(), (std::vector<int>{16, 1, 64, 128, 1024}));
    MoveMouse(w, 300, 10);
    Step(w);
    EXPECT_EQ(Shown(w, 22, 22), kButtonNormal);
    EXPECT_EQ(w->TakeCodes(), (std::vector<int>{2, 32}));

    // The edit field: a click gives it the focus, then the typed name is shown in it.
    Click(w, 60, 85);
    EXPECT_EQ(w->focusControl, name);
    Type("Orbalon");
    Tap("Backspace");
    Type("n!");
    EXPECT_STREQ(name->GetText(), "Orbalon!");
    Step(w);
    const int a = Advance(20);
    const int textX = int(name->labelGroup->absX + name->Label()->x);
    const int glyphY = int(name->Label()->absY) + 5;
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Shown(w, textX + i * a, glyphY), 0u) << "glyph " << i;
        EXPECT_EQ(Shown(w, textX + (i + 1) * a - 1, glyphY), kEditLook) << "gap after glyph " << i;
    }
    std::vector<ControlEventRecord> editEvents = w->events;
    ASSERT_FALSE(editEvents.empty());
    for (const ControlEventRecord& e : editEvents) EXPECT_EQ(e.source, name);
    w->events.clear();

    // The check box: a click turns it on, and the window hears the click with the old state.
    int stateAtClick = -1;
    w->onEvent = [&](OControl* source, int code) {
        if (source == box && code == CONTROL_EVENT_CLICK) stateAtClick = box->GetState();
    };
    Click(w, 30, 140);
    EXPECT_EQ(stateAtClick, 0);
    EXPECT_EQ(box->GetState(), 1);
    Step(w);
    EXPECT_EQ(Shown(w, 30, 140), kBoxOn);
    EXPECT_EQ(w->focusControl, box->GetStateControl());
}

}  // namespace
