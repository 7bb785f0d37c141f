// Buttons, check boxes, tabs, the name field and the two link marks: soft glossy bodies that carry
// their own words or icons (the program builds every button with an empty label).
#pragma once
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/Clip.h"
#include "engine/AssetNames.h"

namespace art {

enum class ButtonState { Normal, Hover, Pressed, Selected };

// A glossy rounded body; shine (0..1) moves a glint across a hovered body, -1 for none.
void PaintButtonBody(Canvas& c, double x, double y, double w, double h, double radius, ButtonState state,
                     double shine = -1);
// A word (or two lines split at '|') centred in the box, in the dialog text colour.
void PaintLabel(Canvas& c, const std::string& text, double x, double y, double w, double h, double size,
                Rgb colour, double dy = 0);

constexpr int kButtonFrames = 6;   // 0 normal, 1 to 3 hover (looping), 4 and 5 pressed
constexpr float kButtonFps = 6;

Clip MakeButtonClip(int index);    // an AButtonTemplate
Clip MakeControlClip(int index);   // an AControlTemplate
Clip MakeDefaultCheckboxClip();    // six frames: unchecked normal, hover, hover; checked the same
Clip MakeEditClip();               // the result window's name field
Clip MakeLinkClip(bool wordmark);  // Vendlog (the wordmark) or Vendlo1 (the orb mark)

// The program's orb mark: a ball in an orbit ring, centred at (cx, cy) with radius r.
void PaintOrbMark(Canvas& c, double cx, double cy, double r, double glow = 0);

}  // namespace art
