// The six figures of the rising-figures games, two of each kind, built once at start-up and
// handed in pairs to each window of their game; the program deletes them after its message loop.
#pragma once
#include <cstdint>

class AFloatrixFigure;
class AGameFloatrix;

constexpr int kFloatrixPrototypes = 6;   // Column, Column, Deuce, Deuce, Triad, Triad
extern AFloatrixFigure* gFloatrixPrototypes[kFloatrixPrototypes];

// Builds the six figures; nothing when they exist already.
void BuildFloatrixPrototypes();
void DeleteFloatrixPrototypes();
// A new window for SCREEN_COLUMN, SCREEN_DEUCE or SCREEN_TRIAD.
AGameFloatrix* NewFloatrixScreen(int32_t screen);
// Starts such a window with the pair of its screen's kind.
bool StartFloatrixScreen(AGameFloatrix* game, int32_t screen);
