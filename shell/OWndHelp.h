// The help window: the rules of each game family on three picture tabs, a tip about the options,
// a version label, a more-games button and a close button.
#pragma once
#include "shell/OKillWindowButton.h"

class OButton;
class OCheckbox;
class OLongText;

class OWndHelp : public OKillWindowButton {
public:
    explicit OWndHelp(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12
    void OnCommand(OControl* control, int code) override;    // slot 14

    // Set by OnCommand, run by KeyDown on the window thread.
    void (OWndHelp::*deferredCommand)() = nullptr;
    OCheckbox* tabs[3] = {};
    OLongText* page = nullptr;
    OLongText* tip = nullptr;
    OButton* closeButton = nullptr;
    OButton* moreGamesButton = nullptr;

private:
    // Replaces the page shown with page index 0 to 2.
    void ShowPage(int index);
    OLongText* NewText(int top) const;
    void OpenMoreGames();
};
