// The ball of the click-to-burst games: a clip that knows its colour and its game, flies to its
// cell and rises into the gaps below which it stands, writing its moves into the game's board.
#pragma once
#include <cstdint>
#include "engine/OClip.h"

class AGameClumpet;

enum AClumpetBallState : uint8_t {
    CLUMPET_BALL_REST = 0,
    CLUMPET_BALL_FLYING_IN = 1,   // a new ball on its way to its cell
    CLUMPET_BALL_WAITING = 2,     // Squares, Hexagons: for the cell above to be free
    CLUMPET_BALL_RISING = 3,      // Squares, Hexagons: into the cell above
    CLUMPET_BALL_MOVING_UP = 5,   // Bubbles: to an upper neighbour
    CLUMPET_BALL_CLIMBING = 6,    // Bubbles: looking for a free upper neighbour
};

constexpr double CLUMPET_FLY_SPEED = 7.001;   // pixels per step
constexpr int32_t CLUMPET_WAIT_LIMIT = 8;     // steps a ball looks for a way up

class AClumpetBall : public OClip {
public:
    AClumpetBall() = default;

    OGraph* Clone() override;              // slot 5
    void Tick(uint32_t now) override;      // slot 13

    bool CopyFrom(const AClumpetBall* other);
    static AClumpetBall* CloneFor(AClumpetBall* ballTemplate, AGameClumpet* owner);
    // A new entry of gClumpetBallTemplates before its picture loads.
    static OClip* NewTemplate(int32_t color);

    void Highlight();
    void Unhighlight();
    void StartRising();
    void StartClimbing();
    void FlyToCell(double speed, int32_t target, int32_t from);
    void Climb();

    bool MovingUp() const { return state == CLUMPET_BALL_RISING || state == CLUMPET_BALL_MOVING_UP; }
    bool Busy() const { return state != CLUMPET_BALL_REST; }

    int32_t waitTicks = 0;
    int32_t targetCell = 0;
    AGameClumpet* owner = nullptr;
    uint8_t marked = 0;
    int32_t color = 0;
    uint8_t state = CLUMPET_BALL_REST;

private:
    void ShowStill(int32_t frame);
    void Arrive();
    void Wait();
};
