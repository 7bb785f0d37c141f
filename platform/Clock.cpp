#include "platform/Clock.h"
#include <atomic>
#include <ctime>
#include "platform/Headless.h"
#include "platform/internal/HeadlessState.h"

namespace plat {
namespace {

// Tests start far from 0 so that code relying on small values shows up; the wrap is one
// AdvanceTime away.
constexpr uint32_t kHeadlessStart = 0x40000000u;

std::atomic<bool> gSettable{false};
std::atomic<uint32_t> gSettableNow{kHeadlessStart};

uint32_t MonotonicMs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u + now.tv_nsec / 1000000);
}

} // namespace

uint32_t TimeGetTime() {
    return gSettable ? gSettableNow.load() : MonotonicMs();
}

namespace headless {

void ResetClock() {
    gSettableNow = kHeadlessStart;
    gSettable = true;
}

void SetTime(uint32_t ms) {
    gSettableNow = ms;
    gSettable = true;
}

void AdvanceTime(uint32_t ms) {
    gSettableNow += ms;
}

void UseRealTime() {
    gSettable = false;
}

} // namespace headless
} // namespace plat
