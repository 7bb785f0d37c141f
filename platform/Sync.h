// Threads' meeting points: a re-entrant lock and a manual-reset event.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace plat {

class RecursiveLock {
public:
    void Enter() { mutex_.lock(); }
    void Leave() { mutex_.unlock(); }
private:
    std::recursive_mutex mutex_;
};

class Event {
public:
    explicit Event(bool signalled = false) : signalled_(signalled) {}
    void Set();
    void Reset();
    // True when the event is set, false after timeoutMs without it.
    bool Wait(uint32_t timeoutMs);
private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool signalled_;
};

} // namespace plat
