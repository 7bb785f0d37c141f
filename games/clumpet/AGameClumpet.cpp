#include "games/clumpet/AGameClumpet.h"

#include "engine/Ocontrol.h"
#include "games/BallFrames.h"
#include "games/clumpet/AClumpetBall.h"
#include "platform/MessageQueue.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

int32_t gClumpetCombo = 1;

AGameClumpet::AGameClumpet(OWindow* owner) : AGameWindow(owner) {}

bool AGameClumpet::Start() {
    leaveNow = 0;
    tickRate = 40;   // the first step takes the rate of the speed level
    const int variantPicture = gCurrentGame == GAME_SQUARES ? 19 : gCurrentGame == GAME_HEXAGONS ? 20 : 21;
    AddClipCopy(this, gClpClips[variantPicture], 595, 435, -1);
    Decorate();
    for (int i = 0; i < CLUMPET_MISS_PAIRS; ++i) {
        auto* slot = static_cast<OClip*>(gClpClips[4]->Clone());
        slot->MoveTo(688 + 25 * i, 388, -1);
        slot->SetVisible(false);
        slot->fps = 0;
        AddGraph(slot);
        missSlots[i] = slot;
        AClumpetBall* ball = AClumpetBall::CloneFor(gClumpetBallTemplates[6], this);
        ball->SetVisible(false);
        ball->MoveTo(690 + 25 * i, 390, -2);
        ball->fps = 0;
        ball->ShowFrame(6, true);
        AddGraph(ball);
        missBalls[i] = ball;
    }
    AGameWindow::Start();
    Reset();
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
    keyCodes[0] = 37;
    keyCodes[1] = 39;
    keyCodes[2] = 40;
    keyCodes[3] = 38;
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
    ReleaseBoard();
    if (skillLabel != nullptr)
        skillLabel->Clear();
    Reset();
    NewGame();
    ShowSkill();
}

void AGameClumpet::PostKeyZero() {
    plat::PostMessage(hwnd, plat::WM_KEYDOWN, 0, 0);
}

void AGameClumpet::QueryClose(bool* allowed) {
    // The first close request only asks; the window goes through the screen loop.
    paused = 1;
    exitRequested = 1;
    PostKeyZero();
    gScreenAfterClose = SCREEN_QUIT;
    *allowed = closeAllowed != 0;
}

void AGameClumpet::KeyDown(int key, int x, int y) {
    if (!createFailed && !closed) {
        if (gameOver)
            OpenResultWindow();
        if (exitRequested) {
            if (gScreenAfterClose == SCREEN_QUIT) {
                OpenExitWindow("QUIT THE", "GAME ?");
            } else if (score == 0 || gSaveGameOn) {
                leaveConfirmed = 1;
                exitRequested = 0;
            } else {
                OpenExitWindow("START NEW", "GAME ?");
            }
        }
        if (pendingSkill != 0)
            OpenRestWindow();
        if (leaveNow) {
            leaveNow = 0;
            SaveGame();
            if (score == 0)
                gCurrentGame = GAME_NONE;
            closed = 1;
            RequestScreenClose(this, gScreenAfterClose);
            return;
        }
        if (key == plat::VK_F1)
            OpenHelpWindow();
        else if (key == 1 && !hoverGroup.empty() && inputReady)
            Click();
        else if (key == plat::VK_RETURN)
            Minimize(false);
    }
    AGameWindow::KeyDown(key, x, y);
}

void AGameClumpet::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK || control == nullptr)
        return;
    const OClip* clicked = control;
    if (clicked == hud[HUD_OPTIONS]) {
        paused = 1;
        pendingCommand = &AGameWindow::OpenOptionsWindow;
    } else if (clicked == hud[HUD_MORE_GAMES]) {
        pendingCommand = &AGameWindow::OpenMoreGamesPage;
    } else if (clicked == hud[HUD_HELP]) {
        paused = 1;
        pendingCommand = &AGameWindow::OpenHelpWindow;
    } else if (clicked == hud[HUD_QUIT]) {
        paused = 1;
        exitRequested = 1;
        gScreenAfterClose = SCREEN_QUIT;
    } else if (clicked == hud[HUD_MINIMIZE]) {
        minimizeRequested = 1;
    } else if (clicked == hud[HUD_SCORES]) {
        paused = 1;
        pendingCommand = &AGameWindow::OpenScoresWindow;
    } else if (clicked == hud[HUD_NEW_GAME]) {
        if (score == 0) {
            Restart();
            return;
        }
        paused = 1;
        pendingCommand = &AGameWindow::OpenRestWindow;
    } else if (clicked == hud[HUD_MENU]) {
        pendingCommand = &AGameWindow::OpenMenuWindow;   // the game goes on behind the menu
    } else {
        return;
    }
    PostKeyZero();
}
