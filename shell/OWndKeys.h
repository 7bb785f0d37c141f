// The key-binding window of the rising-figures games: four rows (MOVE LEFT, MOVE RIGHT, ROTATE,
// FAST MOVE), each with its caption and the name of its key; a click on a row waits for the key
// that becomes its binding. It edits the game's key codes in place.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include "platform/Messages.h"
#include "shell/OKillWindowButton.h"

class AStringBStop;
class OButton;
class OText;

constexpr int kKeyRows = 4;

class OWndKeys : public OKillWindowButton {
public:
    explicit OWndKeys(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void Tick(uint32_t now) override;                        // slot 5
    void KeyDown(int key, int x, int y) override;            // slot 8
    void OnCommand(OControl* control, int code) override;    // slot 14

    // The name of a virtual-key code: from the table, else the character of its low byte.
    std::string KeyName(int32_t code) const;

    static constexpr int32_t kDefaultCodes[kKeyRows] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_DOWN, plat::VK_UP};

    OButton* okButton = nullptr;
    OButton* cancelButton = nullptr;
    OButton* defaultButton = nullptr;
    OText* keyTexts[kKeyRows] = {};
    AStringBStop* rowCaptions[kKeyRows] = {};
    int32_t savedCodes[kKeyRows] = {};
    uint8_t capturing = 0;
    int32_t selectedRow = 0;
    std::map<int32_t, std::string> keyNames;
    int32_t* keyCodes = nullptr;       // the game's codes, in row order

private:
    void FillKeyNames();
    void BindCaptured(int key);
    void ShowCodes();
};
