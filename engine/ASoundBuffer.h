// One sound effect on the buffer path: a static buffer of the device, filled once from its wave
// file and restarted from the beginning on every play (one voice per effect).
#pragma once
#include "engine/CMappedWave.h"
#include "platform/Sound.h"

class ASoundBuffer {
public:
    explicit ASoundBuffer(plat::SoundDevice* device) : device(device) {}
    ~ASoundBuffer();
    ASoundBuffer(const ASoundBuffer&) = delete;
    ASoundBuffer& operator=(const ASoundBuffer&) = delete;

    bool Load(const char* path);
    void Fill();
    void Play();

private:
    CMappedWave* wave = nullptr;          // kept open for refilling after a loss
    plat::SoundBuffer* buffer = nullptr;  // owned
    plat::SoundDevice* device;            // not owned
};
