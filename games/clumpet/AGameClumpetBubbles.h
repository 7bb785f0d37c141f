// The "Bubbles" board: the odd rows sit half a cell to the right, so a group connects through six
// neighbours chosen by the row's parity; balls climb diagonally or two rows straight up.
#pragma once
#include "games/clumpet/AGameClumpet.h"

class AGameClumpetBubbles : public AGameClumpet {
public:
    explicit AGameClumpetBubbles(OWindow* owner) : AGameClumpet(owner) {}

    void Decorate() override;                                          // slot 15
    void FloodFill(int32_t column, int32_t row, int32_t colour) override;   // slot 16
    Point CellToPixel(int32_t cell) override;                          // slot 17
    bool IsCellFree(double x, double y, int32_t direction) override;   // slot 18
    int32_t PixelToCell(double x, double y) override;                  // slot 19
    int32_t BoardLeft() override;                                      // slot 22
    int32_t NeighbourCell(int32_t cell, int32_t direction) override;   // slot 25
    int32_t ColourCount() override;                                    // slot 26
    int32_t FlockSize() override;                                      // slot 27
};
