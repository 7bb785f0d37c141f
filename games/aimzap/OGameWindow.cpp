/*
 * Sets up the game's window, turns a click into a shot and replaces the balls when a game
 * restarts. Start lays out the fixed pictures and then either resumes the saved game or begins a
 * new one. Keys and panel commands go through the shared window code with this game's rules, and
 * GameKey receives a left click as a key and passes its point to Shoot. Shoot only plans the path
 * and sets the ball moving. The ball pointers in the window's fields are dropped through
 * ReleaseBall, which also clears them.
 */
#include "games/aimzap/OGameWindow.h"

#include <algorithm>
#include <cmath>
#include "engine/OClip.h"
#include "engine/SoundEffects.h"
#include "games/aimzap/OBall.h"
#include "platform/Messages.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

struct FramePiece {
    int index;   // into gMainWndClips
    int x, y;
};

const FramePiece kFieldFrame[] = {
    {MAINWND_PANEL, 580, 0},
    {MAINWND_TOP_LEFT, 0, 0},
    {MAINWND_TOP, 24, 0},
    {MAINWND_TOP_RIGHT, 562, 0},
    {MAINWND_AIM_RIGHT, 576, 24},
    {MAINWND_AIM_BOTTOM_RIGHT, 564, 485},
    {MAINWND_AIM_LINE, 24, 495},
    {MAINWND_AIM_LINE_LEFT, 0, 477},
    {MAINWND_AIM_LEFT, 0, 24},
    {MAINWND_AIM_BOTTOM_LEFT, 0, 584},
    {MAINWND_AIM_BOTTOM, 16, 596},
};

// No panel button pauses this game; a game left with a score of 0 is still the open game.
constexpr AGameRules kAimzapRules{0, false, false};

// Pixels per step, as for BALL_FALL_SPEED: nearly half a ball of 32 pixels each step.
constexpr double kShotSpeed = 15.0;
constexpr double kRingZ = 1.0;

// A still ring at (x, y).
OClip* AddRing(OWindow* window, int x, int y, bool shown) {
    auto* ring = static_cast<OClip*>(gClpClips[CLP_BALL_RING]->Clone());
    ring->MoveTo(x, y, kRingZ);
    ring->SetVisible(shown);
    ring->fps = 0;
    window->AddGraph(ring);
    return ring;
}

} // namespace

OGameWindow::OGameWindow(OWindow* owner) : AGameWindow(owner) {
    lastBlinkTime = 0;
}

// ResetState runs before LoadGame because an invalid save changes nothing, and NewGame then begins
// from the reset state. A save of a game that had not started makes LoadText call NewGame itself
// and return true, so it is not called twice.
bool OGameWindow::Start() {
    AddClipCopy(this, gClpClips[CLP_AIMZAP_PICTURE], 595, 435, -1);
    // The clamp keeps the index within the five step rates.
    tickRate = AIM_STEP_RATES[std::clamp(speedLevel, 0, 4)];
    cannonBall = nullptr;
    nextBall = nullptr;
    leaveNow = 0;
    AddRing(this, AIM_CANNON_X - 7, AIM_CANNON_Y - 7, true);
    AddRing(this, AIM_NEXT_X - 7, AIM_NEXT_Y - 7, true);
    for (const FramePiece& piece : kFieldFrame)
        AddClipCopy(this, gMainWndClips[piece.index], piece.x, piece.y, 0);
    // Each indicator ball sits 7 pixels right of and below its ring's corner, the same offset as
    // at the cannon. The last pair, i = 4, has its ring at x 207 and its ball at 214.
    for (int i = 0; i < AIM_SHOT_INDICATORS; ++i) {
        shotFrames[i] = AddRing(this, 63 + 36 * i, 520, false);
        OBall* indicator = OBall::CloneFor(static_cast<OBall*>(gBallTemplates[BALL_INDICATOR]), this);
        indicator->MoveTo(70 + 36 * i, 527, 0);
        indicator->SetVisible(false);
        indicator->ShowFrame(BALL_REST_FRAME, true);
        indicator->fps = 0;
        AddGraph(indicator);
        shotIndicators[i] = indicator;
    }
    AGameWindow::Start();
    ResetState();
    const bool loaded = LoadGame();
    if (!gSaveGameOn || !loaded)
        NewGame();
    // LoadText branches on the gameStarted value of the save, so it is set to 1 only after
    // loading.
    gameStarted = 1;
    ShowLabels();
    return true;
}

bool OGameWindow::Stop() {
    ReleaseBall(cannonBall);
    ReleaseBall(nextBall);
    return AGameWindow::Stop();
}

void OGameWindow::QueryClose(bool* allowed) {
    AskBeforeClosing(allowed);
}

void OGameWindow::MouseMove(int x, int y) {
    AGameWindow::MouseMove(x, y);
}

void OGameWindow::ControlEvent(OControl* control, int code) {
    AGameWindow::ControlEvent(control, code);
}

void OGameWindow::KeyDown(int key, int x, int y) {
    GameKeyDown(key, x, y, kAimzapRules);
}

void OGameWindow::GameKey(int key, int x, int y) {
    if (key == plat::VK_F1)
        OpenHelpWindow();
    else if (key == plat::VK_F2)
        OpenScoresWindow();
    else if (key == plat::VK_RETURN)
        Minimize(false);
    else if (key == plat::VK_LBUTTON)
        Shoot(x, y);
}

void OGameWindow::SaveForLeaving() {
    SaveGame();
}

// A flying ball is no longer BALL_RESTING, so further clicks during its flight do nothing. An
// accepted click has y at most 499, above the cannon ball's centre at 542, so the target is never
// beside or below the start.
void OGameWindow::Shoot(int x, int y) {
    // Strictly inside the field, and only a ball that has finished appearing.
    if (cannonBall == nullptr || cannonBall->motion != BALL_RESTING)
        return;
    if (!(x > AIM_BOARD_LEFT && x < AIM_BOARD_RIGHT && y > AIM_BOARD_TOP && y < AIM_BOARD_BOTTOM))
        return;
    // PlanTrajectory appends to the list, so way points of the previous shot would otherwise come
    // first.
    wayPoints.clear();
    // Adding 16, half a ball, turns the cannon's top-left corner into the ball's centre, here
    // (294, 542).
    PlanTrajectory(x, y, AIM_CANNON_X + 16, AIM_CANNON_Y + 16, 0);
    // The ball heads for the first way point, not for the click; this relies on the plan having
    // added at least one point.
    const Point& w = wayPoints.front();
    double vx = 0, vy = 0;
    VelocityToward(static_cast<int>(cannonBall->x), static_cast<int>(cannonBall->y), static_cast<int>(w.x),
                   static_cast<int>(w.y), kShotSpeed, vx, vy);
    cannonBall->SetVelocity(vx, vy, 0);
    cannonBall->motion = BALL_FLYING;
    PlaySoundEffectNoInterrupt(SOUND_SHOT);
}

void OGameWindow::OnCommand(OControl* control, int code) {
    PanelCommand(control, code, kAimzapRules);
}

// LoadText also comes here when a started game was saved with an empty board.
void OGameWindow::Restart() {
    ReleaseBoard();
    ReleaseBall(cannonBall);
    if (nextShown) {
        ReleaseBall(nextBall);
        nextShown = 0;
    }
    if (skillLabel != nullptr)
        skillLabel->Clear();
    ResetState();
    NewGame();
    ShowLabels();
}

void OGameWindow::ShowLabels() {
    if (nextShown && nextBall != nullptr)
        nextBall->SetVisible(true);
    ShowShotsLeft();
    AddScore(SCORE_SHOW);
    if (skillLabel != nullptr)
        skillLabel->Set(this, 620, 365, gSkillNames[std::clamp(skill, 0, kSkillLevels - 1)], 500, -20);
    CreateNextBall(-1);
}

// A ball can release itself in OBall::Burst while a field still points to it, hence the
// IsGraphAlive test. Taking the pointer by reference lets the caller's field be cleared in either
// case.
void OGameWindow::ReleaseBall(OBall*& ball) {
    if (ball != nullptr && IsGraphAlive(ball))
        ball->Release();
    ball = nullptr;
}

void OGameWindow::ReleaseBoard() {
    for (OBall*& ball : board)
        ReleaseBall(ball);
}

// Slots hold templates, so the ball's colour is first turned into its template. If the slots hold
// templates 4, 2 and 5, a ball of colour 2 gives slot 1. SaveGame stores these slot numbers for
// the cells and turns -1 into 0.
int OGameWindow::SlotOf(const OBall* ball) const {
    if (ball == nullptr || ball->color < 0 || ball->color >= kBallColors)
        return -1;
    for (int j = 0; j < AIM_COLORS; ++j)
        if (colorSlots[j] != nullptr && colorSlots[j] == gBallTemplates[ball->color])
            return j;
    return -1;
}
