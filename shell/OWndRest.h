// The question before a game in progress starts anew (after the new-game button or a skill
// change): Yes restarts, No keeps the game and puts a changed skill back.
#pragma once
#include "shell/OKillWindowButton.h"

class AStringB;
class OButton;

class OWndRest : public OKillWindowButton {
public:
    explicit OWndRest(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void OnCommand(OControl* control, int code) override;    // slot 14

    OButton* yesButton = nullptr;
    OButton* noButton = nullptr;
    AStringB* line1Text = nullptr;
    AStringB* line2Text = nullptr;
};
