#include "platform/internal/WindowTable.h"
#include <algorithm>

namespace plat {

// Handles are never handed out twice in one run, not even across Shutdown and Init.
Hwnd WindowTable::nextHandle_ = 1;

Rect WindowRecord::RegionBounds() const {
    Rect r{0, 0, width, height};
    if (hasRegion) {
        r.left = std::max(r.left, region.left);
        r.top = std::max(r.top, region.top);
        r.right = std::min(r.right, region.right);
        r.bottom = std::min(r.bottom, region.bottom);
        if (r.right < r.left)
            r.right = r.left;
        if (r.bottom < r.top)
            r.bottom = r.top;
    }
    return r;
}

Rect WindowRecord::RegionOnScreen() const {
    const Rect r = RegionBounds();
    return Rect{x + r.left, y + r.top, x + r.right, y + r.bottom};
}

// The rounded rectangle as the desktop system fills it: a point is inside when it lies in the
// rectangle and, in a corner square, inside the corner's ellipse.
bool WindowRecord::RegionContains(int cx, int cy) const {
    const Rect b = RegionBounds();
    if (cx < b.left || cx >= b.right || cy < b.top || cy >= b.bottom)
        return false;
    if (!hasRegion)
        return true;
    const double rx = std::min(ellipseW, region.Width()) / 2.0;
    const double ry = std::min(ellipseH, region.Height()) / 2.0;
    if (rx <= 0 || ry <= 0)
        return true;
    const double px = cx + 0.5, py = cy + 0.5;
    double ex, ey;   // centre of the corner ellipse the point may lie outside of
    if (px < region.left + rx)
        ex = region.left + rx;
    else if (px > region.right - rx)
        ex = region.right - rx;
    else
        return true;
    if (py < region.top + ry)
        ey = region.top + ry;
    else if (py > region.bottom - ry)
        ey = region.bottom - ry;
    else
        return true;
    const double dx = (px - ex) / rx, dy = (py - ey) / ry;
    return dx * dx + dy * dy <= 1.0;
}

std::shared_ptr<WindowRecord> WindowTable::Find(Hwnd hwnd) const {
    auto it = windows_.find(hwnd);
    return it == windows_.end() ? nullptr : it->second;
}

std::shared_ptr<WindowRecord> WindowTable::Add() {
    auto record = std::make_shared<WindowRecord>();
    record->hwnd = nextHandle_++;
    windows_[record->hwnd] = record;
    zOrder_.insert(zOrder_.begin(), record->hwnd);
    return record;
}

void WindowTable::Remove(Hwnd hwnd) {
    windows_.erase(hwnd);
    zOrder_.erase(std::remove(zOrder_.begin(), zOrder_.end(), hwnd), zOrder_.end());
}

void WindowTable::Raise(Hwnd hwnd) {
    auto it = std::find(zOrder_.begin(), zOrder_.end(), hwnd);
    if (it == zOrder_.end())
        return;
    zOrder_.erase(it);
    zOrder_.insert(zOrder_.begin(), hwnd);
    RaiseOwned(hwnd);
}

void WindowTable::RaiseOwned(Hwnd owner) {
    for (Hwnd owned : OwnedBy(owner))
        Raise(owned);
}

std::vector<Hwnd> WindowTable::OwnedBy(Hwnd owner) const {
    std::vector<Hwnd> owned;
    for (const auto& [hwnd, record] : windows_)
        if (record->owner == owner)
            owned.push_back(hwnd);
    return owned;
}

WindowTable& Windows() {
    // Never destroyed: a library or a thread that ends the process with exit() runs the static
    // destructors while the window thread may still be looking windows up. The layer's end has
    // emptied it by then on every orderly way out.
    static WindowTable* const table = new WindowTable;
    return *table;
}

std::shared_ptr<WindowRecord> LookupWindow(Hwnd hwnd) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    return Windows().Find(hwnd);
}

} // namespace plat
