// The result window a game opens over itself when it ends with points: the points, the bonus and
// the total in ball letters, a name entry, OK (store the result in "table.dat") and Cancel. Both
// start a new game in the owner.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "shell/OKillWindowButton.h"

class AStringB;
class OButton;
class OEdit;

// The longest name the name entry takes by typing or pasting, and the longest it shows as its
// default: a longer name from the table is cut to it there (the table keeps it whole).
constexpr size_t kPlayerNameMaxLength = 20;

// The name entered last, for the whole run; never stored on its own.
extern std::string gPlayerName;

class OWndResult : public OKillWindowButton {
public:
    explicit OWndResult(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                  // slot 1
    bool Stop() override;                                   // slot 2
    void KeyDown(int key, int x, int y) override;           // slot 8
    void OnCommand(OControl* control, int code) override;   // slot 14

    AStringB* pointsText = nullptr;
    AStringB* bonusText = nullptr;
    AStringB* totalText = nullptr;
    OButton* okButton = nullptr;
    OButton* cancelButton = nullptr;
    OEdit* nameEdit = nullptr;
    int32_t resultScore = 0;      // bonuses included
    int32_t resultBonus = 0;
    int32_t resultSkill = 0;
    bool scoreNotStored = false;  // OK could not store the result: told once, on the window thread
    // OK or Cancel has run: a click or Enter before the window is gone does not run either again.
    uint8_t answered = 0;

private:
    void TakeDefaultName();
    bool StoreResult();
    void RestartOwner();
};
