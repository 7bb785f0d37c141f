// Canonical 44-byte-header RIFF WAVE files: 16-bit mono PCM.
#pragma once
#include <cstdint>
#include <vector>

namespace art {

constexpr uint32_t kSampleRate = 22050;

// Samples in -1..1 become 16-bit PCM after a 44-byte header (format block at byte 20, data size at 40).
std::vector<uint8_t> EncodeWave(const std::vector<double>& samples, uint32_t sampleRate = kSampleRate);

}  // namespace art
