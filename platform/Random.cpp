#include "platform/Random.h"
#include <atomic>
#include <chrono>

namespace plat {
namespace {

// The classic runtime generator: state * 214013 + 2531011, the draw from bits 16 to 30.
std::atomic<uint32_t> gState{1};

uint32_t Step() {
    uint32_t state = gState.load(std::memory_order_relaxed);
    uint32_t next;
    do {
        next = state * 214013u + 2531011u;
    } while (!gState.compare_exchange_weak(state, next, std::memory_order_relaxed));
    return next;
}

} // namespace

void SeedRandom(uint32_t seed) {
    gState = seed;
}

int Rand15() {
    return static_cast<int>((Step() >> 16) & 0x7FFF);
}

// Two steps: 15 high bits from the first, 16 low bits from the second.
int Rand31() {
    const uint32_t high = (Step() >> 16) & 0x7FFF;
    const uint32_t low = (Step() >> 16) & 0xFFFF;
    return static_cast<int>((high << 16) | low);
}

uint32_t ClockSeed() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

} // namespace plat
