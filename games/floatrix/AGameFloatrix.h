// The window of the rising-figures games "Column" and "DEUCE" on the square board; "TRIAD" is the
// subclass that replaces the board geometry (slots 15 to 24). Figures rise from the bottom into a
// pile that hangs from the top; groups of three burst and the rest floats up into the gaps.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>
#include "shell/AGameWindow.h"
#include "shell/Point.h"

class AFloatrixBall;
class AFloatrixFigure;

enum AFloatrixFigureKind : uint8_t {
    FIGURE_COLUMN = 0,
    FIGURE_DEUCE = 1,
    FIGURE_TRIAD = 2,
};

enum AFloatrixDirection : int32_t {
    FD_UP = 0,
    FD_LEFT = 1,
    FD_RIGHT = 2,
    FD_UP_LEFT = 3,
    FD_UP_RIGHT = 4,
    FD_SELF = 5,
    FD_DOWN = 6,
    FD_DOWN_LEFT = 7,
    FD_DOWN_RIGHT = 8,
    FD_HEX_UP_RIGHT = 9,
    FD_HEX_RIGHT = 10,
    FD_HEX_DOWN_RIGHT = 11,
    FD_HEX_DOWN_LEFT = 12,
    FD_HEX_LEFT = 13,
    FD_HEX_UP_LEFT = 14,
    FD_HEX_UP_TWO = 15,
};

constexpr int32_t FLOATRIX_COLUMNS = 10;
constexpr int32_t FLOATRIX_ROWS = 18;
constexpr int32_t FLOATRIX_BOARD_CELLS = FLOATRIX_COLUMNS * FLOATRIX_ROWS;   // 180
constexpr int32_t FLOATRIX_CELL_SLOTS = 400;   // entries past the board stay null
constexpr int32_t FLOATRIX_COLORS = 6;
constexpr int32_t FLOATRIX_SPEEDS[5] = {30, 60, 90, 120, 150};   // steps per second

// The burst combo since the current figure appeared; shared by all rising-figures windows.
extern int32_t gFloatrixCombo;

class AGameFloatrix : public AGameWindow {
public:
    explicit AGameFloatrix(OWindow* owner) : AGameWindow(owner) {}

    bool Stop() override;                                    // slot 2
    void QueryClose(bool* allow) override;                   // slot 4
    void Tick(uint32_t now) override;                        // slot 5
    void MouseMove(int x, int y) override;                   // slot 7
    void KeyDown(int key, int x, int y) override;            // slot 8
    void ControlEvent(OControl* control, int code) override; // slot 12
    void Restart() override;                                 // slot 13
    void OnCommand(OControl* control, int code) override;    // slot 14
    // The square board; AGameFloatrixTriad overrides every one of them.
    virtual void FloodFill(int32_t column, int32_t row, int32_t colour);   // slot 15
    virtual Point CellToPoint(int32_t cell);                 // slot 16
    virtual bool IsFree(double x, double y, int32_t direction);            // slot 17
    virtual int32_t PointToCell(double x, double y);         // slot 18
    virtual int32_t SnapX(int32_t x);                        // slot 19
    virtual int32_t SnapY(int32_t y);                        // slot 20
    virtual int32_t BoardTop();                              // slot 21
    virtual int32_t BoardLeft();                             // slot 22
    virtual int32_t BoardRight();                            // slot 23
    virtual int32_t NeighborCell(int32_t cell, int32_t direction);         // slot 24

    // Called by the screen loop in place of Start, with the engine lock held.
    bool StartWithFigures(AFloatrixFigure* current, AFloatrixFigure* next, AFloatrixFigureKind kind);
    void ShowSkillLabel();

    // The rules.
    void ResetState(bool keepKeys);
    void NewGame();
    void SpawnNextFigure();
    void FindMatches();
    void AddScore(int kind);
    void EliminateColours();
    void SchedulePush(int32_t rows);
    void BeginGameOver();
    void ShuffleShiftRows();
    static void ShuffleQueue(std::deque<int32_t>& queue);
    int32_t NearestEmptyCell(int32_t x, int32_t y);
    static void VelocityToward(int32_t x0, int32_t y0, int32_t x1, int32_t y1, double speed,
                               double* vx, double* vy);

    // The saved game and the key bindings.
    void SaveGame();
    bool LoadGame();
    void SaveKeys();
    bool LoadKeys();
    std::string SaveText();
    bool LoadText(const std::string& text);

    // The ball in a cell, null outside the array.
    AFloatrixBall* BallAt(int32_t cell) const;
    // Puts a figure's ball into a board cell; a ball already there, or a cell off the board, makes
    // the ball that has no place burst, so that no ball is lost unreleased.
    void PutBall(int32_t cell, AFloatrixBall* ball);
    void BurstBall(AFloatrixBall* ball);
    // The panel place of the preview figure of this game's kind.
    Point PreviewPoint() const;

    uint32_t lastWinkTime = 0;
    // Set by every addition to the score since the last figure locked: a figure that added nothing
    // is a miss, also when the score stands at its cap.
    uint8_t scoredSinceLock = 0;
    uint8_t figureKind = FIGURE_COLUMN;
    uint8_t firstFill = 0;
    int32_t initialRows = 4;
    AFloatrixBall* colorSlots[FLOATRIX_COLORS] = {};
    AFloatrixBall* missIndicator = nullptr;
    AFloatrixBall* cells[FLOATRIX_CELL_SLOTS] = {};
    AFloatrixFigure* currentFigure = nullptr;
    AFloatrixFigure* nextFigure = nullptr;
    int32_t matchPhase = 0;
    int32_t matchWait = 0;
    int32_t matchPasses = 0;
    uint8_t pushPending = 0;
    uint8_t figureDone = 0;
    std::deque<int32_t> fillQueue;
    std::deque<int32_t> colorQueue;
    std::deque<int32_t> removalQueue;
    int32_t fillWait = 0;
    std::vector<int32_t> shiftList;
    int32_t pushRowsLeft = 0;
    int32_t pushRows = 0;
    uint8_t matchRequest = 0;
    int32_t groupCount = 0;

    static constexpr int32_t kFillCountdown = 2;
    static constexpr int32_t kShiftsPerTick = 1;

protected:
    void GameKey(int key, int x, int y) override;
    void SaveForLeaving() override;

private:
    bool TakeIntoGroup(int32_t column, int32_t row, int32_t colour);
    bool IsHexBoard();
    // The state in which a ball waits to move up: floating, or rolling on the hexagonal board.
    uint8_t FloatState();
    void SetFloatState(bool keepAppearing);
    bool AnyBall(uint8_t motion) const;
    bool BoardEmpty() const;
    void MatchStep();
    void HeldKeys();
    void BurstStep();
    // False when the tick must go on to its base step at once.
    bool PushStep();
    // True when one more matching pass must run in this tick.
    bool FillStep();
    bool AfterFigure();
    void ReleaseBoard();

    friend class AGameFloatrixTriad;
};
