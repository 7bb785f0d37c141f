// Holds the engine lock for a scope, also when a clip that does not load ends the scope early.
#pragma once
#include "engine/EngineLock.h"

class EngineLockGuard {
public:
    EngineLockGuard() { LockEngine(); }
    ~EngineLockGuard() { UnlockEngine(); }
    EngineLockGuard(const EngineLockGuard&) = delete;
    EngineLockGuard& operator=(const EngineLockGuard&) = delete;
};
