#include "platform/Ending.h"

#include <unistd.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex gStepsMutex;
std::vector<void (*)()> gSteps;
std::atomic<bool> gEnding{false};

} // namespace

void AddEndAtOnceStep(void (*step)()) {
    std::lock_guard<std::mutex> hold(gStepsMutex);
    gSteps.push_back(step);
}

void EndAtOnce(int exitCode) {
    if (gEnding.exchange(true)) {
        // The first caller is ending the process; its steps may be waiting for this thread.
        for (;;)
            pause();
    }
    std::vector<void (*)()> steps;
    {
        std::lock_guard<std::mutex> hold(gStepsMutex);
        steps = gSteps;
    }
    for (auto it = steps.rbegin(); it != steps.rend(); ++it)
        (*it)();
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(exitCode);
}

void DisplayLost(const char* display) {
    std::fprintf(stderr, "Orbalon: the display %s went away\n", display);
    EndAtOnce(1);
}

} // namespace plat
