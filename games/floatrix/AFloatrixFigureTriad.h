// "TRIAD": three balls in a triangle on the hexagonal board; it slides half a column at a time,
// a turn moves every ball one place clockwise, and on locking the balls fly to the nearest empty
// cells and roll up from there.
#pragma once
#include "games/floatrix/AFloatrixFigure.h"

constexpr int32_t TRIAD_LOOKAHEAD = 11;   // px above the balls that a rising triangle tests

class AFloatrixFigureTriad : public AFloatrixFigure {
public:
    void Place() override;
    void Tick() override;
    void Lock() override;
    void MoveLeft() override;
    void MoveRight() override;
    void StartRising() override;
    void FastMove() override;
    void Rotate(int32_t direction) override;
    bool Create(AGameFloatrix* game, double x, double y, bool preview, int32_t c0, int32_t c1,
                int32_t c2) override;

    uint8_t blocked = 0;
    uint8_t locked = 0;
    int32_t flipped = 0;   // 0 the triangle points down, 1 it points up

private:
    bool Inactive() const { return balls.empty() || locked || blocked; }
    bool MayRise();
    void Slide(bool left);
};
