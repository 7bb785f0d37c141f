// Waiting with a bound for what another thread or process does: a test that waits so fails by its
// assertion when the time is up, rather than hanging until CTest's timeout.
#pragma once
#include <chrono>
#include <thread>

// Asks the condition at once and then every step until it holds or the timeout has passed; whether
// it held. A timeout of zero asks once.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step = std::chrono::milliseconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}
