// Pictures of the dialogs and the menu: titles, label sheets, row backgrounds, the menu backdrop.
#pragma once
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/Clip.h"

namespace art {

// A title in large glossy letters between two small balls.
Clip MakeTitleClip(const std::string& title);
// The key-binding window's title, with the arrow keys drawn below the window's buttons.
Clip MakeKeysTitleClip();
// Large glossy words (the menu and intro titles, dialog titles).
void PaintTitleText(Canvas& c, const std::string& text, double size, double cx, double top);
Clip MakeResultPictureClip();     // the result window's title and the labels of its lines
Clip MakeOptionsLabelsClip();     // the options window's setting, speed and skill labels
Clip MakeKeyRowClip();            // one row of the key-binding window
Clip MakeScoreRowClip();          // one row of the best-scores list
Clip MakeMenuBackdropClip();      // the game menu, with the family headings

}  // namespace art
