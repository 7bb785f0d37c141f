// The seven games as every part of the tree names them: their ids (the order of the menu, of the
// saved games and of the game table), the name the menu and the panel write, and the family that
// plays each. The shell's game table (shell/GameTable.h) and the menu take their count and labels
// from here, the generator (assetgen/) its pictures' words, the fuzz targets their games, and the
// build writes the driving scripts' list of games from it (app/LayoutMain.cpp).
// Like engine/AssetNames.h beside it, it holds only constants and includes no header of the tree,
// so that the generator, a program of its own, includes it as well.
#pragma once
#include <cstdint>

enum AGameId : int8_t {
    GAME_NONE = -1,
    GAME_AIMZAP = 0,
    GAME_SQUARES = 1,
    GAME_HEXAGONS = 2,
    GAME_BUBBLES = 3,
    GAME_COLUMN = 4,
    GAME_DEUCE = 5,
    GAME_TRIAD = 6,
};

constexpr int kGameCount = 7;   // GAME_AIMZAP .. GAME_TRIAD

// The three families, by the folder of games/ that holds each.
enum AGameFamilyId : int {
    FAMILY_AIMZAP = 0,     // aim and shoot
    FAMILY_CLUMPET = 1,    // click to burst
    FAMILY_FLOATRIX = 2,   // rising figures
};
constexpr int kFamilyCount = 3;
constexpr const char* kFamilyFolders[kFamilyCount] = {"aimzap", "clumpet", "floatrix"};

struct AGameName {
    const char* name;       // as the menu writes it; the panel's picture writes it in capitals
    AGameFamilyId family;
};

// By game id.
constexpr AGameName kGameNames[kGameCount] = {
    {"Aimzap", FAMILY_AIMZAP},
    {"Squares", FAMILY_CLUMPET},
    {"Hexagons", FAMILY_CLUMPET},
    {"Bubbles", FAMILY_CLUMPET},
    {"Column", FAMILY_FLOATRIX},
    {"DEUCE", FAMILY_FLOATRIX},
    {"TRIAD", FAMILY_FLOATRIX},
};
static_assert(GAME_TRIAD + 1 == kGameCount, "every game id has its name");
