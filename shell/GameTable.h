// The games as the shell knows them: a table of factories and start-up hooks that the program
// fills from above (games/GameCatalogue) before ShellMain runs, so that the shell names no game
// class. The program fills every entry and hook.
#pragma once
#include <cstdint>

class AGameWindow;
class OClip;

// One game screen: its window, constructed with no owner, and its start as its kind needs.
struct AGameScreenEntry {
    AGameWindow* (*construct)() = nullptr;
    bool (*start)(AGameWindow* game) = nullptr;
};

constexpr int kGameScreens = 7;   // SCREEN_AIMZAP .. SCREEN_TRIAD

struct AGameTable {
    AGameScreenEntry screens[kGameScreens];   // by game id: screen - SCREEN_AIMZAP
    // A new ball template of the colour for each family's shared table, with the family's own
    // fields set; the shell loads its picture into gBallTemplates, gFloatrixBallTemplates and
    // gClumpetBallTemplates.
    OClip* (*newBall)(int32_t color) = nullptr;
    OClip* (*newFloatrixBall)(int32_t color) = nullptr;
    OClip* (*newClumpetBall)(int32_t color) = nullptr;
    // The rising-figures games' six figure prototypes: built after the shared tables, deleted
    // first at the end of the run.
    void (*buildFigurePrototypes)() = nullptr;
    void (*deleteFigurePrototypes)() = nullptr;
};

extern AGameTable gGameTable;

// The table entry of a game screen; null for any other screen.
const AGameScreenEntry* FindGameScreen(int32_t screen);
