#include "platform/Sync.h"
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <ctime>

namespace plat {
namespace {

static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t), "the futex word is the atomic itself");

int32_t* Word(std::atomic<int32_t>& state) {
    return reinterpret_cast<int32_t*>(&state);
}

} // namespace

void Event::Set() {
    state_.store(1, std::memory_order_release);
    syscall(SYS_futex, Word(state_), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void Event::Reset() {
    state_.store(0, std::memory_order_release);
}

bool Event::Wait(uint32_t timeoutMs) {
    if (state_.load(std::memory_order_acquire) != 0)
        return true;
    if (timeoutMs == 0)
        return false;
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000;
    if (deadline.tv_nsec >= 1000000000) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000;
    }
    for (;;) {
        // Sleeps only while the word still reads 0, up to the deadline on the monotonic clock.
        const long result = syscall(SYS_futex, Word(state_), FUTEX_WAIT_BITSET_PRIVATE, 0, &deadline, nullptr,
                                    FUTEX_BITSET_MATCH_ANY);
        if (state_.load(std::memory_order_acquire) != 0)
            return true;
        if (result != 0 && errno == ETIMEDOUT)
            return false;
        // Woken without the event (a Set undone by Reset, a signal): wait on.
    }
}

} // namespace plat
