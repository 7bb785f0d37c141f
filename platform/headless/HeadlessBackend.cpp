#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include "platform/Ending.h"
#include "platform/Headless.h"
#include "platform/internal/Backend.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/internal/HeadlessState.h"

namespace plat {
namespace {

// No native windows: the records are the windows, and the events are what tests inject. The
// desktop it stands for keeps a keyboard focus of its own, as an X display does: a window takes it
// when it is shown, the program or the desktop moves it, and it is nowhere once its window is
// gone; keys reach the program only while one of its windows holds it. Its window manager
// minimises and restores windows when asked (unless switched off).
class HeadlessBackend : public NativeBackend {
public:
    bool Start() override {
        headless::ResetClock();
        headless::ResetKeyboard();
        return true;
    }
    void Stop() override { headless::UseRealTime(); }
    void ScreenSize(int& width, int& height) override {
        std::lock_guard<std::mutex> hold(mutex_);
        width = screenWidth_;
        height = screenHeight_;
    }
    bool HasDisplay() override { return false; }
    void SetScreenSize(int width, int height) {
        std::lock_guard<std::mutex> hold(mutex_);
        screenWidth_ = width;
        screenHeight_ = height;
    }

    void SetWindowManager(bool present) {
        std::lock_guard<std::mutex> hold(mutex_);
        windowManager_ = present;
    }

    bool CreateNative(WindowRecord&) override { return true; }
    void DestroyNative(WindowRecord& w) override {
        std::lock_guard<std::mutex> hold(mutex_);
        if (nativeFocus_ == w.hwnd)
            nativeFocus_ = 0;
        shown_.erase(w.hwnd);
    }
    void PlaceNative(WindowRecord&) override {}
    void ShowNative(WindowRecord& w) override {
        bool visible;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            visible = w.visible;
        }
        std::lock_guard<std::mutex> hold(mutex_);
        if (visible && !shown_.count(w.hwnd))
            nativeFocus_ = w.hwnd;
        if (visible)
            shown_.insert(w.hwnd);
        else
            shown_.erase(w.hwnd);
    }
    void MinimizeNative(WindowRecord& w, bool minimize) override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            if (!windowManager_)
                return;
        }
        // As SDL reports a window manager's work: the window unmapped, or mapped again.
        const SDL_WindowEventID reports[2][2] = {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN},
                                                 {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}};
        for (const SDL_WindowEventID id : reports[minimize]) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = id;
            event.window.windowID = w.hwnd;
            Inject(event);
        }
    }
    void RaiseNative(WindowRecord&) override {}
    void FocusNative(WindowRecord& w) override {
        std::lock_guard<std::mutex> hold(mutex_);
        nativeFocus_ = w.hwnd;
    }
    void TitleNative(WindowRecord&) override {}
    void CaptureNative(bool) override {}
    bool CanShape(WindowRecord&) override { return false; }
    // The staging image is what the window shows.
    void ShowPresented(Hwnd) override {}
    void PresentRequested(Hwnd) override {}

    void Wake() override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            woken_ = true;
        }
        wakeUp_.notify_all();
    }
    void LoseDisplay() {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            displayLost_ = true;
        }
        Wake();
    }
    bool NextEvent(SDL_Event& event, bool wait) override {
        std::unique_lock<std::mutex> hold(mutex_);
        if (wait)
            wakeUp_.wait(hold, [this] { return !events_.empty() || woken_; });
        if (displayLost_) {
            hold.unlock();
            DisplayLost("of the test");
        }
        woken_ = false;
        if (events_.empty())
            return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    Hwnd WindowOfEvent(uint32_t windowId) override { return windowId; }
    uint32_t EventWindowId(Hwnd hwnd) override { return hwnd; }
    void Inject(const SDL_Event& injected) override {
        SDL_Event event = injected;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!nativeFocus_)
                    return;   // the desktop delivers keys to no window of ours
                event.key.windowID = nativeFocus_;
                break;
            case SDL_TEXTINPUT:
                if (!nativeFocus_)
                    return;
                event.text.windowID = nativeFocus_;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    nativeFocus_ = event.window.windowID;
                break;
            default:
                break;
            }
            events_.push_back(event);
        }
        wakeUp_.notify_all();
    }
    bool GlobalMouse(int&, int&) override { return false; }
    bool PlacesWindows() override { return true; }

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<SDL_Event> events_;
    bool woken_ = false;
    int screenWidth_ = 1024, screenHeight_ = 768;
    Hwnd nativeFocus_ = 0;          // the desktop's keyboard focus
    std::set<Hwnd> shown_;
    bool windowManager_ = true;
    bool displayLost_ = false;
};

HeadlessBackend* gHeadless = nullptr;

} // namespace

NativeBackend* NewHeadlessBackend() {
    gHeadless = new HeadlessBackend;
    return gHeadless;
}

const BackendServices& HeadlessServices() {
    static const BackendServices services{&NewHeadlessBackend, HeadlessSound(), HeadlessShell(), HeadlessFonts()};
    return services;
}

namespace headless {

void SetScreenSize(int width, int height) {
    if (gHeadless && ActiveBackend() == gHeadless)
        gHeadless->SetScreenSize(width, height);
}

void SetWindowManager(bool present) {
    if (gHeadless && ActiveBackend() == gHeadless)
        gHeadless->SetWindowManager(present);
}

void LoseDisplay() {
    if (gHeadless && ActiveBackend() == gHeadless)
        gHeadless->LoseDisplay();
}

} // namespace headless
} // namespace plat
