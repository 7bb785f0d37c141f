// What the SDL backend needs to know of the X display under SDL's x11 video driver.
#pragma once
#include <SDL.h>
#include <vector>

namespace plat {

// A protocol error of the X connection is reported on the error stream and survived, instead of
// ending the process from Xlib's default handler (on whichever thread read it); a broken
// connection ends the program through DisplayLost. Window thread, after SDL's video has started.
// RestoreX11ErrorHandler puts the previous protocol error handler back, before SDL's video quits
// (which puts back the one SDL found); RestoreX11IoErrorHandler the previous I/O error handler,
// after SDL's video quit, whose requests may find the server gone too.
void SurviveX11Errors();
void RestoreX11ErrorHandler();
void RestoreX11IoErrorHandler();
// The file descriptor of the X connection that SDL reads the window's events from; -1 under
// another video driver.
int X11ConnectionOf(SDL_Window* window);
// Of the mouse buttons (SDL's mask: left, middle, right), those whose release went to a window SDL
// does not know: the X server holds them up, and the connection has no release of theirs waiting
// before their next press. The round trip also reads into the connection's queue every event the
// server sent before.
Uint32 X11ReleasesGoneAstray(SDL_Window* window, Uint32 buttons);
// Puts a release of the button (SDL's number, 1 to 3) at the head of the window's event queue, for
// SDL's next pump to read.
void QueueX11Release(SDL_Window* window, int button);
// Puts the window above its siblings and nothing more: unlike SDL_RaiseWindow it does not ask the
// window manager to activate it as well.
void RaiseX11(SDL_Window* window);
// Sets a CARDINAL property of the window (nothing for no values, or under another video driver).
void SetX11Property(SDL_Window* window, const char* name, const std::vector<long>& values);

} // namespace plat
