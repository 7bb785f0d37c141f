// The end of fonts, sound and the desktop's services with the platform layer.
#pragma once

namespace plat {

// Closes the fonts and every backend's sound and desktop services (the audio output, the wait for
// web-page openers, the headless settings and records), and forgets notices not shown. Init has
// Shutdown run it.
void CloseShellServices();

} // namespace plat
