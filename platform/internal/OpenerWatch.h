// The wait for the desktop's opener of a web page, which tells the asker when it failed. The
// watching thread ends with the layer (and before exit handlers destroy anything), so it never
// meets a static that has gone.
#pragma once
#include <sys/types.h>
#include <functional>

namespace plat {

// Any thread: when the process pid (a child of ours) ends with a failure, failed runs on the
// watching thread. The child is reaped once it ends, so it leaves no zombie.
void WatchOpener(pid_t pid, std::function<void()> failed);
// Ends the watching and waits for it; openers still running are no longer waited for (the system
// reaps them once the program has ended). Not from the watching thread.
void StopOpenerWatch();

} // namespace plat
