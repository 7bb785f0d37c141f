/*
 * Turns characters into glyphs for the caption classes: the row helpers resolve a position of -1,
 * LayOutBallLetters makes and places each glyph, and FinishBallLetter gives it its frame and
 * attaches it.
 */
#include "shell/BallLetters.h"

#include "engine/OWindow.h"
#include "shell/SharedTables.h"

// Upper and lower case share frames 10 to 35, so 'c' and 'C' both give 12.
int32_t BallLetterFrame(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
    if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
    if (c == '-') return 36;
    if (c == '?') return 37;
    return -1;
}

int32_t BallLetterRowX(const OWindow* owner, int32_t x, const std::string& text) {
    if (x != -1)
        return x;
    // Blanks count as slots too: four characters on a width of 400 start at (400 - 100) * 0.5 =
    // 150.
    return static_cast<int32_t>((owner->logicalWidth - kBallLetterSlot * static_cast<double>(text.size())) * 0.5);
}

int32_t BallLetterRowY(const OWindow* owner, int32_t y) {
    if (y != -1)
        return y;
    return static_cast<int32_t>((owner->logicalHeight - gGlyphTemplates[GLYPHS_LETTERS]->height) / 3);
}

ABallStr* NewBallLetter() {
    return static_cast<ABallStr*>(ABallStr::CloneGlyph(gGlyphTemplates[GLYPHS_LETTERS]));
}

void FinishBallLetter(OWindow* owner, ABallStr* glyph, char c, int32_t z) {
    int32_t frame = BallLetterFrame(c);
    if (frame >= 0)
        glyph->ShowFrame(frame, true);
    if (c == '?')
        glyph->MoveTo(glyph->x - 15, glyph->y, z);
    glyph->fps = 0;
    owner->AddGraph(glyph);
}

void ReleaseBallLetters(std::vector<OClip*>& letters, std::vector<uint64_t>& serials) {
    std::vector<OClip*> gone;
    std::vector<uint64_t> goneSerials;
    // The caption's lists are already empty when the first Release runs.
    gone.swap(letters);
    goneSerials.swap(serials);
    for (size_t i = 0; i < gone.size(); ++i)
        if (IsGraphAlive(gone[i], goneSerials[i]))
            gone[i]->Release();
}
