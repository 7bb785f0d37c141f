/*
 * Computes the CRC a byte at a time from a table of 256 entries, kept between calls and rebuilt
 * when another polynomial is asked for.
 */
#include "storage/Crc32.h"

uint32_t gCrc32Table[256];
uint32_t gCrc32Polynomial = 0;

uint32_t ComputeCrc32(const uint8_t* data, int length, uint32_t polynomial) {
    if (length <= 0)
        return 0;
    if (gCrc32Polynomial == 0 || gCrc32Polynomial != polynomial) {
        gCrc32Polynomial = polynomial;
        BuildCrc32Table();
    }
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < length; ++i)
        crc = (crc << 8) ^ gCrc32Table[(crc >> 24) ^ data[i]];
    return crc ^ 0xFFFFFFFF;
}

void BuildCrc32Table() {
    for (uint32_t i = 0; i < 256; ++i) {
        // The byte enters at the top, where each bit shifted out decides the XOR.
        uint32_t entry = i << 24;
        for (int step = 0; step < 8; ++step) {
            entry = (entry & 0x80000000u) ? (entry << 1) ^ gCrc32Polynomial : entry << 1;
        }
        gCrc32Table[i] = entry;
    }
}
