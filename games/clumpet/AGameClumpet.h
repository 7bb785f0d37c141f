// The click-to-burst game window. One class holds the rules of all three boards; "Squares" is
// this class, and the two other boards replace only the board's own slots (15 to 27): the geometry,
// the decoration, the number of colours and the size of a flock.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include "shell/AGameWindow.h"
#include "shell/Point.h"

class AClumpetBall;

constexpr int32_t CLUMPET_BOARD_COLUMNS = 17;
constexpr int32_t CLUMPET_BOARD_ROWS = 17;
constexpr int32_t CLUMPET_CELLS = CLUMPET_BOARD_COLUMNS * CLUMPET_BOARD_ROWS;
constexpr int32_t CLUMPET_SPEED_RATES[5] = {30, 60, 100, 500, 1000};   // steps per second
constexpr int32_t CLUMPET_MAX_RISING = 10;    // balls moving up at once, and rise starts per step
constexpr int32_t CLUMPET_FILL_BATCH = 10;    // balls of a new board per fill step
constexpr int32_t FILL_COUNTDOWN = 2;         // steps between two fill steps
constexpr int32_t CLUMPET_MISS_PAIRS = 5;
constexpr int32_t CLUMPET_MAX_COLOURS = 6;
// Balls of a flock by the colours left (0 to 6), on the boards of six colours.
constexpr int32_t CLUMPET_SIX_COLOUR_FLOCKS[CLUMPET_MAX_COLOURS + 1] = {0, 259, 259, 230, 206, 115, 57};

enum AClumpetDirection : int32_t {
    CLUMPET_DIR_UP = 0,
    CLUMPET_DIR_UP_RIGHT = 9,
    CLUMPET_DIR_UP_LEFT = 14,
    CLUMPET_DIR_UP_TWO = 15,
};

// One frame picture of a board: the shared clip and where its copy goes.
struct AClumpetPicture {
    OClip* const* table;
    int index;
    int32_t x, y, z;
};
constexpr int CLUMPET_DECORATION_PICTURES = 7;

// The number of the ball being burst within the current click.
extern int32_t gClumpetCombo;

class AGameClumpet : public AGameWindow {
public:
    explicit AGameClumpet(OWindow* owner);

    bool Start() override;                                     // slot 1
    void QueryClose(bool* allowed) override;                   // slot 4
    void Tick(uint32_t now) override;                          // slot 5
    void MouseMove(int x, int y) override;                     // slot 7
    void KeyDown(int key, int x, int y) override;              // slot 8
    void Restart() override;                                   // slot 13
    void OnCommand(OControl* control, int code) override;      // slot 14
    // The board geometry, per class.
    virtual void Decorate();                                   // slot 15
    virtual void FloodFill(int32_t column, int32_t row, int32_t colour);   // slot 16
    virtual Point CellToPixel(int32_t cell);                   // slot 17
    virtual bool IsCellFree(double x, double y, int32_t direction);        // slot 18
    virtual int32_t PixelToCell(double x, double y);           // slot 19
    virtual int32_t SnapRowY(int32_t x, int32_t y);            // slot 20
    virtual int32_t BoardTop();                                // slot 21
    virtual int32_t BoardLeft();                               // slot 22
    virtual int32_t BoardBottom();                             // slot 23
    virtual int32_t BoardRight();                              // slot 24
    virtual int32_t NeighbourCell(int32_t cell, int32_t direction);        // slot 25
    virtual int32_t ColourCount();                             // slot 26
    virtual int32_t FlockSize();                               // slot 27

    void Reset();
    void ShowSkill();
    // Hover, click and step.
    void Click();
    void OrderQueue(std::deque<int32_t>& queue);
    void EliminateColours();
    void EnableInput();
    // Misses, flocks, scoring and game over.
    int32_t MissAllowance();
    void UpdateMissIndicator();
    void UpdateScore(int kind);
    void NewGame();
    void StartEndSequence();
    // The saved game "save%d.dat".
    void SaveGame();
    bool LoadGame();
    // The reading of LoadGame on the file's text.
    bool LoadText(const std::string& text);
    static void VelocityToward(int x0, int y0, int x1, int y1, double speed, double* vx, double* vy);

    int32_t lastFillColumn = -1;
    int32_t hoveredCell = -1;
    uint8_t inputReady = 0;
    uint8_t groupClicked = 0;
    uint8_t flockDue = 0;
    uint8_t boardFull = 0;
    AClumpetBall* activeTemplates[CLUMPET_MAX_COLOURS] = {};
    AClumpetBall* missBalls[CLUMPET_MISS_PAIRS] = {};
    OClip* missSlots[CLUMPET_MISS_PAIRS] = {};
    AClumpetBall* board[CLUMPET_CELLS] = {};
    // gameOver, initialFill and leaveNow are the game-window base's.
    uint8_t settlePending = 0;
    std::deque<int32_t> riseQueue;
    std::deque<int32_t> hoverGroup;
    std::deque<int32_t> fillQueue;
    std::deque<int32_t> colourQueue;
    std::deque<int32_t> removalQueue;
    int32_t fillCountdown = 0;

protected:
    void GameKey(int key, int x, int y) override;
    void SaveForLeaving() override;
    // The entry of the table for colorsLeft; none outside it.
    int32_t FlockSizeFrom(const int32_t (&sizes)[CLUMPET_MAX_COLOURS + 1]) const;
    // Takes the ball of the cell into the group and fills on through its four straight neighbours;
    // false when the cell does not belong to the group (or was taken already).
    bool FloodFillStraight(int32_t column, int32_t row, int32_t colour);
    void PlaceDecoration(const AClumpetPicture (&pictures)[CLUMPET_DECORATION_PICTURES]);

private:
    void ReleaseBoard();
    void RiseStep();
    bool BurstStep();
    void FillStep();
    // The settle step runs in this step: something waits for the board to settle, and nothing is
    // being dealt, burst or ended.
    bool SettleDue() const;
    // The board was found empty: its bonus, then the end sequence.
    void EndOnEmptyBoard();
    bool SettleStep();
    void PrepareFlock();
    void PlaceBall(int32_t cell);
};

// 1000 swaps of two entries drawn with the 31-bit generator.
void ShuffleQueue(std::deque<int32_t>& queue);
