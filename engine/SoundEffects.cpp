#include "engine/SoundEffects.h"

#include <cstdio>
#include "engine/ASoundBuffer.h"
#include "platform/Files.h"

std::atomic<uint8_t> gSoundOn{1};
std::atomic<uint8_t> gUseDirectSound{0};
plat::SoundDevice* gDirectSound = nullptr;
uint8_t gDirectSoundUnavailable = 0;
ASoundBuffer* gSoundBuffers[kSoundEffectCount] = {};
uint8_t* gSoundImages[kSoundEffectCount] = {};
size_t gSoundImageSizes[kSoundEffectCount] = {};

namespace {

void Play(int n, bool noStop) {
    if (!gSoundOn || n < 0 || n >= kSoundEffectCount) return;
    if (gDirectSound) {
        // No fall-back to the one-voice path: an effect whose buffer failed stays silent.
        if (gSoundBuffers[n]) gSoundBuffers[n]->Play();
        return;
    }
    if (gSoundImages[n]) plat::PlayWaveImage(gSoundImages[n], gSoundImageSizes[n], noStop);
}

void DeleteBuffers() {
    for (ASoundBuffer*& buffer : gSoundBuffers) {
        delete buffer;
        buffer = nullptr;
    }
}

}  // namespace

void PlaySoundEffect(int n) { Play(n, false); }

void PlaySoundEffectNoInterrupt(int n) { Play(n, true); }

bool StartDirectSound() {
    gUseDirectSound = 0;
    DeleteBuffers();
    delete gDirectSound;
    // No device now (no sound server, or none yet): the path does not start, but the choice stays
    // open for the player's next try, since a device may come later.
    gDirectSound = plat::SoundDevice::Create();
    if (!gDirectSound)
        return false;
    bool any = false;
    for (int n = 0; n < kSoundEffectCount; ++n) {
        char path[32];
        std::snprintf(path, sizeof path, kSoundEffectFile, n);
        ASoundBuffer* buffer = new ASoundBuffer(gDirectSound);
        if (buffer->Load(plat::ProgramFilePath(path).c_str())) {
            buffer->Fill();
            gSoundBuffers[n] = buffer;
            any = true;
        } else {
            delete buffer;
        }
    }
    if (!any) {
        delete gDirectSound;
        gDirectSound = nullptr;
        return false;
    }
    gUseDirectSound = 1;
    return true;
}

void StopDirectSound() {
    DeleteBuffers();
    delete gDirectSound;
    gDirectSound = nullptr;
    gUseDirectSound = 0;
}

// The platform's device plays for the whole program; no window needs to be attached to it.
void AttachSoundToWindow(plat::Hwnd) {}
