// The settings text ("state0.dat") on arbitrary bytes: every setting ends in its range, and the
// text written back reads as itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include "FuzzCheck.h"
#include "engine/SoundEffects.h"
#include "shell/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ApplySettingsText(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::Check(gCurrentGame >= GAME_NONE && gCurrentGame <= 7);
    for (uint8_t setting : {gSoundOn.load(), gSaveGameOn.load(), gEffectsOn.load(), gUseDirectSound.load()})
        fuzz::Check(setting <= 1);
    const std::string written = SettingsText();
    ApplySettingsText(written);
    fuzz::Check(SettingsText() == written);
    return 0;
}
