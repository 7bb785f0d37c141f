// Waiting for what the SDL sound output does on its own threads, with a bound that a loaded machine
// stays well within, so that a test fails by its assertion in seconds rather than by a timeout.
#pragma once
#include <chrono>
#include "platform/sdl/SoundOutput.h"
#include "tests/WaitUntil.h"

// Polls the condition every 5 ms for up to the bound; whether it held.
template <typename Condition>
bool Soon(Condition condition, std::chrono::milliseconds bound = std::chrono::milliseconds(3000)) {
    return WaitUntil(condition, bound, std::chrono::milliseconds(5));
}

// The device rests within the bound (the tests' outputs rest some tens of milliseconds after the
// last sound).
inline bool RestsSoon(plat::SoundOutput& output) { return Soon([&] { return output.Resting(); }); }
