// The engine window: one top-level window of a fixed logical size with a 24-bit back buffer, the
// sprites and controls attached to it, an owner for modal dialogs and a step rate.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "engine/EngineLock.h"
#include "engine/OGraphNotify.h"
#include "engine/ORect.h"
#include "engine/OWindowTemplate.h"
#include "platform/Font.h"
#include "platform/Window.h"

class OGraph;
class OControl;
class OBitmap;
class OText;
struct OFont;

enum : int32_t { WINDOW_CLOSING = 2 };

// Sizing edges of WM_SIZING (wParam), as the desktop numbers them.
enum : int {
    WMSZ_LEFT = 1, WMSZ_RIGHT = 2, WMSZ_TOP = 3, WMSZ_TOPLEFT = 4,
    WMSZ_TOPRIGHT = 5, WMSZ_BOTTOM = 6, WMSZ_BOTTOMLEFT = 7, WMSZ_BOTTOMRIGHT = 8,
};

// Header of one of the window's pixel buffers (24 bits, rows bottom-up).
struct OBufferInfo {
    int32_t width = 0;
    int32_t height = 0;        // positive: rows stored bottom-up
    int32_t bitCount = 24;
    uint32_t sizeImage = 0;    // height x stride
};

class OWindow {
public:
    explicit OWindow(OWindow* owner);

    // Virtual operations, slots 0 to 12 in their order, with the thread that calls each. Both threads
    // hold the engine lock whenever they call one. Only the window thread may use the platform's
    // window-thread-only calls (creating, showing, moving, enabling windows, focus, capture): a
    // tick-thread operation that needs one leaves it to KeyDown through a posted key code 0.
    virtual ~OWindow();                                       // slot 0, window thread (Destroy)
    virtual bool Start();                                     // slot 1, window thread (the window's creator)
    virtual bool Stop();                                      // slot 2, window thread (Destroy)
    virtual plat::LResult HandleMessage(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam,
                                        plat::LParam lParam); // slot 3, window thread (window procedure)
    virtual void QueryClose(bool* closeAllowed);              // slot 4, window thread (WM_CLOSE)
    // Slot 5, tick thread: each pass, and a dialog's Tick for its owner. Tests run it as a marked
    // tick pass.
    virtual void Tick(uint32_t now);
    virtual void CaptureChanged();                            // slot 6, window thread (WM_CAPTURECHANGED)
    // Slot 7, window thread (WM_MOUSEMOVE); a game's step may call its own to light up what the
    // pointer rests on.
    virtual void MouseMove(int x, int y);
    virtual void KeyDown(int key, int x, int y);              // slot 8, window thread (keys, buttons, posted key 0)
    virtual void KeyUp(int key, int x, int y);                // slot 9, window thread
    virtual void Char(char c);                                // slot 10, window thread (WM_CHAR)
    // Slot 11, either thread: a graph that changes asks for its repaint, in a step or in a message.
    virtual void RequestRepaint(OGraph* owner, OGraph* graph, int mode, ORect area);
    // Slot 12, window thread (a control's input); the tick thread when a step removes a focused or
    // captured control, whose loss is told then.
    virtual void ControlEvent(OControl* control, int code);

    // Storage release: the pointer leaves gAllWindows first. The matching allocation is plain.
    static void* operator new(size_t size);
    static void operator delete(void* p);

    // Life, attachment, placement.
    void Destroy();
    void ReleaseResources();
    void AddGraph(OGraph* g);
    void RemoveGraph(OGraph* g);
    bool SetClientSize(double w, double h, double d);
    bool MoveTo(double x, double y);
    void SetDragRect(int left, int top, int right, int bottom);
    void Minimize(bool restore);
    bool SetTitle(const char* text);
    void SetDisabled(bool disabled);

    // Messages and input routing.
    void PostClose();
    void GetLogicalCursor(int* x, int* y);
    void SetCaptureControl(OControl* c);
    void SetFocusControl(OControl* c);
    void FocusNextControl();
    const int16_t* SnapshotKeys();
    void KeepAspect(int* w, int* h);
    // A client point (pixels) in logical units, truncated; a zero client size maps to 0.
    int LogicalX(double clientX) const;
    int LogicalY(double clientY) const;

    // Dirty rectangles and frame composition.
    void QueueNotify(OGraph* owner, OGraph* graph, ORect area, int mode);
    void Invalidate(ORect area);
    static void RectDifference(plat::Rect p, plat::Rect d, std::vector<plat::Rect>& out);
    void ClampToLogical(ORect* r);
    void Present(bool all);
    void ClearRect(plat::Rect r);
    // The graph left the window: its pending records go and the area it showed is redrawn.
    void DropGraphRecords(OGraph* g);
    // Drawing goes to the scaled buffer while the client size differs from the logical size.
    bool IsScaled() const;

    // Drawing primitives.
    void StretchBitmap(OBitmap* to, const OBitmap* from);
    void DrawBitmap(OBitmap* bitmap, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);
    int TextWidth(const char* text, const OFont* font);
    // Opens the font unscaled on a side thread, ahead of the first window that writes in it, so
    // that building that window does not wait for the font lookup. Any thread.
    static void PrepareFont(const OFont* font);
    int TextHeight(const char* text, const OFont* font);
    void RenderText(OText* text, const char* string, const OFont* font, int x, int y,
                    const ORect* clip, int selA, int selB);

    uint32_t lastTick = 0;
    int16_t keyStates[256] = {};
    std::string title;
    plat::Rect dragRect;
    std::vector<plat::Rect> dirtyRects;
    std::vector<OGraphNotify> pendingNotifies;
    std::map<OGraph*, OGraphNotify> shownGraphs;
    uint8_t deleteOnDestroy = 1;
    uint8_t hasFocus = 0;
    double scaleX = 1.0, scaleY = 1.0;
    int32_t outerWidth = 0, outerHeight = 0;
    int32_t clientWidth = 0, clientHeight = 0;
    double logicalWidth = 0, logicalHeight = 0;
    double logicalDepth = 0;
    int32_t placement = 0;
    OWindow* owner = nullptr;
    uint64_t ownerSerial = 0;          // serial of owner, checked with it
    int32_t styleFlags = 0;
    int32_t stateBits = 0;
    std::vector<OGraph*> graphs;
    std::vector<OControl*> controls;
    OControl* focusControl = nullptr;
    OControl* captureControl = nullptr;
    // A tick pass moved captureControl: the platform's capture follows on the posted key code 0.
    uint8_t platformCaptureDue = 0;
    uint8_t disabled = 0;
    int32_t createFailed = 1;
    uint8_t quitOnDestroy = 0;
    std::vector<uint8_t> backSection;  // storage of the logical back buffer
    OBufferInfo backInfo;
    uint8_t* backPixels = nullptr;
    std::vector<uint8_t> scaledSection; // storage of the scaled back buffer; empty until needed
    OBufferInfo scaledInfo;
    uint8_t* scaledPixels = nullptr;
    std::vector<uint8_t> backRow;       // one row of background, plus a pixel of slack
    std::vector<uint8_t> scaledBackRow;
    int32_t stride = 0;
    int32_t scaledStride = 0;
    int32_t bytesPerPixel = 3;
    uint8_t backColorBgr[4] = {};
    plat::Hwnd hwnd = 0;
    uint32_t backColor = 0;
    int32_t tickRate = 50;
    uint8_t stopped = 1;
    uint64_t serial = 0;               // unique for the run: stored beside pointers to this window
    uint8_t inDestroyMessage = 0;      // WM_DESTROY is being handled: the platform window is going
    // Fonts made by the text primitives, kept for the window's life: opening a face costs far more
    // here than measuring with it, and a frame measures and draws many texts.
    std::map<std::string, plat::FontId> fonts;

private:
    // Bounds of the dirty list, beyond which it becomes the one rectangle around it (BoundDirtyWork).
    static constexpr size_t kMaxDirtyRects = 64;
    static constexpr double kWholeFrameShare = 0.4;   // of the logical area
    void BoundDirtyWork();
    int64_t dirtyArea = 0;                    // of dirtyRects, as Invalidate adds them
    bool dirtyBounded = false;                // dirtyRects is the one rectangle BoundDirtyWork made
    std::vector<plat::Rect> splitPieces[2];  // Invalidate's pieces, kept to spare allocations
    // Draws the graph within the dirty rectangle, but not in its hidden area.
    void DrawGraph(OGraph* graph, plat::Rect d);
    std::vector<plat::Rect> drawPieces;      // DrawGraph's pieces, kept likewise
    void Place();
    // Takes or releases the platform's capture as captureControl says, on the window thread; a
    // tick pass leaves it to the posted key code 0.
    void MatchPlatformCapture();
    void Rescale();
    void Sizing(int edge, plat::Rect* proposed);
    plat::LResult HitTestDrag(plat::LParam lParam);
    // Target of composition: the scaled buffer for a zoomed window, else the logical one.
    struct Target {
        uint8_t* pixels;
        int32_t stride;
        const OBufferInfo* info;
        const std::vector<uint8_t>* backRow;
    };
    Target CurrentTarget() const;
    // The font of the record, its height scaled by fy and its width by fx; 0 when none can be had.
    plat::FontId FontFor(const OFont* font, double fx, double fy);
    void ReleaseFonts();
    bool TextExtent(const char* text, const OFont* font, int& cx, int& cy);
};

// Whole-pixel rectangle: left and top rounded, then the rounded width and height added.
plat::Rect NearestRect(const ORect& r);

plat::LResult EngineWindowProc(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam,
                               plat::LParam lParam);
