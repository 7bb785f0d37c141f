// Top-level windows: borderless, of a given client size, with an owner relation,
// per-window user data and a window procedure. Window thread only, unless marked: called on
// another thread, those operations do nothing and fail. So does a call from code marked as
// running off the window thread (OffWindowThread), whichever thread runs it: debug builds stop
// there with one line that names the operation.
#pragma once
#include <cstdint>
#include <string>
#include "platform/Messages.h"

namespace plat {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

using WindowProc = LResult (*)(Hwnd, uint32_t message, WParam, LParam);

struct WindowDesc {
    std::string title;
    int x = 0, y = 0;                 // screen position of the client area
    int clientWidth = 0, clientHeight = 0;
    Hwnd owner = 0;                   // an owned window stays above its owner and goes with it
    uint32_t backColor = 0;           // COLORREF 0x00BBGGRR; shown until the first present
    WindowProc proc = nullptr;        // messages with no user data set still reach it
};

// Marks what the calling thread runs, for the life of the object, as code that runs on another
// thread than the window thread in the program (the engine's tick pass), also where a test runs it
// on the window thread. Marks nest.
class OffWindowThread {
public:
    OffWindowThread();
    ~OffWindowThread();
    OffWindowThread(const OffWindowThread&) = delete;
    OffWindowThread& operator=(const OffWindowThread&) = delete;
};

// True where the window-thread-only operations would do nothing: on another thread than the
// window thread, and in code marked OffWindowThread. Any thread.
bool IsOffWindowThread();

// Creates the window hidden; sends no message. 0 on failure.
Hwnd CreateWindow(const WindowDesc& desc);
// Destroys the window's owned windows first, then sends WM_DESTROY to it (re-entrantly);
// messages still queued for a destroyed window are dropped.
bool DestroyWindow(Hwnd hwnd);
bool IsWindow(Hwnd hwnd);                               // any thread

void SetWindowUserData(Hwnd hwnd, void* data);
void* GetWindowUserData(Hwnd hwnd);

// Default handling: WM_CLOSE destroys the window, WM_NCHITTEST answers HTCLIENT, the layer's own
// notices for the player are shown over the window, the rest 0.
LResult DefWindowProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam);

enum ShowCommand { SW_HIDE = 0, SW_SHOW = 5, SW_MINIMIZE = 6, SW_RESTORE = 9 };
// The first SW_SHOW sends WM_SIZE (SIZE_RESTORED, client size) and gives the window the
// focus (WM_KILLFOCUS to the previous focus window, WM_SETFOCUS to this one); a WM_PAINT is posted.
// SW_MINIMIZE sends WM_SIZE (SIZE_MINIMIZED); SW_RESTORE sends WM_SIZE (SIZE_RESTORED) and posts WM_PAINT.
bool ShowWindow(Hwnd hwnd, ShowCommand command);
bool IsIconic(Hwnd hwnd);                              // any thread

enum : unsigned { SWP_NOSIZE = 1, SWP_NOMOVE = 2, SWP_NOZORDER = 4 };
// Moves (screen position of the client area) and sizes (client size) the window; a size change
// sends WM_SIZE (SIZE_RESTORED) re-entrantly. Without SWP_NOZORDER the window is raised
// (owned windows stay above it).
bool SetWindowPos(Hwnd hwnd, int x, int y, int clientWidth, int clientHeight, unsigned flags);
// Borderless: the window rectangle is the client rectangle in screen coordinates.
bool GetWindowRect(Hwnd hwnd, Rect& rect);             // any thread
bool GetClientRect(Hwnd hwnd, Rect& rect);             // any thread: (0, 0, width, height)
bool ScreenToClient(Hwnd hwnd, int& x, int& y);        // any thread
bool SetWindowText(Hwnd hwnd, const std::string& text);

// A rounded rectangle (client coordinates; corner ellipse ellipseW x ellipseH) becomes the only
// visible and clickable part of the window. Where the video driver cannot shape windows, the window
// becomes the region's bounding box with square corners: positions, presenting and mouse input are
// offset so that callers keep using the full client coordinates.
bool SetWindowRoundRegion(Hwnd hwnd, const Rect& region, int ellipseW, int ellipseH);

// A disabled window gets no user input (posted and sent messages still arrive), loses the capture
// and the focus, and cannot take either.
bool EnableWindow(Hwnd hwnd, bool enable);
bool IsWindowEnabled(Hwnd hwnd);                       // any thread

// Keyboard focus: raises the window and moves the focus to it (WM_KILLFOCUS, WM_SETFOCUS).
Hwnd SetFocus(Hwnd hwnd);
Hwnd GetFocus();                                       // any thread

// Mouse capture: every mouse message goes to the capture window, also outside it (negative points).
// Taking or releasing it sends WM_CAPTURECHANGED to the window that loses it.
Hwnd SetCapture(Hwnd hwnd);
bool ReleaseCapture();
Hwnd GetCapture();                                     // any thread

bool GetCursorPos(int& x, int& y);                     // any thread; screen coordinates
// High bit (0x8000): the key is down; low bit: pressed since the last call for that key.
// Mouse buttons are VK_LBUTTON, VK_RBUTTON, VK_MBUTTON. Any thread.
int16_t GetAsyncKeyState(int vk);

// Presents rectangles of a 24-bit bottom-up pixel buffer of the window's client size, 1:1.
// Rectangles are in top-down client coordinates. Any thread: the pixels are copied into a
// staging image at once and the window thread shows them.
bool PresentPixels(Hwnd hwnd, const uint8_t* bits, int width, int height, int stride,
                   const Rect* rects, int count);

} // namespace plat
