// What a backend does for the backend-neutral window layer: native windows, showing presented
// pixels, and native input events (as SDL events, so that both backends share one translation).
// Its other services are in BackendServices.h.
#pragma once
#include <SDL.h>
#include "platform/Platform.h"
#include "platform/internal/WindowTable.h"

namespace plat {

class NativeBackend {
public:
    virtual ~NativeBackend() = default;
    virtual bool Start() = 0;
    virtual void Stop() = 0;
    virtual void ScreenSize(int& width, int& height) = 0;
    // Whether the windows go to a display that the player sees, and a message box can be shown.
    virtual bool HasDisplay() = 0;

    // Window thread. The record is not locked; the calls read its fields under the table lock.
    virtual bool CreateNative(WindowRecord& window) = 0;
    virtual void DestroyNative(WindowRecord& window) = 0;
    // Position, size and shape of the native window from the record (window.native).
    virtual void PlaceNative(WindowRecord& window) = 0;
    // Follows visible; a window is mapped for the first time only with its first presented frame.
    virtual void ShowNative(WindowRecord& window) = 0;
    // Asks the desktop to minimise or restore the window; the desktop answers with its own events
    // (SDL_WINDOWEVENT_MINIMIZED, _RESTORED), or not at all where nothing minimises windows.
    virtual void MinimizeNative(WindowRecord& window, bool minimize) = 0;
    // Puts the native window above the others; it does not activate it.
    virtual void RaiseNative(WindowRecord& window) = 0;
    // Gives the native window the desktop's keyboard focus (activates it, which may raise it).
    virtual void FocusNative(WindowRecord& window) = 0;
    virtual void TitleNative(WindowRecord& window) = 0;
    virtual void CaptureNative(bool captured) = 0;
    // Whether the native window can take the region's shape (else the bounding box is used).
    virtual bool CanShape(WindowRecord& window) = 0;

    // The staging image of the window has new content to show. Window thread: shown at once.
    virtual void ShowPresented(Hwnd hwnd) = 0;
    // Any thread: shown by the window thread when it next waits for events. Neither this nor
    // Wake touches the native window system.
    virtual void PresentRequested(Hwnd hwnd) = 0;
    // Any thread: a message was queued; a waiting NextEvent returns.
    virtual void Wake() = 0;
    // Window thread: the next native input event, waiting for one if wait is set; false when there
    // is none and wait is not set, or when woken. Requested presents are shown meanwhile.
    virtual bool NextEvent(SDL_Event& event, bool wait) = 0;
    virtual Hwnd WindowOfEvent(uint32_t windowId) = 0;
    virtual uint32_t EventWindowId(Hwnd hwnd) = 0;
    // Any thread: queues an event as if it came from the desktop (tests).
    virtual void Inject(const SDL_Event& event) = 0;
    // The pointer's screen position where the backend knows it better than the events do.
    virtual bool GlobalMouse(int& x, int& y) = 0;
    // Whether the native windows lie where the layer places them, so that a screen point names the
    // window under it. Not under Wayland: the compositor places every window itself, and only the
    // window an event comes from is known to be under the pointer.
    virtual bool PlacesWindows() = 0;
};

// A backend whose Start fails has said why on standard error (see InitFailureSaid).
void NoteStartFailureSaid();

NativeBackend* ActiveBackend();                 // null before Init and after Shutdown

} // namespace plat
