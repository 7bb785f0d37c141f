/*
 * Turns the program's settings into text and back, and moves that text through the data file.
 * ApplySettingsText and SettingsText handle the same five fields in the same order, so a field
 * added to one needs the same place in the other.
 */
#include "shell/Settings.h"

#include "engine/SoundEffects.h"
#include "shell/DataFilePath.h"
#include "storage/TDataEnvelope.h"
#include "storage/TFields.h"
#include "storage/TScoresTable.h"

std::atomic<int8_t> gCurrentGame{GAME_AIMZAP};
std::atomic<uint8_t> gSaveGameOn{1};
std::atomic<uint8_t> gEffectsOn{1};

const char* const kSettingsFileName = "state0.dat";

namespace {

// Other non-zero numbers become 1, because start-up and shutdown compare gUseDirectSound with 1.
uint8_t OnOff(int32_t value) { return value != 0 ? 1 : 0; }

} // namespace

void ApplySettingsText(const std::string& text) {
    if (text.empty()) {
        gCurrentGame = GAME_NONE;
        gSoundOn = 1;
        gSaveGameOn = 1;
        gEffectsOn = 1;
        gUseDirectSound = 0;
        return;
    }
    // Characters after the fifth field are not read.
    TFieldReader fields(text);
    int32_t number = 0;
    // Ids from -1 to 7 are taken as they are; a stored 12 becomes GAME_NONE. The check comes
    // before the narrowing cast, which would turn 256 into 0.
    if (fields.Next(number))
        gCurrentGame = number < -1 || number > 7 ? static_cast<int8_t>(GAME_NONE) : static_cast<int8_t>(number);
    if (fields.Next(number))
        gSoundOn = OnOff(number);
    if (fields.Next(number))
        gSaveGameOn = OnOff(number);
    if (fields.Next(number))
        gEffectsOn = OnOff(number);
    if (fields.Next(number))
        gUseDirectSound = OnOff(number);
}

std::string SettingsText() {
    TFieldWriter fields;
    fields.Put(gCurrentGame);
    fields.Put(gSoundOn);
    fields.Put(gSaveGameOn);
    fields.Put(gEffectsOn);
    fields.Put(gUseDirectSound);
    return fields.Text();
}

void ReadSettingsFile() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, DataFilePath(kSettingsFileName), text);
    ApplySettingsText(text);
}

void WriteSettingsFile() {
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, DataFilePath(kSettingsFileName), SettingsText());
}
