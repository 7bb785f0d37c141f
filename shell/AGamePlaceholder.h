// The game screen while its game is not built yet: the game-window base with its panel, buttons
// and score digits over an empty playing field. It keeps the games' contract with the panel and
// the screen loop, so that the program runs from the menu into a game window and out again.
#pragma once
#include <cstdint>
#include "shell/AGameWindow.h"

class AGamePlaceholder : public AGameWindow {
public:
    explicit AGamePlaceholder(OWindow* owner) : AGameWindow(owner) {}

    void QueryClose(bool* allowed) override;                  // slot 4
    void KeyDown(int key, int x, int y) override;            // slot 8
    void OnCommand(OControl* control, int code) override;    // slot 14

private:
    // Asks KeyDown, on the window thread, to leave for gScreenAfterClose.
    void RequestExit();
    void PostPendingWork();
};
