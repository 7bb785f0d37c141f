// The settings that live as long as the program and the open game. Written on the window thread,
// read on both threads: atomic bytes.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

enum AGameId : int8_t {
    GAME_NONE = -1,
    GAME_AIMZAP = 0,
    GAME_SQUARES = 1,
    GAME_HEXAGONS = 2,
    GAME_BUBBLES = 3,
    GAME_COLUMN = 4,
    GAME_DEUCE = 5,
    GAME_TRIAD = 6,
};

extern std::atomic<int8_t> gCurrentGame;
extern std::atomic<uint8_t> gSaveGameOn;
extern std::atomic<uint8_t> gEffectsOn;
// gSoundOn and gUseDirectSound belong to the sound effects (engine/SoundEffects.h).

// The name of the settings file, placed with DataFilePath.
extern const char* const kSettingsFileName;

// Applies the text of the settings file: an empty text gives the defaults; otherwise up to five
// tab-terminated fields, where an empty or missing field leaves its setting as it is.
void ApplySettingsText(const std::string& text);
// The text written back at the end of the run.
std::string SettingsText();

// Reads and applies the settings file; writes it back.
void ReadSettingsFile();
void WriteSettingsFile();
