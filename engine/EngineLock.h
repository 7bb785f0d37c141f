// The engine lock, the window registries and the tick thread.
#pragma once
#include <cstdint>
#include <set>
#include <thread>
#include <vector>
#include "platform/Sync.h"
#include "platform/Window.h"

class OWindow;

// The single re-entrant lock around all engine state, and the tick thread's sleep and quit signal.
// Both are plain globals that live for the whole process, so neither thread can see them go away.
// Lock order: the engine lock comes first. Under it, both threads call into the platform, whose
// own locks (the message queue's, then the window table's or the backend's) are taken inside and
// never held while the engine lock is asked for. Take it through EngineLockGuard.
extern plat::RecursiveLock gEngineLock;
extern plat::Event gQuitEvent;
extern std::thread::id gUiThreadId;      // the thread that constructed the first window
extern std::thread gTickThread;          // not joinable before it starts and after it was joined

// Every window whose construction succeeded and whose storage is not freed, in construction order.
extern std::vector<OWindow*> gAllWindows;
// The started windows that are not destroyed yet, in pointer order.
extern std::set<OWindow*> gRunningWindows;

void LockEngine();
void UnlockEngine();
// True while the calling thread holds the engine lock.
bool EngineLockHeld();

// A window pointer is alive while it is in gAllWindows. A stored pointer is checked together with
// the serial number of the window it was taken from, because a freed address is soon reused.
bool IsWindowAlive(const OWindow* w);
bool IsWindowAlive(const OWindow* w, uint64_t serial);

// Run by every OWindow constructor: records the window thread and starts the tick thread once.
// The first start also sees to the process ending in mid-run (plat::EndAtOnce, or exit() with
// the thread running): no pass runs once the process is ending, before anything it uses goes.
void EngineStartUp();
// Whether started windows are stepped: true while the tick thread runs or ticks are manual.
bool EngineTicking();
// Tests step the windows themselves with TickPass; no tick thread is started while this is on.
void EngineUseManualTicks(bool manual);

int TickThreadMain(OWindow* param);
// One pass over the running windows at time now, under the engine lock and marked as a tick pass;
// returns the pass rate.
int TickPass(uint32_t now);

// Marks what the calling thread runs, for the life of the object, as a tick pass: code that runs
// on the tick thread in the program, so that the window-thread-only platform calls are faults
// there (in debug builds they stop the program with one line naming the call). TickPass takes
// it; tests, which step windows on the window thread, take it around the steps they run.
class TickPassMark {
public:
    TickPassMark() = default;
private:
    plat::OffWindowThread mark;
};

// Milliseconds to wait before the next pass: 1000 / rate less the time the pass took, at least 0.
uint32_t PassWait(int passRate, uint32_t now, uint32_t end);

// The main window went: tell the tick thread to end and post WM_QUIT. The thread is joined at once
// when the caller holds no engine lock, else by EngineShutdown.
void EngineQuit();
// Ends and joins the tick thread; the shell calls it after its message loop, holding no engine lock.
// A later window starts the engine again.
void EngineShutdown();
