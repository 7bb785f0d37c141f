// The game-selection window: the games' names in ball letters, one under the other (the items in
// shell/MenuItems.h). Without an owner it is the start-up menu, handing the choice to the screen
// loop; with a game as owner it is the in-game menu.
#pragma once
#include <cstdint>
#include "shell/MenuItems.h"
#include "shell/OKillWindowButton.h"

class AStringBStop;

// The item under the point as the start-up menu counts it (where rectangles overlap the last one
// wins) or as the in-game menu does (the first one wins); -1 for none.
int MenuItemAt(int x, int y, bool lastMatchWins);

class OWndMenu : public OKillWindowButton {
public:
    explicit OWndMenu(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void QueryClose(bool* closeAllowed) override;            // slot 4
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12
    void Restart() override {}                               // slot 13
    void OnCommand(OControl*, int) override {}               // slot 14: no command controls

    AStringBStop* itemLabels[kMenuItems] = {};

private:
    // The start-up menu asks the loop to end the program.
    void Quit();
    // The in-game menu lets its game go on, or asks it to leave for the chosen game.
    void CloseOverGame(int chosenItem);
};
