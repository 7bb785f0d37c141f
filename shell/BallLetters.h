// The layout shared by the ball-letter captions: one slot of 25 pixels per character.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "shell/ABallStr.h"

class OWindow;

constexpr int32_t kBallLetterSlot = 25;

// The frame of the letter set that shows the character, or -1 to keep the template's frame.
int32_t BallLetterFrame(char c);
// x -1 centres a row of text on the owner; y -1 places it at a third of the free height.
int32_t BallLetterRowX(const OWindow* owner, int32_t x, const std::string& text);
int32_t BallLetterRowY(const OWindow* owner, int32_t y);
// A clone of the letter set.
ABallStr* NewBallLetter();
// Gives the glyph its frame (a '?' sits 15 pixels left of its slot), stops its animation and
// attaches it to the owner.
void FinishBallLetter(OWindow* owner, ABallStr* glyph, char c, int32_t z);

// Empties a caption and stores its text, owner and the place of its row.
template <class Caption>
void StartBallRow(Caption& caption, OWindow* owner, int32_t x, int32_t y, const std::string& text) {
    caption.Clear();
    caption.owner = owner;
    caption.text = text;
    caption.x = BallLetterRowX(owner, x, text);
    caption.y = BallLetterRowY(owner, y);
}

// One glyph per character that is not a blank; place(glyph, left of its slot) positions it and
// sets its motion before it takes its frame and is attached.
template <class Place>
void LayOutBallLetters(OWindow* owner, const std::string& text, int32_t x, int32_t z,
                       std::vector<OClip*>& letters, std::vector<uint64_t>& serials, Place place) {
    int32_t offset = 0;
    for (char c : text) {
        if (c != ' ') {
            ABallStr* glyph = NewBallLetter();
            letters.push_back(glyph);
            serials.push_back(glyph->Serial());
            place(glyph, x + offset);
            FinishBallLetter(owner, glyph, c, z);
        }
        offset += kBallLetterSlot;
    }
}

// Releases every glyph of a caption that is still the glyph it made (the window may have
// released them all when it stopped).
void ReleaseBallLetters(std::vector<OClip*>& letters, std::vector<uint64_t>& serials);
