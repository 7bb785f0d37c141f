// The rising-figures window: its start with two figures, the keys and panel commands, pausing,
// leaving and a new game.
#include "games/floatrix/AGameFloatrix.h"

#include "engine/OGraph.h"
#include "games/floatrix/AFloatrixBall.h"
#include "games/floatrix/AFloatrixFigure.h"
#include "platform/Messages.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

// Every panel command stands the game still but the more-games page. A game left with a score of
// 0 is not taken up again.
constexpr AGameRules kFloatrixRules{PanelSlotBit(HUD_QUIT) | PanelSlotBit(HUD_MINIMIZE) | PanelSlotBit(HUD_HELP) |
                                        PanelSlotBit(HUD_MENU) | PanelSlotBit(HUD_NEW_GAME) |
                                        PanelSlotBit(HUD_OPTIONS) | PanelSlotBit(HUD_SCORES),
                                    false, true};

// A picture that is not loaded is left out rather than copied.
void AddPicture(OWindow* window, OGraph* source, int32_t x, int32_t y, int32_t z) {
    if (source != nullptr)
        AddClipCopy(window, source, x, y, z);
}

// Only a code that names a key acts: 0 is the window's own posted message.
bool IsBound(int key, int32_t code) {
    return key >= 1 && key <= 255 && key == code;
}

} // namespace

bool AGameFloatrix::StartWithFigures(AFloatrixFigure* current, AFloatrixFigure* next,
                                     AFloatrixFigureKind kind) {
    const int8_t game = gCurrentGame;
    // Set before NewGame runs further down, because that queues initialRows * 10 cells: 4 rows
    // give 40 balls, 6 give 60.
    initialRows = (game == GAME_COLUMN || game == GAME_DEUCE) ? 4 : 6;
    figureKind = kind;
    currentFigure = current;
    nextFigure = next;
    leaveNow = 0;
    tickRate = 40;

    // The x of the frame's left edge. The pieces along the top, bottom and left are placed from
    // it, so the bottom piece stands at 249 for TRIAD and at 265 otherwise, while the right-hand
    // pieces keep fixed places.
    const int32_t d = game == GAME_TRIAD ? 225 : 241;
    const int title = game == GAME_COLUMN ? CLP_COLUMN_PICTURE : game == GAME_DEUCE ? CLP_DEUCE_PICTURE : CLP_TRIAD_PICTURE;
    AddPicture(this, gClpClips[title], 613, 451, -1);
    AddPicture(this, gClpClips[CLP_NEXT_FIGURE_BACKDROP], 618, 363, -1);
    AddPicture(this, gMainWndClips[MAINWND_PANEL], 580, 0, 0);
    AddPicture(this, gMainWndClips[MAINWND_TOP_LEFT], d - 1, 0, 0);
    AddPicture(this, gMainWndClips[MAINWND_TOP], d + 22, 0, 1);
    AddPicture(this, gMainWndClips[MAINWND_TOP_RIGHT], 562, 0, 0);
    AddPicture(this, gWndFloatrixClips[WNDFLOATRIX_RIGHT], 576, 24, 1);
    AddPicture(this, gWndFloatrixClips[WNDFLOATRIX_BOTTOM_RIGHT], 557, 576, 0);
    AddPicture(this, gWndFloatrixClips[WNDFLOATRIX_BOTTOM], d + 24, 589, 1);
    AddPicture(this, gWndFloatrixClips[WNDFLOATRIX_BOTTOM_LEFT], d, 576, 0);
    AddPicture(this, gWndFloatrixClips[WNDFLOATRIX_LEFT], d, 24, 1);
    AddPicture(this, gClpClips[CLP_BALL_SLOT], 688, 388, -1);

    // Without this template missIndicator stays null, which SpawnNextFigure checks before it shows
    // or hides it.
    if (gFloatrixBallTemplates[BALL_INDICATOR] != nullptr) {
        missIndicator = AFloatrixBall::CloneFor(static_cast<AFloatrixBall*>(gFloatrixBallTemplates[BALL_INDICATOR]), this);
        missIndicator->SetVisible(true);
        missIndicator->MoveTo(690, 390, -2);
        missIndicator->fps = 0;
        missIndicator->ShowFrame(FLOATRIX_WINK_FRAME, true);
        AddGraph(missIndicator);
    }

    // ResetState puts in the default keys first, so LoadKeys works on top of them. It also empties
    // the queues that NewGame fills, so it has to run before the block below.
    ResetState(false);
    LoadKeys();
    AGameWindow::Start();
    // LoadGame is tried only while saving is switched on. With saving off, or when it returns
    // false, a new game starts.
    if (!gSaveGameOn || !LoadGame())
        NewGame();
    ShowSkillLabel();
    return true;
}

// Runs after the game is loaded or started, so that the digits and the label show settled values.
// AddScore(-1) neither adds points nor touches the combo; it only redraws the digits. A skill
// outside the table shows name 0.
void AGameFloatrix::ShowSkillLabel() {
    AddScore(-1);
    if (skillLabel != nullptr)
        skillLabel->Set(this, 620, 327, gSkillNames[skill >= 0 && skill < kSkillLevels ? skill : 0], 500, -20);
}

void AGameFloatrix::KeyDown(int key, int x, int y) {
    GameKeyDown(key, x, y, kFloatrixRules);
}

// Handles single key presses; the two sideways keys are polled in HeldKeys instead. F1 and Return
// are tested first, so a figure key bound to one of them never reaches the figure. The figure keys
// do nothing once endPhase has left 0.
void AGameFloatrix::GameKey(int key, int, int) {
    if (key == plat::VK_F1) {
        OpenHelpWindow();
    } else if (key == plat::VK_RETURN) {
        paused = 1;
        Minimize(false);
    } else if (IsBound(key, keyCodes[3]) && endPhase == 0) {
        if (currentFigure != nullptr)
            currentFigure->FastMove();
    } else if (IsBound(key, keyCodes[2]) && endPhase == 0) {
        if (currentFigure != nullptr) {
            currentFigure->Rotate(1);
            // Above skill 0 a turn also sets the figure rising, so it cannot be turned at leisure
            // at the bottom.
            if (skill != 0)
                currentFigure->StartRising();
        }
    } else if (key == 'P' || key == plat::VK_PAUSE) {
        paused = !paused;
    }
}

void AGameFloatrix::SaveForLeaving() {
    SaveGame();
    SaveKeys();
}

void AGameFloatrix::MouseMove(int x, int y) {
    AGameWindow::MouseMove(x, y);
}

void AGameFloatrix::ControlEvent(OControl* control, int code) {
    AGameWindow::ControlEvent(control, code);
}

void AGameFloatrix::OnCommand(OControl* control, int code) {
    PanelCommand(control, code, kFloatrixRules);
}

void AGameFloatrix::QueryClose(bool* allow) {
    AskBeforeClosing(allow);
}

bool AGameFloatrix::Stop() {
    shiftList.clear();
    // The figures are shared with a window of the same game that may already have started.
    for (AFloatrixFigure* figure : {currentFigure, nextFigure})
        if (figure != nullptr && figure->owner == this)
            figure->ReleaseBalls();
    // Only the pointers are dropped here, before the base class stops the window; the board balls
    // are not released by this loop.
    for (AFloatrixBall*& ball : cells)
        ball = nullptr;
    return AGameWindow::Stop();
}

// Gives up the balls of both figures, whoever owns them, and then those on the board. Each cell is
// set to null after its release, so no later step can reach a released ball through it.
void AGameFloatrix::ReleaseBoard() {
    for (AFloatrixFigure* figure : {currentFigure, nextFigure})
        if (figure != nullptr)
            figure->ReleaseBalls();
    for (AFloatrixBall*& ball : cells) {
        if (ball != nullptr)
            ball->Release();
        ball = nullptr;
    }
}

// The order matters: ResetState and NewGame only overwrite the cell pointers, so balls still on
// the board at that point would be lost unreleased.
void AGameFloatrix::Restart() {
    ReleaseBoard();
    if (skillLabel != nullptr)
        skillLabel->Clear();
    // True keeps the player's key bindings, which a first start would replace with the defaults.
    ResetState(true);
    NewGame();
    ShowSkillLabel();
}
