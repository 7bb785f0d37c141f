/*
 * Lays a caption out as one glyph per non-blank character, each either at rest on its row or
 * waiting above it, and releases the glyphs on Clear, on a new Set and on destruction.
 */
#include "shell/AStringB.h"

#include "platform/Random.h"
#include "shell/BallLetters.h"
#include "shell/Settings.h"

AStringB::AStringB(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t rise,
                   int32_t z) {
    if (owner != nullptr)
        Set(owner, x, y, text, rise, z);
}

AStringB::~AStringB() { Clear(); }

void AStringB::Set(OWindow* owner, int32_t x, int32_t y, const std::string& text, int32_t rise,
                   int32_t z) {
    StartBallRow(*this, owner, x, y, text);
    // The parameter y may still be -1 here; the member holds the row that StartBallRow worked out.
    const int32_t rowY = this->y;
    const bool drop = gEffectsOn != 0;
    LayOutBallLetters(owner, text, this->x, z, letters, letterSerials, [&](ABallStr* glyph, int32_t left) {
        if (drop) {
            glyph->MoveTo(left, rowY - rise, z);
            glyph->state = BALLSTR_WAITING;
        } else {
            glyph->MoveTo(left, rowY, z);
            glyph->state = BALLSTR_RESTING;
        }
        glyph->SetVisible(true);
        // Each glyph draws its own speed, 4 to 6, and delay, 0 to 499.
        glyph->fallSpeed = plat::Rand15() % 3 + 4;
        glyph->delay = plat::Rand15() % 500;
        glyph->floorY = rowY;
        glyph->hiddenArea = hiddenArea;
    });
}

void AStringB::Clear() {
    ReleaseBallLetters(letters, letterSerials);
    text.clear();
}
