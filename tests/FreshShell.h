// What each test of shell windows and games starts from and leaves: the shell's globals as the
// program starts with them, and no window.
#pragma once
#include <vector>
#include "engine/EngineLock.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "shell/OKillBall.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

// Settings on, the first game current, no burst particles counted, no screen asked for.
inline void ResetShellGlobals() {
    gCurrentGame = GAME_AIMZAP;
    gEffectsOn = 1;
    gSoundOn = 1;
    gSaveGameOn = 1;
    gLiveKillBalls = 0;
    gCloseRequest = nullptr;
    gNextScreen = SCREEN_NONE;
    gScreenAfterClose = SCREEN_MENU;
}

// Destroys every window still alive, under the engine lock; one gone with another before it (a
// dialog with its owner) is passed over.
inline void DestroyLiveWindows() {
    for (OWindow* window : std::vector<OWindow*>(gAllWindows))
        if (IsWindowAlive(window))
            window->Destroy();
}
