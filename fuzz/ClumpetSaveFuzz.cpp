// The click-to-burst saved games ("save1.dat" to "save3.dat") on arbitrary text: one of the family's
// games (chosen by the text's length, so that an input costs one game) starts from it, as its
// Start does with the file's text, and plays on.
#include <cstddef>
#include <cstdint>
#include <string>
#include "GameFuzz.h"
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "games/clumpet/AGameClumpet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineLockGuard lock;
    auto* game = static_cast<AGameClumpet*>(fuzz::FamilyScreen(FAMILY_CLUMPET, size));
    // The last game goes as a new game lets it go; then the window is as Start leaves it before
    // the saved game is read.
    game->Restart();
    game->Reset();
    if (!game->LoadText(std::string(reinterpret_cast<const char*>(data), size)))
        game->NewGame();
    game->gameStarted = 1;
    game->ShowSkill();
    fuzz::PlayOn(game);
    fuzz::EndInput();
    return 0;
}
