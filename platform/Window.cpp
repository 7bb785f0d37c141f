/*
 * Manages the program's windows: their records in a shared table, the focus, the capture and the
 * messages that tell window procedures of changes. A changing call typically checks the thread,
 * looks up the record, alters it under the table's lock, and only then calls the backend and sends
 * messages. Procedures may call back into these functions, so state is settled before a message
 * goes out. Records are held by shared pointers and outlive their removal from the table while a
 * call still uses them.
 */
#include "platform/Window.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include "platform/MessageQueue.h"
#include "platform/internal/Backend.h"
#include "platform/internal/InputTranslator.h"
#include "platform/internal/Notices.h"
#include "platform/internal/Queue.h"
#include "platform/internal/WindowState.h"
#include "platform/internal/WindowTable.h"

namespace plat {
namespace {

// The window table's lock is held here only around reads and writes of the records: every message
// is sent or posted with it released, since the message queue's lock comes before it.
std::atomic<Hwnd> gFocus{0};
// Like gFocus, 0 when no window has it. Both are atomic so that they can be read without the
// table's lock.
std::atomic<Hwnd> gCapture{0};
// A count and not a flag, so that OffWindowThread objects may be nested: with two alive it is 2,
// and the end of the inner one leaves 1.
thread_local int tOffWindowThread = 0;

// Whether the window-thread-only operation may run: on the window thread only.
bool WindowThreadCall(const char* operation) {
    // With assertions on, a call from a tick pass aborts here. Otherwise a caller off the window
    // thread gets false and gives up.
    CheckNotOffWindowThread(operation);
    return IsWindowThread();
}

// Recomputes which part of the client area the native window covers; under the table lock.
void UpdateNativeRect(WindowRecord& w) {
    // When the backend cannot cut the shape, the native window shrinks to the rectangle around the
    // region. When it can, the window keeps the whole client area and the shape does the cutting.
    if (w.hasRegion && !w.nativeShaped)
        w.native = w.RegionBounds();
    else
        w.native = Rect{0, 0, w.width, w.height};
}

// Raises the window and, above it, its owned windows, in the table and on the screen.
void RaiseWithOwned(Hwnd hwnd) {
    // Collected under the lock and used after it, so the backend is called with the lock released;
    // the shared pointers keep the records alive meanwhile.
    std::vector<std::shared_ptr<WindowRecord>> order;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        Windows().Raise(hwnd);
        const auto& z = Windows().ZOrder();
        for (auto it = z.rbegin(); it != z.rend(); ++it)   // bottom to top
            order.push_back(Windows().Find(*it));
    }
    NativeBackend* backend = ActiveBackend();
    if (!backend)
        return;
    // Raise natively from the window up, so that the screen ends in the table's order.
    bool above = false;
    for (const auto& w : order) {
        // True from the window itself upwards. Windows below it are left alone, hidden ones are
        // skipped.
        above = above || w->hwnd == hwnd;
        if (above && w->visible)
            backend->RaiseNative(*w);
    }
}

void Repaint(WindowRecord& w) {
    // The whole stored image counts as changed, so the backend can show it again without the
    // window's procedure drawing anything.
    w.staging.MarkAllDirty();
    if (NativeBackend* backend = ActiveBackend())
        backend->PresentRequested(w.hwnd);
}

// Moves the keyboard focus; native: the desktop's keyboard focus follows (it does not when the
// desktop itself moved it there).
Hwnd MoveFocus(Hwnd hwnd, bool native) {
    if (!WindowThreadCall("SetFocus"))   // focus and capture belong to the window thread
        return 0;
    // Also refuses a handle that no longer exists, which counts as not enabled. 0 passes and takes
    // the focus away from every window.
    if (hwnd != 0 && !IsWindowEnabled(hwnd))
        return 0;
    const Hwnd previous = gFocus;
    // The activation first, which may raise the window above those it owns: the raise puts them
    // back above it.
    if (native && hwnd) {
        NativeBackend* backend = ActiveBackend();
        if (auto w = LookupWindow(hwnd); w && backend)
            backend->FocusNative(*w);
    }
    if (hwnd)
        RaiseWithOwned(hwnd);
    // A window that already has the focus is still raised, but gets no messages.
    if (previous == hwnd)
        return previous;
    // Changed before the messages, so that a procedure asking GetFocus sees the new owner. The old
    // window hears of it first, if it still exists, and each is told the other's handle.
    gFocus = hwnd;
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_KILLFOCUS, hwnd, 0);
    if (hwnd)
        SendMessage(hwnd, WM_SETFOCUS, previous, 0);
    return previous;
}

// The window is back from minimised (or is told so): its size, the top, the focus, a frame.
void Restored(WindowRecord& w) {
    int width, height;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        width = w.width;
        height = w.height;
    }
    // The size goes out before the paint is queued, so the procedure knows it by the time it
    // draws.
    SendMessage(w.hwnd, WM_SIZE, SIZE_RESTORED, MakePointParam(width, height));
    RaiseWithOwned(w.hwnd);
    if (IsWindowEnabled(w.hwnd))
        SetFocus(w.hwnd);
    Repaint(w);
    QueuePaint(w.hwnd);
}

} // namespace

void CheckNotOffWindowThread(const char* call) {
#ifndef NDEBUG
    // Tests the counter and not the thread, so a tick pass is caught even when it runs on the
    // window thread.
    if (tOffWindowThread > 0) {
        std::fprintf(stderr, "window-thread call %s from a tick pass: it does nothing in the program\n", call);
        std::fflush(stderr);
        std::abort();
    }
#else
    (void)call;
#endif
}

OffWindowThread::OffWindowThread() {
    ++tOffWindowThread;
}

OffWindowThread::~OffWindowThread() {
    --tOffWindowThread;
}

bool IsOffWindowThread() {
    // Also true on the window thread itself while an OffWindowThread object lives there.
    return tOffWindowThread > 0 || !IsWindowThread();
}

Hwnd CreateWindow(const WindowDesc& desc) {
    NativeBackend* backend = ActiveBackend();
    if (!WindowThreadCall("CreateWindow") || !backend)
        return 0;
    std::shared_ptr<WindowRecord> w;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w = Windows().Add();
        // An unknown owner is stored as 0, and the window then counts as one without an owner.
        w->owner = Windows().Find(desc.owner) ? desc.owner : 0;
        w->proc = desc.proc;
        w->title = desc.title;
        w->backColor = desc.backColor;
        w->x = desc.x;
        w->y = desc.y;
        w->width = desc.clientWidth > 0 ? desc.clientWidth : 0;
        w->height = desc.clientHeight > 0 ? desc.clientHeight : 0;
        UpdateNativeRect(*w);
    }
    // The surface gets its size here because StagingImage::Copy refuses pixels of any other size.
    w->staging.Reset(w->width, w->height, w->backColor);
    if (!backend->CreateNative(*w)) {
        // The record was added first so that the backend had a handle to work with; without a
        // native window it must not stay in the table.
        std::lock_guard<std::mutex> hold(Windows().mutex);
        Windows().Remove(w->hwnd);
        return 0;
    }
    return w->hwnd;
}

// Takes a window down in steps: owned windows, visibility, drag, capture, focus, WM_DESTROY,
// native window, table entry, queued messages. The local pointer keeps the record usable to the
// end, even after it has left the table.
bool DestroyWindow(Hwnd hwnd) {
    auto w = LookupWindow(hwnd);
    if (!WindowThreadCall("DestroyWindow") || !w)
        return false;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        if (w->destroying)          // already under way (a close sent from inside WM_DESTROY)
            return true;
        w->destroying = true;
    }
    std::vector<Hwnd> owned;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        owned = Windows().OwnedBy(hwnd);
    }
    // Each call takes down its own owned windows first: if A owns B and B owns C, they go in the
    // order C, B, A.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        DestroyWindow(*it);

    NativeBackend* backend = ActiveBackend();
    bool wasShown;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        // A minimised window was not on screen, so its going changes nothing under the pointer.
        wasShown = w->visible && !w->iconic;
        w->visible = false;
    }
    if (backend)
        backend->ShowNative(*w);
    if (wasShown)
        NoteWindowsChangedUnderPointer();
    EndDragOf(hwnd);
    if (gCapture == hwnd) {
        // Cleared before the message, so that the procedure already finds the capture gone.
        gCapture = 0;
        if (backend)
            backend->CaptureNative(false);
        SendMessage(hwnd, WM_CAPTURECHANGED, 0, 0);
    }
    // Remembered here, since gFocus is cleared now and the decision about the owner falls at the
    // end.
    const bool hadFocus = gFocus == hwnd;
    if (hadFocus) {
        gFocus = 0;
        SendMessage(hwnd, WM_KILLFOCUS, 0, 0);
    }
    // Sent while the record is still in the table, so the procedure can still use the handle and
    // fetch its user data.
    SendMessage(hwnd, WM_DESTROY, 0, 0);

    if (backend)
        backend->DestroyNative(*w);
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        Windows().Remove(hwnd);
    }
    DropQueuedMessages(hwnd);
    // The focus goes back to the owner unless WM_DESTROY handling already placed it.
    if (hadFocus && gFocus == 0 && w->owner && IsWindowEnabled(w->owner))
        SetFocus(w->owner);
    return true;
}

bool IsWindow(Hwnd hwnd) {
    return hwnd != 0 && LookupWindow(hwnd) != nullptr;
}

void SetWindowUserData(Hwnd hwnd, void* data) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    // Only the pointer is stored, and an unknown handle is ignored. The pointer can still be read
    // during WM_DESTROY.
    if (auto w = Windows().Find(hwnd))
        w->userData = data;
}

void* GetWindowUserData(Hwnd hwnd) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    return w ? w->userData : nullptr;
}

LResult DefWindowProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_SETTEXT:
        return SetWindowText(hwnd, lParam ? reinterpret_cast<const char*>(lParam) : "") ? 1 : 0;
    // wParam is the number under which TellOverWindow stored the text. A procedure that does not
    // pass this message on here keeps the box from appearing.
    case WM_PLAYER_NOTICE:
        ShowNotice(hwnd, wParam);
        return 0;
    default:
        return 0;
    }
}

// Returns whether the command was carried out, not whether the window was visible before.
bool ShowWindow(Hwnd hwnd, ShowCommand command) {
    if (!WindowThreadCall("ShowWindow"))
        return false;
    auto w = LookupWindow(hwnd);
    NativeBackend* backend = ActiveBackend();
    if (!w || !backend)
        return false;
    bool wasVisible, iconic, firstShow = false;
    int width, height;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        // The earlier state is copied before it is changed, because the messages below depend on
        // what the window was, not on what it is now.
        wasVisible = w->visible;
        iconic = w->iconic;
        width = w->width;
        height = w->height;
        if (command == SW_HIDE) {
            w->visible = false;
        } else {
            w->visible = true;
            firstShow = !w->shownOnce;
            w->shownOnce = true;
        }
    }
    backend->ShowNative(*w);
    // Only a real change counts: showing a visible window or hiding a minimised one leaves the
    // pointer over the same window.
    if (wasVisible != (command != SW_HIDE) && !iconic)
        NoteWindowsChangedUnderPointer();

    switch (command) {
    case SW_HIDE:
        if (wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 0, 0);
        // Hiding leaves no window with the focus; unlike in DestroyWindow, it does not return to
        // the owner.
        if (gFocus == hwnd)
            SetFocus(0);
        break;
    case SW_SHOW:
        // For a visible window nothing more happens: it is neither raised nor focused nor painted
        // again.
        if (wasVisible)
            break;
        SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        // Sent on the first show only, so that the procedure learns its size even if the window is
        // never resized.
        if (firstShow)
            SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakePointParam(width, height));
        RaiseWithOwned(hwnd);
        if (IsWindowEnabled(hwnd))
            SetFocus(hwnd);
        QueuePaint(hwnd);
        break;
    // Minimising is the desktop's: the window is minimised, for input too, when the desktop says
    // so (NoteIconic). Where nothing minimises windows, it stays as it is and keeps its input.
    case SW_MINIMIZE:
        if (!wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        if (!iconic)
            backend->MinimizeNative(*w, true);
        break;
    case SW_RESTORE:
        if (!wasVisible)
            SendMessage(hwnd, WM_SHOWWINDOW, 1, 0);
        // For a minimised window the backend is only asked. NoteIconic calls Restored when the
        // desktop reports the change, so the messages are not sent twice.
        if (iconic)
            backend->MinimizeNative(*w, false);
        else
            Restored(*w);
        break;
    }
    return true;
}

bool IsIconic(Hwnd hwnd) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    return w && w->iconic;
}

// Takes over the desktop's word that a window was minimised or came back. A repeated report
// changes nothing, so the messages go out once for each change.
void NoteIconic(Hwnd hwnd, bool iconic) {
    auto w = LookupWindow(hwnd);
    if (!w)
        return;
    bool visible;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        // The program's own hiding, which SDL reports as the desktop's, minimises nothing.
        if (w->iconic == iconic || (iconic && !w->visible))
            return;
        w->iconic = iconic;
        visible = w->visible;
    }
    if (visible)
        NoteWindowsChangedUnderPointer();
    if (!iconic) {
        Restored(*w);
        return;
    }
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    // A minimised window must not go on receiving the keyboard.
    if (gFocus == hwnd)
        SetFocus(0);
}

bool SetWindowPos(Hwnd hwnd, int x, int y, int clientWidth, int clientHeight, unsigned flags) {
    if (!WindowThreadCall("SetWindowPos"))
        return false;
    auto w = LookupWindow(hwnd);
    NativeBackend* backend = ActiveBackend();
    if (!w || !backend)
        return false;
    bool resized = false;
    uint32_t backColor;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        if (!(flags & SWP_NOMOVE)) {
            w->x = x;
            w->y = y;
        }
        if (!(flags & SWP_NOSIZE)) {
            // The parameters themselves are corrected, so the surface and WM_SIZE below use the
            // stored size: a width of -5 becomes 0 in all three.
            clientWidth = clientWidth > 0 ? clientWidth : 0;
            clientHeight = clientHeight > 0 ? clientHeight : 0;
            resized = clientWidth != w->width || clientHeight != w->height;
            w->width = clientWidth;
            w->height = clientHeight;
        }
        UpdateNativeRect(*w);
        backColor = w->backColor;
    }
    // Done before WM_SIZE, so that a procedure drawing at the new size finds a surface that
    // accepts it.
    if (resized)
        w->staging.Reset(clientWidth, clientHeight, backColor);
    backend->PlaceNative(*w);
    if (!(flags & SWP_NOZORDER))
        RaiseWithOwned(hwnd);
    if (resized) {
        SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MakePointParam(clientWidth, clientHeight));
        Repaint(*w);   // a moved window keeps what it shows; a resized one has a new surface
    }
    return true;
}

bool GetWindowRect(Hwnd hwnd, Rect& rect) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    if (!w)
        return false;
    rect = w->ClientOnScreen();
    return true;
}

bool GetClientRect(Hwnd hwnd, Rect& rect) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    if (!w)
        return false;
    rect = Rect{0, 0, w->width, w->height};
    return true;
}

bool ScreenToClient(Hwnd hwnd, int& x, int& y) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    if (!w)
        return false;
    // For a window at 100,50 the screen point 130,70 becomes 30,20. With an unknown handle the
    // point is left as it was.
    x -= w->x;
    y -= w->y;
    return true;
}

bool SetWindowText(Hwnd hwnd, const std::string& text) {
    if (!WindowThreadCall("SetWindowText"))
        return false;
    auto w = LookupWindow(hwnd);
    if (!w)
        return false;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w->title = text;
    }
    if (NativeBackend* backend = ActiveBackend())
        backend->TitleNative(*w);
    return true;
}

bool SetWindowRoundRegion(Hwnd hwnd, const Rect& region, int ellipseW, int ellipseH) {
    if (!WindowThreadCall("SetWindowRoundRegion"))
        return false;
    auto w = LookupWindow(hwnd);
    NativeBackend* backend = ActiveBackend();
    if (!w || !backend)
        return false;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w->hasRegion = true;
        w->region = region;
        w->ellipseW = ellipseW;
        w->ellipseH = ellipseH;
    }
    // Asked between the two locked steps: the backend judges the region stored above, and its
    // answer decides the native rectangle below. Only then is the window placed.
    const bool shaped = backend->CanShape(*w);
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        w->nativeShaped = shaped;
        UpdateNativeRect(*w);
    }
    backend->PlaceNative(*w);
    Repaint(*w);
    return true;
}

// Returns whether the window exists and the call was allowed, not its earlier state. Disabling
// takes away a drag, the capture and the focus; enabling does not give them back.
bool EnableWindow(Hwnd hwnd, bool enable) {
    if (!WindowThreadCall("EnableWindow"))
        return false;
    auto w = LookupWindow(hwnd);
    if (!w)
        return false;
    bool wasEnabled;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        wasEnabled = w->enabled;
        // Set before the focus is dropped, so that procedures told of it already see the window as
        // disabled.
        w->enabled = enable;
    }
    if (enable && !wasEnabled)
        NoteWindowsChangedUnderPointer();
    if (!enable) {
        EndDragOf(hwnd);
        if (gCapture == hwnd)
            ReleaseCapture();
        if (gFocus == hwnd)
            SetFocus(0);
    }
    return true;
}

bool IsWindowEnabled(Hwnd hwnd) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    auto w = Windows().Find(hwnd);
    return w && w->enabled;
}

Hwnd SetFocus(Hwnd hwnd) {
    return MoveFocus(hwnd, true);
}

Hwnd GetFocus() {
    return gFocus;
}

// Handles focus that the desktop gave to a window. If a disabled main window is clicked while its
// dialog is open, the focus goes on to the dialog; if that is disabled too, to the one it owns.
void NoteFocusGained(Hwnd hwnd) {
    Hwnd target = hwnd;
    // The topmost enabled window owned (directly or not) by a disabled one takes its place.
    while (target && !IsWindowEnabled(target)) {
        Hwnd next = 0;
        // Held for one pass only: IsWindowEnabled in the loop condition locks the same mutex,
        // which must not be locked twice by one thread.
        std::lock_guard<std::mutex> hold(Windows().mutex);
        for (Hwnd candidate : Windows().ZOrder()) {
            auto c = Windows().Find(candidate);
            if (c && c->owner == target && c->visible) {
                next = candidate;
                break;
            }
        }
        // 0 when no visible owned window was found; the loop then ends and the focus stays where
        // it was.
        target = next;
    }
    // The desktop's focus is moved only when another window takes over, as it is already on hwnd
    // itself.
    if (target && target != gFocus)
        MoveFocus(target, target != hwnd);
}

void NoteFocusLost(Hwnd hwnd) {
    // A late report for a window that has already passed the focus on must not take it from the
    // new one.
    if (gFocus == hwnd)
        SetFocus(0);
}

Hwnd SetCapture(Hwnd hwnd) {
    if (!WindowThreadCall("SetCapture"))   // focus and capture belong to the window thread
        return 0;
    // 0 and unknown handles are refused as well, so the capture can only be given up through
    // ReleaseCapture.
    if (!IsWindowEnabled(hwnd))
        return 0;
    const Hwnd previous = gCapture;
    if (previous == hwnd)
        return previous;
    gCapture = hwnd;
    if (NativeBackend* backend = ActiveBackend())
        backend->CaptureNative(true);
    if (previous && IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, static_cast<LParam>(hwnd));
    return previous;
}

bool ReleaseCapture() {
    if (!WindowThreadCall("ReleaseCapture"))
        return false;
    const Hwnd previous = gCapture;
    // With nothing captured the call still succeeds, and no message is sent.
    if (!previous)
        return true;
    gCapture = 0;
    if (NativeBackend* backend = ActiveBackend())
        backend->CaptureNative(false);
    if (IsWindow(previous))
        SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
    return true;
}

Hwnd GetCapture() {
    return gCapture;
}

Hwnd WindowFromScreenPoint(int x, int y) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    // The order runs from the top down, so the first hit is the window the player sees. Disabled
    // windows are found too; the caller has to check for that.
    for (Hwnd hwnd : Windows().ZOrder()) {
        auto w = Windows().Find(hwnd);
        if (!w->visible || w->iconic)
            continue;
        // Left and top edges belong to the window, right and bottom do not: at x 100 with a native
        // width of 200, the columns 100 to 299 hit.
        const int cx = x - w->x, cy = y - w->y;
        // A shaped window shows only its region; an unshaped one its whole native rectangle.
        if (w->nativeShaped ? w->RegionContains(cx, cy)
                            : (cx >= w->native.left && cx < w->native.right && cy >= w->native.top &&
                               cy < w->native.bottom))
            return hwnd;
    }
    return 0;
}

bool PresentPixels(Hwnd hwnd, const uint8_t* bits, int width, int height, int stride,
                   const Rect* rects, int count) {
    auto w = LookupWindow(hwnd);
    // No rectangles at all is allowed, and the pointer may then be null. A size other than the
    // surface's, as after a resize on another thread, fails in Copy.
    if (!w || count < 0 || (count > 0 && !rects))
        return false;
    if (!w->staging.Copy(bits, width, height, stride, rects, count))
        return false;
    if (NativeBackend* backend = ActiveBackend()) {
        // The window thread has the frame shown directly; other threads only leave a request with
        // the backend.
        if (IsWindowThread())
            backend->ShowPresented(hwnd);
        else
            backend->PresentRequested(hwnd);
    }
    return true;
}

// Starts with windows that have no owner, as each takes its owned ones along. The list is read
// afresh on each pass, since one destruction may remove several windows.
void DestroyAllWindows() {
    for (;;) {
        Hwnd top = 0;
        {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            for (Hwnd hwnd : Windows().ZOrder())
                if (!Windows().Find(hwnd)->owner) {
                    top = hwnd;
                    break;
                }
            // With only owned windows left, the topmost is taken, so that the loop cannot stop
            // before the table is empty.
            if (!top && !Windows().ZOrder().empty())
                top = Windows().ZOrder().front();
        }
        if (!top)
            break;
        DestroyWindow(top);
        std::lock_guard<std::mutex> hold(Windows().mutex);
        Windows().Remove(top);   // in case its procedure kept it from going
    }
    gFocus = 0;
    gCapture = 0;
}

} // namespace plat
