// The aim-and-shoot saved game ("save0.dat") on arbitrary text: the game starts from it, as its
// Start does with the file's text, and plays on.
#include <cstddef>
#include <cstdint>
#include <string>
#include "GameFuzz.h"
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "games/aimzap/OGameWindow.h"
#include "shell/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineLockGuard lock;
    auto* game = static_cast<OGameWindow*>(fuzz::GameScreen(GAME_AIMZAP));
    gCurrentGame = GAME_AIMZAP;
    // The last game goes as a new game lets it go; then the window is as Start leaves it before
    // the saved game is read.
    game->Restart();
    game->ResetState();
    if (!game->LoadText(std::string(reinterpret_cast<const char*>(data), size)))
        game->NewGame();
    game->gameStarted = 1;
    game->ShowLabels();
    fuzz::PlayOn(game);
    fuzz::EndInput();
    return 0;
}
