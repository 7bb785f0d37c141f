// The window base of every dialog and game window: the eight-piece frame, the pause display, the
// press effect of command buttons and their delayed command, the link and zoom areas of a game's
// panel, and the fields that dialogs and games share.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "engine/OWindow.h"

class AStringBStop;
class OBitmap;
class OControl;

constexpr int kSkillLevels = 3;
// "Novice", "Expert", "Master" for skill 0, 1, 2.
extern const char* const gSkillNames[kSkillLevels];

// The page of the other games, served by the link area, the link buttons and the panel button.
std::string MoreGamesAddress();

class OKillWindowButton : public OWindow {
public:
    explicit OKillWindowButton(OWindow* owner);

    // Virtual operations, in slot order (0 to 12 are the engine window's).
    bool Start() override;                                               // slot 1
    bool Stop() override;                                                // slot 2
    plat::LResult HandleMessage(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam,
                                plat::LParam lParam) override;           // slot 3
    void Tick(uint32_t now) override;                                    // slot 5
    void KeyDown(int key, int x, int y) override;                        // slot 8
    void ControlEvent(OControl* control, int code) override;             // slot 12
    // Slot 13, either thread: from a command (tick thread) or from KeyDown (window thread).
    virtual void Restart();
    // Slot 14, tick thread: the delayed command of Tick. What it must do on the window thread it
    // leaves to KeyDown (a game's pendingCommand, a dialog's own deferred command).
    virtual void OnCommand(OControl* control, int code) = 0;

    // A control that opens the more-games page itself: a press it takes is left out of the link
    // area's test, so one click opens the page once.
    void AddLinkButton(OControl* control);

    static constexpr uint32_t kCommandDelay = 500;   // ms from the click to the command

    AStringBStop* pauseText = nullptr;
    AStringBStop* pauseHintText = nullptr;
    uint8_t pauseShown = 0;
    uint8_t commandPending = 0;
    uint32_t commandTime = 0;          // 0 = no command waiting
    OControl* commandControl = nullptr;
    int16_t commandCode = 0;
    uint8_t closed = 0;
    uint8_t decorated = 1;
    OBitmap* pauseOverlay = nullptr;
    uint8_t paused = 0;
    uint8_t boardBusy = 0;
    int32_t skill = 0;
    int32_t score = 0;
    int32_t bonusTotal = 0;
    uint8_t closeAllowed = 0;
    int32_t pendingSkill = 0;          // previous skill + 1 after a change during a game
    uint8_t leaveConfirmed = 0;
    uint8_t exitRequested = 0;
    OKillWindowButton* ownerWindow = nullptr;

private:
    void ShowPause();
    void Zoom(bool larger);
    bool LinkButtonTakesPress() const;

    uint64_t commandSerial = 0;        // proves commandControl is still the clicked control
    struct LinkButton {
        OControl* control;
        uint64_t serial;
    };
    std::vector<LinkButton> linkButtons;
};
