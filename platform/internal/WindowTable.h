// The windows of the program, shared by both backends. The table's lock guards every field of
// every record (except the staging image, which has its own); it is never held while a window
// procedure runs.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "platform/Window.h"
#include "platform/internal/StagingImage.h"

namespace plat {

struct WindowRecord {
    Hwnd hwnd = 0;
    Hwnd owner = 0;
    WindowProc proc = nullptr;
    void* userData = nullptr;
    std::string title;
    uint32_t backColor = 0;
    int x = 0, y = 0, width = 0, height = 0;   // the client area on the screen
    bool visible = false;
    bool shownOnce = false;
    bool iconic = false;
    bool enabled = true;
    bool destroying = false;
    bool hasRegion = false;
    Rect region;                                // client coordinates
    int ellipseW = 0, ellipseH = 0;
    // The part of the client area that the native window covers: the whole client area, or the
    // region's bounding box where windows cannot be shaped.
    Rect native;
    void* nativeHandle = nullptr;               // the backend's own
    bool nativeShaped = false;                  // the backend shapes the native window itself
    StagingImage staging;

    Rect ClientOnScreen() const { return Rect{x, y, x + width, y + height}; }
    // The client rectangle clipped by the region's bounding box.
    Rect RegionBounds() const;
    // The same on the screen: the part of the window the player sees.
    Rect RegionOnScreen() const;
    bool RegionContains(int clientX, int clientY) const;
};

class WindowTable {
public:
    // Lock order: after the message queue's lock where both are held (the queue asks whether a
    // window exists), never before it: nothing posts, sends or waits for a message under this one.
    std::mutex mutex;

    // Under the lock.
    std::shared_ptr<WindowRecord> Find(Hwnd hwnd) const;
    std::shared_ptr<WindowRecord> Add();
    void Remove(Hwnd hwnd);
    // Top first; owned windows always lie above their owner.
    const std::vector<Hwnd>& ZOrder() const { return zOrder_; }
    void Raise(Hwnd hwnd);
    std::vector<Hwnd> OwnedBy(Hwnd owner) const;    // in creation order

private:
    void RaiseOwned(Hwnd owner);

    std::map<Hwnd, std::shared_ptr<WindowRecord>> windows_;
    std::vector<Hwnd> zOrder_;
    static Hwnd nextHandle_;
};

WindowTable& Windows();
// Takes the table's lock for the look-up only.
std::shared_ptr<WindowRecord> LookupWindow(Hwnd hwnd);

} // namespace plat
