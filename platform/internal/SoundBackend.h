// What a backend does for the sound calls of platform/Sound.h, which forwards each to the sound of
// the running backend (NativeBackend::Sound): the SDL backend's in platform/sdl/, the headless one's
// in platform/headless/.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/Sound.h"

namespace plat {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual bool Open() = 0;      // OpenSoundOutput
    virtual void Start() = 0;     // StartSoundOutput
    virtual bool PlayWaveImage(const uint8_t* image, size_t size, bool noStop) = 0;
    virtual void StopWaveImage() = 0;
    virtual SoundDevice* CreateDevice() = 0;   // SoundDevice::Create
};

// The sound of the backend started last, the headless one's before any: sounds are asked for and
// buffers freed around the layer's start and end too.
SoundBackend& ActiveSound();
SoundBackend& SdlSound();
SoundBackend& HeadlessSound();

} // namespace plat
