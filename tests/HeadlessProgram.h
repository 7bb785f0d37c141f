// How the tests and benches of the shell and the games start the program without a display: the
// layers below it (HeadlessStart.h) and what the program loads before its first screen, the game
// table and, for a fixture that plays with the real pictures, the files the build generated beside
// the program.
#pragma once
#include "engine/EngineLockGuard.h"
#include "games/GameCatalogue.h"
#include "shell/SharedTables.h"
#include "tests/HeadlessStart.h"

// Whether the shared tables and the sound effects are read from the generated clp/ and wav/, or
// left to the fixture, which makes its own in memory.
enum class GeneratedFiles { Leave, Load };

// Under the engine lock, as the program loads them.
inline void LoadProgramTables(GeneratedFiles files) {
    EngineLockGuard lock;
    FillGameTable();
    if (files == GeneratedFiles::Load) {
        LoadSharedTables();
        LoadSoundImages();
    }
}

// What LoadProgramTables(GeneratedFiles::Load) read, released again.
inline void ReleaseGeneratedFiles() {
    ReleaseSharedTables();
    FreeSoundImages();
}

// Once for the test program: the layer and the tables stay from one test suite to the next. Later
// calls start nothing and return what the first did; false too when they ask for another start
// than the first did.
inline bool StartHeadlessProgram(Ticks ticks, GeneratedFiles files) {
    static const Ticks firstTicks = ticks;
    static const GeneratedFiles firstFiles = files;
    static const bool started = StartHeadless(ticks) && (LoadProgramTables(files), true);
    return started && ticks == firstTicks && files == firstFiles;
}
