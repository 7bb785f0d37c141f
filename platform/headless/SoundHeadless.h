// The headless sound backend: nothing is heard, every play is recorded against the headless clock.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/Sound.h"

namespace plat::headless {

bool OpenSoundOutput();
bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop);
void StopWaveImage();
SoundDevice* CreateSoundDevice();
void ClearSoundRecords();
// Back to the start: no sound playing, the default duration, the device available.
void ResetHeadlessSound();

} // namespace plat::headless
