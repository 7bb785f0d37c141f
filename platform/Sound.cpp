/*
 * Forwards sound calls to the sound service of whatever ActiveServices returns at that moment and
 * hands back its result; no state is kept here.
 */
#include "platform/Sound.h"

#include "platform/internal/BackendServices.h"
#include "platform/internal/SoundBackend.h"

namespace plat {

bool OpenSoundOutput() { return ActiveServices().sound.Open(); }

void StartSoundOutput() { ActiveServices().sound.Start(); }

bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    return ActiveServices().sound.PlayWaveImage(image, size, noStop);
}

void StopWaveImage() { ActiveServices().sound.StopWaveImage(); }

SoundDevice* SoundDevice::Create() { return ActiveServices().sound.CreateDevice(); }

} // namespace plat
