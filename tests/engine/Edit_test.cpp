// Edit fields: typing, the caret and its scrolling, keyboard and mouse selection, the editing
// keys at the ends, focus and the caret's visibility, and the clipboard keys.
#include "ControlFixture.h"
#include "platform/Shell.h"

namespace {

// Keys typed here go through the platform's input and reach whichever control has the focus, so a
// field must be focused before Type or Tap has any effect on it.
class EditTest : public ControlTest {
protected:
    // A focused edit field of the given clip width at (10, 10), empty.
    OEdit* NewEdit(EventWindow* w, int width = 200, double x = 10) {
        // The width is part of the file name, so fields of different widths use different clip
        // files.
        std::string path = LooksClip("edit" + std::to_string(width) + ".clp", {0x202020, 0x303030}, width, 30);
        OEdit* e = new OEdit("", path.c_str(), 0, 1, 1, true);
        e->MoveTo(x, 10, 0);
        w->AddGraph(e);
        w->SetFocusControl(e);
        return e;
    }
    // Makes a std::string, so that comparisons are by content and not by pointer.
    std::string Text(OEdit* e) { return e->GetText(); }
    std::pair<int, int> Selection(OEdit* e) {
        int s, t;
        e->Label()->GetSelection(s, t);
        return {s, t};
    }
    // Relies on the caret being the second frame of the label group, after the label; another
    // order of frames would make this cast wrong.
    OClip* Caret(OEdit* e) { return static_cast<OClip*>(e->labelGroup->FrameAt(1)); }
    // Window x of the left edge of character i, plus one pixel.
    int CharX(OEdit* e, int i) { return int(e->labelGroup->absX + e->Label()->x) + i * Advance(20) + 1; }
};

using Sel = std::pair<int, int>;

// Follows one field through its states, so each step depends on the caret and selection left by
// the one before.
TEST_F(EditTest, TypingAndShiftSelection) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    Type("abc");
    EXPECT_EQ(Text(e), "abc");
    EXPECT_EQ(e->GetCaret(), 3);
    Tap("Home");
    EXPECT_EQ(e->GetCaret(), 0);
    Press("Left Shift");
    Tap("Right");
    Tap("Right");
    Release("Left Shift");
    EXPECT_EQ(Selection(e), Sel(0, 2));
    // Typing replaces the selection: "abc" with 0 to 2 selected becomes "xc", and the caret stands
    // after the new character.
    Type("x");
    EXPECT_EQ(Text(e), "xc");
    EXPECT_EQ(e->GetCaret(), 1);
    EXPECT_FALSE(e->HasSelection());
    // Also takes the caret from 1 to 2, so that Shift and Left can then select the last character.
    Tap("Right");  // an arrow without Shift clears any selection
    Press("Left Shift");
    Tap("Left");
    Release("Left Shift");
    EXPECT_EQ(Selection(e), Sel(1, 2));
    Tap("Left");
    EXPECT_FALSE(e->HasSelection());
    Tap("End");
    EXPECT_EQ(e->GetCaret(), 2);
}

// In each row moveFirst is tapped before key, although key is listed first. Deleting outwards at
// an end changes nothing, while deleting inwards removes one character: Delete after Home turns
// "abcd" into "bcd" and leaves the caret at 0.
TEST_F(EditTest, EditingKeysAtTheEnds) {
    struct Case {
        const char* key;
        const char* moveFirst;
        std::string text;
        int caret;
    } cases[] = {
        {"Backspace", "Home", "abcd", 0},
        {"Delete", "End", "abcd", 4},
        {"Backspace", "End", "abc", 3},
        {"Delete", "Home", "bcd", 0},
        {"Left", "Home", "abcd", 0},
        {"Right", "End", "abcd", 4},
    };
    for (const Case& c : cases) {
        EventWindow* w = NewEventWindow();
        OEdit* e = NewEdit(w);
        Type("abcd");
        Tap(c.moveFirst);
        Tap(c.key);
        EXPECT_EQ(Text(e), c.text) << c.key << " after " << c.moveFirst;
        EXPECT_EQ(e->GetCaret(), c.caret) << c.key << " after " << c.moveFirst;
        w->Destroy();
    }
}

TEST_F(EditTest, ControlCharactersAreIgnoredAndTabMovesTheFocus) {
    EventWindow* w = NewEventWindow();
    OEdit* first = NewEdit(w, 100, 10);
    OEdit* second = NewEdit(w, 100, 150);
    // NewEdit focuses the field it makes, so the focus has to be given back to the first one.
    w->SetFocusControl(first);
    // Passed straight to Char, past the key handling, to show that the field itself refuses codes
    // below 32, among them Tab and Backspace.
    for (int ch : {1, 8, 9, 10, 13, 27, 31}) first->Char(ch);
    first->Char(0xE9);  // 8-bit characters are taken
    EXPECT_EQ(Text(first), "\xE9");
    Tap("Tab");
    EXPECT_EQ(w->focusControl, second);
    EXPECT_EQ(Text(first), "\xE9");
}

// CharX points one pixel inside a character, so the position found is that character's index. The
// press sets the caret at 5 and the move to 8 selects 5 to 8. Going back to 6 moves the start and
// leaves the end at 8, rather than giving (5, 6). Once the button is up, moves no longer change
// the selection.
TEST_F(EditTest, MouseDragSelects) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    Type("abcdefghij");
    plat::headless::MouseMove(w->hwnd, CharX(e, 5), 20);
    plat::headless::MouseButton(w->hwnd, 1, true, CharX(e, 5), 20);
    Pump();
    EXPECT_EQ(e->GetCaret(), 5);
    MoveMouse(w, CharX(e, 8), 20);
    EXPECT_EQ(Selection(e), Sel(5, 8));
    MoveMouse(w, CharX(e, 6), 20);
    EXPECT_EQ(Selection(e), Sel(6, 8));
    plat::headless::MouseButton(w->hwnd, 1, false, CharX(e, 6), 20);
    Pump();
    EXPECT_EQ(e->selecting, 0);
    MoveMouse(w, CharX(e, 2), 20);
    EXPECT_EQ(Selection(e), Sel(6, 8)) << "the drag is over";
}

// The caret is hidden and shown with the focus, and gaining focus starts it on frame 0, so the
// user sees it without waiting for a blink.
TEST_F(EditTest, CaretShowsWhileFocused) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    EXPECT_TRUE(Caret(e)->visible);
    EXPECT_EQ(Caret(e)->currentFrame, 0) << "the bar shows at once";
    w->SetFocusControl(nullptr);
    EXPECT_FALSE(Caret(e)->visible);
    w->SetFocusControl(e);
    EXPECT_TRUE(Caret(e)->visible);
    EXPECT_EQ(Caret(e)->height, 20) << "as high as the label";
}

TEST_F(EditTest, TextScrollsToKeepTheCaretInTheBox) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w, 60);  // a 54-pixel label box
    const int a = Advance(20);
    // The largest x at which the whole caret still fits in the label group.
    const double avail = e->labelGroup->width - Caret(e)->width;
    auto inBox = [&] {
        double x = Caret(e)->x;
        return x >= 0 && x <= avail;
    };
    // The check runs after every letter, because the caret must stay in the box at each step and
    // not just at the end of the text.
    for (char c = 'a'; c <= 'p'; ++c) {
        Type(std::string(1, c));
        EXPECT_TRUE(inBox()) << "after " << c;
    }
    EXPECT_LT(e->Label()->x, 0);
    // The label's x plus 16 character widths is where the caret stands, so this puts it exactly at
    // the right limit with no spare room.
    EXPECT_EQ(e->Label()->x + 16 * a, avail) << "at the end it scrolls by exactly the overflow";
    // Back to the left edge: the text scrolls right three characters at a time.
    double before = e->Label()->x;
    while (e->Label()->x == before) Tap("Left");
    // The loop above stops at the first Left that scrolls, so the difference is a single jump and
    // not a sum of several.
    EXPECT_EQ(e->Label()->x - before, 3 * a);
    EXPECT_TRUE(inBox());
    Tap("Home");
    EXPECT_EQ(e->Label()->x, 0);
    EXPECT_EQ(Caret(e)->x, 0);
    Tap("End");
    EXPECT_TRUE(inBox());
}

TEST_F(EditTest, ClipboardKeys) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    ASSERT_TRUE(plat::SetClipboardText("hi"));
    Press("Left Ctrl");
    Tap("V");
    Release("Left Ctrl");
    EXPECT_EQ(Text(e), "hi");
    EXPECT_EQ(e->GetCaret(), 2);

    Press("Left Ctrl");
    // Sent directly to the window with Ctrl held. The shortcut is bound to the key code, which is
    // the capital letter, so 'v' must neither paste nor type.
    w->KeyDown('v', 0, 0);  // the lower-case code is no clipboard key
    Release("Left Ctrl");
    EXPECT_EQ(Text(e), "hi");

    Tap("Home");
    Press("Left Shift");
    Tap("Right");
    Release("Left Shift");
    Press("Left Ctrl");
    Tap("C");
    Release("Left Ctrl");
    EXPECT_EQ(plat::GetClipboardText(), "h") << "copying replaces the whole clipboard";
    // The "h" is still selected after the copy, so the cut removes it and leaves "i". Shift and
    // Insert then paste it at the end, which gives "ih".
    Press("Left Ctrl");
    Tap("X");
    Release("Left Ctrl");
    EXPECT_EQ(Text(e), "i");
    Tap("End");
    Press("Left Shift");
    Tap("Insert");
    Release("Left Shift");
    EXPECT_EQ(Text(e), "ih");
}

TEST_F(EditTest, PasteTakesOnlyWhatTypingWouldAndKeepsToTheLimit) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    // The literal is split before the d because \x01d would be read as one hexadecimal escape.
    ASSERT_TRUE(plat::SetClipboardText("a\tb\nc\r\x01" "d"));
    e->Paste();
    EXPECT_EQ(Text(e), "abcd") << "a tab or line feed would split a stored name";
    EXPECT_EQ(e->GetCaret(), 4);

    e->SetText("xy");
    // With "xy" in the field a limit of 4 leaves room for two characters, so a paste of "12345" is
    // cut to "12" instead of being refused.
    e->SetMaxLength(4);
    ASSERT_TRUE(plat::SetClipboardText("12345"));
    e->Paste();
    EXPECT_EQ(Text(e), "xy12");
    EXPECT_EQ(e->GetCaret(), 4);
    Type("z");
    EXPECT_EQ(Text(e), "xy12") << "typing keeps to the limit too";
    Tap("Home");
    Press("Left Shift");
    Tap("Right");
    Release("Left Shift");
    // The selected "x" makes room first: four characters less one plus one is still four, so the
    // limit does not block the replacement.
    Type("q");  // replacing a selection at the limit
    EXPECT_EQ(Text(e), "qy12");
}

TEST_F(EditTest, SetTextPutsTheCaretAtTheEndAndClonesKeepIt) {
    EventWindow* w = NewEventWindow();
    OEdit* e = NewEdit(w);
    e->SetText("hello");
    EXPECT_EQ(e->GetCaret(), 5);
    OEdit* c = static_cast<OEdit*>(e->Clone());
    EXPECT_STREQ(c->GetText(), "hello");
    EXPECT_EQ(c->GetCaret(), 5);
    ASSERT_NE(c->labelGroup, nullptr);
    EXPECT_EQ(c->labelGroup->frameCount, 2) << "label and caret";
    // The clone is released while the window still holds it, so its release has to work on a graph
    // in use.
    w->AddGraph(c);
    c->Release();
}

}  // namespace
