#include "platform/Sound.h"

#include "platform/Platform.h"
#include "platform/headless/SoundHeadless.h"
#include "platform/sdl/SoundOutput.h"

namespace plat {

bool OpenSoundOutput() {
    if (CurrentBackend() == Backend::Headless) return headless::OpenSoundOutput();
    return OpenSoundOutputNow();
}

void StartSoundOutput() {
    if (CurrentBackend() == Backend::Headless) {
        headless::OpenSoundOutput();
        return;
    }
    StartSoundOutputAway();
}

bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) {
    if (CurrentBackend() == Backend::Headless) return headless::PlayWaveImage(image, size, noStop);
    return OutputPlayWaveImage(image, size, noStop);
}

void StopWaveImage() {
    if (CurrentBackend() == Backend::Headless) return headless::StopWaveImage();
    OutputStopWaveImage();
}

SoundDevice* SoundDevice::Create() {
    if (CurrentBackend() == Backend::Headless) return headless::CreateSoundDevice();
    return CreateOutputDevice();
}

} // namespace plat
