// Xlib's own headers stay in this file: their macros (None, Bool, Status, ...) collide with
// ordinary names elsewhere.
#include "platform/internal/SdlX11.h"
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <cstdio>

namespace plat {
namespace {

XErrorHandler gPreviousHandler = nullptr;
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

} // namespace

void SurviveX11Errors() {
    if (gInstalled)
        return;
    gPreviousHandler = XSetErrorHandler(&ReportError);
    gInstalled = true;
}

void RestoreX11ErrorHandler() {
    if (!gInstalled)
        return;
    XSetErrorHandler(gPreviousHandler);
    gPreviousHandler = nullptr;
    gInstalled = false;
}

int X11ConnectionOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return -1;
    return ConnectionNumber(info.info.x11.display);
}

} // namespace plat
