// The game windows' side panel and the pictures placed on it or beside the boards.
#pragma once
#include "assetgen/Canvas.h"
#include "assetgen/Clip.h"

namespace art {

constexpr int kPanelX = 580, kPanelWidth = 220, kPanelHeight = 600;
// The upper link mark: placed at (612, 107) behind the panel, which is open there.
constexpr int kLinkMarkX = 612, kLinkMarkY = 107, kLinkMarkSize = 70;

// The panel backdrop as painted (before flattening), so that pictures on it can match it.
const Canvas& PanelCanvas();
Clip MakePanelClip();
// A picture of a game (an AGameId) for the panel, placed at (x, y) on the panel.
Clip MakeSidePictureClip(int game, int x, int y);
Clip MakePreviewBackdropClip();   // behind the next figure
Clip MakeBallSlotClip();          // behind the indicator balls and the speed marks
Clip MakeBallRingClip();          // around a ball of the aim-and-shoot game

}  // namespace art
