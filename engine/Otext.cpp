/*
 * Measures and draws one-line texts through their window, and splits paragraphs into one text
 * sprite per word. Changes of text, font or window end in Measure, which asks the window for the
 * extent and, with autoSize on, makes it the sprite's size. OLongText adds its word sprites to the
 * owner window and moves a cursor along to place and wrap them.
 */
#include "engine/Otext.h"

#include <algorithm>
#include <cstring>
#include "engine/Nearest.h"
#include "engine/OWindow.h"

namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void CopyFace(char (&to)[20], const char* name) {
    // Zeroing all 20 bytes first keeps the last one as terminator, since at most 19 are copied.
    std::memset(to, 0, sizeof to);
    if (name) std::memcpy(to, name, strnlen(name, sizeof to - 1));
}

}  // namespace

void OFont::SetFace(const char* name) { CopyFace(face, name); }

// --- OText ---------------------------------------------------------------------------------

OText::OText(const char* initial) {
    SetText(initial);
    autoSize = 1;
}

OText::~OText() = default;

void OText::ReleaseContent() {
    text.clear();
    textWidth = 0;
    textHeight = 0;
}

void OText::SetWindow(OWindow* w) {
    OGraph::SetWindow(w);
    Measure();
}

OGraph* OText::Clone() {
    OText* copy = new OText();
    copy->CopyFrom(this);
    return copy;
}

bool OText::SetSize(double w, double h, double d) {
    // With autoSize on, all three arguments are ignored: the last measured extent and the present
    // depth are used.
    if (autoSize) return OBitmap::SetSize(textWidth, textHeight, depth);
    return OBitmap::SetSize(w, h, d);
}

void OText::Draw(ORect& area) {
    OWindow* w = LiveWindow();
    if (!visible || !w) return;
    ClipToBounds(area);
    if (text.empty()) return;
    // SetText leaves the selection alone, so it may reach past a shorter text: 3 to 8 becomes 3 to
    // 5 when five characters remain.
    if (selStart < 0) selStart = 0;
    selStart = std::min(selStart, Length());
    selEnd = std::max(0, std::min(selEnd, Length()));
    // Text positions are truncated toward zero, unlike bitmap positions, which are rounded.
    w->RenderText(this, text.c_str(), &font, TruncateToInt(absX), TruncateToInt(absY), &area, selStart, selEnd);
}

// Hides the sprite before the change and shows it after, so that hiding works on the old box and
// showing on the new one. newText must not point into this sprite's own text, which is emptied
// before newText is read.
void OText::SetText(const char* newText) {
    bool wasVisible = visible;
    if (wasVisible) SetVisible(false);
    ReleaseContent();
    text = newText ? newText : "";
    Measure();
    if (wasVisible) SetVisible(true);
}

void OText::SetFont(COLORREF color, int height, int weight, const char* face) {
    font.color = color;
    font.height = height;
    font.weight = weight;
    font.SetFace(face);
    Measure();
}

void OText::SetFontRecord(const OFont& record) {
    font = record;
    font.face[sizeof font.face - 1] = 0;  // a record from elsewhere may lack its terminator
    Measure();
}

void OText::Measure() {
    OWindow* w = LiveWindow();
    if (!w) {
        // Nothing can be measured without a window; taking the current size lets a later SetSize
        // under autoSize keep it.
        textWidth = width;
        textHeight = height;
        return;
    }
    // An empty text keeps the size of one character, so an empty entry still has a caret's height.
    const char* measured = text.empty() ? "W" : text.c_str();
    textWidth = w->TextWidth(measured, &font);
    textHeight = w->TextHeight(measured, &font);
    if (autoSize) SetSize(textWidth, textHeight, depth);
}

// Accepts the ends in either order and clamps them: 7 and 2 on a text of five characters select 2
// to 5.
void OText::SetSelection(int a, int b) {
    bool wasVisible = visible;
    if (wasVisible) SetVisible(false);
    selStart = std::max(0, std::min(std::min(a, b), Length()));
    selEnd = std::max(0, std::min(std::max(a, b), Length()));
    if (wasVisible) SetVisible(true);
}

void OText::GetSelection(int& start, int& end) const {
    start = selStart;
    end = selEnd;
}

// Measures the prefix as one string instead of adding up single characters; an n past the end
// measures the whole text.
int OText::PrefixWidth(int n) {
    OWindow* w = LiveWindow();
    if (!w || n <= 0) return 0;
    std::string prefix = text.substr(0, static_cast<size_t>(n));
    return w->TextWidth(prefix.c_str(), &font);
}

ORect OText::GetCharRect(int i) {
    ORect r;
    r.bottom = height;
    if (!LiveWindow() || text.empty() || i < 0) return r;
    // An index at or past the end gives a box of no width behind the last character.
    if (i >= Length()) {
        r.left = r.right = PrefixWidth(Length());
    } else {
        r.left = PrefixWidth(i);
        r.right = PrefixWidth(i + 1);
    }
    return r;
}

// Boxes include their left edge but not their right: with prefix widths 10 and 25, x = 10 gives 1
// and x = 25 gives 2, the length.
int OText::CharIndexAt(int px) {
    if (!LiveWindow() || px < 0 || text.empty()) return 0;
    int left = 0;
    for (int i = 0; i < Length(); ++i) {
        int right = PrefixWidth(i + 1);
        if (left <= px && px < right) return i;
        left = right;
    }
    return Length();
}

bool OText::CopyFrom(const OText* source) {
    // The size mode first, so that a fixed-size source passes its size on.
    if (source) autoSize = source->autoSize;
    if (!OGraph::CopyFrom(source)) return false;
    // The font must be in place before SetText, which measures with it. The selection is not
    // copied.
    font = source->font;
    SetText(source->text.c_str());
    return true;
}

// --- OLongText -----------------------------------------------------------------------------

OLongText::OLongText(OWindow* owner) : owner(owner) {
    if (owner) rightLimit = TruncateToInt(owner->logicalWidth);
}

OLongText::~OLongText() {
    for (OText* word : words)
        if (IsGraphAlive(word)) word->Release();
    words.clear();
}

// Moves the cursor back to the left margin but keeps its line.
void OLongText::SetMargins(int left, int right) {
    leftMargin = left;
    cursorX = left;
    rightLimit = right;
}

// Writes the record without measuring, so the word needs a SetText or Measure afterwards.
void OLongText::ApplyFont(OText* word) const {
    CopyFace(word->font.face, face);
    word->font.color = color;
    word->font.height = fontHeight;
    word->font.weight = fontWeight;
    word->font.width = fontWidth;
    word->font.escapement = escapement;
    word->font.orientation = orientation;
    word->font.italic = italic;
    word->font.underline = underline;
}

// Appends to the words already laid out, starting at the cursor. A line feed separates words like
// a space and forces no new line.
void OLongText::SetText(const std::string& paragraph) {
    if (paragraph.empty()) return;
    std::string word;
    // The end of the text counts as one more separator.
    for (size_t i = 0; i <= paragraph.size(); ++i) {
        bool atEnd = i == paragraph.size();
        if (!atEnd && !IsWhiteSpace(paragraph[i])) {
            word += paragraph[i];
            continue;
        }
        // The space belongs to the word's sprite and counts in its width; a second separator in a
        // row makes a sprite of one space.
        word += ' ';
        OText* sprite = new OText();
        ApplyFont(sprite);
        sprite->SetText(word.c_str());
        // Must come before the width is read below, since a text is measured only once it has a
        // window.
        if (owner) owner->AddGraph(sprite);
        words.push_back(sprite);
        sprite->MoveTo(cursorX, cursorY, 0);
        // With a limit of 300, a word 40 wide at 280 would end at 320, so it moves to the next
        // line.
        if (cursorX + sprite->width > rightLimit) {
            cursorX = leftMargin;
            cursorY += TruncateToInt(sprite->height);
            sprite->MoveTo(cursorX, cursorY, 0);
        }
        cursorX += TruncateToInt(sprite->width);
        // The paragraph's end starts a new line, so the next SetText begins below this one.
        if (atEnd) {
            cursorX = leftMargin;
            cursorY += TruncateToInt(sprite->height);
        }
        word.clear();
    }
}
