// The message queue of the window thread: FIFO, posting from any thread.
#pragma once
#include "platform/Messages.h"

namespace plat {

// Any thread. False when the window does not exist.
bool PostMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
// Any thread: queues WM_QUIT with the exit code for the window thread.
void PostQuitMessage(int exitCode);
// Window thread: calls the window procedure at once (re-entrantly); 0 for a window that is gone.
// From another thread the message is posted instead (and 0 returned).
LResult SendMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);
// Window thread: waits for the next message, turning native input into messages meanwhile.
// False when it is WM_QUIT (msg.wParam holds the exit code).
bool GetMessage(Msg& msg);
// Window thread: like GetMessage but returns false at once when nothing is queued (msg.message
// is then WM_NULL) or when it takes WM_QUIT (msg.message is then WM_QUIT).
bool PeekMessage(Msg& msg);
// Window thread: hands the message to its window's procedure; dropped for a window that is gone.
LResult DispatchMessage(const Msg& msg);

} // namespace plat
