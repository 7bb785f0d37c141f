/*
 * Runs the platform layer without a window system: creating a native window succeeds, changing one
 * does nothing, and injected events queue up until NextEvent hands them out in order. One mutex
 * guards the queue, the wake flag and the screen size, so that one thread can inject or wake while
 * another waits. The free SetScreenSize reaches the backend through a global pointer that
 * NewHeadlessBackend sets.
 */
#include <condition_variable>
#include <deque>
#include <mutex>
#include "platform/Headless.h"
#include "platform/internal/Backend.h"
#include "platform/internal/HeadlessState.h"

namespace plat {
namespace {

// No native windows: the records are the windows, and the events are what tests inject.
class HeadlessBackend : public NativeBackend {
public:
    bool Start() override {
        headless::ResetClock();
        headless::ResetKeyboard();
        std::lock_guard<std::mutex> hold(mutex_);
        // Events and a wake left from an earlier run must not reach the new one; the screen size
        // stays as it was set.
        events_.clear();
        woken_ = false;
        return true;
    }
    void Stop() override { headless::UseRealTime(); }
    void ScreenSize(int& width, int& height) override {
        std::lock_guard<std::mutex> hold(mutex_);
        width = screenWidth_;
        height = screenHeight_;
    }
    void SetScreenSize(int width, int height) {
        std::lock_guard<std::mutex> hold(mutex_);
        screenWidth_ = width;
        screenHeight_ = height;
    }

    bool CreateNative(WindowRecord&) override { return true; }
    void DestroyNative(WindowRecord&) override {}
    void PlaceNative(WindowRecord&) override {}
    void ShowNative(WindowRecord&) override {}
    void RaiseNative(WindowRecord&) override {}
    void TitleNative(WindowRecord&) override {}
    void CaptureNative(bool) override {}
    bool CanShape(WindowRecord&) override { return false; }
    void PresentRequested(Hwnd) override {}   // the staging image is what the window shows

    void Wake() override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            // The flag outlasts the notification, so a wake that comes before the wait begins is
            // not lost.
            woken_ = true;
        }
        wakeUp_.notify_all();
    }
    bool NextEvent(SDL_Event& event, int timeoutMs) override {
        std::unique_lock<std::mutex> hold(mutex_);
        // A timeout of 0 or less only polls. The predicate sends spurious wake-ups back to waiting
        // for the rest of the time.
        if (events_.empty() && !woken_ && timeoutMs > 0)
            wakeUp_.wait_for(hold, std::chrono::milliseconds(timeoutMs),
                             [this] { return !events_.empty() || woken_; });
        // Each call spends the wake, even one that returns an event, so several wakes before a
        // call count as one.
        woken_ = false;
        // False means a wake or a timeout alike; the caller cannot tell which.
        if (events_.empty())
            return false;
        event = events_.front();
        events_.pop_front();
        return true;
    }
    // Window ids in events are the handles themselves, so both mappings return their argument.
    Hwnd WindowOfEvent(uint32_t windowId) override { return windowId; }
    uint32_t EventWindowId(Hwnd hwnd) override { return hwnd; }
    void Inject(const SDL_Event& event) override {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            events_.push_back(event);
        }
        wakeUp_.notify_all();
    }
    // Leaves the coordinates untouched, so a window drag goes on with those worked out from the
    // event.
    bool GlobalMouse(int&, int&) override { return false; }

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    std::deque<SDL_Event> events_;
    bool woken_ = false;
    int screenWidth_ = 1024, screenHeight_ = 768;
};

HeadlessBackend* gHeadless = nullptr;

} // namespace

NativeBackend* NewHeadlessBackend() {
    gHeadless = new HeadlessBackend;
    return gHeadless;
}

namespace headless {

void SetScreenSize(int width, int height) {
    // The pointer is compared before it is used: with no backend or another one active, the call
    // does nothing.
    if (gHeadless && ActiveBackend() == gHeadless)
        gHeadless->SetScreenSize(width, height);
}

} // namespace headless
} // namespace plat
