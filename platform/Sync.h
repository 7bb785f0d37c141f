// Threads' meeting points: a re-entrant lock and a manual-reset event.
#pragma once
#include <atomic>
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
    explicit Event(bool signalled = false) : state_(signalled ? 1 : 0) {}
    void Set();
    void Reset();
    // True when the event is set, false after timeoutMs without it.
    bool Wait(uint32_t timeoutMs);
private:
    // 1 when set; waited on directly, so a wait that runs out costs one system call (a condition
    // variable takes a second one to hand back its mutex, on every pass of the tick thread).
    std::atomic<int32_t> state_;
};

} // namespace plat
