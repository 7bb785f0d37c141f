// Window-layer operations for the input translation and Shutdown.
#pragma once
#include "platform/Messages.h"

namespace plat {

// The desktop minimised (unmapped) or restored (mapped again) the window (native event).
void NoteIconic(Hwnd hwnd, bool iconic);
// The desktop gave the focus to the window: a disabled window hands it to its topmost enabled
// owned window, as a disabled window cannot be activated.
void NoteFocusGained(Hwnd hwnd);
void NoteFocusLost(Hwnd hwnd);
// The topmost visible window whose shown part holds the screen point, 0 for none.
Hwnd WindowFromScreenPoint(int x, int y);
// Destroys every window left and forgets focus and capture.
void DestroyAllWindows();
// A window-thread-only call from code marked as running off the window thread (OffWindowThread)
// is its caller's fault, whichever thread runs it, since in the program it does nothing: debug
// builds stop here with one line that names the call, so that a test reaching it fails.
void CheckNotOffWindowThread(const char* call);

} // namespace plat
