// The message loop and the screens it builds: the start-up menu and the seven games. A window
// that wants to leave hands itself over through the globals below instead of closing itself.
#pragma once
#include <atomic>
#include <cstdint>

class OKillWindowButton;

enum AScreenId : int32_t {
    SCREEN_QUIT = -1,     // after a close: that window becomes the main window
    SCREEN_NONE = 0,
    SCREEN_MENU = 2,
    SCREEN_AIMZAP = 3,    // a game's screen is its game id + 3
    SCREEN_SQUARES = 4,
    SCREEN_HEXAGONS = 5,
    SCREEN_BUBBLES = 6,
    SCREEN_COLUMN = 7,
    SCREEN_DEUCE = 8,
    SCREEN_TRIAD = 9,
    SCREEN_IDLE = 9999,   // nothing pending
};

// Written on both threads (a game's Tick may hand itself over), read by the loop.
extern std::atomic<int32_t> gNextScreen;
extern std::atomic<int32_t> gScreenAfterClose;
extern std::atomic<OKillWindowButton*> gCloseRequest;

struct ScreenLoopEnd {
    int exitCode = 0;
    bool quit = false;    // the main window went and WM_QUIT came; otherwise a screen failed
};

// Hands the window over to the loop: it is closed once the next screen has been built.
void RequestScreenClose(OKillWindowButton* window, int32_t screenAfterClose);

// What the loop does after each message: closes the window that asked for it and builds the
// pending screen. False (with the exit code) when the program must end.
bool ServeScreenRequests(int& exitCode);
// Runs the loop until WM_QUIT or until a screen cannot be built or started.
ScreenLoopEnd RunScreenLoop();
// Builds one screen; false (with the exit code) when the program must end.
bool BuildScreen(int32_t screen, int& exitCode);
