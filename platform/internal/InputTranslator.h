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
// Window thread. A window went, was hidden or minimised, was shown or restored, or takes input
// again: the window under a resting pointer may be another one now, and the desktop says nothing
// of it, as the pointer did not move.
void NoteWindowsChangedUnderPointer();
// Window thread, as the queue is read: after such changes, one mouse move at the pointer's last
// known point to the window now under it, so that it knows what the pointer rests on before the
// next press (none while a window is dragged or the mouse is captured). A motion read since the
// change stands for it.
void QueuePointerMoveIfDue();

// The virtual-key code of a key, 0 when it has none. Keypad keys give their numpad codes with
// Num Lock on and the codes of the navigation keys they carry otherwise.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock);

} // namespace plat
