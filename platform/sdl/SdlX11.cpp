// Xlib's own headers stay in this file: their macros (None, Bool, Status, ...) collide with
// ordinary names elsewhere.
#include "platform/sdl/SdlX11.h"
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <vector>
#include "platform/Ending.h"

namespace plat {
namespace {

XErrorHandler gPreviousHandler = nullptr;
XIOErrorHandler gPreviousIoHandler = nullptr;
bool gInstalled = false, gIoInstalled = false;

// Called by Xlib with its connection lock held: it may only read the event and name it.
int ReportError(Display* display, XErrorEvent* error) {
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "Orbalon: X error survived: %s (request %u.%u, resource 0x%lx)\n", text,
                 static_cast<unsigned>(error->request_code), static_cast<unsigned>(error->minor_code),
                 error->resourceid);
    return 0;
}

// Called by Xlib when the connection broke (the server went away), on the thread that found it; it
// must not return. Xlib's own ends the process with exit(), whose handlers would destroy what the
// other threads are still using.
int ReportDisplayLost(Display* display) {
    DisplayLost(DisplayString(display));
}

// The display and window of an SDL window under SDL's x11 driver.
bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
           info.info.x11.display;
}

// X's button numbers 1 to 3 are SDL's.
unsigned int ButtonMaskOf(int button) {
    return Button1Mask << (button - 1);
}

// The first press or release of one button waiting in a connection's queue.
struct ButtonScan {
    unsigned int button;
    enum { kNone, kPress, kRelease } found = kNone;
    unsigned int stateBefore = 0;   // the buttons and keys held before a press
};

// Looks at every event waiting and takes none (an XCheckIfEvent predicate may not call Xlib).
Bool NoteFirstButtonEvent(Display*, XEvent* event, XPointer arg) {
    auto* scan = reinterpret_cast<ButtonScan*>(arg);
    if (scan->found == ButtonScan::kNone && (event->type == ButtonPress || event->type == ButtonRelease) &&
        event->xbutton.button == scan->button) {
        scan->found = event->type == ButtonPress ? ButtonScan::kPress : ButtonScan::kRelease;
        scan->stateBefore = event->xbutton.state;
    }
    return False;
}

} // namespace

void SurviveX11Errors() {
    if (!gInstalled) {
        gPreviousHandler = XSetErrorHandler(&ReportError);
        gInstalled = true;
    }
    if (!gIoInstalled) {
        gPreviousIoHandler = XSetIOErrorHandler(&ReportDisplayLost);
        gIoInstalled = true;
    }
}

void RestoreX11ErrorHandler() {
    if (!gInstalled)
        return;
    XSetErrorHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    gInstalled = false;
}

void RestoreX11IoErrorHandler() {
    if (!gIoInstalled)
        return;
    XSetIOErrorHandler(gPreviousIoHandler);
    gPreviousIoHandler = nullptr;
    gIoInstalled = false;
}

int X11ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

Uint32 X11ReleasesGoneAstray(SDL_Window* window, Uint32 buttons) {
    SDL_SysWMinfo info;
    if (!buttons || !X11Info(window, info))
        return 0;
    Display* display = info.info.x11.display;
    Window root, child;
    int rootX, rootY, x, y;
    unsigned int held = 0;
    XQueryPointer(display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y, &held);
    Uint32 astray = 0;
    for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button) {
        if (!(buttons & SDL_BUTTON(button)))
            continue;
        ButtonScan scan{static_cast<unsigned int>(button)};
        XEvent unused;
        XCheckIfEvent(display, &unused, &NoteFirstButtonEvent, reinterpret_cast<XPointer>(&scan));
        // A press waiting tells the state before it; with none, the pointer's state now counts.
        const bool up = scan.found == ButtonScan::kPress ? !(scan.stateBefore & ButtonMaskOf(button))
                                                         : scan.found == ButtonScan::kNone &&
                                                               !(held & ButtonMaskOf(button));
        if (up)
            astray |= SDL_BUTTON(button);
    }
    return astray;
}

void QueueX11Release(SDL_Window* window, int button) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return;
    XEvent event{};
    event.xbutton.type = ButtonRelease;
    event.xbutton.display = info.info.x11.display;
    event.xbutton.window = info.info.x11.window;
    event.xbutton.root = DefaultRootWindow(info.info.x11.display);
    event.xbutton.time = CurrentTime;
    event.xbutton.button = static_cast<unsigned int>(button);
    event.xbutton.state = ButtonMaskOf(button);
    event.xbutton.same_screen = True;
    XPutBackEvent(info.info.x11.display, &event);
}

void RaiseX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return;
    XRaiseWindow(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
}

void SetX11Property(SDL_Window* window, const char* name, const std::vector<long>& values) {
    SDL_SysWMinfo info;
    if (values.empty() || !X11Info(window, info))
        return;
    Display* display = info.info.x11.display;
    // Format 32 goes to Xlib as longs, whatever their size.
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, name, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XFlush(display);
}

} // namespace plat
