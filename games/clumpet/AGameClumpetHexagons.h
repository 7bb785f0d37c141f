// The "Hexagons" board: the odd columns sit half a cell lower, so a group connects through six
// neighbours chosen by the column's parity; balls rise straight up.
#pragma once
#include "games/clumpet/AGameClumpet.h"

class AGameClumpetHexagons : public AGameClumpet {
public:
    explicit AGameClumpetHexagons(OWindow* owner) : AGameClumpet(owner) {}

    void Decorate() override;                                          // slot 15
    void FloodFill(int32_t column, int32_t row, int32_t colour) override;   // slot 16
    Point CellToPixel(int32_t cell) override;                          // slot 17
    int32_t PixelToCell(double x, double y) override;                  // slot 19
    int32_t SnapRowY(int32_t x, int32_t y) override;                   // slot 20
    int32_t BoardBottom() override;                                    // slot 23
    int32_t ColourCount() override;                                    // slot 26
    int32_t FlockSize() override;                                      // slot 27
};
