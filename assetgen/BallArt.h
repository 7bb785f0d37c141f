// The glossy balls: six game colours and the pearl indicator ball, each grown from a dot (frame 0)
// to full size (frame 9), centred in 32 x 32 pictures.
#pragma once
#include "assetgen/Canvas.h"
#include "assetgen/Clip.h"
#include "engine/AssetNames.h"

namespace art {

constexpr int kBallFrames = 10;
constexpr int kBallSize = 32;
// The frame a hovered click-to-burst ball shows (also the rising-figures preview): it carries a
// bright rim.
constexpr int kHoverFrame = 7;

// Diameter of the ball in frame f; frame 7 fits between previews 25 px apart.
double BallDiameter(int frame);
Rgb BallColour(int colour);
// Paints ball `colour` of radius r centred at (cx, cy); its emblem shows when the ball is large
// enough, unless it is left out.
void PaintBall(Canvas& c, double cx, double cy, double r, int colour, bool emblem = true);

Clip MakeBallClip(int colour);

}  // namespace art
