#include "platform/internal/ChildrenEndWithThread.h"

#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <mutex>

namespace plat {
namespace {

// The child of a fork is a copy of the forking thread alone, so it sees that thread's values: only
// children of a thread that holds a guard are marked.
thread_local int tGuards = 0;
thread_local pid_t tParent = 0;

// In the child, just after the fork: async-signal-safe calls only. The death signal follows the
// thread that forked, and stays through exec.
void EndWithParent() {
    if (tGuards == 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != tParent)
        _exit(1);
    tParent = getpid();   // for a child of this child
}

std::once_flag gHandlerSet;

} // namespace

ChildrenEndWithThread::ChildrenEndWithThread() {
    std::call_once(gHandlerSet, [] { pthread_atfork(nullptr, nullptr, &EndWithParent); });
    if (tGuards++ == 0)
        tParent = getpid();
}

ChildrenEndWithThread::~ChildrenEndWithThread() {
    --tGuards;
}

} // namespace plat
