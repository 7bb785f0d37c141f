// The games as the shell knows them: one entry per game, with everything the shell asks of it, and
// the families' start-up hooks. The program fills the table from above (games/GameCatalogue)
// before ShellMain runs, so that the shell names no game class and never asks which game is open:
// it reads the open game's entry. The program fills every entry and hook.
#pragma once
#include <cstdint>
#include "engine/GameNames.h"   // kGameCount

class AGameWindow;
class OClip;

constexpr int kScoreTableLength = 10;

// What the games of one family share in the shell's dialogs and the best-score service.
struct AGameFamily {
    int32_t helpPage;                        // the help window's first tab and page
    bool keyBindings;                        // the options window offers the key-binding window
    const char* scoreCode;                   // the best-score service's family code
    uint8_t scoreTable[kScoreTableLength];   // the bytes the submission's scramble takes in turn
};

// A screen as the screen loop builds it. Zoomed, the same visible part shows, scaled, and the
// window is centred with the same extra width, so that a step back puts it where it stood.
struct AScreenLayout {
    int32_t width, height;   // client size
    int32_t visibleLeft;     // the window region's left edge: the part left of it is not shown
    const char* title;
    int32_t centring;        // CenterWindow's extra width, 0 = none
};

struct AGameEntry {
    AGameWindow* (*construct)() = nullptr;        // its window, with no owner
    bool (*start)(AGameWindow* game) = nullptr;   // its start as its kind needs
    const AGameFamily* family = nullptr;
    AScreenLayout screen{};
};

struct AGameTable {
    AGameEntry games[kGameCount];   // by game id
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

// The entry of a game id; null for GAME_NONE and any other value.
const AGameEntry* FindGame(int32_t game);
// The entry of a game screen; null for any other screen.
const AGameEntry* FindGameScreen(int32_t screen);
// The family of a game id; null where there is no entry.
const AGameFamily* FamilyOf(int32_t game);
