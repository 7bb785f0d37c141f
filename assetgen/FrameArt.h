// The frames: the eight pieces around every dialog and the pieces that frame the playing fields
// of the three game families, all cut from one band geometry so that they join seamlessly.
#pragma once
#include <string>
#include <vector>

#include "assetgen/Clip.h"
#include "engine/AssetNames.h"

namespace art {

// The geometry of a game window's field frame, in window coordinates.
struct FieldLayout {
    int regionLeft = 0;                  // first visible column of the window (left in its light colour)
    struct Opening { double x0, y0, x1, y1; };
    std::vector<Opening> openings;       // the areas the frame surrounds
    std::string footLabel;               // engraved on the foot of the click-to-burst boards
};

FieldLayout AimzapLayout();
FieldLayout ClumpetLayout(int game);     // GAME_SQUARES, GAME_HEXAGONS or GAME_BUBBLES
FieldLayout FloatrixLayout(int left);    // left: the frame's left piece (241, or 225 for TRIAD)

// The piece of a layout's frame covering (x, y, w, h), as it is placed there.
Picture FramePiece(const FieldLayout& layout, int x, int y, int w, int h);

constexpr int kDialogBand = 10;         // the edges are placed this far in from the window's edges
constexpr int kDialogBandShown = 5;     // the width of the band they draw
constexpr int kDialogCorner = 20;
constexpr int kDialogEdgeLength = 562;   // the help window is 600 wide and the menu 550 high
Clip MakeDialogFrameClip(int piece);     // an AAllWndClip: corners even, edges odd

Clip MakeMainWndClip(int index);         // an AMainWndClip but MAINWND_PANEL (PanelArt)
Clip MakeWndFloatrixClip(int index);     // an AWndFloatrixClip
Clip MakeBoardFootClip(int game);        // GAME_SQUARES, GAME_HEXAGONS or GAME_BUBBLES

}  // namespace art
