// Asynchronous key states and the cursor position: written by the input translation on the
// window thread, read from any thread.
#pragma once

namespace plat {

void NoteKey(int vk, bool down);
bool IsKeyDown(int vk);            // without touching the pressed-since bit
void NoteCursor(int screenX, int screenY);
// False until the pointer has been seen over one of the program's windows (NoteCursor).
bool IsCursorKnown();
void ResetInputState();

} // namespace plat
