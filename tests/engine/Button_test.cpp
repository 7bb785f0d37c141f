// Buttons: the three looks taken from one clip file, the look under hover, press and focus, the
// centred label, a missing clip file, and clones.
#include "ControlFixture.h"

namespace {

const std::vector<uint32_t> kSix = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000};

// The colours of a look's frames (each frame is a solid clone of one clip frame).
std::vector<uint32_t> Colours(OClip* look) {
    std::vector<uint32_t> c;
    for (OGraph* f : look->frames) c.push_back(static_cast<OBitmap*>(f)->GetPixel(0, 0));
    return c;
}

// Which look shows: 'n'ormal, 'h'over or 'p'ressed.
char Look(OButton* b) {
    if (b->pressedClip->visible) return 'p';
    if (b->hoverClip->visible) return 'h';
    return b->normalClip->visible ? 'n' : '?';
}

class ButtonTest : public ControlTest {};

TEST_F(ButtonTest, LooksAreSplitByFrameStarts) {
    using C = std::vector<uint32_t>;
    struct Case {
        size_t frames;
        int normal, hover, pressed;
        C expectNormal, expectHover, expectPressed;
    } cases[] = {
        {6, 0, 1, 4, {kSix[0]}, {kSix[1], kSix[2], kSix[3]}, {kSix[4], kSix[5]}},
        {2, 0, 1, 4, {kSix[0]}, {kSix[1]}, {kSix[1]}},
        {6, 0, 1, 1, {kSix[0]}, {kSix[1]}, {kSix[1], kSix[2], kSix[3], kSix[4], kSix[5]}},
        {1, 0, 1, 4, {kSix[0]}, {kSix[0]}, {kSix[0]}},
        {6, -2, 9, 9, {kSix[0], kSix[1], kSix[2], kSix[3], kSix[4]}, {kSix[5]}, {kSix[5]}},
    };
    for (const Case& c : cases) {
        std::string path = LooksClip("b.clp", C(kSix.begin(), kSix.begin() + long(c.frames)));
        OButton* b = new OButton("", path.c_str(), c.normal, c.hover, c.pressed, false);
        std::string name = std::to_string(c.frames) + " frames, starts " + std::to_string(c.normal) +
                           "," + std::to_string(c.hover) + "," + std::to_string(c.pressed);
        EXPECT_EQ(Colours(b->normalClip), c.expectNormal) << name;
        EXPECT_EQ(Colours(b->hoverClip), c.expectHover) << name;
        EXPECT_EQ(Colours(b->pressedClip), c.expectPressed) << name;
        EXPECT_EQ(b->frameCount, 4) << name;
        EXPECT_EQ(b->FrameAt(3), b->labelGroup) << "the label group comes last";
        EXPECT_EQ(b->fps, 10);
        EXPECT_EQ(b->width, 80);
        EXPECT_EQ(b->height, 30);
        b->Release();
    }
}

TEST_F(ButtonTest, MissingClipGivesALabelOnlyButtonThatStillReports) {
    EventWindow* w = NewEventWindow();
    OButton* b = new OButton("Go", (folder + "/none.clp").c_str(), 0, 1, 4, false);
    EXPECT_EQ(b->width, 60);
    EXPECT_EQ(b->height, 30);
    EXPECT_EQ(b->frameCount, 4);
    EXPECT_STREQ(b->GetText(), "Go");
    w->AddGraph(b);
    w->MouseMove(5, 5);
    w->KeyDown(plat::VK_LBUTTON, 5, 5);
    w->KeyUp(plat::VK_LBUTTON, 5, 5);
    EXPECT_EQ(w->TakeCodes(), (std::vector<int>{16, 1, 64, 128, 1024}));
}

// A clip file that is there but gives no picture (a wave file in place of the name field's frame)
// leaves the control without it, as a missing file does, and says once which file it was, however
// many controls ask for it. A missing file is not said.
TEST_F(ButtonTest, AClipFileThatIsThereButCannotBeReadIsSaidOnce) {
    const std::string damaged = folder + "/edit.clp", missing = folder + "/none.clp";
    std::ofstream(damaged, std::ios::binary) << "RIFF\x24\x10\0\0WAVEfmt " << std::string(4096, '\x10');
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        OEdit* field = new OEdit("Ann", damaged.c_str(), 0, 1, 1, true);
        EXPECT_EQ(field->width, 60);
        EXPECT_STREQ(field->GetText(), "Ann");
        field->Release();
        (new OButton("", missing.c_str(), 0, 1, 4, false))->Release();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              damaged + " cannot be read as a clip: its control is drawn without a picture\n");
}

TEST_F(ButtonTest, LookFollowsHoverPressAndFocus) {
    std::string path = LooksClip("b.clp", kSix);
    struct Step {
        int action;  // 0 move, 1 press, 2 release
        int x;
        char look, focusableLook;
    } steps[] = {
        {0, 15, 'h', 'h'}, {1, 15, 'p', 'p'}, {0, 200, 'n', 'h'} /* dragged off */,
        {0, 16, 'p', 'p'} /* and back */, {2, 16, 'h', 'h'}, {0, 200, 'n', 'h'},
    };
    for (bool focusable : {false, true}) {
        EventWindow* w = NewEventWindow();
        OButton* b = new OButton("", path.c_str(), 0, 1, 4, focusable);
        b->MoveTo(10, 10, 0);
        w->AddGraph(b);
        EXPECT_EQ(Look(b), 'n');
        for (const Step& s : steps) {
            if (s.action == 0) w->MouseMove(s.x, 20);
            if (s.action == 1) w->KeyDown(plat::VK_LBUTTON, s.x, 20);
            if (s.action == 2) w->KeyUp(plat::VK_LBUTTON, s.x, 20);
            EXPECT_EQ(Look(b), focusable ? s.focusableLook : s.look) << "focusable " << focusable << " x " << s.x;
        }
        w->Destroy();
    }
}

TEST_F(ButtonTest, DrawsItsLookWithTheLabelCentred) {
    EventWindow* w = NewEventWindow();
    OButton* b = new OButton("OK", LooksClip("b.clp", kSix).c_str(), 0, 1, 4, false);
    b->MoveTo(10, 10, 0);
    w->AddGraph(b);
    w->Present(true);
    const int a = Advance(20);
    // Label group 74 x 24 at (3, 3); the 20-high label of two characters centred in it.
    const int lx = 10 + 3 + (74 - 2 * a) / 2, ly = 10 + 3 + 2;
    EXPECT_EQ(Shown(w, 12, 12), kSix[0]);
    EXPECT_EQ(Shown(w, lx, ly + 2), 0u) << "black label glyph";
    EXPECT_EQ(Shown(w, lx - 1, ly + 2), kSix[0]);
    EXPECT_EQ(Shown(w, lx + 2 * a - 1, ly + 2), kSix[0]) << "the gap after the second glyph";

    w->MouseMove(12, 12);
    w->Present(false);
    EXPECT_EQ(Shown(w, 12, 12), kSix[1]) << "the hover look is drawn";
    EXPECT_EQ(Shown(w, lx, ly + 2), 0u) << "with the label still on top";
}

TEST_F(ButtonTest, CloneHasItsOwnLinksAndLabel) {
    EventWindow* w = NewEventWindow();
    OButton* b = new OButton("One", LooksClip("b.clp", kSix).c_str(), 0, 1, 4, true);
    b->SetKeep(true);
    OButton* c = static_cast<OButton*>(b->Clone());
    ASSERT_NE(c->normalClip, nullptr);
    EXPECT_NE(c->normalClip, b->normalClip);
    EXPECT_EQ(c->labelGroup, c->FrameAt(3));
    EXPECT_EQ(Colours(c->hoverClip), (std::vector<uint32_t>{kSix[1], kSix[2], kSix[3]}));
    EXPECT_STREQ(c->GetText(), "One");
    w->AddGraph(c);
    c->SetText("Two");
    EXPECT_STREQ(b->GetText(), "One");
    EXPECT_EQ(c->Label()->width, 3 * Advance(20));
    c->Release();
    EXPECT_TRUE(IsGraphAlive(b)) << "a kept template survives its clones";
    b->SetKeep(false);
    b->Release();
}

}  // namespace
