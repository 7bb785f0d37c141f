// The rising-figures saved games ("save4.dat" to "save6.dat") on arbitrary text: one of the family's
// games (chosen by the text's length, so that an input costs one game) starts from it, as its
// Start does with the file's text, and plays on.
#include <cstddef>
#include <cstdint>
#include <string>
#include "GameFuzz.h"
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "games/floatrix/AGameFloatrix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EngineLockGuard lock;
    auto* game = static_cast<AGameFloatrix*>(fuzz::FamilyScreen(FAMILY_FLOATRIX, size));
    // The last game goes as a new game lets it go; a text that is not taken leaves that new game,
    // as Start deals one when the saved game is not taken.
    game->Restart();
    game->LoadText(std::string(reinterpret_cast<const char*>(data), size));
    game->ShowSkillLabel();
    fuzz::PlayOn(game);
    fuzz::EndInput();
    return 0;
}
