// Text sprites: measuring, selection, character boxes, drawing at scale 1 and zoomed, and the
// word-wrapped paragraph.
#include <cstring>

#include "ControlFixture.h"
#include "engine/Nearest.h"

namespace {

class TextTest : public ControlTest {
protected:
    // Sets the font before the text joins the window, so the sizes and pixels the tests check
    // belong to this font. With a null window the text stays unattached.
    OText* NewText(OWindow* w, const char* s, double x = 0, double y = 0, int height = 20) {
        OText* t = new OText(s);
        t->font.height = height;
        t->font.color = 0xFFFFFF;
        t->MoveTo(x, y, 0);
        if (w) w->AddGraph(t);
        return t;
    }
};

TEST_F(TextTest, MeasuresItsTextAndAnEmptyTextAsOneW) {
    EventWindow* w = NewEventWindow();
    OText* t = NewText(w, "abcd");
    // The expected width takes the same advance for each character, so a text is as wide as its
    // length times Advance().
    EXPECT_EQ(t->width, 4 * Advance());
    EXPECT_EQ(t->height, 20);
    OText* empty = NewText(w, "", 50, 50);
    EXPECT_EQ(empty->textWidth, Advance());
    EXPECT_EQ(empty->width, Advance());
    EXPECT_EQ(empty->height, 20);
    w->Present(true);
    // Row 60 is halfway down the cell from y 50 to 70, where a glyph would show if one were drawn.
    for (int x = 50; x < 50 + Advance(); ++x) EXPECT_EQ(Shown(w, x, 60), 0u) << "an empty text draws nothing";

    t->SetSize(500, 500, 0);  // auto-size holds the measured size
    EXPECT_EQ(t->width, 4 * Advance());
    t->autoSize = 0;
    // The same call as above, now obeyed because auto-size is off.
    t->SetSize(500, 500, 0);
    EXPECT_EQ(t->width, 500);
}

TEST_F(TextTest, SelectionIsOrderedAndClamped) {
    struct Case {
        int a, b, start, end;
    } cases[] = {{5, 2, 2, 5}, {-3, 99, 0, 6}, {4, 4, 4, 4}};
    OText t("abcdef");
    for (const Case& c : cases) {
        t.SetSelection(c.a, c.b);
        int s, e;
        t.GetSelection(s, e);
        EXPECT_EQ(s, c.start) << c.a << "," << c.b;
        EXPECT_EQ(e, c.end) << c.a << "," << c.b;
    }
}

TEST_F(TextTest, CharacterBoxesAndIndexes) {
    EventWindow* w = NewEventWindow();
    OText* t = NewText(w, "ab");
    const int a = Advance();
    // Index 2 is one past the last character and gives a box of no width at the end of the text.
    // Index -1 gives a right edge of 0.
    ORect r0 = t->GetCharRect(0), r2 = t->GetCharRect(2), rn = t->GetCharRect(-1);
    EXPECT_EQ(r0.left, 0);
    EXPECT_EQ(r0.right, a);
    EXPECT_EQ(r0.bottom, 20);
    EXPECT_EQ(r2.left, 2 * a);
    EXPECT_EQ(r2.right, 2 * a);
    EXPECT_EQ(rn.right, 0);
    struct Case {
        int x, index;
    } cases[] = {{-1, 0}, {0, 0}, {a - 1, 0}, {a, 1} /* a boundary gives the right-hand one */,
                 {2 * a, 2}, {500, 2}};
    // Positions left of the text give 0 and those past its end give the length, 2, not the last
    // character.
    for (const Case& c : cases) EXPECT_EQ(t->CharIndexAt(c.x), c.index) << c.x;
    OText detached("ab");
    EXPECT_EQ(detached.CharIndexAt(5), 0);
}

TEST_F(TextTest, TextPositionsAreTruncatedBitmapPositionsRounded) {
    EventWindow* w = NewEventWindow();
    // The fraction in x tells the two rules apart: 10.7 is cut to 10 for the text and rounded to
    // 11 for the bitmap. The y values come out the same either way.
    NewText(w, "W", 10.7, 20.2);
    NewSheet(w, 10.7, 60.2, 4, 4, RED);
    w->Present(true);
    // A headless glyph fills its advance less one column, from 2 px below the cell top: drawn
    // from x 10 it ends one column before 10 + advance (from 11 it would fill that column).
    const int a = Advance();
    EXPECT_EQ(Shown(w, 10 + a - 2, 22), WHITE);
    EXPECT_EQ(Shown(w, 10 + a - 1, 22), 0u);
    EXPECT_EQ(Shown(w, 12, 21), 0u);
    EXPECT_EQ(Shown(w, 11, 60), RED);
    EXPECT_EQ(Shown(w, 10, 60), 0u);
}

TEST_F(TextTest, SelectedCharactersUseTheSelectionColours) {
    EventWindow* w = NewEventWindow();
    OText* t = NewText(w, "abcdef", 0, 0);
    // Given backwards, this selects characters 2, 3 and 4, so column 5 * a is the first one after
    // the selection.
    t->SetSelection(5, 2);
    w->Present(true);
    const int a = Advance();
    // Glyphs start 2 px below the cell top: row 5 meets the glyph, while row 0 meets only the
    // cell's background.
    EXPECT_EQ(Shown(w, 1 * a, 5), WHITE);
    EXPECT_EQ(Shown(w, 3 * a, 5), 0xAAAAAAu) << "selected glyph";
    EXPECT_EQ(Shown(w, 3 * a, 0), 0x555555u) << "selected cell background";
    EXPECT_EQ(Shown(w, 5 * a, 0), 0u) << "after the selection the background shows through";
    EXPECT_EQ(Shown(w, 5 * a, 5), WHITE);
}

TEST_F(TextTest, ZoomedWindowDrawsTheTextAtTheScaledFont) {
    EventWindow* w = NewEventWindow(200, 100);
    NewText(w, "W", 10, 10);
    ASSERT_TRUE(w->SetClientSize(400, 200, 0));
    Pump();
    w->Present(true);
    // Scale 2: the cell is 40 high from y 20, so the glyph runs from y 22 to 57; the box the
    // text fills is as wide as the scaled font's advance, or it is centred in it.
    int ox = Nearest((2 * Advance(20) - Advance(40)) * 0.5);
    EXPECT_EQ(Shown(w, 20 + ox, 22), WHITE);
    EXPECT_EQ(Shown(w, 20 + ox, 57), WHITE);
    EXPECT_EQ(Shown(w, 20 + ox, 58), 0u);
    EXPECT_EQ(Shown(w, 20 + ox, 21), 0u);
}

TEST_F(TextTest, FaceNamesAreCutToTheRecord) {
    OFont f;
    f.SetFace("A face name much longer than nineteen characters");
    EXPECT_EQ(std::strlen(f.face), 19u);
    // The first 19 characters are kept from the start of the name, and the terminator follows
    // them.
    EXPECT_EQ(std::string(f.face), "A face name much lo");
    OText t("x");
    t.SetFont(0, 10, 700, "Another very long face name indeed");
    EXPECT_EQ(std::strlen(t.font.face), 19u);
    EXPECT_EQ(t.font.weight, 700);
    OFont unterminated;
    // Fills the whole array and leaves no terminator, so SetFontRecord has to end the name itself;
    // otherwise strlen would run past the record.
    std::memset(unterminated.face, 'x', sizeof unterminated.face);
    t.SetFontRecord(unterminated);
    EXPECT_EQ(std::strlen(t.font.face), 19u);
}

TEST_F(TextTest, CloneCopiesTheTextAndFont) {
    EventWindow* w = NewEventWindow();
    OText* t = NewText(w, "copy me", 0, 0, 16);
    OText* c = static_cast<OText*>(t->Clone());
    // Changed after cloning, so the copy passes only if it holds a text of its own.
    t->SetText("changed");
    EXPECT_STREQ(c->GetText(), "copy me");
    EXPECT_EQ(c->font.height, 16);
    c->Release();

    OText* fixed = NewText(nullptr, "x");
    // Has to come before SetSize: with auto-size on, the measured size would stand and 70 would
    // never be set.
    fixed->autoSize = 0;
    fixed->SetSize(70, 30, 0);
    OText* fixedCopy = static_cast<OText*>(fixed->Clone());
    EXPECT_EQ(fixedCopy->width, 70) << "a fixed size is cloned";
    fixedCopy->Release();
}

// --- word-wrapped paragraphs ---------------------------------------------------------------

class LongTextTest : public TextTest {
protected:
    // Width of a word sprite (blank included) at the paragraph's font.
    int WordWidth(const char* word) { return int(std::strlen(word)) * Advance(18); }
};

TEST_F(LongTextTest, WrapsWordsAtTheRightLimit) {
    EventWindow* w = NewEventWindow(400, 300);
    OLongText p(w);
    EXPECT_EQ(p.rightLimit, 400);
    const int ww = WordWidth("aaa ");
    // Room for two and a half words: the second ends at 10 + 2 * ww and fits, the third would end
    // at 10 + 3 * ww and wraps.
    p.SetMargins(10, 10 + 2 * ww + ww / 2);
    p.cursorY = 5;
    p.SetText("aaa bbb ccc");
    ASSERT_EQ(p.words.size(), 3u);
    struct Where {
        double x, y;
    } expected[] = {{10, 5}, {10.0 + ww, 5}, {10, 5.0 + 18}};
    // Words carry their trailing blank, so the second starts a full ww after the first. The third
    // is back at the left margin, one 18 px line lower, at y 23.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p.words[i]->x, expected[i].x) << i;
        EXPECT_EQ(p.words[i]->y, expected[i].y) << i;
    }
    EXPECT_STREQ(p.words[0]->GetText(), "aaa ");
    // The cursor ends at the left margin of the line below the paragraph.
    EXPECT_EQ(p.cursorX, 10);
    EXPECT_EQ(p.cursorY, 5 + 2 * 18);
    // An empty text adds no word and no line, and the words already placed are kept.
    p.SetText("");
    EXPECT_EQ(p.cursorY, 5 + 2 * 18);
    EXPECT_EQ(p.words.size(), 3u);
}

TEST_F(LongTextTest, ExtraBlanksAndOverlongWords) {
    EventWindow* w = NewEventWindow(400, 300);
    OLongText p(w);
    // Exactly as wide as "ab " with its blank.
    p.SetMargins(0, WordWidth("ab "));
    p.SetText("ab  c\nd");
    std::vector<std::string> texts;
    for (OText* t : p.words) texts.push_back(t->GetText());
    // Each separator ends a word, which then carries one blank. The second of two blanks in a row
    // therefore makes a word that is a blank alone, and "d" gets a blank although the text ends
    // there.
    EXPECT_EQ(texts, (std::vector<std::string>{"ab ", " ", "c ", "d "})) << "a line feed separates but does not break";

    OLongText narrow(w);
    narrow.SetMargins(0, 5);
    narrow.SetText("wide");
    ASSERT_EQ(narrow.words.size(), 1u);
    EXPECT_EQ(narrow.words[0]->y, 18) << "too wide even for an empty line: it moves down all the same";
    // The word sits on the second line, y 18, and the cursor goes one line below it: 18 + 18 = 36.
    EXPECT_EQ(narrow.cursorY, 36);
}

TEST_F(LongTextTest, ReleasesItsWords) {
    EventWindow* w = NewEventWindow();
    OText* word = nullptr;
    {
        OLongText p(w);
        p.SetText("one two");
        word = p.words[1];
        EXPECT_TRUE(IsGraphAlive(word));
        // Each word is a graph of the window in its own right; the paragraph itself is not among
        // them.
        EXPECT_EQ(w->graphs.size(), 2u);
    }
    // The paragraph's destructor has released the word by now, so the pointer serves only as a key
    // to look up and must not be dereferenced.
    EXPECT_FALSE(IsGraphAlive(word));
    EXPECT_TRUE(w->graphs.empty());
}

}  // namespace
