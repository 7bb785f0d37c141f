/*
 * Passes window, tick, draw and visibility calls on to the whole frame list through EachFrame,
 * within the group's own frame period, visible flag and clipped area.
 */
#include "engine/Ogroup.h"
#include "engine/OWindow.h"

OGroup::OGroup() = default;

void OGroup::SetWindow(OWindow* w) {
    if (w == window && (w == nullptr || LiveWindow() == w)) return;
    OGraph::SetWindow(w);
    EachFrame([w](OGraph* f) { f->SetWindow(w); });
}

OGraph* OGroup::Clone() {
    OGroup* g = new OGroup;
    g->CopyFrom(this);
    return g;
}

void OGroup::Tick(uint32_t now) {
    lastTickTime = now;
    if (frames.empty()) return;
    if (PeriodElapsed(now, lastFrameTime, fps)) {
        // A child's tick may release it, shrinking the list, or end the group itself.
        if (!EachFrame([now](OGraph* f) { f->Tick(now); })) return;
        lastFrameTime = now;
    }
    OGraph::Tick(now);
}

void OGroup::Draw(ORect& area) {
    if (!visible || window == nullptr || frames.empty()) return;
    OGraph* p = LiveParent();
    if (p && !p->visible) return;
    ClipToBounds(area);
    // Each child gets a copy of the area, since its Draw may narrow the rectangle and would cut
    // the next child's.
    EachFrame([&area](OGraph* f) {
        if (!f->visible) return;
        ORect own = area;
        f->Draw(own);
    });
}

void OGroup::SetVisible(bool v) {
    if (uint8_t(v) == visible) return;
    // Showing sets the flag before the repaint requests and hiding sets it after them, so the
    // group counts as visible during both.
    if (v) visible = 1;
    EachFrame([this, v](OGraph* f) {
        if (!f->visible) return;
        ORect box{f->absX, f->absY, f->absX + f->width, f->absY + f->height};
        RequestRepaint(f, !v, box);
    });
    visible = v;
}

void OGroup::AddFrame(OGraph* g) {
    AppendFrame(g, false);
}
