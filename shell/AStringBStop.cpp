/*
 * Shows a caption as glyphs placed straight on their row, and keeps one transparency value that it
 * can push to the glyphs still alive.
 */
#include "shell/AStringBStop.h"

#include "shell/BallLetters.h"
#include "engine/OClip.h"

AStringBStop::AStringBStop(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t z) {
    if (owner != nullptr)
        Set(owner, x, y, text, z);
}

AStringBStop::~AStringBStop() { Clear(); }

void AStringBStop::Set(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t z) {
    StartBallRow(*this, owner, x, y, text);
    const int32_t rowY = this->y;
    LayOutBallLetters(owner, text, this->x, z, letters, letterSerials, [&](ABallStr* glyph, int32_t left) {
        glyph->MoveTo(left, rowY, z);
        glyph->SetVisible(true);
        glyph->state = BALLSTR_RESTING;
        glyph->floorY = rowY;
    });
}

void AStringBStop::Clear() {
    ReleaseBallLetters(letters, letterSerials);
    text.clear();
}

void AStringBStop::SetTransparency(int32_t value) {
    // Stored even when there are no letters, so GetTransparency reports the last value set.
    transparency = value;
    // Both lists share one index; the serial check keeps a glyph that the window already released
    // from being touched.
    for (size_t i = 0; i < letters.size(); ++i)
        if (IsGraphAlive(letters[i], letterSerials[i]))
            letters[i]->SetTransparency(value);
}
