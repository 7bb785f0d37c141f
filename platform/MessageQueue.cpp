#include "platform/MessageQueue.h"
#include <algorithm>
#include <deque>
#include <mutex>
#include "platform/Headless.h"
#include "platform/Window.h"
#include "platform/internal/Backend.h"
#include "platform/internal/InputTranslator.h"
#include "platform/internal/Queue.h"

namespace plat {
namespace {

// Lock order: the queue's lock first, then the window table's (PopMessage asks whether a window
// still exists) or the backend's (QueueMessage wakes it); never the other way round, so no
// window-table or backend code posts while it holds its own lock. The engine lock, where a
// caller holds it, comes before all of them.
std::mutex gQueueMutex;
std::deque<Msg> gQueue;

bool PopMessage(Msg& msg) {
    std::lock_guard<std::mutex> hold(gQueueMutex);
    while (!gQueue.empty()) {
        msg = gQueue.front();
        gQueue.pop_front();
        // Messages of windows destroyed meanwhile are dropped (handles are never reused).
        if (msg.message == WM_QUIT || msg.hwnd == 0 || IsWindow(msg.hwnd))
            return true;
    }
    return false;
}

// Keys, characters and the pointer, as the desktop delivers them. Key code 0 is no key: the
// program posts it to have a window serve its requests.
bool IsUserInput(const Msg& msg) {
    switch (msg.message) {
    case WM_KEYDOWN:
        return msg.wParam != 0;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return true;
    default:
        return false;
    }
}

// A press or release goes to the window that holds the mouse capture, else to the one under the
// pointer, as they are when it is translated. Input waiting ahead of it may change that (a control
// that took the capture to see the pointer leave lets it go at the motion that carries the pointer
// onto another window): such a button, and all that came after it, waits until the input before
// it has been handed out. Window thread.
bool gHolding = false;
SDL_Event gHeld;

bool IsButton(const SDL_Event& event) {
    return event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

bool InputWaits() {
    std::lock_guard<std::mutex> hold(gQueueMutex);
    return std::any_of(gQueue.begin(), gQueue.end(), IsUserInput);
}

// Turns the waiting native events into messages, up to a button that must wait; then the mouse
// move owed to the window under the pointer, unless a motion among them told it already.
void PumpNativeEvents() {
    NativeBackend* backend = ActiveBackend();
    if (!backend)
        return;
    for (;;) {
        SDL_Event event;
        if (gHolding) {
            event = gHeld;
        } else if (!backend->NextEvent(event, false)) {
            break;
        }
        gHolding = IsButton(event) && InputWaits();
        if (gHolding) {
            gHeld = event;
            break;
        }
        TranslateNativeEvent(event);
    }
    QueuePointerMoveIfDue();
}

// Under the queue's lock.
void Insert(std::deque<Msg>::iterator at, const Msg& msg) {
    gQueue.insert(at, msg);
    if (NativeBackend* backend = ActiveBackend())
        backend->Wake();
}

} // namespace

void QueueMessage(const Msg& msg) {
    // The wake-up too under the queue's lock: Shutdown lets the backend go before it clears the
    // queue, so a message posted from another thread (an opener's watcher) as the program ends
    // either wakes the backend before it stops or finds none.
    std::lock_guard<std::mutex> hold(gQueueMutex);
    Insert(gQueue.end(), msg);
}

void QueueAheadOfPaints(const Msg& msg) {
    std::lock_guard<std::mutex> hold(gQueueMutex);
    Insert(std::find_if(gQueue.begin(), gQueue.end(), [](const Msg& m) { return m.message == WM_PAINT; }),
           msg);
}

void QueuePaint(Hwnd hwnd) {
    {
        std::lock_guard<std::mutex> hold(gQueueMutex);
        for (const Msg& m : gQueue)
            if (m.hwnd == hwnd && m.message == WM_PAINT)
                return;
    }
    QueueMessage(Msg{hwnd, WM_PAINT, 0, 0});
}

void DropQueuedMessages(Hwnd hwnd) {
    std::lock_guard<std::mutex> hold(gQueueMutex);
    gQueue.erase(std::remove_if(gQueue.begin(), gQueue.end(),
                                [hwnd](const Msg& m) { return m.hwnd == hwnd && m.message != WM_QUIT; }),
                 gQueue.end());
}

void ClearQueue() {
    std::lock_guard<std::mutex> hold(gQueueMutex);
    gQueue.clear();
    gHolding = false;
}

bool PostMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
    if (!IsWindow(hwnd))
        return false;
    QueueMessage(Msg{hwnd, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) {
    QueueMessage(Msg{0, WM_QUIT, static_cast<WParam>(exitCode), 0});
}

LResult SendMessage(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
    auto w = LookupWindow(hwnd);
    if (!w)
        return 0;
    // Window procedures run on the window thread only: from elsewhere the message is posted.
    if (!IsWindowThread()) {
        QueueMessage(Msg{hwnd, message, wParam, lParam});
        return 0;
    }
    WindowProc proc;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        proc = w->proc;
    }
    return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}

bool GetMessage(Msg& msg) {
    for (;;) {
        PumpNativeEvents();
        if (PopMessage(msg))
            return msg.message != WM_QUIT;
        // The input a button waited for went with its window.
        if (gHolding)
            continue;
        NativeBackend* backend = ActiveBackend();
        if (!backend) {
            msg = Msg{0, WM_QUIT, 0, 0};
            return false;
        }
        // Waits until a native event arrives or a message is posted.
        SDL_Event event;
        if (backend->NextEvent(event, true))
            TranslateNativeEvent(event);
    }
}

bool PeekMessage(Msg& msg) {
    do {
        PumpNativeEvents();
        if (PopMessage(msg))
            return msg.message != WM_QUIT;
    } while (gHolding);
    msg = Msg{};
    return false;
}

LResult DispatchMessage(const Msg& msg) {
    if (msg.message == WM_QUIT || !IsWindow(msg.hwnd))
        return 0;
    // The waiting desktop events are read before the first message is handed out (up to a button
    // that waits for the input before it), so input may still wait for a window that a dialog has
    // disabled since: it reaches nothing, as input that comes while the dialog is up.
    if (IsUserInput(msg) && !IsWindowEnabled(msg.hwnd))
        return 0;
    return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

namespace headless {

int DispatchWaiting() {
    int count = 0;
    Msg msg;
    for (; PeekMessage(msg); ++count)
        DispatchMessage(msg);
    return count;
}

} // namespace headless

} // namespace plat
