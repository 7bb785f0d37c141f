// The one wave layout the program plays: a canonical 44-byte RIFF WAVE header and PCM samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include "platform/Sound.h"

namespace plat {

struct WaveImage {
    WaveFormat format;
    const uint8_t* samples = nullptr;
    uint32_t bytes = 0;            // whole sample frames only
};

// False unless the image starts with the canonical header (RIFF, WAVE, a 16-byte "fmt " block and
// "data" at their fixed places), its format is one we can play, and the sample data lies inside it.
bool ParseWaveImage(const uint8_t* image, size_t size, WaveImage& wave);

// PCM, one or two channels of 8 or 16 bits, a block size that matches, a rate above 0.
bool IsPlayableFormat(const WaveFormat& format);

// A static buffer of a playable format, of 4 bytes up to 0x0FFFFFFF (the sizes that the buffer
// model we follow allows).
bool IsPlayableBuffer(const WaveFormat& format, uint32_t bytes);

// The byte of silence: 8-bit samples are unsigned, 16-bit ones signed.
inline uint8_t SilenceByte(const WaveFormat& format) { return format.bitsPerSample == 8 ? 128 : 0; }

// How long the bytes play in this format, in ms.
uint32_t WaveDurationMs(const WaveFormat& format, uint32_t bytes);

} // namespace plat
