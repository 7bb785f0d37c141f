// The key bindings ("keys.dat") on arbitrary text: a rising-figures game reads them as its start
// does, takes every bound key, writes them back as it reads them, and the key-binding window
// shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include "GameFuzz.h"
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "games/floatrix/AGameFloatrix.h"
#include "shell/OWndKeys.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::InOwnFolder folder;
    fuzz::Check(WriteDataFile(TScoresTable(), "keys.dat", std::string(reinterpret_cast<const char*>(data), size)));
    EngineLockGuard lock;
    auto* game = static_cast<AGameFloatrix*>(fuzz::GameScreen(GAME_COLUMN));
    gCurrentGame = GAME_COLUMN;
    // The last game goes; then, as Start: the default keys, those of the file, a new game.
    game->Restart();
    game->ResetState(false);
    game->LoadKeys();
    game->NewGame();
    // What is written back reads as what was read.
    int32_t loaded[kKeyRows];
    for (int i = 0; i < kKeyRows; ++i)
        loaded[i] = game->keyCodes[i];
    game->SaveKeys();
    for (int i = 0; i < kKeyRows; ++i)
        game->keyCodes[i] = OWndKeys::kDefaultCodes[i];
    game->LoadKeys();
    for (int i = 0; i < kKeyRows; ++i)
        fuzz::Check(game->keyCodes[i] == loaded[i]);

    for (int32_t code : loaded) {
        game->KeyDown(code, 0, 0);
        fuzz::Step(game, 2);
        game->KeyUp(code, 0, 0);
    }
    gWindowTemplate.clientWidth = 336;
    gWindowTemplate.clientHeight = 540;
    auto* keys = new OWndKeys(game);
    if (!keys->createFailed) {
        keys->keyCodes = game->keyCodes;
        fuzz::Check(keys->Start());
        fuzz::Step(keys, 2);
    }
    fuzz::EndInput();
    return 0;
}
