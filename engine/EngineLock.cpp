// The engine lock, the window registries and the tick thread.
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <system_error>
#include "engine/OWindow.h"
#include "platform/Clock.h"
#include "platform/Ending.h"
#include "platform/MessageQueue.h"

plat::RecursiveLock gEngineLock;
plat::Event gQuitEvent;
std::thread::id gUiThreadId;
std::thread gTickThread;
std::vector<OWindow*> gAllWindows;
std::set<OWindow*> gRunningWindows;

namespace {

thread_local int tLockDepth = 0;
thread_local bool tOnTickThread = false;
// Set while no tick thread runs: from the end of one until the next starts.
plat::Event gTickThreadEnded(true);
// The process ends at once: the tick thread runs no further pass.
std::atomic<bool> gEndingAtOnce{false};
bool gQuitRequested = false;   // window thread only
bool gManualTicks = false;
bool gProcessEndPrepared = false;

// Ends the tick thread and waits for it, unless this is the tick thread itself (the process
// ending from a tick): a thread cannot wait for itself, so it is let go.
void EndTickThread() {
    gQuitEvent.Set();
    if (!gTickThread.joinable()) return;
    if (gTickThread.get_id() == std::this_thread::get_id()) gTickThread.detach();
    else gTickThread.join();
}

// The process ends at once (the display went): no pass starts any more, and the one under way is
// waited for, at most a second, so that what it writes is written. A thread holding the engine lock
// keeps passes out, but the tick thread may be waiting for that lock and never end: it waits only
// for a thread that was asleep. An ended thread is joined, so that none is left unjoined.
void StopTickPasses() {
    gEndingAtOnce = true;
    gQuitEvent.Set();
    if (tOnTickThread) return;
    gTickThreadEnded.Wait(EngineLockHeld() ? 50 : 1000);
    if (gTickThreadEnded.Wait(0) && gTickThread.joinable()) gTickThread.join();
}

// exit() while the tick thread runs: a test program returned from main without EngineShutdown, or
// a library ended the process in mid-run. Registered by the first start-up, so it runs before the
// statics made until then go, the tick thread among them. The window thread holding no engine lock
// waits for the thread as EngineShutdown does; any other caller cannot, so the process ends at once
// instead of destroying what the tick thread uses.
void EndTickThreadAtExit(int status, void*) {
    if (!gTickThread.joinable()) return;
    if (std::this_thread::get_id() == gUiThreadId && !EngineLockHeld()) EndTickThread();
    else plat::EndAtOnce(status);
}

void PrepareProcessEnd() {
    if (gProcessEndPrepared) return;
    gProcessEndPrepared = true;
    plat::AddEndAtOnceStep(&StopTickPasses);
    on_exit(&EndTickThreadAtExit, nullptr);
}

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
        if (!gTickThreadEnded.Wait(0)) return;
        gTickThread.join();
    }
    PrepareProcessEnd();
    gQuitEvent.Reset();
    gQuitRequested = false;
    gTickThreadEnded.Reset();
    try {
        gTickThread = std::thread(TickThreadMain, nullptr);
    } catch (const std::system_error&) {
        // No thread: windows still paint and take input, and the next window tries again.
        gTickThreadEnded.Set();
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
    tOnTickThread = true;
    uint32_t wait = 0;
    while (!gQuitEvent.Wait(wait)) {
        uint32_t now, end;
        int passRate;
        {
            EngineLockGuard lock;
            if (gEndingAtOnce) break;
            now = plat::TimeGetTime();
            passRate = TickPass(now);
            end = plat::TimeGetTime();
        }
        wait = PassWait(passRate, now, end);
    }
    // The exit takes no lock: the window thread may hold it while it waits for this thread.
    gTickThreadEnded.Set();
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
