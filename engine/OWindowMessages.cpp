// Window messages and input routing: the window procedure, the default message handler, rescaling
// and aspect keeping, and the routing of input to the controls.
#include <algorithm>
#include <new>
#include "engine/EngineLockGuard.h"
#include "engine/Nearest.h"
#include "engine/OWindow.h"
#include "engine/Ocontrol.h"
#include "platform/MessageQueue.h"
#include "platform/Pixels.h"

namespace {

// Splits input routing in two: mouse buttons go to the control holding the capture, other keys to
// the one holding the focus.
bool IsMouseKey(int key) { return key == plat::VK_LBUTTON || key == plat::VK_RBUTTON || key == plat::VK_MBUTTON; }
bool Held(int vk) { return plat::GetAsyncKeyState(vk) < 0; }

// Larger scaled buffers are refused and the window draws unscaled instead.
const size_t kMaxScaledBytes = size_t(1) << 28;

} // namespace

plat::LResult EngineWindowProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam,
                               plat::LParam lParam) {
    // Messages that arrive while no object is attached to the handle, such as those after
    // WM_DESTROY has cleared it, get the platform's default handling.
    OWindow* window = static_cast<OWindow*>(plat::GetWindowUserData(hwnd));
    if (window == nullptr) return plat::DefWindowProc(hwnd, message, wParam, lParam);
    EngineLockGuard lock;
    return window->HandleMessage(hwnd, message, wParam, lParam);
}

// Maps a client pixel to logical units: with a client 800 wide and a logical width of 640, pixel
// 400 becomes 400 * 640 / 800 = 320. While the client width is unknown the value passes unscaled,
// which also avoids a division by zero.
int OWindow::LogicalX(double clientX) const {
    if (clientWidth <= 0) return TruncateToInt(clientX);
    return TruncateToInt(clientX * 1.0 * logicalWidth / clientWidth);
}

int OWindow::LogicalY(double clientY) const {
    if (clientHeight <= 0) return TruncateToInt(clientY);
    return TruncateToInt(clientY * 1.0 * logicalHeight / clientHeight);
}

// A case that breaks goes on to the platform's default handling; one that returns replaces it.
// Mouse positions are turned into logical units before they reach the handlers.
plat::LResult OWindow::HandleMessage(plat::Hwnd h, uint32_t message, plat::WParam wParam,
                                     plat::LParam lParam) {
    int x = 0, y = 0;
    switch (message) {
    case plat::WM_DESTROY:
        // Both pointers are dropped directly, so the controls get no CaptureChanged or
        // FocusChanged call here.
        captureControl = nullptr;
        focusControl = nullptr;
        // The serial is checked along with the pointer because the owner may have ended before
        // this window.
        if (IsWindowAlive(owner, ownerSerial)) owner->SetDisabled(false);
        if (stateBits & WINDOW_CLOSING) break;
        owner = nullptr;
        // From here on EngineWindowProc finds no object for this handle, so later messages cannot
        // reach this one.
        plat::SetWindowUserData(h, nullptr);
        if (quitOnDestroy || deleteOnDestroy) {
            inDestroyMessage = 1;
            Destroy();
            return 0;
        }
        break;
    case plat::WM_SIZE:
        if (wParam == plat::SIZE_RESTORED) {
            // Rescale must come first: Present chooses its target buffer from the sizes and the
            // scaled buffer set there.
            Rescale();
            Present(true);
        }
        break;
    case plat::WM_SETFOCUS:
        hasFocus = 1;
        break;
    case plat::WM_KILLFOCUS:
        hasFocus = 0;
        break;
    case plat::WM_PAINT:
        if (backPixels == nullptr) break;
        Present(true);
        return 0;
    case plat::WM_CLOSE: {
        bool allowed = true;
        // A window already closing is not asked again. A refusal returns before the default
        // handling, which is what would destroy the window.
        if (!(stateBits & WINDOW_CLOSING)) QueryClose(&allowed);
        if (!allowed) return 0;
        break;
    }
    case plat::WM_ERASEBKGND:
        // The platform shows the background colour until the first frame; nothing to fill.
        return 1;
    case plat::WM_NCHITTEST:
        return HitTestDrag(lParam);
    case plat::WM_KEYDOWN:
        // Carries out a capture change requested on another thread; MatchPlatformCapture posts a
        // key-down message with key 0 to get here.
        if (platformCaptureDue) MatchPlatformCapture();
        GetLogicalCursor(&x, &y);
        KeyDown(static_cast<int>(wParam), x, y);
        break;
    case plat::WM_KEYUP:
        GetLogicalCursor(&x, &y);
        KeyUp(static_cast<int>(wParam), x, y);
        break;
    case plat::WM_CHAR:
        Char(static_cast<char>(wParam & 0xFF));
        break;
    case plat::WM_MOUSEMOVE:
        MouseMove(LogicalX(plat::PointParamX(lParam)), LogicalY(plat::PointParamY(lParam)));
        break;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
    case plat::WM_LBUTTONUP:
    case plat::WM_RBUTTONUP:
    case plat::WM_MBUTTONUP: {
        // Buttons become virtual keys, so presses and releases share KeyDown and KeyUp with the
        // keyboard.
        int key = (message == plat::WM_LBUTTONDOWN || message == plat::WM_LBUTTONUP)   ? plat::VK_LBUTTON
                  : (message == plat::WM_RBUTTONDOWN || message == plat::WM_RBUTTONUP) ? plat::VK_RBUTTON
                                                                                       : plat::VK_MBUTTON;
        bool down = message == plat::WM_LBUTTONDOWN || message == plat::WM_RBUTTONDOWN ||
                    message == plat::WM_MBUTTONDOWN;
        x = LogicalX(plat::PointParamX(lParam));
        y = LogicalY(plat::PointParamY(lParam));
        if (down) KeyDown(key, x, y);
        else KeyUp(key, x, y);
        break;
    }
    case plat::WM_SIZING:
        // lParam points to the rectangle the platform proposes; Sizing corrects it in place.
        if (lParam != 0) Sizing(static_cast<int>(wParam), reinterpret_cast<plat::Rect*>(lParam));
        break;
    case plat::WM_CAPTURECHANGED:
        CaptureChanged();
        break;
    default:
        break;
    }
    // Only the handle is used from here on: a handler may have ended this object.
    return plat::DefWindowProc(h, message, wParam, lParam);
}

plat::LResult OWindow::HitTestDrag(plat::LParam lParam) {
    int sx = plat::PointParamX(lParam), sy = plat::PointParamY(lParam);
    // Hit-test messages carry screen coordinates, unlike mouse moves, so they are converted before
    // scaling. The default handler below still gets the untouched lParam.
    plat::ScreenToClient(hwnd, sx, sy);
    int lx = LogicalX(sx), ly = LogicalY(sy);
    bool inDrag = dragRect.left <= lx && lx < dragRect.right && dragRect.top <= ly && ly < dragRect.bottom;
    if (inDrag) {
        bool overControl = false;
        for (OControl* c : controls)
            if (c->HitTest(TruncateToInt(lx - c->absX), TruncateToInt(ly - c->absY))) overControl = true;
        // Reporting a caption lets the platform drag the window by this area. Points over a
        // control are left out so that the control still gets its mouse input.
        if (!overControl) return plat::HTCAPTION;
    }
    return plat::DefWindowProc(hwnd, plat::WM_NCHITTEST, 0, lParam);
}

void OWindow::Rescale() {
    plat::Rect client, outer;
    plat::GetClientRect(hwnd, client);
    plat::GetWindowRect(hwnd, outer);
    int cw = client.Width(), ch = client.Height();
    outerWidth = outer.Width();
    outerHeight = outer.Height();
    logicalDepth = 0;
    scaleX = logicalWidth > 0 ? cw / logicalWidth : 1.0;
    scaleY = logicalHeight > 0 ? ch / logicalHeight : 1.0;
    // The size is recorded before the buffer is allocated, so a failed allocation is not tried
    // again until the client size changes.
    if (cw == scaledInfo.width && ch == scaledInfo.height) return;

    clientWidth = cw;
    clientHeight = ch;
    // DIB rows are padded to four bytes: 101 pixels take 303 bytes, and the stride is 304.
    scaledStride = plat::DibStride(cw, 24);
    scaledBackRow.assign(static_cast<size_t>(std::max(scaledStride, 0)) + 3, 0);
    // Fills whole pixels only. With a stride of 304 the last one starts at byte 300, and the
    // padding byte 303 stays zero. ClearRect copies its background from this row.
    for (int i = 0; i + 3 <= scaledStride; i += 3) std::copy(backColorBgr, backColorBgr + 3, &scaledBackRow[i]);
    scaledInfo.width = cw;
    scaledInfo.height = ch;
    scaledInfo.bitCount = 24;
    scaledInfo.sizeImage = static_cast<uint32_t>(std::max(ch, 0)) * static_cast<uint32_t>(std::max(scaledStride, 0));
    // Swapping with an empty vector gives the old memory back before the new buffer is requested,
    // so the two never exist together.
    std::vector<uint8_t>().swap(scaledSection);
    scaledPixels = nullptr;
    // A buffer that cannot be had leaves scaledPixels null: the window then draws unscaled.
    if (cw > 0 && ch > 0 && scaledInfo.sizeImage <= kMaxScaledBytes) {
        try {
            scaledSection.assign(scaledInfo.sizeImage, 0);
            scaledPixels = scaledSection.data();
        } catch (const std::bad_alloc&) {
            scaledSection.clear();
        }
    }
}

void OWindow::KeepAspect(int* w, int* h) {
    *w = std::max(*w, 100);
    *h = std::max(*h, 100);
    // Without a known client or logical size there is no aspect to keep.
    if (clientWidth <= 0 || clientHeight <= 0 || !(logicalWidth > 0) || !(logicalHeight > 0)) return;
    // The side that is too short grows to fit. With a client of 800 x 600 and a logical size of
    // 640 x 480, a proposal of 1000 x 500 has ratio 2.0 against 1.33, so the height becomes 1000 *
    // 480 / 640 = 750.
    if (static_cast<double>(*w) / *h > static_cast<double>(clientWidth) / clientHeight)
        *h = TruncateToInt(*w * logicalHeight / logicalWidth);
    else
        *w = TruncateToInt(*h * logicalWidth / logicalHeight);
}

void OWindow::Sizing(int edge, plat::Rect* proposed) {
    plat::Rect outer, client;
    plat::GetWindowRect(hwnd, outer);
    plat::GetClientRect(hwnd, client);
    // The aspect applies to the client area alone, so the frame is taken off first and added back
    // afterwards. With a 16 x 39 frame, an outer 1016 x 539 is judged as 1000 x 500.
    int frameW = outer.Width() - client.Width(), frameH = outer.Height() - client.Height();
    int w = proposed->Width() - frameW, h = proposed->Height() - frameH;
    KeepAspect(&w, &h);
    int dw = w + frameW, dh = h + frameH;
    // The corner opposite the drag stays fixed. Dragging a single side also changes the other
    // dimension: the left side moves the bottom, the top moves the left.
    switch (edge) {
    case WMSZ_LEFT:
    case WMSZ_BOTTOMLEFT:
        proposed->left = proposed->right - dw;
        proposed->bottom = proposed->top + dh;
        break;
    case WMSZ_RIGHT:
    case WMSZ_BOTTOM:
    case WMSZ_BOTTOMRIGHT:
        proposed->right = proposed->left + dw;
        proposed->bottom = proposed->top + dh;
        break;
    case WMSZ_TOP:
    case WMSZ_TOPLEFT:
        proposed->left = proposed->right - dw;
        proposed->top = proposed->bottom - dh;
        break;
    case WMSZ_TOPRIGHT:
        proposed->right = proposed->left + dw;
        proposed->top = proposed->bottom - dh;
        break;
    default:
        break;
    }
}

// Leaves the answer at the true set by HandleMessage, so the close goes ahead.
void OWindow::QueryClose(bool*) {}

void OWindow::CaptureChanged() { SetCaptureControl(nullptr); }

void OWindow::MouseMove(int x, int y) {
    if (captureControl != nullptr) {
        // Kept in a local because the handler may change captureControl during the call.
        OControl* c = captureControl;
        c->MouseMove(TruncateToInt(x - c->absX), TruncateToInt(y - c->absY));
        // A control that let go on this move leaves the move to the control now under the
        // pointer: one motion can carry the pointer from a control straight onto its neighbour.
        if (captureControl != nullptr) return;
    }
    // A handler may release controls: walk a copy and skip those no longer attached.
    std::vector<OControl*> walk = controls;
    for (OControl* c : walk) {
        // Compares the pointer only, before anything is read through it, since an earlier handler
        // may have ended this control.
        if (std::find(controls.begin(), controls.end(), c) == controls.end()) continue;
        int cx = TruncateToInt(x - c->absX), cy = TruncateToInt(y - c->absY);
        if (!c->HitTest(cx, cy)) continue;
        c->MouseMove(cx, cy);
        // Overlapping controls under the pointer each get the move until one takes the capture.
        if (captureControl != nullptr) break;
    }
}

// Clipboard combinations are tried first and are consumed even when there is no target, so they
// never arrive as ordinary key presses.
void OWindow::KeyDown(int key, int x, int y) {
    bool shift = Held(plat::VK_SHIFT), ctrl = Held(plat::VK_CONTROL), insert = Held(plat::VK_INSERT);
    OControl* clipboardTarget = captureControl ? captureControl : focusControl;
    if ((shift && insert) || (ctrl && key == 'V')) {
        if (clipboardTarget) clipboardTarget->Paste();
        return;
    }
    if (ctrl && (insert || key == 'C')) {
        if (clipboardTarget) clipboardTarget->Copy();
        return;
    }
    if (ctrl && key == 'X') {
        if (clipboardTarget) clipboardTarget->Cut();
        return;
    }
    // A button press without a captured control reaches no control, so a control must already hold
    // the capture, taken for instance during MouseMove, to be clicked.
    if (captureControl != nullptr && IsMouseKey(key)) {
        OControl* c = captureControl;
        c->KeyDown(key, TruncateToInt(x - c->absX), TruncateToInt(y - c->absY));
        return;
    }
    if (focusControl != nullptr && !IsMouseKey(key)) {
        OControl* c = focusControl;
        c->KeyDown(key, TruncateToInt(x - c->absX), TruncateToInt(y - c->absY));
        return;
    }
    if (key == plat::VK_TAB && focusControl == nullptr) FocusNextControl();
}

// Routes like KeyDown but without the clipboard test, so the focused control can get the release
// of V after Ctrl+V without having seen the press.
void OWindow::KeyUp(int key, int x, int y) {
    OControl* c = nullptr;
    if (captureControl != nullptr && IsMouseKey(key)) c = captureControl;
    else if (focusControl != nullptr && !IsMouseKey(key)) c = focusControl;
    if (c) c->KeyUp(key, TruncateToInt(x - c->absX), TruncateToInt(y - c->absY));
}

void OWindow::Char(char ch) {
    // The cast keeps codes above 127 positive: 0xE9 arrives as 233, not as a negative number.
    if (focusControl != nullptr) focusControl->Char(static_cast<unsigned char>(ch));
}

void OWindow::ControlEvent(OControl* control, int code) {
    // Only the low 16 bits go up: 0x10005 arrives as 5. Without a living owner the event is
    // dropped.
    if (IsWindowAlive(owner, ownerSerial)) owner->ControlEvent(control, code & 0xFFFF);
}

// Posted, not sent: the call returns at once, and the close later passes through QueryClose like
// one made by the user.
void OWindow::PostClose() { plat::PostMessage(hwnd, plat::WM_CLOSE, 0, 0); }

void OWindow::GetLogicalCursor(int* x, int* y) {
    int sx = 0, sy = 0;
    plat::GetCursorPos(sx, sy);
    plat::ScreenToClient(hwnd, sx, sy);
    *x = LogicalX(sx);
    *y = LogicalY(sy);
}

void OWindow::SetCaptureControl(OControl* c) {
    if (c == captureControl) return;
    OControl* old = captureControl;
    // Read before any handler runs, because c may no longer exist afterwards.
    uint64_t serialOfC = c ? c->serial : 0;
    if (old) old->CaptureChanged(c);
    // The old control's handlers may have released the new one.
    if (c && !IsGraphAlive(c, serialOfC)) c = nullptr;
    captureControl = c;
    // This may fail and set the capture back to null, hence the second test before the new control
    // is told.
    MatchPlatformCapture();
    if (c && captureControl == c) c->CaptureChanged(c);
}

void OWindow::MatchPlatformCapture() {
    if (plat::IsOffWindowThread()) {
        // The flag keeps this to one posted message however many changes follow; the window thread
        // then applies whichever control is current by that time.
        if (!platformCaptureDue) {
            platformCaptureDue = 1;
            plat::PostMessage(hwnd, plat::WM_KEYDOWN, 0, 0);
        }
        return;
    }
    platformCaptureDue = 0;
    if (captureControl == nullptr) {
        // Releases only this window's own capture. captureControl is already null here, so the
        // capture-changed message that follows finds nothing to do.
        if (plat::GetCapture() == hwnd) plat::ReleaseCapture();
        return;
    }
    if (plat::GetCapture() != hwnd) plat::SetCapture(hwnd);
    // A window that may not take it (a disabled one) leaves no control believing it holds it.
    if (plat::GetCapture() != hwnd) SetCaptureControl(nullptr);
}

void OWindow::SetFocusControl(OControl* c) {
    // A control that cannot take focus leaves the current focus as it is; only null clears it.
    if (c && !c->focusable) return;
    if (c == focusControl) return;
    OControl* old = focusControl;
    uint64_t serialOfC = c ? c->serial : 0;
    // Loser and winner both get the new holder, so a control that receives itself has gained the
    // focus.
    if (old) old->FocusChanged(c);
    if (c && !IsGraphAlive(c, serialOfC)) c = nullptr;
    focusControl = c;
    if (c) c->FocusChanged(c);
}

void OWindow::FocusNextControl() {
    size_t start = 0;
    if (focusControl != nullptr) {
        // The focused control may be nested, while the search runs over the window's own list, so
        // its topmost parent gives the position. From index 2 the search starts at 3.
        OGraph* top = focusControl;
        while (OGraph* p = top->LiveParent()) top = p;
        auto it = std::find(controls.begin(), controls.end(), top);
        if (it != controls.end()) start = static_cast<size_t>(it - controls.begin()) + 1;
    }
    for (size_t i = start; i < controls.size(); ++i) {
        if (controls[i]->focusable) {
            SetFocusControl(controls[i]);
            return;
        }
    }
    // Past the last control the focus is cleared, not wrapped; the next Tab then starts from the
    // first.
    SetFocusControl(nullptr);
}

const int16_t* OWindow::SnapshotKeys() {
    for (int vk = 0; vk < 256; ++vk) {
        int16_t state = plat::GetAsyncKeyState(vk);
        // Without focus each key reads as up, but the state is still queried. The array belongs to
        // the window and is overwritten by the next call.
        keyStates[vk] = hasFocus ? state : 0;
    }
    return keyStates;
}
