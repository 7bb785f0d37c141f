// The wave image the fixtures give the sound effects in place of the generated sounds: a canonical
// header and 64 bytes of silence (mono, 16 bits, 22050 Hz), which the headless recorder hears.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

inline std::vector<uint8_t> SilentWave() {
    std::vector<uint8_t> wave(44 + 64, 0);
    auto put32 = [&](int at, uint32_t v) { std::memcpy(&wave[at], &v, 4); };
    auto put16 = [&](int at, uint16_t v) { std::memcpy(&wave[at], &v, 2); };
    std::memcpy(&wave[0], "RIFF", 4);
    put32(4, static_cast<uint32_t>(wave.size() - 8));
    std::memcpy(&wave[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 22050);
    put32(28, 44100);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&wave[36], "data", 4);
    put32(40, 64);
    return wave;
}
