// The question before a game is left: Yes lets the game leave, No keeps it; with a more-games
// button. The opener gives the two caption lines.
#pragma once
#include "shell/OKillWindowButton.h"

class AStringB;
class OButton;

class OWndExit : public OKillWindowButton {
public:
    explicit OWndExit(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void KeyDown(int key, int x, int y) override;            // slot 8
    void OnCommand(OControl* control, int code) override;    // slot 14

    void (OWndExit::*deferredCommand)() = nullptr;
    OButton* yesButton = nullptr;
    OButton* noButton = nullptr;
    OButton* moreGamesButton = nullptr;
    AStringB* line1Text = nullptr;
    AStringB* line2Text = nullptr;
    const char* line1 = "";
    const char* line2 = "";

private:
    void OpenMoreGames();
};
