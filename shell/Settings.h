// The settings that live as long as the program and the open game. Written on the window thread,
// read on both threads: atomic bytes.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include "engine/GameNames.h"   // AGameId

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
