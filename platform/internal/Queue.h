// The queue behind MessageQueue.h, for the layer's own use.
#pragma once
#include "platform/Messages.h"

namespace plat {

// Any thread: appends the message (the window is not checked).
void QueueMessage(const Msg& msg);
// Any thread: input that the layer makes up itself goes in ahead of the paints waiting, since a
// window paints only once the input before it has been read.
void QueueAheadOfPaints(const Msg& msg);
// Posts WM_PAINT unless one is already waiting for the window.
void QueuePaint(Hwnd hwnd);
// Forgets every queued message of the window (it is being destroyed).
void DropQueuedMessages(Hwnd hwnd);
void ClearQueue();

} // namespace plat
