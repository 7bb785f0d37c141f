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
bool gInstalled = false;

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

} // namespace

void SurviveX11Errors() {
    if (gInstalled)
        return;
    gPreviousHandler = XSetErrorHandler(&ReportError);
    gPreviousIoHandler = XSetIOErrorHandler(&ReportDisplayLost);
    gInstalled = true;
}

void RestoreX11ErrorHandler() {
    if (!gInstalled)
        return;
    XSetErrorHandler(gPreviousHandler);
    XSetIOErrorHandler(gPreviousIoHandler);
    gPreviousHandler = nullptr;
    gPreviousIoHandler = nullptr;
    gInstalled = false;
}

int X11ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info))
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

void SyncX11(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (X11Info(window, info))
        XSync(info.info.x11.display, False);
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
