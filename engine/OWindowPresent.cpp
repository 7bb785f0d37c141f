// Dirty rectangles and frame composition: repaint records, the dirty list, clearing, drawing back
// to front and presenting what changed.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include "engine/AreaGrid.h"
#include "engine/Nearest.h"
#include "engine/OGraph.h"
#include "engine/OWindow.h"
#include "engine/PixelHelpers.h"

namespace {

int64_t Area(const plat::Rect& r) { return int64_t(r.right - r.left) * int64_t(r.bottom - r.top); }

// The rectangle around both.
plat::Rect Union(const plat::Rect& a, const plat::Rect& b) {
    return plat::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

ORect ToORect(const plat::Rect& r) {
    ORect o;
    o.left = r.left;
    o.top = r.top;
    o.right = r.right;
    o.bottom = r.bottom;
    return o;
}

// A logical rectangle in client pixels of a zoomed window.
plat::Rect Scaled(const plat::Rect& d, double scaleX, double scaleY) {
    plat::Rect s;
    s.left = Nearest(d.left * scaleX);
    s.right = Nearest(d.right * scaleX);
    s.top = Nearest(d.top * scaleY);
    s.bottom = Nearest(d.bottom * scaleY);
    return s;
}

bool SameArea(const ORect& a, const ORect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What composing a rectangle costs, in pixels cleared and presented: its area and a fixed part,
// and for every graph drawn into it a fixed part, a part per row and half a pixel per pixel drawn
// there. The fixed parts weigh most where thin rectangles cross many graphs.
constexpr int64_t kRectCost = 1000;
constexpr int64_t kDrawCost = 500;
constexpr int64_t kDrawRowCost = 15;

int64_t DrawCost(const plat::Rect& d, const plat::Rect& a) {
    const plat::Rect part{std::max(d.left, a.left), std::max(d.top, a.top), std::min(d.right, a.right),
                          std::min(d.bottom, a.bottom)};
    return kDrawCost + kDrawRowCost * (part.bottom - part.top) + Area(part) / 2;
}

// Sets met to the entries whose areas overlap r, in increasing order, by looking at every one.
void MetByLooking(const plat::Rect& r, const std::vector<plat::Rect>& areas, std::vector<uint32_t>& met) {
    met.clear();
    for (uint32_t i = 0; i < areas.size(); ++i)
        if (Overlap(r, areas[i]))
            met.push_back(i);
}

// The entries that each of a list of rectangles meets, back to front, one rectangle after another.
struct DrawnEntries {
    std::vector<uint32_t> entries;
    std::vector<size_t> first{0}; // where each rectangle's entries begin, then the end

    void Add(const std::vector<uint32_t>& met) {
        entries.insert(entries.end(), met.begin(), met.end());
        first.push_back(entries.size());
    }
};

// Lists the entries that each dirty rectangle meets. Where composing them one by one would cost
// more than a whole redraw, or clearly more than the one rectangle around them all, the list
// becomes that rectangle and the entries its own: it costs no more than the whole window and gives
// the same picture, as what lies between the pieces is drawn again as it is. Finding the pieces'
// entries is a good part of what they cost, so the list gives way as soon as the cost of its first
// quarter says it will cost clearly more; the two others are costed once it may cost more than
// their areas. The first quarter (at most 16 pieces) finds its entries by looking at every one:
// where it gives way, the grid, which costs about as much to build as a whole frame's queries,
// is never built, and the list costs next to nothing beside the whole redraw it falls back to.
DrawnEntries ListDrawn(std::vector<plat::Rect>& dirty, const std::vector<plat::Rect>& areas,
                       const plat::Rect& window) {
    plat::Rect around = dirty[0];
    for (const plat::Rect& d : dirty)
        around = Union(around, d);
    // The estimate is rough (blending costs more per pixel than copying): the pieces give way to a
    // smaller rectangle only when it is clearly cheaper.
    const auto giveWay = [](int64_t aroundCost, int64_t wholeCost) {
        return std::min(aroundCost + aroundCost / 10, wholeCost);
    };
    DrawnEntries drawn;
    std::vector<uint32_t> met;
    const int64_t count = int64_t(dirty.size());
    int64_t cost = 0, bound = giveWay(kRectCost + Area(around), kRectCost + Area(window));
    bool costed = false;
    AreaGrid grid;
    const int64_t firstQuarter = (count + 3) / 4;
    for (int64_t k = 1; k <= count; ++k) {
        const plat::Rect& d = dirty[size_t(k - 1)];
        if (k <= firstQuarter) {
            MetByLooking(d, areas, met);
        } else {
            if (k == firstQuarter + 1)
                grid.Build(areas, window.right, window.bottom);
            grid.OverlappingInAnyOrder(d, met);
        }
        cost += kRectCost + Area(d);
        for (uint32_t i : met)
            cost += DrawCost(d, areas[i]);
        drawn.Add(met);
        const int64_t expected = 4 * k >= count ? cost * count / k : cost;
        if (expected > bound && !costed) {
            int64_t aroundCost = kRectCost + Area(around), wholeCost = kRectCost + Area(window);
            for (const plat::Rect& a : areas) {
                if (Overlap(around, a))
                    aroundCost += DrawCost(around, a);
                if (Overlap(window, a))
                    wholeCost += DrawCost(window, a);
            }
            bound = giveWay(aroundCost, wholeCost);
            costed = true;
        }
        if (costed && (cost > bound || expected > bound + bound / 10)) {
            dirty.assign(1, around);
            MetByLooking(around, areas, met);
            DrawnEntries aroundEntries;
            aroundEntries.Add(met);
            return aroundEntries;
        }
    }
    // Back to front.
    for (size_t r = 0; r + 1 < drawn.first.size(); ++r)
        std::sort(drawn.entries.begin() + std::ptrdiff_t(drawn.first[r]),
                  drawn.entries.begin() + std::ptrdiff_t(drawn.first[r + 1]));
    return drawn;
}

// The hidden area that holds for the graph: its own, else the nearest of its parents'.
const ORect* HiddenAreaOf(const OGraph* graph) {
    for (const OGraph* g = graph; g != nullptr; g = g->LiveParent())
        if (!g->hiddenArea.IsEmpty()) return &g->hiddenArea;
    return nullptr;
}

} // namespace

plat::Rect NearestRect(const ORect& r) {
    plat::Rect p;
    p.left = Nearest(r.left);
    p.top = Nearest(r.top);
    p.right = p.left + Nearest(r.right - r.left);
    p.bottom = p.top + Nearest(r.bottom - r.top);
    return p;
}

bool DrawOrderLess(const OGraphNotify& a, const OGraphNotify& b) {
    return a.z > b.z || (a.z == b.z && a.order < b.order);
}

bool OWindow::IsScaled() const {
    // Without a scaled buffer the window draws into its logical buffer 1:1.
    return (clientWidth != logicalWidth || clientHeight != logicalHeight) && scaledPixels != nullptr;
}

OWindow::Target OWindow::CurrentTarget() const {
    if (IsScaled()) return Target{scaledPixels, scaledStride, &scaledInfo, &scaledBackRow};
    return Target{backPixels, stride, &backInfo, &backRow};
}

void OWindow::RequestRepaint(OGraph* ownerGraph, OGraph* graph, int mode, ORect area) {
    if (mode == 0 || mode == 1) QueueNotify(ownerGraph, graph, area, mode);
}

void OWindow::QueueNotify(OGraph* ownerGraph, OGraph* graph, ORect area, int mode) {
    plat::Rect r = NearestRect(area);
    if (IsEmpty(r)) return;
    OGraphNotify n;
    n.owner = ownerGraph;
    n.order = ownerGraph ? ownerGraph->order : 0;
    n.graph = graph;
    n.area = ToORect(r);
    n.z = graph ? graph->absZ : 0;
    n.hidden = mode == 1 ? 1 : 0;
    pendingNotifies.push_back(n);
}

void OWindow::RectDifference(plat::Rect p, plat::Rect d, std::vector<plat::Rect>& out) {
    if (p.top >= d.bottom || p.right <= d.left || p.bottom <= d.top || p.left >= d.right) {
        out.push_back(p);
        return;
    }
    plat::Rect s = p;
    if (d.top > s.top) {
        out.push_back(plat::Rect{s.left, s.top, s.right, d.top});
        s.top = d.top;
    }
    if (d.right < s.right) {
        out.push_back(plat::Rect{d.right, s.top, s.right, s.bottom});
        s.right = d.right;
    }
    if (d.bottom < s.bottom) {
        out.push_back(plat::Rect{s.left, d.bottom, s.right, s.bottom});
        s.bottom = d.bottom;
    }
    if (d.left > s.left) {
        out.push_back(plat::Rect{s.left, s.top, d.left, s.bottom});
        s.left = d.left;
    }
}

void OWindow::Invalidate(ORect area) {
    plat::Rect r = NearestRect(area);
    if (IsEmpty(r)) return;
    if (dirtyRects.empty()) {
        dirtyRects.push_back(r);
        dirtyArea = Area(r);
        dirtyBounded = false;
        return;
    }
    if (dirtyBounded && dirtyRects.size() == 1) {
        // The frame is composed as one rectangle already: it grows to take r in.
        plat::Rect& all = dirtyRects[0];
        all = Union(all, r);
        dirtyArea = Area(all);
        return;
    }
    std::vector<plat::Rect>& pieces = splitPieces[0];
    std::vector<plat::Rect>& next = splitPieces[1];
    pieces.assign(1, r);
    for (const plat::Rect& d : dirtyRects) {
        // Every piece lies inside r: a rectangle apart from r leaves them all as they are.
        if (!Overlap(r, d)) continue;
        next.clear();
        for (const plat::Rect& piece : pieces) RectDifference(piece, d, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    for (const plat::Rect& piece : pieces) dirtyArea += Area(piece);
    dirtyRects.insert(dirtyRects.end(), pieces.begin(), pieces.end());
    BoundDirtyWork();
}

void OWindow::BoundDirtyWork() {
    // Past these bounds the pieces cost more to split, clear, draw and present one by one than
    // the frame costs as a whole: the rectangle around them all is composed instead, which gives
    // the same picture.
    const double windowArea = std::max(1.0, logicalWidth * logicalHeight);
    if (dirtyRects.size() <= kMaxDirtyRects && double(dirtyArea) <= kWholeFrameShare * windowArea) return;
    plat::Rect all = dirtyRects[0];
    for (const plat::Rect& d : dirtyRects) all = Union(all, d);
    dirtyRects.assign(1, all);
    dirtyArea = Area(all);
    dirtyBounded = true;
}

void OWindow::ClampToLogical(ORect* r) {
    if (!(r->left >= 0)) r->left = 0;
    if (r->right > logicalWidth) r->right = logicalWidth;
    if (!(r->top >= 0)) r->top = 0;
    if (r->bottom > logicalHeight) r->bottom = logicalHeight;
}

void OWindow::DropGraphRecords(OGraph* g) {
    std::vector<OGraphNotify> kept;
    kept.reserve(pendingNotifies.size());
    for (const OGraphNotify& n : pendingNotifies) {
        if (n.graph == g) Invalidate(n.area);
        else kept.push_back(n);
    }
    pendingNotifies.swap(kept);
    auto shown = shownGraphs.find(g);
    if (shown != shownGraphs.end()) {
        Invalidate(shown->second.area);
        shownGraphs.erase(shown);
    }
}

void OWindow::Present(bool all) {
    if (stateBits & WINDOW_CLOSING) return;
    if (all) Invalidate(ORect{0, 0, logicalWidth, logicalHeight});
    // Before Start the window is still being built: what it asks for waits, and Start composes the
    // first frame, with which the window first appears.
    if (stopped) return;

    // Merge the records of each graph: only its first and last state matter.
    std::unordered_map<OGraph*, size_t> last;
    for (size_t i = 0; i < pendingNotifies.size(); ++i) last[pendingNotifies[i].graph] = i;
    std::vector<OGraphNotify> merged;
    for (size_t i = 0; i < pendingNotifies.size(); ++i) {
        auto it = last.find(pendingNotifies[i].graph);
        if (it == last.end()) continue;  // consumed with an earlier record of the graph
        const OGraphNotify& f = pendingNotifies[i];
        const OGraphNotify& l = pendingNotifies[it->second];
        last.erase(it);
        if (SameArea(f.area, l.area) && f.hidden == l.hidden) {
            merged.push_back(f);
        } else if (f.hidden && !l.hidden) {
            merged.push_back(f);
            merged.push_back(l);
        } else if (f.hidden) {
            merged.push_back(f);
        } else if (!l.hidden) {
            merged.push_back(l);
        }
    }
    pendingNotifies.clear();
    if (merged.empty() && dirtyRects.empty()) return;

    for (const OGraphNotify& n : merged) {
        if (n.hidden) shownGraphs.erase(n.graph);
        else shownGraphs.emplace(n.graph, n);
        Invalidate(n.area);
    }

    std::vector<OGraphNotify> drawList;
    drawList.reserve(shownGraphs.size());
    for (const auto& entry : shownGraphs) drawList.push_back(entry.second);
    std::stable_sort(drawList.begin(), drawList.end(), DrawOrderLess);

    // Every dirty rectangle is tested against the entries: convert the areas once.
    std::vector<plat::Rect> drawAreas;
    drawAreas.reserve(drawList.size());
    for (const OGraphNotify& g : drawList) drawAreas.push_back(NearestRect(g.area));

    if (dirtyRects.size() == 1) {
        const plat::Rect d = dirtyRects[0];
        ClearRect(d);
        for (size_t i = 0; i < drawList.size(); ++i) {
            if (!Overlap(d, drawAreas[i])) continue;
            DrawGraph(drawList[i].graph, d);
        }
    } else if (dirtyRects.size() > 1) {
        // Many rectangles: each meets only the entries it overlaps, still back to front.
        const DrawnEntries drawn =
            ListDrawn(dirtyRects, drawAreas, plat::Rect{0, 0, Nearest(logicalWidth), Nearest(logicalHeight)});
        for (size_t r = 0; r < dirtyRects.size(); ++r) {
            ClearRect(dirtyRects[r]);
            for (size_t k = drawn.first[r]; k < drawn.first[r + 1]; ++k)
                DrawGraph(drawList[drawn.entries[k]].graph, dirtyRects[r]);
        }
    }

    if (!dirtyRects.empty()) {
        if (IsScaled()) {
            std::vector<plat::Rect> scaled;
            scaled.reserve(dirtyRects.size());
            for (const plat::Rect& d : dirtyRects) scaled.push_back(Scaled(d, scaleX, scaleY));
            plat::PresentPixels(hwnd, scaledPixels, scaledInfo.width, scaledInfo.height, scaledStride,
                                scaled.data(), static_cast<int>(scaled.size()));
        } else {
            plat::PresentPixels(hwnd, backPixels, backInfo.width, backInfo.height, stride,
                                dirtyRects.data(), static_cast<int>(dirtyRects.size()));
        }
    }
    dirtyRects.clear();
}

void OWindow::DrawGraph(OGraph* graph, plat::Rect d) {
    const ORect* hidden = HiddenAreaOf(graph);
    if (hidden == nullptr || !Overlap(d, NearestRect(*hidden))) {
        ORect clip = ToORect(d);
        graph->Draw(clip);
        return;
    }
    drawPieces.clear();
    RectDifference(d, NearestRect(*hidden), drawPieces);
    for (const plat::Rect& piece : drawPieces) {
        ORect clip = ToORect(piece);
        graph->Draw(clip);
    }
}

void OWindow::ClearRect(plat::Rect r) {
    Target t = CurrentTarget();
    if (t.pixels == nullptr) return;
    if (IsScaled()) r = Scaled(r, scaleX, scaleY);
    int width = t.info->width, height = t.info->height;
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.bottom > height) r.bottom = height;
    int rowBytes = (std::min(width, r.right) - r.left) * 3;
    if (rowBytes <= 0 || r.top >= r.bottom) return;
    const uint8_t* background = t.backRow->data() + r.left * 3;
    for (int row = height - r.bottom; row <= height - r.top - 1; ++row)
        std::memcpy(t.pixels + static_cast<size_t>(row) * t.stride + r.left * 3, background, rowBytes);
}
