// What the SDL backend needs to know of the X display under SDL's x11 video driver.
#pragma once
#include <SDL.h>
#include <vector>

namespace plat {

// A protocol error of the X connection is reported on the error stream and survived, instead of
// ending the process from Xlib's default handler (on whichever thread read it); a broken
// connection ends the program through DisplayLost. Window thread, after SDL's video has started;
// RestoreX11ErrorHandler puts the previous handlers back, before SDL's video quits.
void SurviveX11Errors();
void RestoreX11ErrorHandler();
// The file descriptor of the X connection that SDL reads the window's events from; -1 under
// another video driver.
int X11ConnectionOf(SDL_Window* window);
// A round trip to the X server: every event it sent before is then in the connection's queue, for
// SDL's next pump to read.
void SyncX11(SDL_Window* window);
// Puts the window above its siblings and nothing more: unlike SDL_RaiseWindow it does not ask the
// window manager to activate it as well.
void RaiseX11(SDL_Window* window);
// Sets a CARDINAL property of the window (nothing for no values, or under another video driver).
void SetX11Property(SDL_Window* window, const char* name, const std::vector<long>& values);

} // namespace plat
