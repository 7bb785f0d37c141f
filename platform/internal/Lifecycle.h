// What keeps state past the windows ends with the layer: a step that Shutdown runs, latest first,
// before the backend stops (Init registers the services' end, the window icons their own).
#pragma once

namespace plat {

void AddShutdownStep(void (*step)());

} // namespace plat
