// "TRIAD": the rising-figures game on the hexagonal board, whose odd rows are shifted half a cell
// to the right so that every cell touches six others. Only the geometry differs.
#pragma once
#include "games/floatrix/AGameFloatrix.h"

class AGameFloatrixTriad : public AGameFloatrix {
public:
    explicit AGameFloatrixTriad(OWindow* owner) : AGameFloatrix(owner) {}

    void FloodFill(int32_t column, int32_t row, int32_t colour) override;   // slot 15
    Point CellToPoint(int32_t cell) override;                 // slot 16
    bool IsFree(double x, double y, int32_t direction) override;            // slot 17
    int32_t PointToCell(double x, double y) override;         // slot 18
    int32_t SnapX(int32_t x) override;                        // slot 19
    int32_t SnapY(int32_t y) override;                        // slot 20
    int32_t BoardTop() override;                              // slot 21
    int32_t BoardLeft() override;                             // slot 22
    int32_t BoardRight() override;                            // slot 23
    int32_t NeighborCell(int32_t cell, int32_t direction) override;         // slot 24
};
