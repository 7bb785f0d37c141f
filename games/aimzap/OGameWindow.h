// The window of the aim-and-shoot game: a honeycomb of balls hangs from the top of the field; a
// click sends the cannon ball toward the point in a straight line, bouncing off the side walls,
// until it sticks. Groups of three burst, balls cut off from the top drop, misses bring new rows.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "games/aimzap/AimBoard.h"
#include "shell/AGameWindow.h"

class OBall;
class OClip;

enum AShotResult : int32_t {
    SHOT_NONE = 0,
    SHOT_MATCHED = 1,
    SHOT_ROWS_DUE = 2,
};

constexpr int AIM_COLORS = 6;
constexpr int AIM_SHOT_INDICATORS = 5;
constexpr int32_t AIM_STEP_RATES[5] = {60, 90, 150, 500, 1000};
constexpr int32_t AIM_FILL_COUNTDOWN = 2;
constexpr int SHIFTS_PER_TICK = 1;
constexpr int32_t kBoardClearedBonus = 60000;

// The combo counter shared by all scoring calls (1 at start).
extern int32_t gScoreCombo;

class OGameWindow : public AGameWindow {
public:
    explicit OGameWindow(OWindow* owner);

    bool Start() override;                                   // slot 1
    bool Stop() override;                                    // slot 2
    void QueryClose(bool* allowed) override;                 // slot 4
    void Tick(uint32_t now) override;                        // slot 5
    void MouseMove(int x, int y) override;                   // slot 7
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12
    void Restart() override;                                 // slot 13
    void OnCommand(OControl* control, int code) override;    // slot 14

    void ShowLabels();

    // Board geometry and shot planning.
    void FloodFill(int column, int row, int color);
    int NearestFreeCell(double x, double y);
    void PlanTrajectory(double tx, double ty, double sx, double sy, double slope);
    void VelocityToCell(int ax, int ay, int cell, double speed, double& vx, double& vy);

    // The game step's operations.
    bool ScheduleRowDrop(int n);
    void ShuffleShiftRows();
    void DropFloatingBalls();
    void CreateCannonBall(int slot);
    void CreateNextBall(int slot);
    void RotateNextBall();

    // Scoring, colours and the end of a game.
    void AddScore(int kind);
    void EliminateColours();
    void ShowShotsLeft();
    void ResetState();
    void NewGame();
    static void ShuffleCells(std::deque<int>& queue);
    void BeginGameOver();
    void HideNextBall();

    // The saved game "save0.dat".
    void SaveGame();
    bool LoadGame();
    // The reading of LoadGame on the file's text.
    bool LoadText(const std::string& text);

    uint32_t lastBlinkTime = 0;
    OBall* colorSlots[AIM_COLORS] = {};
    OBall* board[AIM_BOARD_SIZE] = {};
    OBall* cannonBall = nullptr;
    OBall* nextBall = nullptr;
    uint8_t rotating = 0;
    int32_t dropCountdown = 0;
    int32_t targetCell = 0;
    uint8_t rowDropPending = 0;
    uint8_t nextShown = 0;
    uint32_t rowDropTime = 0;
    std::deque<Point> wayPoints;
    std::deque<int> dropQueue;
    std::deque<int> fillQueue;
    std::deque<int> burstQueue;
    int32_t burstCountdown = 0;
    int32_t fillCountdown = 0;
    std::vector<int> shiftList;
    int32_t rowsToShift = 0;
    int32_t rowsToAdd = 0;
    OBall* shotIndicators[AIM_SHOT_INDICATORS] = {};
    OClip* shotFrames[AIM_SHOT_INDICATORS] = {};
    int32_t groupSize = 0;
    int32_t shotResult = SHOT_NONE;

protected:
    void GameKey(int key, int x, int y) override;
    void SaveForLeaving() override;

private:
    void Shoot(int x, int y);
    // The game's part of the step; false when the step must return at once.
    bool StepGame(uint32_t now);
    void BlinkOneBall();
    // Moves the flying shot along its way points; true when its landing ended the game.
    bool Fly(uint32_t now);
    bool Land(uint32_t now);
    // The busy board's drop, burst, fill, shift, row-drop and settle parts; false when the step
    // must return at once.
    bool StepBusyBoard();
    void DropStep();
    void BurstStep();
    // The end explosion declares the game over: the cannon ball bursts, the result is asked for.
    void DeclareGameOver();
    void FillStep();
    // True when the shift ended the game; shifted tells whether a ball was taken from the list.
    bool ShiftStep(bool& shifted);
    // True when a new one-row pass was built: the settle test waits for the next step.
    bool RowDropStep();
    void SettleStep();
    int RandomSlot() const;
    // The ball's particles at its position.
    void BurstAt(OBall* ball);
    // The first colour slot holding the ball's template; -1 when none does.
    int SlotOf(const OBall* ball) const;
    void ReleaseBall(OBall*& ball);
    void ReleaseBoard();
};
