// What a backend does for the sound calls of platform/Sound.h, which forwards each to the sound of
// the backend chosen last (BackendServices.h): the SDL backend's in platform/sdl/, the headless
// one's in platform/headless/.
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
    // The layer's end: the output closes (buffers made before are lost, the next sound opens it
    // again), and what tests set goes back to its start.
    virtual void Close() = 0;
};

} // namespace plat
