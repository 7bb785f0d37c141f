// The ball of the rising-figures games: a clip with its colour and its game, and a small state
// machine of its own (appear, wink, float up on the square board, roll up on the hexagonal one,
// fly to a cell). Gravity points up: balls rise into the gaps above them.
#pragma once
#include <cstdint>
#include "engine/OClip.h"

class AGameFloatrix;

enum AFloatrixBallMotion : uint8_t {
    MOTION_IDLE = 0,
    MOTION_APPEARING = 1,
    MOTION_FLOATING = 2,        // square board: waits for a free cell above
    MOTION_RISING = 3,          // square board: moves up to the next row line
    MOTION_SHIFTING = 4,        // flies to targetCell during a push
    MOTION_FLY_THEN_ROLL = 5,   // flies to targetCell, then rolls
    MOTION_ROLLING = 6,         // hexagonal board: waits for a free upper neighbour
    MOTION_FLYING = 7,          // flies to targetCell (a locking TRIAD figure)
};

constexpr double FLOATRIX_BALL_SPEED = 5.001;   // px per step of every motion
constexpr int32_t FLOATRIX_WINK_FRAME = 6;       // the bottom of a wink, and the indicator
constexpr int32_t FLOATRIX_PREVIEW_FRAME = 7;

class AFloatrixBall : public OClip {
public:
    AFloatrixBall() = default;

    OGraph* Clone() override;              // slot 5
    void Tick(uint32_t now) override;      // slot 13

    bool CopyFrom(const AFloatrixBall* source);
    static AFloatrixBall* CloneFor(AFloatrixBall* ballTemplate, AGameFloatrix* game);
    // A new entry of gFloatrixBallTemplates before its picture loads.
    static OClip* NewTemplate(int32_t color);

    bool IsRowAligned() const;
    void StartWink();
    void FlyToCell(int32_t cell, int32_t from);
    void ShiftToCell(int32_t cell);
    // False when the board has no empty cell left: the caller then bursts the ball.
    bool SnapToNearestEmptyCell();
    void HexRoll();

    int32_t targetCell = 0;
    uint8_t winkState = 0;     // 0 none, 1 closing, 2 opening
    AGameFloatrix* owner = nullptr;
    uint8_t visited = 0;
    int32_t color = 0;
    uint8_t figureMark = 0;
    uint8_t motion = MOTION_IDLE;

private:
    void WinkStep(uint32_t now);
    void FlyStep();
    void RiseStep();
    void FloatStep();
};
