// The options window over a running game: sound, the second sound path, saving of the game in
// progress and effects, the game speed on five marks, the skill, and in the rising-figures games
// the Keys button. Changes act at once; Cancel puts back what the window found.
#pragma once
#include <cstdint>
#include "shell/OKillWindowButton.h"

class AGameWindow;
class OButton;
class OCheckbox;
class OClip;

class OWndOptions : public OKillWindowButton {
public:
    explicit OWndOptions(OWindow* owner) : OKillWindowButton(owner) {}

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12
    void OnCommand(OControl* control, int code) override;    // slot 14

    void SetSpeedMarks(int level);
    // The key-binding window over this one (run by KeyDown as the deferred command).
    void OpenKeysWindow();

    static constexpr int kSpeedLeft = 153;
    static constexpr int kSpeedTop = 220;
    static constexpr int kSpeedStep = 25;
    static constexpr int kSpeedLevels = 5;

    void (OWndOptions::*deferredCommand)() = nullptr;
    OClip* speedBalls[kSpeedLevels] = {};
    OClip* speedCursor = nullptr;
    int32_t* keyCodes = nullptr;       // the game's four codes, handed on to the key-binding window
    OButton* okButton = nullptr;
    OButton* cancelButton = nullptr;
    OButton* keysButton = nullptr;     // only in the rising-figures games
    OCheckbox* soundBox = nullptr;
    OCheckbox* saveGameBox = nullptr;
    OCheckbox* effectsBox = nullptr;
    OCheckbox* directSoundBox = nullptr;
    OCheckbox* skillChoices[kSkillLevels] = {};
    uint8_t skillChangePending = 0;
    int32_t speedAtOpening = 1;        // given by the opener
    uint8_t savedSound = 0;
    uint8_t savedSaveGame = 0;
    uint8_t savedEffects = 0;
    int32_t savedSkill = 0;

private:
    AGameWindow* OwnerGame();
    void SwitchDirectSound();
    OClip* NewSpeedBall(double x, double y, double z);
};
