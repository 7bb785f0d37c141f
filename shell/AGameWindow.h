// The base of the game windows: the right-hand panel (command buttons, zoom images, link buttons,
// nine score digits, the skill label), the member action that a panel click leaves for the window
// thread, and the openers of the dialogs that a game owns.
#pragma once
#include <cstdint>
#include "engine/ORect.h"
#include "platform/Messages.h"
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
// Where the score digits rest: the highest of the nine at x 579, one pitch further right for
// each lower one; a digit that appears drops in from 400 px above.
constexpr int32_t SCORE_DIGITS_X = 579;
constexpr int32_t SCORE_DIGITS_Y = 286;
constexpr int32_t SCORE_DIGIT_PITCH = 22;
// The depth of the units digit, the others one further forward each: in front of the skill
// label (z -20), whose letters drop in across the score box and bounce up into it.
constexpr int32_t SCORE_DIGITS_Z = -21;
// The dark well of the panel picture behind the digits. The skill label's letters pass behind it
// as they drop in and bounce, also when a pause freezes them there, so that no letter ever stands
// among the digits; at rest the label is below it.
constexpr ORect SCORE_WELL{583, 279, 797, 323};

// What differs between the families' panel commands and requests.
struct AGameRules {
    uint32_t pausingSlots;       // the buttons whose click pauses the game first: bits 1 << slot
    // The new-game question comes also during the end sequence: the button's, and the one after a
    // change of skill.
    bool newGameDuringEnd;
    // A game left with a score of 0 is not taken up again at the next start (gCurrentGame).
    bool leavingUnscoredForgetsGame;
};

constexpr uint32_t PanelSlotBit(int slot) {
    return 1u << slot;
}

class AGameWindow : public OKillWindowButton {
public:
    explicit AGameWindow(OWindow* owner);

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void Tick(uint32_t now) override;                        // slot 5
    // The pending member action, the minimise request, then the window base's areas and controls.
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12

    // Openers: window thread only (from KeyDown).
    void OpenHelpWindow();
    void OpenExitWindow(const char* line1, const char* line2);
    void OpenRestWindow();
    void OpenMenuWindow();
    // One result window at a time: while the game's result window is open, nothing more opens.
    void OpenResultWindow();
    void OpenOptionsWindow();
    void OpenScoresWindow();
    void OpenMoreGamesPage();

    // The panel's commands as every game maps a click (its OnCommand, tick thread): quit and
    // minimise set their requests, the dialog buttons store their opener in pendingCommand, and
    // key code 0 is posted so that KeyDown runs the request on the window thread. The new-game
    // button with a score of 0 restarts at once and posts nothing. Other controls and codes do
    // nothing.
    void PanelCommand(OControl* control, int code, const AGameRules& rules);
    // A game's KeyDown (window thread): on every key, the posted key code 0 included, it first
    // serves the game's requests in this order: the result of a game over, the exit request (a
    // question, or leaving confirmed at once when nothing would be lost), the new-game question
    // after a change of skill, and leaving once the board rests (the game is saved and handed to
    // the screen loop; nothing more runs). Then the game's own keys (GameKey) and KeyDown above.
    // A window whose construction failed or that has left serves neither requests nor keys.
    void GameKeyDown(int key, int x, int y, const AGameRules& rules);
    // A game's QueryClose: the first close request (the close box, the desktop) only asks; it
    // pauses the game and becomes the exit request of quitting, served by KeyDown. The window
    // may close once it has handed itself to the screen loop (closeAllowed); a window that has
    // done so keeps the request it left with.
    void AskBeforeClosing(bool* allowed);
    // A game's step once the board rests after a confirmed leave (tick thread): the leave is
    // taken (leaveConfirmed cleared, leaveNow set), the window may close, and key code 0 is
    // posted so that KeyDown saves the game and hands the window to the screen loop.
    void LeaveAtRest();
    // The nine score digits show score (a negative score as 0): at least the units, no leading
    // zeros; a digit that was hidden drops in over its place.
    void ShowScoreDigits();

    int32_t speedLevel = 1;            // 0..4, index into the game's step rates
    uint8_t gameStarted = 0;
    uint8_t initialFill = 0;
    int32_t lastShiftY = 0;
    int32_t removeCountdown = 0;
    int32_t endPhase = 0;
    // MOVE LEFT, MOVE RIGHT, ROTATE, FAST MOVE
    int32_t keyCodes[4] = {plat::VK_LEFT, plat::VK_RIGHT, plat::VK_DOWN, plat::VK_UP};
    int32_t removeInterval = 0;
    OClip* hud[HUD_SLOTS] = {};
    uint8_t minimizeRequested = 0;
    int32_t colorsLeft = 0;
    int32_t missesLeft = 0;
    int32_t missAllowance = 0;
    uint8_t gameOver = 0;              // the game has ended; the next KeyDown opens the result window
    uint8_t leaveNow = 0;              // leaving is confirmed and the board rests; the next KeyDown leaves
    // Stored by OnCommand on the tick thread, run by the next KeyDown on the window thread.
    void (AGameWindow::*pendingCommand)() = nullptr;
    // The skill label of slot HUD_SKILL_LABEL: a caption, not a sprite, owned by the window.
    AStringB* skillLabel = nullptr;

protected:
    // Two hooks of this base outside the numbered slots (a family's own slots count on from 15):
    // they carry the one key path and the leaving that all games share (GameKeyDown).
    // The game's own keys, after its requests.
    virtual void GameKey(int key, int x, int y);
    // What the game writes when it leaves through the screen loop.
    virtual void SaveForLeaving();

private:
    // Region, centring and start of a dialog this window owns; a dialog that fails is destroyed.
    bool StartDialog(OKillWindowButton* dialog);
    // Game over: opens the result window (once) and keeps the exit request and a confirmed leave
    // for after its answer, so that the result is entered before the game is left. True while the
    // game is over: the game's other requests wait too.
    bool ServeGameOver();

    // The open result window, checked with its serial.
    OWindow* resultWindow = nullptr;
    uint64_t resultSerial = 0;
    // The requests that met a game over, kept across the new game that its result starts.
    uint8_t exitAfterResult = 0;
    uint8_t leaveAfterResult = 0;
};
