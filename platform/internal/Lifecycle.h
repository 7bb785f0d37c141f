// Services that keep state of their own (sound, fonts, ...) end with the layer: they register a
// step that Shutdown runs, latest first, before the backend stops.
#pragma once

namespace plat {

void AddShutdownStep(void (*step)());

} // namespace plat
