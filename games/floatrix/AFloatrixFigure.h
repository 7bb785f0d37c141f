// The figure the player steers: two or three balls created at a spawn cell near the bottom, which
// wait, rise, slide a column at a time, turn, and lock into the pile when they can rise no further.
// One object is reused for every figure of a game: Create refills it.
#pragma once
#include <cstdint>
#include <vector>

class AFloatrixBall;
class AGameFloatrix;

constexpr double FIGURE_RISE_SPEED = 2.1;    // px per tick
constexpr double FIGURE_FAST_SPEED = 9.1;
constexpr double FIGURE_SLIDE_STEP = 3.01;

class AFloatrixFigure {
public:
    AFloatrixFigure() = default;
    AFloatrixFigure(const AFloatrixFigure&) = delete;
    AFloatrixFigure& operator=(const AFloatrixFigure&) = delete;

    virtual ~AFloatrixFigure();                                   // slot 0
    virtual void Place() = 0;                                     // slot 1
    virtual void Tick() = 0;                                      // slot 2
    virtual void Lock() = 0;                                      // slot 3
    virtual void MoveLeft() = 0;                                  // slot 4
    virtual void MoveRight() = 0;                                 // slot 5
    virtual void StartRising() = 0;                               // slot 6
    virtual void FastMove();                                      // slot 7
    virtual void Rotate(int32_t direction) = 0;                   // slot 8
    virtual bool Create(AGameFloatrix* game, double x, double y, bool preview, int32_t c0,
                        int32_t c1, int32_t c2) = 0;              // slot 9

    void ReleaseBalls();
    void GetColors(int32_t* c0, int32_t* c1, int32_t* c2) const;

    double speed = FIGURE_RISE_SPEED;
    uint8_t movingLeft = 0;
    uint8_t movingRight = 0;
    uint8_t rising = 0;
    uint8_t riseRequested = 0;
    uint8_t landed = 0;
    double x = 0;
    double y = 0;
    AGameFloatrix* owner = nullptr;
    std::vector<AFloatrixBall*> balls;

protected:
    bool Sliding() const { return movingLeft || movingRight; }
    bool AnyAppearing() const;
    // A rise asked for while the balls were appearing starts once they have appeared.
    void RiseWhenReady();
    // Steps 1 and 2 of Create: a fresh figure at its spawn cell or at the preview point.
    void BeginCreate(AGameFloatrix* game, double px, double py, bool preview, int32_t spawnCell);
    // Step 3 for one ball: false when its cell was taken (that board ball bursts).
    bool AddBall(int32_t colour, bool preview, double bx, double by, double z, int32_t appearFps);
    // The slide step of the square board, one column (32 px) at a time.
    void SlideColumn();
    // MoveLeft and MoveRight of the square board.
    void SlideSquare(bool left);
    // StartRising of the square board.
    void StartRisingSquare();
    // Lock of the square board: each ball into its cell at once.
    void LockInto(const std::vector<int32_t>& cellsOfBalls);
    // Step 6 of Tick on the square board: rise again under a free cell, or lock.
    void LandedStep(bool freeAbove);
};
