// Start and end of the platform layer, and the screen.
#pragma once

namespace plat {

enum class Backend {
    Sdl,       // real windows, sound and clipboard through SDL2 (dummy drivers work headless)
    Headless,  // no SDL video or audio: settable clock and screen, injected input, recorded output (tests)
};

// Call once on the thread that will own every window (the window thread), before anything else.
bool Init(Backend backend);
// After Init failed: whether the layer said why on standard error, a video driver asked for that
// did not start or cannot show the program's windows, with no X display to go on through (the
// program then ends with exit code 1 and no line of its own); false where no driver was asked for
// (or X11) and there was no display to be had.
bool InitFailureSaid();
// Destroys what is left; the window thread only.
void Shutdown();

// Size of the screen in pixels, for placement and centring.
void GetScreenSize(int& width, int& height);

// The window thread is the thread that called Init.
bool IsWindowThread();

} // namespace plat
