#include "platform/Sound.h"

#include "platform/internal/SoundBackend.h"

namespace plat {

bool OpenSoundOutput() { return ActiveSound().Open(); }

void StartSoundOutput() { ActiveSound().Start(); }

bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    return ActiveSound().PlayWaveImage(image, size, noStop);
}

void StopWaveImage() { ActiveSound().StopWaveImage(); }

SoundDevice* SoundDevice::Create() { return ActiveSound().CreateDevice(); }

} // namespace plat
