// Sound through SDL's own audio device: voice 0 plays the wave images, every static buffer of the
// device gets a voice of its own, and the device's callback adds up the voices that play.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>
#include "platform/Sound.h"

namespace plat {

bool OutputPlayWaveImage(const uint8_t* image, size_t size, bool noStop);
void OutputStopWaveImage();
SoundDevice* CreateOutputDevice();
// Opens the audio output, also when an earlier opening failed.
bool OpenSoundOutputNow();
// Begins opening it on the sound thread unless it is open or opening; returns at once.
void StartSoundOutputAway();
// Closes the audio output (at the platform's shut-down), after an opening under way; buffers made
// before are lost, and the next sound opens the output again.
void CloseSoundOutput();

// Samples in the output's own format, shared by whoever plays them and the voice that does.
using OutputSamples = std::shared_ptr<const std::vector<uint8_t>>;

// For the device's buffers. Open counts: a buffer made under an earlier opening (before the
// shut-down closed the output) is lost. An output whose device failed to open is not tried again
// here (see OpenSoundOutput); one that is opening is waited for. The device resting, lost or
// failing to open loses no buffer: its sounds wait for the next device.
bool OpenOutput(uint32_t& opening);
bool OutputIsOpen(uint32_t opening);
int AcquireVoice(uint32_t opening);        // -1 when refused
void ReleaseVoice(uint32_t opening, int voice);
// Converts PCM samples to the output format; null when that fails.
OutputSamples ConvertToOutput(const WaveFormat& format, const uint8_t* samples, uint32_t bytes);
// Plays the samples once on the voice of the given opening, restarting what plays there.
bool PlayOnVoice(uint32_t opening, int voice, OutputSamples samples);

} // namespace plat
