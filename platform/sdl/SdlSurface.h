// Read-back of what the SDL backend put on a window's native surface (tests of that backend).
#pragma once
#include "platform/Headless.h"

namespace plat {

// Window thread; the native window's surface, which covers only the region's bounding box where
// windows cannot be shaped. False for a headless window.
bool ReadWindowSurface(Hwnd hwnd, headless::Image& image);
// Whether the native window is mapped (shown on the desktop).
bool NativeWindowShown(Hwnd hwnd);
// What SDL makes of a window manager unmapping the native window (as it does to minimise it) or
// mapping it again: the window hidden or shown, and the event that says so queued. Window thread.
void DesktopMapsNative(Hwnd hwnd, bool mapped);

} // namespace plat
