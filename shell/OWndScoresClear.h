// The question "DELETE ALL RECORDS ?" of the best-scores window: Yes deletes the board's records
// from "table.dat", No keeps them.
#pragma once
#include <string>
#include "shell/OKillWindowButton.h"

class AStringB;
class OButton;

class OWndScoresClear : public OKillWindowButton {
public:
    explicit OWndScoresClear(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void OnCommand(OControl* control, int code) override;    // slot 14

    OButton* yesButton = nullptr;
    OButton* noButton = nullptr;
    std::string boardCode;
    AStringB* deleteText = nullptr;
    AStringB* recordsText = nullptr;
};
