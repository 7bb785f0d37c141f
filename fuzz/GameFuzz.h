// The games as the fuzz targets play them: the headless platform with the program's own pictures
// (the clip files beside the target, as beside the program) and the game screens built and
// started as the screen loop does, kept from one input to the next (a window is costly to build).
// Set up once before the first input (LLVMFuzzerInitialize, in GameFuzz.cpp): the platform and the
// shared tables; standard output goes to /dev/null (a damaged file prints a CRC line); a fresh
// folder of the target's own is made for "keys.dat", with links to the pictures and sounds
// (removed at exit).
#pragma once
#include <cstddef>
#include <cstdint>
#include "engine/GameNames.h"
#include "FuzzCheck.h"

class OWindow;

namespace fuzz {

// While it lives, the target's own folder is the program's folder and the current one, where
// "keys.dat" is read and written (the fuzzer's corpus folders are named relative to the folder it
// was started in, to which the current folder returns).
class InOwnFolder {
public:
    InOwnFolder();
    ~InOwnFolder();

private:
    int previous;
};

// The started screen of the game (an AGameId), built as the screen loop builds it on the first
// call and the same window afterwards; under the engine lock, as everything below.
OWindow* GameScreen(int8_t game);
// The started screen of one of the family's games, chosen by the number (an input's length, so
// that an input costs one game), that game made the current one (gCurrentGame).
OWindow* FamilyScreen(AGameFamilyId family, size_t choice);
// Runs steps of the window while it lives, the clock moving on by one step of its rate each.
void Step(OWindow* window, int steps);
// Runs the steps of a game started from a saved game: the number every target plays.
void PlayOn(OWindow* game);
// After each input: destroys the windows opened over the game screens (dialogs), latest first,
// and drops the queued messages and a pending hand-over to the screen loop, which the targets do
// not run.
void EndInput();

} // namespace fuzz
