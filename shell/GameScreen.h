// The window classes of the game screens, as the screen loop constructs and starts them.
#pragma once
#include <cstdint>

class OWindow;

// A new window for a game screen (SCREEN_AIMZAP .. SCREEN_TRIAD), constructed with no owner.
OWindow* NewGameScreen(int32_t screen);
// Starts a screen as its kind needs.
bool StartScreen(OWindow* window, int32_t screen);
