// SDL notes.
// - Presenting goes through a plain software window surface (SDL_HINT_FRAMEBUFFER_ACCELERATION
//   "0", set in SdlVideoStart.cpp): the layer keeps its own 24-bit buffers and only copies changed
//   rectangles, so a GL or renderer texture in between gains nothing. Left to SDL, X11 probes OpenGL
//   and shows the surface through a texture; under a software GL that costs tens of MB, a dozen
//   threads, CPU while idle, and a window that is destroyed and made again at the first present.
//   Keep GL out. Wayland has no plain surface: there SDL's renderer makes it, through GL, and
//   the native window is made again at its first surface, before it is mapped.
// - Wayland lets no program place its windows: the compositor does, and the layer's idea of where
//   a window is tells nothing about the screen (PlacesWindows). A window is moved by its caption
//   area through SDL's hit test, which has the compositor move it.
// - Only the window thread calls into SDL video, and so into X. SDL_PushEvent from another thread
//   wakes a thread waiting in SDL_WaitEvent* by sending an X event to one of its windows, which
//   may just be going away (BadWindow, and Xlib's default handler ends the process on that
//   thread). So the window thread never waits in SDL: it pumps SDL's events and waits itself, on
//   the X connection and on an eventfd that other threads write to ask for a present or a wake-up.
//   Presents name our window handle, resolved on the window thread, where a window is either
//   there or gone.
// - A window is mapped only with its first frame, so no empty window is ever seen.
// - SDL's x11 driver holds focus changes back for 200 ms and delivers them at a later pump: after
//   input from the X connection the next wait is bounded, so that they arrive.
// - A window that goes (destroyed, hidden, minimised) while a mouse button is down takes the X
//   server's hold of the pointer with it: the release goes to whatever window is under the pointer
//   then, under a window manager often one of the manager's, and never reaches SDL, which keeps the
//   button held and takes the next press for no change. Until SDL sees the button up, the backend
//   asks the server for the pointer's state before every pump and hands SDL the release it missed
//   (a window of ours hears it as a release without a press). The release itself wakes the wait:
//   SDL takes XInput2's raw button events of the whole screen.

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/internal/Backend.h"
#include "platform/sdl/SdlSurface.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/SdlVideoStart.h"
#include "platform/sdl/SdlX11.h"
#include "platform/sdl/WindowIcons.h"

namespace plat {
namespace {

// After input from the X connection, waits end by then (SDL's focus delay is 200 ms).
const Uint32 kSettleMs = 250;
// Drivers whose connection we cannot wait on are pumped this often while waiting.
const int kPumpSliceMs = 10;
// The buttons whose releases the translator hears of.
const Uint32 kTranslatedButtons = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK | SDL_BUTTON_RMASK;

SDL_Window* NativeOf(const WindowRecord& w) {
    return static_cast<SDL_Window*>(w.nativeHandle);
}

// Real windows through SDL video. Everything here but PresentRequested, Wake and Inject runs on
// the window thread, the only thread that touches SDL video.
class SdlBackend : public NativeBackend {
public:
    bool Start() override {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The click that activates a window also reaches it, as on the desktop we stand in for.
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        // Under Wayland, SDL draws window frames through libdecor where the compositor leaves them
        // to the program; its frame callback crashed SDL under weston. The windows have no frame.
        SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
        wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wakeFd_ < 0)
            return false;
        // A write to the X connection after the server went would end the process with SIGPIPE
        // before Xlib sees the connection broken: ignored, the write fails and Xlib's I/O error
        // handler ends the program with its line. (Openers are started with it at its default.)
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previousPipeAction_);
        if (!StartSdlVideo())
            return AbandonStart();
        // Without a display SDL falls back on its offscreen driver, where the program would run on
        // with windows nobody sees: that counts as no display, unless asked for by name.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && std::strcmp(driver, "offscreen") == 0 && !(asked && std::strstr(asked, "offscreen"))) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return AbandonStart();
        }
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            screenWidth_ = mode.w;
            screenHeight_ = mode.h;
        }
        dummy_ = driver && std::strcmp(driver, "dummy") == 0;
        display_ = !dummy_ && !(driver && std::strcmp(driver, "offscreen") == 0);
        x11_ = driver && std::strcmp(driver, "x11") == 0;
        wayland_ = driver && std::strcmp(driver, "wayland") == 0;
        globalMouse_ = !dummy_ && !wayland_;   // Wayland tells no program where the pointer is
        if (x11_)
            SurviveX11Errors();
        SDL_StartTextInput();
        return true;
    }
    void Stop() override {
        SDL_StopTextInput();
        // SDL's video sets its own X error handler over the one before and puts that back when it
        // quits. Ours, set over SDL's, goes first: restored after, it would leave SDL's installed,
        // and the next start would make SDL's handler fall back on itself, without end.
        RestoreX11ErrorHandler();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // The server going while SDL's video closes still ends the program with its own line.
        RestoreX11IoErrorHandler();
        UndoEarlyStart();
    }
    void ScreenSize(int& width, int& height) override {
        width = screenWidth_;
        height = screenHeight_;
    }
    bool HasDisplay() override {
        return display_;
    }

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
        SetProgramIcons(window);
        if (wayland_)
            SDL_SetWindowHitTest(window, &CaptionHitTest, this);
        // Where the desktop knows owned windows, it keeps them above their owner (unsupported
        // drivers just say no; our own stacking does the rest).
        if (owner)
            SDL_SetWindowModalFor(window, owner);
        if (x11_ && connectionFd_ < 0)
            connectionFd_ = X11ConnectionOf(window);
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w.nativeHandle = window;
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
            w.nativeHandle = nullptr;
        }
        if (!window)
            return;
        {
            std::lock_guard<std::mutex> holdIds(idMutex_);
            hwndOfId_.erase(SDL_GetWindowID(window));
            idOfHwnd_.erase(w.hwnd);
        }
        mapped_.erase(w.hwnd);
        // A click whose press closes the window (a choice in the menu) is released after it went.
        NoteReleasesMayGoAstray();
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
        if (width != bounds.Width() || height != bounds.Height())
            SDL_SetWindowSize(window, bounds.Width(), bounds.Height());
        SDL_SetWindowPosition(window, bounds.left, bounds.top);
    }
    void ShowNative(WindowRecord& w) override {
        SDL_Window* window;
        bool visible;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(w);
            visible = w.visible;
        }
        if (!window)
            return;
        if (visible) {
            ShowStaging(w.hwnd);   // maps the window once it has a frame
        } else {
            mapped_.erase(w.hwnd);
            NoteReleasesMayGoAstray();
            SDL_HideWindow(window);
        }
    }
    void MinimizeNative(WindowRecord& w, bool minimize) override {
        SDL_Window* window = NativeOf(w);
        if (!window)
            return;
        if (minimize) {
            NoteReleasesMayGoAstray();
            SDL_MinimizeWindow(window);
        } else {
            SDL_RestoreWindow(window);
        }
    }
    void RaiseNative(WindowRecord& w) override {
        // Stacking only: SDL_RaiseWindow also asks the window manager to activate the window, and
        // the layer raises a window together with those it owns, also when the desktop focused it.
        // Activated, each would take the focus in turn and raise again: with two windows owned by
        // one, the focus would go round them without end.
        if (SDL_Window* window = NativeOf(w)) {
            if (x11_)
                RaiseX11(window);
            else
                SDL_RaiseWindow(window);
        }
    }
    void FocusNative(WindowRecord& w) override {
        // An unmapped window cannot take it; it is given again when the window is mapped.
        SDL_Window* window = NativeOf(w);
        if (window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) {
            SDL_RaiseWindow(window);           // the window manager's activation
            SDL_SetWindowInputFocus(window);   // unsupported drivers just say no
        }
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

    void ShowPresented(Hwnd hwnd) override {
        ShowStaging(hwnd);
    }
    void PresentRequested(Hwnd hwnd) override {
        {
            std::lock_guard<std::mutex> hold(presentMutex_);
            if (!pendingPresents_.insert(hwnd).second)
                return;   // the window thread has not shown the previous one yet
        }
        Signal();
    }
    void Wake() override {
        wakePending_ = true;
        Signal();
    }
    bool NextEvent(SDL_Event& event, bool wait) override {
        for (;;) {
            ShowRequestedPresents();
            if (astrayReleases_)
                GiveAstrayReleases();
            SDL_PumpEvents();
            if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
                return true;
            if (wakePending_.exchange(false))
                return false;
            if (!wait)
                return false;
            WaitForInput();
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
        // The window thread never waits inside SDL, so pushing does not reach X.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        Signal();
    }
    bool GlobalMouse(int& x, int& y) override {
        if (!globalMouse_)
            return false;
        SDL_GetGlobalMouseState(&x, &y);
        return true;
    }
    bool PlacesWindows() override {
        return !wayland_;
    }

private:
    // Under Wayland, where the layer cannot move windows: a press in a window's caption area has the
    // compositor move it (SDL then hands out no press). Window thread, in SDL's pump.
    static SDL_HitTestResult CaptionHitTest(SDL_Window* window, const SDL_Point* point, void* self) {
        const Hwnd hwnd = static_cast<SdlBackend*>(self)->WindowOfEvent(SDL_GetWindowID(window));
        auto w = LookupWindow(hwnd);
        if (!w || !IsWindowEnabled(hwnd) || GetCapture())
            return SDL_HITTEST_NORMAL;
        int x, y;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            x = w->x + w->native.left + point->x;
            y = w->y + w->native.top + point->y;
        }
        return SendMessage(hwnd, WM_NCHITTEST, 0, MakePointParam(x, y)) == HTCAPTION ? SDL_HITTEST_DRAGGABLE
                                                                                   : SDL_HITTEST_NORMAL;
    }

    // Screen rectangle of the native window; under the table lock. A window has at least one pixel.
    static Rect NativeBounds(const WindowRecord& w) {
        return Rect{w.x + w.native.left, w.y + w.native.top,
                    w.x + w.native.left + std::max(w.native.Width(), 1),
                    w.y + w.native.top + std::max(w.native.Height(), 1)};
    }

    // Undoes what Start sets before SDL's video: the SIGPIPE action and the wake-up descriptor.
    void UndoEarlyStart() {
        sigaction(SIGPIPE, &previousPipeAction_, nullptr);
        close(wakeFd_);
        wakeFd_ = -1;
    }
    // Start failed at SDL's video; false.
    bool AbandonStart() {
        UndoEarlyStart();
        return false;
    }

    // Any thread: the window thread's wait ends.
    void Signal() {
        const uint64_t one = 1;
        if (write(wakeFd_, &one, sizeof one) < 0) {
            // Only a counter at its limit refuses, and that has a wake-up pending already.
        }
    }

    // Waits for the X connection or a signal from another thread, with no limit but the settling
    // after input.
    void WaitForInput() {
        int waitMs = -1;
        if (settleUntil_ != 0) {
            const int left = static_cast<int>(settleUntil_ - SDL_GetTicks());
            if (left <= 0)
                settleUntil_ = 0;
            else
                waitMs = left;
        }
        // Under a driver other than x11 and dummy, input may arrive where we cannot wait on it.
        if (!dummy_ && connectionFd_ < 0)
            waitMs = waitMs < 0 ? kPumpSliceMs : std::min(waitMs, kPumpSliceMs);
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {connectionFd_, POLLIN, 0}};
        const nfds_t count = connectionFd_ >= 0 ? 2 : 1;
        if (poll(fds, count, waitMs) <= 0)
            return;
        if (fds[0].revents & POLLIN) {
            uint64_t signals;
            if (read(wakeFd_, &signals, sizeof signals) < 0) {
                // Another read took them first: nothing is lost, the flags say what is due.
            }
        }
        if (count == 2 && fds[1].revents)
            settleUntil_ = SDL_GetTicks() + kSettleMs;
    }

    // A window goes: the releases of the buttons SDL holds may go elsewhere (see the notes above).
    void NoteReleasesMayGoAstray() {
        if (x11_)
            astrayReleases_ |= SDL_GetMouseState(nullptr, nullptr) & kTranslatedButtons;
    }

    // Hands SDL the releases the X server made elsewhere, before SDL reads the next events.
    void GiveAstrayReleases() {
        astrayReleases_ &= SDL_GetMouseState(nullptr, nullptr);   // SDL saw those meanwhile
        if (!astrayReleases_)
            return;
        SDL_Window* window = AnyNativeWindow();
        if (!window)
            return;   // SDL takes a release only for a window of its own: asked again with one
        const Uint32 astray = X11ReleasesGoneAstray(window, astrayReleases_);
        for (int button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button)
            if (astray & SDL_BUTTON(button))
                QueueX11Release(window, button);
        astrayReleases_ &= ~astray;
    }

    SDL_Window* AnyNativeWindow() {
        std::lock_guard<std::mutex> holdIds(idMutex_);
        return hwndOfId_.empty() ? nullptr : SDL_GetWindowFromID(hwndOfId_.begin()->first);
    }

    void ShowRequestedPresents() {
        std::vector<Hwnd> due;
        {
            std::lock_guard<std::mutex> hold(presentMutex_);
            due.assign(pendingPresents_.begin(), pendingPresents_.end());
            pendingPresents_.clear();
        }
        for (Hwnd hwnd : due)
            ShowStaging(hwnd);
    }

    // Copies what changed in the staging image onto the window's surface and shows it. A visible
    // window that is not mapped yet is mapped with its first frame. One that the desktop unmapped
    // (a window manager minimises that way, and SDL then says hidden) shows nothing until the
    // desktop maps it again: mapped by us, it would come back on its own with the next frame.
    void ShowStaging(Hwnd hwnd) {
        auto w = LookupWindow(hwnd);
        if (!w)
            return;   // gone meanwhile
        SDL_Window* window;
        Rect native;
        bool visible;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            window = NativeOf(*w);
            native = w->native;
            visible = w->visible;
        }
        if (!window)
            return;
        // The surface is filled before the window is mapped, so that it shows its frame at once.
        const bool mapping = (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0;
        if (mapping) {
            if (!visible || w->staging.PresentCount() == 0 || mapped_.count(hwnd))
                return;
            w->staging.MarkAllDirty();
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface)
            return;
        Rect dirty = w->staging.TakeDirty();
        w->staging.Read([&](const uint8_t* pixels, int width, int height) {
            // Client coordinates, clipped to the image, the native window and its surface.
            dirty.left = std::max({dirty.left, native.left, 0});
            dirty.top = std::max({dirty.top, native.top, 0});
            dirty.right = std::min({dirty.right, native.right, width, native.left + surface->w});
            dirty.bottom = std::min({dirty.bottom, native.bottom, height, native.top + surface->h});
            if (dirty.left >= dirty.right || dirty.top >= dirty.bottom)
                return;
            if (SDL_MUSTLOCK(surface))
                SDL_LockSurface(surface);
            const uint8_t* from = pixels + (static_cast<size_t>(dirty.top) * width + dirty.left) * 3;
            uint8_t* to = static_cast<uint8_t*>(surface->pixels) +
                          static_cast<size_t>(dirty.top - native.top) * surface->pitch +
                          static_cast<size_t>(dirty.left - native.left) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(dirty.Width(), dirty.Height(), SDL_PIXELFORMAT_BGR24, from,
                              width * 3, surface->format->format, to, surface->pitch);
            if (SDL_MUSTLOCK(surface))
                SDL_UnlockSurface(surface);
        });
        if (mapping) {
            mapped_.insert(hwnd);
            SDL_ShowWindow(window);
            if (GetFocus() == hwnd)
                SDL_SetWindowInputFocus(window);
        }
        if (dirty.left >= dirty.right || dirty.top >= dirty.bottom)
            return;
        const SDL_Rect shown{dirty.left - native.left, dirty.top - native.top, dirty.Width(), dirty.Height()};
        SDL_UpdateWindowSurfaceRects(window, &shown, 1);
    }

    int wakeFd_ = -1;
    struct sigaction previousPipeAction_ = {};
    int connectionFd_ = -1;     // the X connection, once the first window exists
    bool dummy_ = false, x11_ = false, wayland_ = false;
    bool display_ = false;      // neither the dummy nor the offscreen driver
    Uint32 settleUntil_ = 0;
    Uint32 astrayReleases_ = 0;   // SDL's buttons whose release may have gone to another window
    std::atomic<bool> wakePending_{false};
    std::mutex presentMutex_;
    std::set<Hwnd> pendingPresents_;
    std::mutex idMutex_;
    std::map<uint32_t, Hwnd> hwndOfId_;
    std::map<Hwnd, uint32_t> idOfHwnd_;
    std::set<Hwnd> mapped_;     // mapped by us and not hidden by the program since; window thread
    int screenWidth_ = 1024, screenHeight_ = 768;
    bool globalMouse_ = false;
};

} // namespace

NativeBackend* NewSdlBackend() {
    return new SdlBackend;
}

const BackendServices& SdlServices() {
    static const BackendServices services{&NewSdlBackend, ProgramSoundOutput(), SdlShell(), SdlFonts()};
    return services;
}

namespace {

// Window thread; null for a headless window.
SDL_Window* NativeWindowOf(Hwnd hwnd) {
    auto w = LookupWindow(hwnd);
    if (!w || !IsWindowThread())
        return nullptr;
    std::lock_guard<std::mutex> hold(Windows().mutex);
    return NativeOf(*w);
}

} // namespace

bool NativeWindowShown(Hwnd hwnd) {
    SDL_Window* window = NativeWindowOf(hwnd);
    return window && !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
}

void DesktopMapsNative(Hwnd hwnd, bool mapped) {
    if (SDL_Window* window = NativeWindowOf(hwnd)) {
        if (mapped)
            SDL_ShowWindow(window);
        else
            SDL_HideWindow(window);
    }
}

bool ReadWindowSurface(Hwnd hwnd, headless::Image& image) {
    SDL_Window* window = NativeWindowOf(hwnd);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return false;
    image.width = surface->w;
    image.height = surface->h;
    image.rgb.resize(static_cast<size_t>(surface->w) * surface->h * 3);
    return SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                             surface->pitch, SDL_PIXELFORMAT_RGB24, image.rgb.data(), surface->w * 3) == 0;
}

} // namespace plat
