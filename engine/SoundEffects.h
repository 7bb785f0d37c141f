// The ten sound effects, played by number from either thread (inside the engine lock). Two paths:
// one voice from the in-memory wave images, or one device buffer per effect, which overlap.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include "engine/AssetNames.h"
#include "platform/Messages.h"
#include "platform/Sound.h"

class ASoundBuffer;

// The settings are read by the tick thread while the window thread may change them.
extern std::atomic<uint8_t> gSoundOn;            // 1: effects play
extern std::atomic<uint8_t> gUseDirectSound;     // 1 while the buffer path runs
extern plat::SoundDevice* gDirectSound;          // non-null: every effect goes through the buffers
extern uint8_t gDirectSoundUnavailable;          // the buffer path can never start here; never cleared
extern ASoundBuffer* gSoundBuffers[kSoundEffectCount];  // null where loading failed
// Whole wave files for the one-voice path, owned and filled by the program entry.
extern uint8_t* gSoundImages[kSoundEffectCount];
extern size_t gSoundImageSizes[kSoundEffectCount];

// n: one of the effects of AssetNames.h.
void PlaySoundEffect(int n);
// On the one-voice path a sound that is playing is not cut off: the new one is dropped.
void PlaySoundEffectNoInterrupt(int n);
bool StartDirectSound();
void StopDirectSound();
void AttachSoundToWindow(plat::Hwnd hwnd);
