// Sound through SDL_mixer: channel 0 is the one voice of wave images, every static buffer of the
// device gets a channel of its own.
#pragma once
#include <cstddef>
#include <cstdint>
#include <SDL_mixer.h>
#include "platform/Sound.h"

namespace plat {

bool MixerPlayWaveImage(const uint8_t* image, size_t size, bool noStop);
void MixerStopWaveImage();
SoundDevice* CreateMixerDevice();
// Opens the audio output, also when an earlier opening failed.
bool OpenSoundOutputNow();
// Begins opening it on the opener thread unless it is open or opening; returns at once.
void StartSoundOutputAway();
// Closes the audio output (at the platform's shut-down), after an opening under way; buffers made
// before are lost, and the next sound opens the output again.
void CloseMixer();

// For the device's buffers. Open counts: a buffer made under an earlier opening is lost. An
// output that failed to open is not tried again here (see OpenSoundOutput); one that is opening is
// waited for.
// All of these take the mixer's own lock and never run inside a mixer callback.
bool OpenMixer(uint32_t& opening);
bool MixerIsOpen(uint32_t opening);
int AcquireMixerChannel(uint32_t opening);        // -1 when refused
void ReleaseMixerChannel(uint32_t opening, int channel);
// Converts PCM samples to the output format; null when that fails. Free with FreeMixerChunk.
Mix_Chunk* ConvertToMixerChunk(const WaveFormat& format, const uint8_t* samples, uint32_t bytes);
void FreeMixerChunk(Mix_Chunk* chunk);
// Plays the chunk once on the channel of the given opening, restarting what plays there.
bool PlayOnMixerChannel(uint32_t opening, int channel, Mix_Chunk* chunk);

} // namespace plat
