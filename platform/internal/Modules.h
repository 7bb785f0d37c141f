// Shared objects that the libraries load for themselves, kept to the end of the process.
#pragma once

namespace plat {

// Marks every shared object loaded so far as never to be unloaded. A driver that a library loads
// for a window (the GL driver behind a window's surface, say) then stays mapped when its last
// window goes: the leak check of a sanitizer build runs at exit and can neither see into nor name
// a module unloaded before, so the blocks that module keeps would be reported as nobody's.
// Cheap when nothing was loaded since the last call.
void KeepLoadedModules();

} // namespace plat
