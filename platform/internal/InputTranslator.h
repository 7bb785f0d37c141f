// Native input events (SDL events, from either backend) become window messages here.
#pragma once
#include <SDL.h>
#include "platform/Messages.h"

namespace plat {

// Window thread: turns one event into posted messages (and the sends that belong to it: the
// hit test of a press, focus changes); updates the key states and the cursor position.
void TranslateNativeEvent(const SDL_Event& event);
// Forgets a window move in progress, key states and the cursor (Shutdown).
void ResetInput();
// A window is going away or lost its input: a drag of it ends.
void EndDragOf(Hwnd hwnd);

// The virtual-key code of a key, 0 when it has none. Keypad keys give their numpad codes with
// Num Lock on and the codes of the navigation keys they carry otherwise.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

} // namespace plat
