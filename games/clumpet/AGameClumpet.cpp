/*
 * Sets up and restarts the click-to-burst games, and passes on their input. Start builds the
 * pictures and miss indicators, then Reset clears the state, and LoadGame or NewGame provides the
 * game. Restart goes the same way without building the pictures again, but must first release the
 * balls on the board. Keys and panel commands are passed on with kClumpetRules, while GameKey
 * holds the game's own keys.
 */
#include "games/clumpet/AGameClumpet.h"

#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "platform/Messages.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

int32_t gClumpetCombo = 1;

namespace {

// The dialogs and quitting stand the game still; the menu, minimising and the more-games page do
// not. The new-game question comes also during the end sequence. A game left with a score of 0 is
// not taken up again.
constexpr AGameRules kClumpetRules{PanelSlotBit(HUD_OPTIONS) | PanelSlotBit(HUD_HELP) | PanelSlotBit(HUD_QUIT) |
                                       PanelSlotBit(HUD_SCORES) | PanelSlotBit(HUD_NEW_GAME),
                                   true, true};

} // namespace

AGameClumpet::AGameClumpet(OWindow* owner) : AGameWindow(owner) {}

bool AGameClumpet::Start() {
    leaveNow = 0;
    tickRate = 40;   // the first step takes the rate of the speed level
    // Any game other than Squares and Hexagons gets the Bubbles picture.
    const int variantPicture = gCurrentGame == GAME_SQUARES    ? CLP_SQUARES_PICTURE
                               : gCurrentGame == GAME_HEXAGONS ? CLP_HEXAGONS_PICTURE
                                                               : CLP_BUBBLES_PICTURE;
    AddClipCopy(this, gClpClips[variantPicture], 595, 435, -1);
    Decorate();
    // Each pair is a slot picture with a ball 2 pixels further right and down, 25 pixels from the
    // pair before: for i = 2 the slot is at 738 and the ball at 740. Both start hidden.
    for (int i = 0; i < CLUMPET_MISS_PAIRS; ++i) {
        auto* slot = static_cast<OClip*>(gClpClips[CLP_BALL_SLOT]->Clone());
        slot->MoveTo(688 + 25 * i, 388, -1);
        slot->SetVisible(false);
        slot->fps = 0;
        AddGraph(slot);
        missSlots[i] = slot;
        AClumpetBall* ball = AClumpetBall::CloneFor(static_cast<AClumpetBall*>(gClumpetBallTemplates[BALL_INDICATOR]), this);
        ball->SetVisible(false);
        ball->MoveTo(690 + 25 * i, 390, -2);
        ball->fps = 0;
        ball->ShowFrame(6, true);
        AddGraph(ball);
        missBalls[i] = ball;
    }
    AGameWindow::Start();
    Reset();
    // Reset has to come first, since it would wipe what either call sets up. A new game also
    // begins when loading fails.
    if (!gSaveGameOn || !LoadGame())
        NewGame();
    gameStarted = 1;
    ShowSkill();
    return true;
}

void AGameClumpet::Reset() {
    lastFillColumn = -1;
    hoveredCell = -1;
    inputReady = 0;
    groupClicked = 0;
    flockDue = 0;
    boardFull = 0;
    // The pointers are only dropped here; balls still on the board have to be released by
    // ReleaseBoard beforehand, as Restart does.
    for (AClumpetBall*& cell : board)
        cell = nullptr;
    gameOver = 0;
    initialFill = 1;
    leaveNow = 0;
    settlePending = 0;
    riseQueue.clear();
    hoverGroup.clear();
    fillQueue.clear();
    colourQueue.clear();
    removalQueue.clear();
    fillCountdown = 0;
    keyCodes[0] = plat::VK_LEFT;
    keyCodes[1] = plat::VK_RIGHT;
    keyCodes[2] = plat::VK_DOWN;
    keyCodes[3] = plat::VK_UP;
    exitRequested = 0;
    leaveConfirmed = 0;
    removeCountdown = 0;
    endPhase = 0;
    removeInterval = 2;
    score = 0;
    bonusTotal = 0;
    pendingSkill = 0;
    minimizeRequested = 0;
}

void AGameClumpet::ShowSkill() {
    UpdateScore(-1);
    // skill is used as an index without a test, so it must be in range by now.
    if (skillLabel != nullptr)
        skillLabel->Set(this, 620, 327, gSkillNames[skill], 500, -20);
}

void AGameClumpet::ReleaseBoard() {
    for (AClumpetBall*& cell : board) {
        if (cell != nullptr)
            cell->Release();
        cell = nullptr;
    }
}

void AGameClumpet::Restart() {
    // Must precede Reset, after which the board no longer knows its balls and they could not be
    // released through it.
    ReleaseBoard();
    if (skillLabel != nullptr)
        skillLabel->Clear();
    Reset();
    NewGame();
    ShowSkill();
}

void AGameClumpet::QueryClose(bool* allowed) {
    AskBeforeClosing(allowed);
}

void AGameClumpet::KeyDown(int key, int x, int y) {
    GameKeyDown(key, x, y, kClumpetRules);
}

void AGameClumpet::GameKey(int key, int, int) {
    if (key == plat::VK_F1)
        OpenHelpWindow();
    else if (key == plat::VK_LBUTTON && !hoverGroup.empty() && inputReady)
        Click();
    else if (key == plat::VK_RETURN)
        Minimize(false);
}

void AGameClumpet::SaveForLeaving() {
    SaveGame();
}

void AGameClumpet::OnCommand(OControl* control, int code) {
    // KeyDown passes the same rules, so a change to kClumpetRules affects keys and panel buttons
    // alike.
    PanelCommand(control, code, kClumpetRules);
}
