/*
 * Shows the program's windows as borderless SDL windows and feeds SDL's event queue to the layer.
 * Requests to present or to wake may come from other threads, so they are turned into two private
 * SDL event types, which NextEvent takes out again on the window thread; a present then copies the
 * changed part of the staging image to the window's surface. Window state is copied out under the
 * table lock before SDL is called with it. Two maps, kept in step under their own lock, translate
 * between SDL window ids and window handles.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include "platform/Headless.h"
#include "platform/internal/Backend.h"
#include "platform/internal/SdlSurface.h"

namespace plat {
namespace {

// Null before CreateNative has succeeded and after DestroyNative, so callers test the result
// before handing it to SDL.
SDL_Window* NativeOf(const WindowRecord& w) {
    return static_cast<SDL_Window*>(w.nativeHandle);
}

// Real windows through SDL video. Everything here but PresentRequested, Wake and Inject runs on
// the window thread, the only thread that touches SDL video.
class SdlBackend : public NativeBackend {
public:
    bool Start() override {
        // SDL would otherwise catch SIGINT and SIGTERM and turn them into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that activates a window also reaches it, as on the desktop we stand in for.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // A plain window surface: through OpenGL, SDL makes the native window again when its
        // surface is first taken, and a button released over the first one is lost (SDL then keeps
        // it held and swallows the next press).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return false;
        // Asks for two types in a row, so the present event is simply the one after the wake
        // event.
        const Uint32 first = SDL_RegisterEvents(2);
        if (first == static_cast<Uint32>(-1)) {
            // Init deletes a backend whose Start failed without calling Stop, so what was started
            // is undone here.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        wakeEvent_ = first;
        presentEvent_ = first + 1;
        SDL_DisplayMode mode;
        // If the mode cannot be read, the size stays at the default 1024 by 768.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            screenWidth_ = mode.w;
            screenHeight_ = mode.h;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        // The dummy driver has no real pointer to ask for, so GlobalMouse then answers false.
        globalMouse_ = driver && std::strcmp(driver, "dummy") != 0;
        SDL_StartTextInput();
        return true;
    }
    void Stop() override {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    void ScreenSize(int& width, int& height) override {
        width = screenWidth_;
        height = screenHeight_;
    }

    // The window is made hidden, and ShowNative brings it up later. On failure nothing has been
    // recorded, neither the handle nor the ids.
    bool CreateNative(WindowRecord& w) override {
        std::string title;
        Rect bounds;
        Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS;
        SDL_Window* owner = nullptr;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            title = w.title;
            bounds = NativeBounds(w);
            if (auto o = Windows().Find(w.owner)) {
                owner = NativeOf(*o);
                flags |= SDL_WINDOW_SKIP_TASKBAR;
            }
        }
        SDL_Window* window = SDL_CreateWindow(title.c_str(), bounds.left, bounds.top, bounds.Width(),
                                              bounds.Height(), flags);
        if (!window)
            return false;
        // Where the desktop knows owned windows, it keeps them above their owner (unsupported
        // drivers just say no; our own stacking does the rest).
        if (owner)
            SDL_SetWindowModalFor(window, owner);
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w.nativeHandle = window;
        // The id lock is taken inside the table lock. Code that needs both must keep this order,
        // or two threads could each wait for the lock the other holds.
        std::lock_guard<std::mutex> holdIds(idMutex_);
        hwndOfId_[SDL_GetWindowID(window)] = w.hwnd;
        idOfHwnd_[w.hwnd] = SDL_GetWindowID(window);
        return true;
    }
    void DestroyNative(WindowRecord& w) override {
        SDL_Window* window;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(w);
            // Cleared before the window is destroyed, so whoever looks the handle up from here on
            // finds null and not a dead window.
            w.nativeHandle = nullptr;
        }
        if (!window)
            return;
        {
            std::lock_guard<std::mutex> holdIds(idMutex_);
            // Must come before SDL_DestroyWindow, because the id is asked of the living window.
            // Events still queued for it then translate to handle 0.
            hwndOfId_.erase(SDL_GetWindowID(window));
            idOfHwnd_.erase(w.hwnd);
        }
        SDL_DestroyWindow(window);
    }
    void PlaceNative(WindowRecord& w) override {
        SDL_Window* window;
        Rect bounds;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(w);
            bounds = NativeBounds(w);
        }
        if (!window)
            return;
        int width, height;
        SDL_GetWindowSize(window, &width, &height);
        // A plain move leaves the size alone; only the position is set each time.
        if (width != bounds.Width() || height != bounds.Height())
            SDL_SetWindowSize(window, bounds.Width(), bounds.Height());
        SDL_SetWindowPosition(window, bounds.left, bounds.top);
    }
    void ShowNative(WindowRecord& w) override {
        SDL_Window* window;
        bool visible, iconic;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(w);
            visible = w.visible;
            iconic = w.iconic;
        }
        if (!window)
            return;
        // Read once, before any change, and the tests below go by this earlier state. A hidden
        // window that is to be visible and iconic is first shown and then minimized; being
        // invisible wins over being iconic.
        const Uint32 flags = SDL_GetWindowFlags(window);
        if (!visible) {
            SDL_HideWindow(window);
            return;
        }
        if (flags & SDL_WINDOW_HIDDEN)
            SDL_ShowWindow(window);
        if (iconic && !(flags & SDL_WINDOW_MINIMIZED))
            SDL_MinimizeWindow(window);
        if (!iconic && (flags & SDL_WINDOW_MINIMIZED))
            SDL_RestoreWindow(window);
    }
    void RaiseNative(WindowRecord& w) override {
        // Read without the lock: the handle is written by CreateNative and DestroyNative, which
        // run on this same thread.
        if (SDL_Window* window = NativeOf(w))
            SDL_RaiseWindow(window);
    }
    void TitleNative(WindowRecord& w) override {
        std::string title;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            title = w.title;
        }
        if (SDL_Window* window = NativeOf(w))
            SDL_SetWindowTitle(window, title.c_str());
    }
    void CaptureNative(bool captured) override {
        SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE);   // unsupported drivers just say no
    }
    bool CanShape(WindowRecord&) override {
        return false;
    }

    void PresentRequested(Hwnd hwnd) override {
        {
            std::lock_guard<std::mutex> hold(presentMutex_);
            // One present event per window is enough, since it shows whatever the staging image
            // holds when it is taken. Three quick requests queue one event, and the other two
            // return here.
            if (!pendingPresents_.insert(hwnd).second)
                return;   // the window thread has not shown the previous one yet
        }
        SDL_Event event{};
        event.type = presentEvent_;
        // The handle travels in the event's code field, and NextEvent casts it back.
        event.user.code = static_cast<Sint32>(hwnd);
        SDL_PushEvent(&event);
    }
    void Wake() override {
        // Only the caller that turns the flag from false to true pushes an event, so repeated
        // wakes cannot fill the queue before NextEvent takes the first.
        if (wakePending_.exchange(true))
            return;
        SDL_Event event{};
        event.type = wakeEvent_;
        SDL_PushEvent(&event);
    }
    // True hands the caller an event to translate. False means that nothing came in time or that
    // Wake was called, so the caller cannot tell the two apart and should look at its own queue
    // either way. Present events are dealt with in here and not handed out. A timeout of 0 or less
    // only polls.
    bool NextEvent(SDL_Event& event, int timeoutMs) override {
        for (;;) {
            const int got = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) : SDL_PollEvent(&event);
            if (!got)
                return false;
            if (event.type == wakeEvent_) {
                // Reset as the event is taken, so that a later Wake pushes a new one.
                wakePending_ = false;
                return false;
            }
            if (event.type != presentEvent_)
                return true;
            const Hwnd hwnd = static_cast<Hwnd>(event.user.code);
            {
                std::lock_guard<std::mutex> hold(presentMutex_);
                // Taken off before the image is shown: a request arriving during ShowStaging then
                // queues another event. Were it erased afterwards, that request would be dropped
                // and its change might stay unseen.
                pendingPresents_.erase(hwnd);
            }
            ShowStaging(hwnd);
            // After a present the loop only polls, so the caller gets control back without waiting
            // the full timeout again.
            timeoutMs = 0;
        }
    }
    Hwnd WindowOfEvent(uint32_t windowId) override {
        std::lock_guard<std::mutex> holdIds(idMutex_);
        auto it = hwndOfId_.find(windowId);
        return it == hwndOfId_.end() ? 0 : it->second;
    }
    uint32_t EventWindowId(Hwnd hwnd) override {
        std::lock_guard<std::mutex> holdIds(idMutex_);
        auto it = idOfHwnd_.find(hwnd);
        return it == idOfHwnd_.end() ? 0 : it->second;
    }
    void Inject(const SDL_Event& event) override {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    bool GlobalMouse(int& x, int& y) override {
        // x and y are left untouched when the answer is false.
        if (!globalMouse_)
            return false;
        SDL_GetGlobalMouseState(&x, &y);
        return true;
    }

private:
    // Screen rectangle of the native window; under the table lock. A window has at least one pixel.
    static Rect NativeBounds(const WindowRecord& w) {
        // An empty native rectangle still gives a one-pixel window: x 100 with native 10 to 10
        // becomes 110 to 111.
        return Rect{w.x + w.native.left, w.y + w.native.top,
                    w.x + w.native.left + std::max(w.native.Width(), 1),
                    w.y + w.native.top + std::max(w.native.Height(), 1)};
    }

    // Copies what changed in the staging image onto the window's surface and shows it.
    void ShowStaging(Hwnd hwnd) {
        // The window may have gone between the request and its event, and then there is nothing to
        // show.
        auto w = LookupWindow(hwnd);
        if (!w)
            return;
        SDL_Window* window;
        Rect native;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(*w);
            native = w->native;
        }
        SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
        if (!surface)
            return;
        Rect dirty = w->staging.TakeDirty();
        w->staging.Read([&](const uint32_t* pixels, int width, int height) {
            // Client coordinates, clipped to the image, the native window and its surface.
            dirty.left = std::max({dirty.left, native.left, 0});
            dirty.top = std::max({dirty.top, native.top, 0});
            // The surface may differ in size from the native rectangle, so both limit the copy.
            // With native 10 to 330, a surface 300 wide and an image 320 wide, a dirty right edge
            // of 320 is cut to 310.
            dirty.right = std::min({dirty.right, native.right, width, native.left + surface->w});
            dirty.bottom = std::min({dirty.bottom, native.bottom, height, native.top + surface->h});
            if (dirty.left >= dirty.right || dirty.top >= dirty.bottom)
                return;
            if (SDL_MUSTLOCK(surface))
                SDL_LockSurface(surface);
            const uint32_t* from = pixels + static_cast<size_t>(dirty.top) * width + dirty.left;
            // The surface's first pixel is the native rectangle's corner, not the client origin,
            // so that corner is subtracted. With native at 10,5 a change at 50,20 lands on surface
            // pixel 40,15.
            uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                          static_cast<size_t>(dirty.top - native.top) * surface->pitch +
                          static_cast<size_t>(dirty.left - native.left) * surface->format->BytesPerPixel;
            // SDL's RGB888 takes four bytes a pixel with one unused, hence the source pitch of
            // width * 4. SDL converts to whatever format the surface has.
            SDL_ConvertPixels(dirty.Width(), dirty.Height(), SDL_PIXELFORMAT_RGB888, from,
                              width * 4, surface->format->format, to, surface->pitch);
            if (SDL_MUSTLOCK(surface))
                SDL_UnlockSurface(surface);
        });
        // The return inside the lambda leaves only the lambda. It clipped dirty by reference, so
        // the same test here stops an empty rectangle from reaching SDL.
        if (dirty.left >= dirty.right || dirty.top >= dirty.bottom)
            return;
        const SDL_Rect shown{dirty.left - native.left, dirty.top - native.top, dirty.Width(), dirty.Height()};
        SDL_UpdateWindowSurfaceRects(window, &shown, 1);
    }

    Uint32 wakeEvent_ = 0, presentEvent_ = 0;
    // True from the first Wake until NextEvent takes the wake event.
    std::atomic<bool> wakePending_{false};
    std::mutex presentMutex_;
    // Windows with a present event that NextEvent has not taken yet; guarded by presentMutex_.
    std::set<Hwnd> pendingPresents_;
    // Guards both maps below, which gain and lose their entries together.
    std::mutex idMutex_;
    std::map<uint32_t, Hwnd> hwndOfId_;
    std::map<Hwnd, uint32_t> idOfHwnd_;
    int screenWidth_ = 1024, screenHeight_ = 768;
    bool globalMouse_ = false;
};

} // namespace

NativeBackend* NewSdlBackend() {
    return new SdlBackend;
}

// Reads back what the SDL surface itself holds, after ShowStaging's copy, while Presented reads
// the staging image. Pixel 0,0 is therefore the native window's corner. It refuses off the window
// thread, since it calls SDL video.
bool ReadWindowSurface(Hwnd hwnd, headless::Image& image) {
    auto w = LookupWindow(hwnd);
    if (!w || !IsWindowThread())
        return false;
    SDL_Window* window;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        window = NativeOf(*w);
    }
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return false;
    image.width = surface->w;
    image.height = surface->h;
    image.rgb.resize(static_cast<size_t>(surface->w) * surface->h * 3);
    // RGB24 lays the bytes out as red, green, blue, the order Image::Pixel expects, with no
    // padding between rows.
    return SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                             surface->pitch, SDL_PIXELFORMAT_RGB24, image.rgb.data(), surface->w * 3) == 0;
}

} // namespace plat
