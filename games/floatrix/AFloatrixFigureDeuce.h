// "DEUCE": two balls, the second below, left of, above or right of the first; a turn is a quarter
// turn clockwise with wall kicks.
#pragma once
#include "games/floatrix/AFloatrixFigure.h"

class AFloatrixFigureDeuce : public AFloatrixFigure {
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

    int32_t orientation = 0;   // the second ball 0 below, 1 left of, 2 above, 3 right of the first

private:
    // Offset of the second ball, in cells.
    void SecondOffset(int32_t* dx, int32_t* dy) const;
    // May the figure cross from the point into the row above?
    bool MayCross(double px, double py);
};
