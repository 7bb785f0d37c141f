// Tests step windows on the window thread; what the tick thread runs in the program they run
// marked as a tick pass, so that a step or command that calls a window-thread-only platform
// function fails the test as it fails in the program.
#pragma once
#include <cstdint>
#include "engine/EngineLock.h"
#include "engine/OWindow.h"

// One window's Tick as the tick thread runs it.
inline void TickAsPass(OWindow* w, uint32_t now) {
    TickPassMark pass;
    w->Tick(now);
}

// Work of a tick pass run by itself, such as a window's command.
template <class Work>
void RunAsTickPass(Work work) {
    TickPassMark pass;
    work();
}
