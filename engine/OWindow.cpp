// The engine window: construction, attachment of graphs, starting, stepping, stopping, placement
// and destruction.
#include "engine/OWindow.h"
#include <algorithm>
#include <new>
#include "engine/EngineLockGuard.h"
#include "engine/Nearest.h"
#include "engine/OClip.h"
#include "engine/Ocontrol.h"
#include "platform/Pixels.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"

// Ties a platform window, its 24-bit back buffer and the graphs drawn in it into one life cycle.
// The constructor builds the window and buffer. AddGraph fills the two attachment lists and can
// raise the step rate; after Start, each due Tick steps plain graphs, then controls, then presents
// the frame. Destroy runs the way back: out of the running set, attachments released through Stop,
// platform window closed, storage freed. The functions that change the attachment lists or end the
// window hold the engine lock.
OWindowTemplate gWindowTemplate;

namespace {
// Incremented before use, so the first window gets 1 and an ownerSerial of 0 stands for no owner.
uint64_t gLastWindowSerial = 0;

// A full board holds hundreds of graphs, most of them resting, and every step visits each: after
// the tick thread's sleep the walk waits on their memory far longer than it works. The graphs a
// few places ahead are fetched while one steps: the bytes of a ball, its clip and graph fields.
constexpr size_t kTickFetchAhead = 6;
// 7 x 64 = 448 bytes for each graph, one prefetch per cache line.
constexpr size_t kCacheLine = 64, kTickFetchBytes = 7 * kCacheLine;

// Only computes addresses and never reads through g. A prefetch does not fault, so a graph smaller
// than the fetched span does no harm.
void FetchForTick(const OGraph* g) {
    const char* bytes = reinterpret_cast<const char*>(g);
    for (size_t at = 0; at < kTickFetchBytes; at += kCacheLine) __builtin_prefetch(bytes + at);
}

} // namespace

// Can fail without throwing: the caller has to look at createFailed before using the window. Both
// failure exits come before the window joins gAllWindows.
OWindow::OWindow(OWindow* ownerWindow) {
    placement = gWindowTemplate.placement;
    styleFlags = gWindowTemplate.styleFlags;
    backColor = gWindowTemplate.backColor;
    owner = ownerWindow;
    ownerSerial = ownerWindow ? ownerWindow->serial : 0;
    serial = ++gLastWindowSerial;

    EngineStartUp();
    title = owner ? "Dialog window" : "Main window";

    // Our windows are borderless: the outer size is the client size.
    outerWidth = gWindowTemplate.clientWidth;
    outerHeight = gWindowTemplate.clientHeight;
    // Each dimension falls back on its own: a template of 800 x 0 gives a window 800 wide and as
    // high as the screen.
    if (outerWidth <= 0 || outerHeight <= 0) {
        int screenWidth = 0, screenHeight = 0;
        plat::GetScreenSize(screenWidth, screenHeight);
        if (outerWidth <= 0) outerWidth = screenWidth;
        if (outerHeight <= 0) outerHeight = screenHeight;
    }

    plat::WindowDesc desc;
    desc.title = title;
    desc.clientWidth = outerWidth;
    desc.clientHeight = outerHeight;
    desc.owner = IsWindowAlive(owner, ownerSerial) ? owner->hwnd : 0;
    desc.backColor = backColor;
    desc.proc = EngineWindowProc;
    hwnd = plat::CreateWindow(desc);
    dragRect = plat::Rect();

    if (hwnd != 0) {
        plat::Rect client, outer;
        plat::GetClientRect(hwnd, client);
        // Logical and client size start out equal, so drawing begins unscaled.
        logicalWidth = client.Width();
        logicalHeight = client.Height();
        clientWidth = client.Width();
        clientHeight = client.Height();
        logicalDepth = 0;
        plat::GetWindowRect(hwnd, outer);
        outerWidth = outer.Width();
        outerHeight = outer.Height();
        plat::SetWindowUserData(hwnd, this);
        // A dialog blocks its owner from here on; ReleaseResources enables the owner again.
        if (IsWindowAlive(owner, ownerSerial)) {
            quitOnDestroy = 0;
            owner->SetDisabled(true);
        }
    }
    createFailed = 0;
    if (hwnd == 0) {
        createFailed = 1;
        return;
    }

    stride = plat::DibStride(clientWidth, 24);
    backInfo.width = clientWidth;
    backInfo.height = clientHeight;
    backInfo.bitCount = 24;
    backInfo.sizeImage = static_cast<uint32_t>(clientHeight) * static_cast<uint32_t>(stride);
    bytesPerPixel = 24 / 8;
    scaledInfo = backInfo;

    // The highest of the three colour bytes goes first in memory: 0x112233 is stored as 11, 22,
    // 33.
    backColorBgr[0] = static_cast<uint8_t>(backColor >> 16);
    backColorBgr[1] = static_cast<uint8_t>(backColor >> 8);
    backColorBgr[2] = static_cast<uint8_t>(backColor);
    backColorBgr[3] = 0;
    backRow.assign(static_cast<size_t>(stride) + bytesPerPixel, 0);
    // Writes whole pixels only. With a stride of 304 it fills 101 pixels, bytes 0 to 302, and the
    // padding byte 303 stays 0.
    for (int i = 0; i + 3 <= stride; i += 3) std::copy(backColorBgr, backColorBgr + 3, &backRow[i]);

    // A buffer that cannot be allocated becomes createFailed instead of an exception leaving the
    // constructor.
    try {
        backSection.assign(backInfo.sizeImage, 0);
    } catch (const std::bad_alloc&) {
        backSection.clear();
    }
    backPixels = backSection.empty() ? nullptr : backSection.data();
    if (backPixels == nullptr) {
        createFailed = 1;
        return;
    }

    gAllWindows.push_back(this);
    // Placed before it is shown, so the window does not appear somewhere else first and then jump.
    Place();
    plat::ShowWindow(hwnd, plat::SW_SHOW);
    SnapshotKeys();
}

OWindow::~OWindow() = default;

void* OWindow::operator new(size_t size) { return ::operator new(size); }

// Runs after the destructor, so p serves only as an address to compare. If construction failed
// before registration, the erase finds nothing.
void OWindow::operator delete(void* p) {
    gAllWindows.erase(std::remove(gAllWindows.begin(), gAllWindows.end(), static_cast<OWindow*>(p)),
                      gAllWindows.end());
    ::operator delete(p);
}

void OWindow::Place() {
    plat::Rect ref;
    if (IsWindowAlive(owner, ownerSerial)) {
        plat::GetWindowRect(owner->hwnd, ref);
    } else {
        plat::GetScreenSize(ref.right, ref.bottom);
    }
    if (placement == 0 || logicalWidth == 0 || logicalHeight == 0) return;
    double px = ref.left, py = ref.top;
    // Either of the two low bits centres horizontally, either of the next two vertically; an axis
    // without a bit keeps the reference's left or top edge. A window 800 wide on a 1920 screen
    // lands at (1920 - 800) * 0.5 = 560.
    if (placement & 3) px = ref.left + (ref.Width() - logicalWidth) * 0.5;
    if (placement & 12) py = ref.top + (ref.Height() - logicalHeight) * 0.5;
    MoveTo(px, py);
}

bool OWindow::MoveTo(double px, double py) {
    // SWP_NOSIZE makes the platform ignore the two size arguments.
    return plat::SetWindowPos(hwnd, TruncateToInt(px), TruncateToInt(py), TruncateToInt(logicalWidth),
                              TruncateToInt(logicalHeight), plat::SWP_NOSIZE);
}

bool OWindow::SetClientSize(double w, double h, double) {
    // The outer size can be passed as the client size because the window has no border. The
    // logical size is left as it is.
    return plat::SetWindowPos(hwnd, 0, 0, TruncateToInt(w), TruncateToInt(h), plat::SWP_NOMOVE);
}

void OWindow::SetDragRect(int left, int top, int right, int bottom) {
    dragRect.left = left;
    dragRect.top = top;
    dragRect.right = right;
    dragRect.bottom = bottom;
}

void OWindow::Minimize(bool restore) {
    plat::ShowWindow(hwnd, restore ? plat::SW_RESTORE : plat::SW_MINIMIZE);
}

bool OWindow::SetTitle(const char* text) {
    title = text ? text : "";
    return plat::SetWindowText(hwnd, title);
}

void OWindow::SetDisabled(bool disable) {
    plat::EnableWindow(hwnd, !disable);
    disabled = disable ? 1 : 0;
    if (!disable) plat::SetFocus(hwnd);
}

// A pointer that is not alive is ignored. The step rate only ever rises here to the fastest
// attachment, and RemoveGraph does not lower it again.
void OWindow::AddGraph(OGraph* g) {
    EngineLockGuard lock;
    if (IsGraphAlive(g)) {
        if (OControl* control = dynamic_cast<OControl*>(g)) {
            controls.push_back(control);
            // Taken after the push, so the first control gets 10001 and the first plain graph 1.
            // The offset puts controls behind up to 10000 plain graphs in the drawing tie-break.
            g->order = 10000 + static_cast<int32_t>(controls.size());
            tickRate = std::max(tickRate, control->fps);
        } else {
            graphs.push_back(g);
            g->order = static_cast<int32_t>(graphs.size());
            if (OClip* clip = dynamic_cast<OClip*>(g)) tickRate = std::max(tickRate, clip->fps);
        }
        g->SetWindow(this);
    }
}

void OWindow::RemoveGraph(OGraph* g) {
    EngineLockGuard lock;
    // While the window closes, Stop has already emptied the lists, so only the graph's repaint
    // records are left to drop.
    if (!(stateBits & WINDOW_CLOSING)) {
        if (captureControl != nullptr && g == captureControl) SetCaptureControl(nullptr);
        if (focusControl != nullptr && g == focusControl) SetFocusControl(nullptr);
        auto it = std::find(graphs.begin(), graphs.end(), g);
        if (it != graphs.end()) {
            size_t index = static_cast<size_t>(it - graphs.begin());
            graphs.erase(it);
            // g may be gone already, so its state is read only after the alive check. A graph in
            // the middle of Release is not called back.
            if (IsGraphAlive(g) && !(g->state & GRAPH_STATE_DYING)) g->SetWindow(nullptr);
            // Keeps order equal to position plus one: removing the second of 1, 2, 3, 4 leaves 1,
            // 3, 4, which become 1, 2, 3.
            for (size_t i = index; i < graphs.size(); ++i) graphs[i]->order -= 1;
        }
        auto c = std::find(controls.begin(), controls.end(), g);
        if (c != controls.end()) {
            size_t index = static_cast<size_t>(c - controls.begin());
            controls.erase(c);
            for (size_t i = index; i < controls.size(); ++i) controls[i]->order -= 1;
        }
    }
    DropGraphRecords(g);
}

bool OWindow::Start() {
    EngineLockGuard lock;
    stopped = 0;
    if (tickRate <= 0) tickRate = 1;
    // Joins the running set only if the engine is ticking; the first frame is presented either
    // way.
    if (EngineTicking()) gRunningWindows.insert(this);
    Present(false);
    return true;
}

void OWindow::Tick(uint32_t now) {
    // A lastTick of 0 is "never": the first step is due whatever the counter reads.
    bool due = lastTick == 0 ? tickRate > 0 : PeriodElapsed(now, lastTick, tickRate);
    if (!due) return;
    // Set before the stopped test, so a stopped window uses up its period too.
    lastTick = now;
    if (stopped) return;
    // A tick may attach or detach graphs: walk by index and re-read the length.
    for (size_t i = 0; i < graphs.size(); ++i) {
        // With 10 graphs, steps 0 to 3 fetch graphs 6 to 9 and later steps fetch nothing.
        if (i + kTickFetchAhead < graphs.size()) FetchForTick(graphs[i + kTickFetchAhead]);
        graphs[i]->Tick(now);
    }
    for (size_t i = 0; i < controls.size(); ++i) controls[i]->Tick(now);
    Present(false);
}

bool OWindow::Stop() {
    EngineLockGuard lock;
    stateBits |= WINDOW_CLOSING;
    stopped = 1;
    pendingNotifies.clear();
    std::vector<OGraph*> plain;
    // The list is emptied before anything is released, so a release that reaches back into the
    // window cannot change the vector being walked. The alive test covers a graph that an earlier
    // release took with it.
    plain.swap(graphs);
    for (OGraph* g : plain)
        if (IsGraphAlive(g)) g->Release();
    std::vector<OControl*> attached;
    attached.swap(controls);
    for (OControl* c : attached)
        if (IsGraphAlive(c)) c->Release();
    return true;
}

void OWindow::ReleaseResources() {
    if (IsWindowAlive(owner, ownerSerial)) owner->SetDisabled(false);
    owner = nullptr;
    if (hwnd != 0) plat::SetWindowUserData(hwnd, nullptr);
    captureControl = nullptr;
    focusControl = nullptr;
    stateBits |= WINDOW_CLOSING;
    // Takes the engine lock again while Destroy holds it, so that lock must allow re-entry by its
    // own thread.
    Stop();
    // With the object detached the default handling destroys the platform window, unless its
    // destruction is what brought us here.
    if (hwnd != 0 && !inDestroyMessage) plat::SendMessage(hwnd, plat::WM_CLOSE, 0, 0);
    hwnd = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not. The raw pixel
    // pointers are reset with it because they point into these buffers.
    std::vector<uint8_t>().swap(backSection);
    std::vector<uint8_t>().swap(scaledSection);
    backPixels = nullptr;
    scaledPixels = nullptr;
    std::vector<uint8_t>().swap(backRow);
    std::vector<uint8_t>().swap(scaledBackRow);
    ReleaseFonts();
    title.clear();
}

void OWindow::Destroy() {
    bool wasMain;
    {
        EngineLockGuard lock;
        gRunningWindows.erase(this);
        captureControl = nullptr;
        focusControl = nullptr;
        stateBits |= WINDOW_CLOSING;
        ReleaseResources();
        // Copied out while the object still exists: after the delete, no member may be touched.
        wasMain = quitOnDestroy != 0;
        delete this;
    }
    // Called outside the block, once the engine lock has been let go.
    if (wasMain) EngineQuit();
}
