#include "platform/sdl/SdlVideoStart.h"
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "platform/internal/Backend.h"

namespace plat {
namespace {

const Uint32 kVideo = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool Is(const char* driver, const char* name) {
    return driver && std::strcmp(driver, name) == 0;
}

// How the driver's windows are presented. X11, the dummy and the offscreen driver have a plain
// window surface of their own, which the backend uses (see SdlBackend.cpp); through OpenGL, SDL
// would also make an X11 window again when its surface is first taken, and a button released over
// the first one would be lost. Wayland has no plain surface: SDL builds it on its renderer
// (OpenGL), which the plain setting refuses.
void ChoosePresenting(const char* driver) {
    if (Is(driver, "wayland"))
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    else
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// Whether a window of the driver that started has a surface to present into; else why not.
bool ShowsWindows(const char* driver, std::string& why) {
    if (Is(driver, "x11") || Is(driver, "dummy") || Is(driver, "offscreen"))
        return true;
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    const bool shows = probe && SDL_GetWindowSurface(probe);
    if (!shows)
        why = std::string(probe ? "no window surface" : "no window") + (*SDL_GetError() ? ": " : "") + SDL_GetError();
    if (probe)
        SDL_DestroyWindow(probe);
    return shows;
}

} // namespace

bool StartSdlVideo() {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    std::string why;
    const bool started = SDL_InitSubSystem(kVideo) == 0;
    const std::string driver = started ? SDL_GetCurrentVideoDriver() : asked ? asked : "";
    if (started) {
        ChoosePresenting(driver.c_str());
        if (ShowsWindows(driver.c_str(), why))
            return true;
        SDL_QuitSubSystem(kVideo);
    } else if (driver.empty() || std::strstr(driver.c_str(), "x11")) {
        return false;   // no display: the program says so
    } else {
        why = std::string("it did not start: ") + SDL_GetError();
    }
    const char* display = SDL_getenv("DISPLAY");
    if (!display || !*display) {
        // Said whether the driver asked for did not start or started without windows to show:
        // either way the player asked for it, and "no display" would not tell them why.
        std::fprintf(stderr, "Orbalon: the windows cannot be shown through SDL's %s video (%s), and no X display is set\n",
                     driver.c_str(), why.c_str());
        NoteStartFailureSaid();
        return false;
    }
    std::fprintf(stderr, "Orbalon: the windows cannot be shown through SDL's %s video (%s); going on through X11 on %s\n",
                 driver.c_str(), why.c_str(), display);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    const bool onX11 = SDL_InitSubSystem(kVideo) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (onX11)
        ChoosePresenting("x11");
    return onX11;
}

} // namespace plat
