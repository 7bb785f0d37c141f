// The process ending in the middle of the run, when it cannot go on: the display went.
#pragma once

namespace plat {

// A step that EndAtOnce runs before the process ends (newest first), on whichever thread ends it;
// it must return soon. The engine stops its tick thread with one.
void AddEndAtOnceStep(void (*step)());

// Ends the process with the exit code, from any thread: the steps run, standard output and error
// are flushed, and the process ends without its exit handlers. Nothing static is destroyed, so the
// threads still running (the tick thread, the sound's, a web-page watcher) never meet a destroyed
// object; and every data file is whole or untouched, since each is written to a temporary that is
// moved into place. A second caller waits for the first to end the process.
[[noreturn]] void EndAtOnce(int exitCode);

// The connection to the display broke: one line naming the display on standard error, then
// EndAtOnce(1).
[[noreturn]] void DisplayLost(const char* display);

} // namespace plat
