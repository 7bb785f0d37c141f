// CRC-32 as the data files' trailer uses it (the CRC-32/BZIP2 parameters with polynomial 0x04C11DB7:
// most significant bit first, no reflection, initial value and final XOR 0xFFFFFFFF).
#pragma once
#include <cstdint>

constexpr uint32_t kCrc32Polynomial = 0x04C11DB7;

extern uint32_t gCrc32Table[256];
extern uint32_t gCrc32Polynomial; // the polynomial gCrc32Table was built for; 0 while none was built

// The CRC of length bytes (0 when length <= 0); builds the table first when it is for another polynomial.
uint32_t ComputeCrc32(const uint8_t* data, int length, uint32_t polynomial);
// Fills gCrc32Table for gCrc32Polynomial.
void BuildCrc32Table();
