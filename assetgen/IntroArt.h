// The intro: its 400 x 400 background and the two animated pictures shown over it.
#pragma once
#include "assetgen/Clip.h"

namespace art {

constexpr int kIntroSize = 400;
constexpr int kIntroFrames = 3;

Clip MakeIntroBackgroundClip();
Clip MakeIntroFireClip();   // at (136, 239): fades in
Clip MakeIntroTextClip();   // at (134, 276): appears with a sound

}  // namespace art
