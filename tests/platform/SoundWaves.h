// Wave images for the sound tests: canonical 44-byte header and PCM samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct WaveSpec {
    uint16_t channels = 1;
    uint16_t bitsPerSample = 16;
    uint32_t samplesPerSec = 22050;
    uint32_t frames = 2205;     // 100 ms
};

std::vector<uint8_t> MakeWaveImage(const WaveSpec& wanted = WaveSpec());

// Little-endian stores into an image, for damaging one field.
void Put16(std::vector<uint8_t>& image, size_t at, uint16_t value);
void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value);
