#include "platform/internal/OpenerWatch.h"

#include <sys/wait.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace plat {
namespace {

// waitpid cannot also wait for the stop, so the openers are looked at this often.
const auto kLookEvery = std::chrono::milliseconds(50);

struct Opener {
    pid_t pid;
    std::function<void()> failed;
};

std::mutex gMutex;
std::condition_variable gStop;
std::thread gWatcher;            // joinable from its start until StopOpenerWatch or the next start
bool gWatching = false;          // the watcher has not left its loop
bool gStopping = false;
std::vector<Opener> gOpeners;
bool gExitHookSet = false;

// One thread for all openers, while there are any.
void Watch() {
    std::unique_lock<std::mutex> hold(gMutex);
    while (!gStopping && !gOpeners.empty()) {
        for (size_t i = 0; i < gOpeners.size();) {
            int status = 0;
            const pid_t ended = waitpid(gOpeners[i].pid, &status, WNOHANG);
            if (ended == 0) {
                ++i;
                continue;
            }
            Opener opener = std::move(gOpeners[i]);
            gOpeners.erase(gOpeners.begin() + static_cast<long>(i));
            if (ended == opener.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
                hold.unlock();
                opener.failed();
                hold.lock();
            }
        }
        if (!gOpeners.empty())
            gStop.wait_for(hold, kLookEvery, [] { return gStopping; });
    }
    gWatching = false;
}

// exit() without the layer's end (a test program that returns with it up): the watcher goes
// before the statics it reaches do.
void StopAtExit(int, void*) {
    StopOpenerWatch();
}

} // namespace

void WatchOpener(pid_t pid, std::function<void()> failed) {
    std::lock_guard<std::mutex> hold(gMutex);
    if (!gExitHookSet) {
        gExitHookSet = true;
        on_exit(&StopAtExit, nullptr);
    }
    gOpeners.push_back(Opener{pid, std::move(failed)});
    if (gWatching)
        return;
    // A watcher that left its loop no longer takes the lock: it is ending or has ended.
    if (gWatcher.joinable())
        gWatcher.join();
    gStopping = false;
    try {
        gWatcher = std::thread(Watch);
        gWatching = true;
    } catch (const std::system_error&) {
        // No thread to wait: the opener goes unwatched.
        gOpeners.pop_back();
    }
}

void StopOpenerWatch() {
    std::thread watcher;
    {
        std::lock_guard<std::mutex> hold(gMutex);
        gStopping = true;
        watcher = std::move(gWatcher);
    }
    gStop.notify_all();
    if (watcher.joinable())
        watcher.join();
    std::lock_guard<std::mutex> hold(gMutex);
    gOpeners.clear();
}

} // namespace plat
