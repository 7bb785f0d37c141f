// Holds the engine lock for a scope: the take and its release pair up on the same thread, also
// when the scope ends early (a return, or a clip that does not load and throws).
#pragma once
#include "engine/EngineLock.h"

class EngineLockGuard {
public:
    EngineLockGuard() { LockEngine(); }
    ~EngineLockGuard() { UnlockEngine(); }
    EngineLockGuard(const EngineLockGuard&) = delete;
    EngineLockGuard& operator=(const EngineLockGuard&) = delete;
};
