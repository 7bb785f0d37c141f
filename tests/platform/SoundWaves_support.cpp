/*
 * Builds wave images in memory, a 44-byte header and then a square wave, storing each number low
 * byte first whatever the machine's own order.
 */
#include "SoundWaves.h"

#include <cstring>

// The position is not checked: at + 1 must lie within the image.
void Put16(std::vector<uint8_t>& image, size_t at, uint16_t value) {
    image[at] = static_cast<uint8_t>(value);
    image[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& image, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::vector<uint8_t> MakeWaveImage(const WaveSpec& wanted) {
    const uint16_t blockAlign = static_cast<uint16_t>(wanted.channels * wanted.bitsPerSample / 8);
    // The default 2205 mono 16-bit frames take 2 bytes each: 4410 bytes, in an image of 4454.
    const uint32_t dataBytes = wanted.frames * blockAlign;
    std::vector<uint8_t> image(44 + dataBytes);
    std::memcpy(&image[0], "RIFF", 4);
    // This size leaves out the first 8 bytes, hence 44 - 8 = 36.
    Put32(image, 4, 36 + dataBytes);
    std::memcpy(&image[8], "WAVEfmt ", 8);
    Put32(image, 16, 16);
    Put16(image, 20, 1);
    Put16(image, 22, wanted.channels);
    Put32(image, 24, wanted.samplesPerSec);
    Put32(image, 28, wanted.samplesPerSec * blockAlign);
    Put16(image, 32, blockAlign);
    Put16(image, 34, wanted.bitsPerSample);
    std::memcpy(&image[36], "data", 4);
    Put32(image, 40, dataBytes);
    // A square wave, so that something would be heard.
    for (uint32_t i = 0; i < dataBytes; ++i) image[44 + i] = (i / 64) % 2 ? 0x60 : 0xA0;
    return image;
}
