// The runtime's random generator: one linear-congruential generator for the whole program.
#pragma once
#include <cstdint>

namespace plat {
void SeedRandom(uint32_t seed);
int Rand15();                 // 0 .. 32767
int Rand31();                 // 0 .. 2^31 - 1
uint32_t ClockSeed();         // a seed from the wall clock's milliseconds, so that runs differ
}
