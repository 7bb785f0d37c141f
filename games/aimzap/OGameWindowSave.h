// The aim-and-shoot saved game "save0.dat" as its text holds it, read and written apart from the
// window, which takes a read game or gives the game it saves.
#pragma once
#include <cstdint>
#include <string>
#include "games/aimzap/AimBoard.h"
#include "games/aimzap/OGameWindow.h"
#include "games/SavedGameScalars.h"

// The fields of the text: the scalars (all but bonusTotal, which the file does not hold), the
// colour slots, the cells, the cannon and next balls.
struct AimSavedGame : SavedGameScalars {
    int32_t slots[AIM_COLORS] = {};   // per colour slot, the gBallTemplates entry (0 to 5)
    int32_t cells[AIM_CELLS] = {};    // per cell, its ball's colour slot, -1 for none
    int32_t cannonSlot = 0;
    int32_t nextSlot = 0;
};

// Reads the text into the game, which holds the window's values beforehand: an empty scalar field
// keeps its value there. Scalars out of range are corrected; false when a colour slot or a cell is
// invalid or the text ends inside their lists: the game is then not to be taken.
bool ReadAimSavedGame(const std::string& text, AimSavedGame& game);
// The text of the game, its first colorsLeft slots and every cell.
std::string AimSavedGameText(const AimSavedGame& game);
