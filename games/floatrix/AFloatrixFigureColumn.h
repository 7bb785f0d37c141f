// "Column": three balls stacked; turning cycles their colours.
#pragma once
#include "games/floatrix/AFloatrixFigure.h"

// Adds no state of its own: a turn changes the order of the inherited list, top ball first, and
// leaves the occupied cells the same.
class AFloatrixFigureColumn : public AFloatrixFigure {
public:
    void Place() override;
    void Tick() override;
    void Lock() override;
    void MoveLeft() override;
    void MoveRight() override;
    void StartRising() override;
    void Rotate(int32_t direction) override;
    bool Create(AGameFloatrix* game, double x, double y, bool preview, int32_t c0, int32_t c1,
                int32_t c2) override;
};
