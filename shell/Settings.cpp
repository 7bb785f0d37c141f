#include "shell/Settings.h"

#include <cstdlib>
#include "engine/SoundEffects.h"
#include "shell/DataFilePath.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

std::atomic<int8_t> gCurrentGame{GAME_AIMZAP};
std::atomic<uint8_t> gSaveGameOn{1};
std::atomic<uint8_t> gEffectsOn{1};

const char* const kSettingsFileName = "state0.dat";

namespace {

// The field's number read wide, so that an over-long number saturates instead of wrapping
// into a small value of the narrower setting.
long long FieldValue(const std::string& field) {
    return std::strtoll(field.c_str(), nullptr, 10);
}

uint8_t OnOff(long long value) { return value != 0 ? 1 : 0; }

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
    size_t cursor = 0;
    for (int field = 1; field <= 5; ++field) {
        size_t tab = text.find('\t', cursor);
        size_t end = tab == std::string::npos ? text.size() : tab;
        std::string value = text.substr(cursor, end - cursor);
        cursor = tab == std::string::npos ? text.size() : tab + 1;
        if (value.empty())
            continue;
        long long number = FieldValue(value);
        switch (field) {
        case 1:
            gCurrentGame = number < -1 || number > 7 ? static_cast<int8_t>(GAME_NONE) : static_cast<int8_t>(number);
            break;
        case 2: gSoundOn = OnOff(number); break;
        case 3: gSaveGameOn = OnOff(number); break;
        case 4: gEffectsOn = OnOff(number); break;
        case 5: gUseDirectSound = OnOff(number); break;
        }
    }
}

std::string SettingsText() {
    return std::to_string(static_cast<int>(gCurrentGame)) + "\t" +
           std::to_string(static_cast<int>(gSoundOn)) + "\t" +
           std::to_string(static_cast<int>(gSaveGameOn)) + "\t" +
           std::to_string(static_cast<int>(gEffectsOn)) + "\t" +
           std::to_string(static_cast<int>(gUseDirectSound)) + "\t";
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
