// The base of the game windows: the right-hand panel (command buttons, zoom images, link buttons,
// nine score digits, the skill label), the member action that a panel click leaves for the window
// thread, and the openers of the dialogs that a game owns.
#pragma once
#include <cstdint>
#include "shell/OKillWindowButton.h"

class AStringB;
class OClip;

enum AHudSlot : int {
    HUD_DIGITS = 0,        // 0..8: the digit of 10 to the power i
    HUD_QUIT = 9,
    HUD_MINIMIZE = 10,
    HUD_HELP = 11,
    HUD_MENU = 12,
    HUD_NEW_GAME = 13,
    HUD_OPTIONS = 14,
    HUD_SCORES = 15,
    HUD_MORE_GAMES = 16,
    HUD_ZOOM_IN = 17,
    HUD_ZOOM_OUT = 18,
    HUD_LINK_BOTTOM = 19,
    HUD_LINK_TOP = 20,
    HUD_SKILL_LABEL = 22,  // the caption lives in skillLabel; this slot stays null
    HUD_SLOTS = 23,
};

constexpr int kHudDigits = 9;

class AGameWindow : public OKillWindowButton {
public:
    explicit AGameWindow(OWindow* owner);

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12

    // Openers: window thread only (from KeyDown).
    void OpenHelpWindow();
    void OpenExitWindow(const char* line1, const char* line2);
    void OpenRestWindow();
    void OpenMenuWindow();
    void OpenResultWindow();
    void OpenOptionsWindow();
    void OpenScoresWindow();
    void OpenMoreGamesPage();

    int32_t speedLevel = 1;            // 0..4, index into the game's step rates
    uint8_t gameStarted = 0;
    uint8_t initialFill = 0;
    int32_t lastShiftY = 0;
    int32_t removeCountdown = 0;
    int32_t endPhase = 0;
    int32_t keyCodes[4] = {37, 39, 40, 38};   // MOVE LEFT, MOVE RIGHT, ROTATE, FAST MOVE
    int32_t removeInterval = 0;
    OClip* hud[HUD_SLOTS] = {};
    uint8_t minimizeRequested = 0;
    int32_t colorsLeft = 0;
    int32_t missesLeft = 0;
    int32_t missAllowance = 0;
    // Stored by OnCommand on the tick thread, run by the next KeyDown on the window thread.
    void (AGameWindow::*pendingCommand)() = nullptr;
    // The skill label of slot HUD_SKILL_LABEL: a caption, not a sprite, owned by the window.
    AStringB* skillLabel = nullptr;

private:
    // Region, centring and start of a dialog this window owns; a dialog that fails is destroyed.
    bool StartDialog(OKillWindowButton* dialog);
};
