// The engine lock, the window registries and the tick thread.
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include <algorithm>
#include <atomic>
#include <system_error>
#include "engine/OWindow.h"
#include "platform/Clock.h"
#include "platform/MessageQueue.h"

plat::RecursiveLock gEngineLock;
plat::Event gQuitEvent;
std::thread::id gUiThreadId;
std::thread gTickThread;
std::vector<OWindow*> gAllWindows;
std::set<OWindow*> gRunningWindows;

namespace {

thread_local int tLockDepth = 0;
std::atomic<bool> gTickThreadEnded{false};
bool gQuitRequested = false;   // window thread only
bool gManualTicks = false;

// Ends the tick thread and waits for it, unless this is the tick thread itself (the process
// ending from a tick): a thread cannot wait for itself, so it is let go.
void EndTickThread() {
    gQuitEvent.Set();
    if (!gTickThread.joinable()) return;
    if (gTickThread.get_id() == std::this_thread::get_id()) gTickThread.detach();
    else gTickThread.join();
}

// A program that returns without EngineShutdown must not leave a joinable thread to the runtime,
// which would terminate it. Defined after the globals above, so it runs before they go.
struct TickThreadJoiner {
    ~TickThreadJoiner() { EndTickThread(); }
} gTickThreadJoiner;

} // namespace

void LockEngine() {
    gEngineLock.Enter();
    ++tLockDepth;
}

void UnlockEngine() {
    --tLockDepth;
    gEngineLock.Leave();
}

bool EngineLockHeld() { return tLockDepth > 0; }

bool IsWindowAlive(const OWindow* w) {
    return w != nullptr && std::find(gAllWindows.begin(), gAllWindows.end(), w) != gAllWindows.end();
}

bool IsWindowAlive(const OWindow* w, uint64_t serial) {
    return IsWindowAlive(w) && w->serial == serial;
}

bool EngineTicking() {
    return gManualTicks || (gTickThread.joinable() && !gQuitRequested);
}

void EngineUseManualTicks(bool manual) {
    if (manual && gTickThread.joinable()) EngineShutdown();
    gManualTicks = manual;
}

void EngineStartUp() {
    if (gUiThreadId == std::thread::id()) gUiThreadId = std::this_thread::get_id();
    if (gManualTicks) return;
    if (gTickThread.joinable()) {
        // Running, or still ending after the main window went: windows made meanwhile do not tick.
        if (!gTickThreadEnded) return;
        gTickThread.join();
    }
    gQuitEvent.Reset();
    gQuitRequested = false;
    gTickThreadEnded = false;
    try {
        gTickThread = std::thread(TickThreadMain, nullptr);
    } catch (const std::system_error&) {
        // No thread: windows still paint and take input, and the next window tries again.
    }
}

int TickPass(uint32_t now) {
    EngineLockGuard lock;
    TickPassMark pass;
    int passRate = 1;
    // Walked by successor lookup, so that a window leaving the set cannot break the walk.
    for (auto it = gRunningWindows.begin(); it != gRunningWindows.end();) {
        OWindow* w = *it;
        if (!w->disabled) w->Tick(now);
        if (gRunningWindows.count(w) != 0) passRate = std::max(passRate, w->tickRate);
        it = gRunningWindows.upper_bound(w);
    }
    return passRate;
}


uint32_t PassWait(int passRate, uint32_t now, uint32_t end) {
    double wait = 1000.0 / std::max(passRate, 1) - static_cast<double>(end - now);
    return wait > 0 ? static_cast<uint32_t>(wait) : 0;
}

// The platform offers no timer resolution to ask for: its waits are fine-grained already.
int TickThreadMain(OWindow*) {
    uint32_t wait = 0;
    while (!gQuitEvent.Wait(wait)) {
        uint32_t now, end;
        int passRate;
        {
            EngineLockGuard lock;
            now = plat::TimeGetTime();
            passRate = TickPass(now);
            end = plat::TimeGetTime();
        }
        wait = PassWait(passRate, now, end);
    }
    // The exit takes no lock: the window thread may hold it while it waits for this thread.
    gTickThreadEnded = true;
    return 0;
}

void EngineQuit() {
    gQuitRequested = true;
    if (EngineLockHeld()) gQuitEvent.Set();
    else EndTickThread();
    plat::PostQuitMessage(0);
}

void EngineShutdown() {
    gQuitRequested = true;
    EndTickThread();
}
