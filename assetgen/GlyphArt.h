// Ball letters: glossy, rounded characters for captions (digits, A to Z, '-', '?') and the
// panel's score digits.
#pragma once
#include <string>

#include "assetgen/Clip.h"

namespace art {

constexpr int kCaptionPitch = 25;      // captions advance 25 px per character
constexpr int kLetterWidth = 27, kLetterHeight = 32;
constexpr int kDigitWidth = 22, kDigitHeight = 32;

// The characters of the caption set in frame order.
const std::string& CaptionCharacters();

Clip MakeLetterClip();
Clip MakeScoreDigitClip();
// One caption character as its ball letter (used by the review sheet's mock-ups too).
Picture LetterPicture(char ch);

}  // namespace art
