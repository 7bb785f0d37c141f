/*
 * Holds the behaviour shared by graphs in the display tree: lifetime, links, position, anchoring
 * and clipping. Links to parent, master and window are raw pointers stored with a serial, and the
 * Live accessors check that pair before the pointer is followed, so a destroyed target reads as
 * null. Clones count themselves in their master's shareCount, which holds off its destruction.
 * Relative moves keep the absolute position in step and then reapply the anchors, while repaint
 * requests climb the parents to the window, clipped on the way.
 */
#include "engine/OGraph.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "engine/EngineLock.h"
#include "engine/Nearest.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"

// Knows addresses only, so it cannot tell a graph from a later one allocated at the same place;
// the serial check can.
std::unordered_set<const void*> gLiveGraphs;

namespace {

// One slot per graph that exists; a slot outlives its graph and is handed to a later one. A serial
// is the slot's index in its low 32 bits and the slot's use count in the high 32 bits, so a stored
// link is checked against its slot without looking the pointer up.
struct GraphSlot {
    const OGraph* graph = nullptr;  // null while the slot is free
    uint64_t serial = 0;            // of the graph that holds or last held the slot
};
// Never shrinks, so the index inside an old serial still leads to a slot that can be compared.
std::vector<GraphSlot> gGraphSlots;
std::vector<uint32_t> gFreeGraphSlots;

uint64_t TakeGraphSlot(const OGraph* g) {
    uint32_t index;
    if (!gFreeGraphSlots.empty()) {
        index = gFreeGraphSlots.back();
        gFreeGraphSlots.pop_back();
    } else {
        index = uint32_t(gGraphSlots.size());
        gGraphSlots.emplace_back();
    }
    // The reference is taken only after emplace_back, which may move the slots.
    GraphSlot& slot = gGraphSlots[index];
    // Uses count from 1, so no serial is 0 (the mark of an empty link).
    const uint64_t uses = (slot.serial >> 32) + 1;
    slot.graph = g;
    // The first graph in slot 0 gets 0x100000000 and the next one to use that slot gets
    // 0x200000000, so links to the first no longer match.
    slot.serial = uses << 32 | index;
    return slot.serial;
}

// The serial stays in the free slot because TakeGraphSlot counts on from it.
void FreeGraphSlot(uint64_t serial) {
    const uint32_t index = uint32_t(serial);
    gGraphSlots[index].graph = nullptr;
    gFreeGraphSlots.push_back(index);
}

} // namespace

bool IsGraphAlive(const void* p) {
    return p != nullptr && gLiveGraphs.count(p) != 0;
}

bool IsGraphAlive(const void* p, uint64_t serial) {
    const uint32_t index = uint32_t(serial);
    if (p == nullptr || index >= gGraphSlots.size()) return false;
    const GraphSlot& slot = gGraphSlots[index];
    return slot.graph == p && slot.serial == serial;
}

OGraph::OGraph() : serial(TakeGraphSlot(this)) {
    gLiveGraphs.insert(this);
}

// Once the slot is free, links to this graph held elsewhere read as dead without being visited.
OGraph::~OGraph() {
    gLiveGraphs.erase(this);
    FreeGraphSlot(serial);
}

OGraph* OGraph::LiveParent() const {
    return IsGraphAlive(parent, parentSerial) ? parent : nullptr;
}

OGraph* OGraph::LiveMaster() const {
    return IsGraphAlive(master, masterSerial) ? master : nullptr;
}

OWindow* OGraph::LiveWindow() const {
    return IsWindowAlive(window, windowSerial) ? window : nullptr;
}

// Reads p's serial, so p must be null or alive. Only the link changes; the frame lists of clips
// are not touched.
void OGraph::LinkParent(OGraph* p) {
    parent = p;
    parentSerial = p ? p->serial : 0;
}

void OGraph::LinkWindow(OWindow* w) {
    window = w;
    windowSerial = w ? w->serial : 0;
}

void OGraph::LinkMaster(OGraph* m) {
    master = m;
    masterSerial = m ? m->serial : 0;
}

// Destroys the graph unless it is kept or clones still share it; in that case it is at most hidden
// and cut loose from a dying parent. The graph must have been created with new, and a caller must
// not use it afterwards unless it knows that it survived.
void OGraph::Release() {
    // A graph already being destroyed is on its way out; a second release would free it twice.
    if (state & GRAPH_STATE_DYING) return;
    if (keep || shareCount >= 1) {
        OGraph* p = LiveParent();
        if (p && (p->state & GRAPH_STATE_DYING)) {
            SetVisible(false);
            LinkParent(nullptr);
        }
        return;
    }
    // Set before any other step, so that calls coming back here during the teardown return at once
    // and anchors are no longer applied.
    state |= GRAPH_STATE_DYING;
    SetVisible(false);
    OGraph* p = LiveParent();
    if (p && !(p->state & GRAPH_STATE_DYING)) {
        if (auto* clip = dynamic_cast<OClip*>(p)) clip->RemoveFrame(this);
    }
    // Called here rather than in the destructor, where a virtual call would no longer reach the
    // derived class.
    ReleaseContent();
    if (window) SetWindow(nullptr);
    if (OGraph* m = LiveMaster()) {
        // The share is given back first: with the count still at 1, the master's Release would
        // stop early.
        m->shareCount -= 1;
        LinkMaster(nullptr);
        m->Release();
    }
    delete this;
}

void OGraph::ReleaseContent() {}

void OGraph::SetKeep(bool k) {
    keep = k ? 1 : 0;
}

void OGraph::SetParent(OGraph* p) {
    OGraph* current = LiveParent();
    // A null parent over a link that has gone dead does not return here, so the stale pointer gets
    // cleared below.
    if (p == current && (p != nullptr || parent == nullptr)) return;
    if (current && !(current->state & GRAPH_STATE_DYING)) {
        if (auto* clip = dynamic_cast<OClip*>(current)) clip->RemoveFrame(this);
    }
    // A p that is no longer alive counts as no parent, which makes the relative position the
    // absolute one.
    LinkParent(IsGraphAlive(p) ? p : nullptr);
    absX = (parent ? parent->absX : 0) + x;
    absY = (parent ? parent->absY : 0) + y;
    absZ = (parent ? parent->absZ : 0) + z;
    ApplyAnchors();
}

void OGraph::SetWindow(OWindow* w) {
    OWindow* old = LiveWindow();
    // A window that is closing is not asked to remove the graph.
    if (old && w != old && !(old->stateBits & WINDOW_CLOSING)) old->RemoveGraph(this);
    LinkWindow(w);
    // AccumulatePosition adds to what it is given, so the sums have to start from zero.
    absX = absY = absZ = 0;
    AccumulatePosition(absX, absY, absZ);
    if (window) {
        ApplyAnchors();
        if (visible) {
            ORect box{absX, absY, absX + width, absY + height};
            RequestRepaint(this, false, box);
        }
    }
}

OGraph* OGraph::Clone() {
    return nullptr;
}

bool OGraph::MoveBy(double dx, double dy, double dz) {
    return MoveTo(x + dx, y + dy, z + dz);
}

// Shifts the absolute position by the same difference instead of walking up the parents: x from 10
// to 14 takes absX from 110 to 114. An anchored axis may be set back at once by ApplyAnchors.
bool OGraph::MoveTo(double nx, double ny, double nz) {
    absX += nx - x;
    absY += ny - y;
    absZ += nz - z;
    x = nx;
    y = ny;
    z = nz;
    ApplyAnchors();
    return true;
}

bool OGraph::SetSize(double w, double h, double d) {
    width = w;
    height = h;
    depth = d;
    // Centred, right and bottom positions depend on the size, so they are worked out again.
    ApplyAnchors();
    return true;
}

bool OGraph::FollowParent(double, double, double) {
    if (OGraph* p = LiveParent()) {
        absX = p->absX + x;
        absY = p->absY + y;
        absZ = p->z;
    }
    return true;
}

bool OGraph::LoadFile(const char*) {
    return false;
}

bool OGraph::ReadStream(std::istream&, int32_t) {
    return false;
}

bool OGraph::ReservedQuery() {
    return false;
}

// Velocity is a distance per tick, not per unit of time: velX 2 moves the graph 6 in three ticks,
// however far apart they come.
void OGraph::Tick(uint32_t now) {
    const double still = 1e-6;
    if (std::fabs(velX) > still || std::fabs(velY) > still || std::fabs(velZ) > still) {
        MoveBy(velX, velY, velZ);
    }
    lastTick = now;
}

void OGraph::Draw(ORect& area) {
    ClipToBounds(area);
}

void OGraph::SetVisible(bool v) {
    visible = v ? 1 : 0;
}

void OGraph::SetTransparency(int32_t t) {
    transparency = t;
}

// Narrows the caller's rectangle in place and passes it up with the original source. The topmost
// graph hands it to its window; without a live window, or with nothing left to show, the request
// is dropped.
void OGraph::RequestRepaint(OGraph* source, bool hide, ORect& area) {
    if (source == nullptr) return;
    ClipToBounds(area);
    if (area.IsEmpty()) return;
    if (OGraph* p = LiveParent()) {
        p->RequestRepaint(source, hide, area);
    } else if (OWindow* w = LiveWindow()) {
        w->RequestRepaint(this, source, hide ? 1 : 0, area);
    }
}

void OGraph::SetVelocity(double vx, double vy, double vz) {
    velX = vx;
    velY = vy;
    velZ = vz;
}

void OGraph::AccumulatePosition(double& ax, double& ay, double& az) const {
    for (const OGraph* g = this; g != nullptr; g = g->LiveParent()) {
        ax += g->x;
        ay += g->y;
        az += g->z;
    }
}

bool OGraph::CopyFrom(const OGraph* source) {
    ReleaseContent();
    if (source == nullptr || source == this || shareCount > 0) return false;
    // Sharing always goes to the original: copying B, itself a clone of A, links to A and raises
    // A's count, so no chains of masters form.
    OGraph* m = source->LiveMaster();
    if (m == nullptr) m = const_cast<OGraph*>(source);
    if (m == this) return false;
    LinkMaster(m);
    m->shareCount += 1;
    MoveTo(m->x, m->y, m->z);
    SetSize(m->width, m->height, m->depth);
    SetVisible(m->visible != 0);
    transparency = m->transparency;
    // Position, size and visibility came from the master, but commands and anchor are the source's
    // own. The new anchor takes effect at the next move, resize or change of parent.
    commands = source->commands;
    anchor = source->anchor;
    return true;
}

void OGraph::ApplyAnchors() {
    if (anchor == 0 || (state & (GRAPH_STATE_ANCHORING | GRAPH_STATE_DYING))) return;
    // MoveTo below calls this method again; the flag ends that inner call.
    state |= GRAPH_STATE_ANCHORING;
    double nx = x, ny = y;
    bool haveBox = false;
    double boxW = 0, boxH = 0;
    if (OGraph* p = LiveParent()) {
        boxW = p->width;
        boxH = p->height;
        haveBox = true;
    } else if (OWindow* w = LiveWindow()) {
        boxW = w->logicalWidth;
        boxH = w->logicalHeight;
        haveBox = true;
    }
    const bool left = anchor & ANCHOR_LEFT, right = anchor & ANCHOR_RIGHT;
    const bool top = anchor & ANCHOR_TOP, bottom = anchor & ANCHOR_BOTTOM;
    // Opposite anchors together mean centred: a width of 50 in a box of 200 gives x 75. Without a
    // parent or window only a lone left or top anchor can be applied.
    if (left && right) {
        if (haveBox) nx = (boxW - width) * 0.5;
    } else if (left) {
        nx = 0;
    } else if (right && haveBox) {
        nx = boxW - width;
    }
    if (top && bottom) {
        if (haveBox) ny = (boxH - height) * 0.5;
    } else if (top) {
        ny = 0;
    } else if (bottom && haveBox) {
        ny = boxH - height;
    }
    if (nx != x || ny != y) MoveTo(nx, ny, z);
    state &= ~uint32_t(GRAPH_STATE_ANCHORING);
}

// Intersects area with this graph and each live ancestor, then with the window of the topmost one.
// No overlap leaves the right edge before the left: 120 to 130 against 0 to 100 becomes 120 to
// 100.
void OGraph::ClipToBounds(ORect& area) {
    for (OGraph* g = this; g != nullptr;) {
        // 64-bit sums: the rounded values may lie anywhere in the int range.
        const int64_t left = Nearest(g->absX), top = Nearest(g->absY);
        const int64_t w = Nearest((g->absX + g->width) - g->absX);
        const int64_t h = Nearest((g->absY + g->height) - g->absY);
        const int64_t l = Nearest(area.left), t = Nearest(area.top);
        // The extent is rounded, not the far edge: 10.4 to 20.6 becomes 10 to 20, not 10 to 21.
        const int64_t aw = Nearest(area.right - area.left), ah = Nearest(area.bottom - area.top);
        area.left = double(std::max(l, left));
        area.top = double(std::max(t, top));
        area.right = double(std::min(left + w, l + aw));
        area.bottom = double(std::min(top + h, t + ah));
        OGraph* p = g->LiveParent();
        if (p == nullptr) {
            if (OWindow* win = g->LiveWindow()) win->ClampToLogical(&area);
            break;
        }
        g = p;
    }
}

// Tells whether a move would show in whole units: 10.2 to 10.4 does not, 10.2 to 10.6 does.
bool OGraph::ChangesRoundedPosition(double ax, double ay, double az) const {
    return Nearest(ax) != Nearest(absX) || Nearest(ay) != Nearest(absY) ||
           Nearest(az) != Nearest(absZ);
}
