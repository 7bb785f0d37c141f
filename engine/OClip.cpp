#include "engine/OClip.h"
#include <algorithm>
#include "engine/EngineLock.h"
#include "engine/OWindow.h"
#include "platform/Clock.h"

bool PeriodElapsed(uint32_t now, uint32_t since, int32_t rate) {
    if (rate <= 0) return false;
    // A since up to a minute ahead of now was read after the pass took its now (a clip attached
    // during a step): its period has not begun yet. Anything else is an unsigned difference, so
    // the wrap of the millisecond counter does no harm.
    const uint32_t ahead = since - now;
    if (ahead != 0 && ahead <= 60000) return false;
    return uint64_t(now - since) * uint64_t(rate) >= 1000;
}

OClip::OClip() = default;

OClip::~OClip() = default;

OGraph* OClip::FrameAt(int32_t i) const {
    if (i < 0 || size_t(i) >= frames.size()) return nullptr;
    OGraph* f = frames[size_t(i)];
    // A frame names this clip as its parent; anything else at that address is not ours.
    if (!IsGraphAlive(f, frameSerials[size_t(i)]) || f->parent != this || f->parentSerial != serial) return nullptr;
    return f;
}

void OClip::ReleaseContent() {
    std::vector<OGraph*> old;
    std::vector<uint64_t> oldSerials;
    old.swap(frames);
    oldSerials.swap(frameSerials);
    commands.clear();
    frameCount = 0;
    for (size_t i = 0; i < old.size(); ++i) {
        OGraph* g = old[i];
        if (IsGraphAlive(g, oldSerials[i]) && g->parent == this && g->parentSerial == serial) g->Release();
    }
}

void OClip::SetKeep(bool k) {
    OGraph::SetKeep(k);
    EachFrame([k](OGraph* f) { f->SetKeep(k); });
}

void OClip::SetParent(OGraph* p) {
    if (state & GRAPH_STATE_DYING) return;
    const double ox = absX, oy = absY, oz = absZ;
    OGraph::SetParent(p);
    currentFrame = 0;
    nextFrame = 1;
    const double dx = absX - ox, dy = absY - oy, dz = absZ - oz;
    EachFrame([=](OGraph* f) { f->FollowParent(dx, dy, dz); });
}

void OClip::SetWindow(OWindow* w) {
    if (w == window && (w == nullptr || LiveWindow() == w)) return;
    OGraph::SetWindow(w);
    if (!EachFrame([w](OGraph* f) { f->SetWindow(w); })) return;
    // The first frame's commands may release the clip: then nothing more is touched.
    if (w != nullptr && !RunFrameCommands()) return;
    lastTickTime = lastFrameTime = plat::TimeGetTime();
}

OGraph* OClip::Clone() {
    OClip* c = new OClip;
    c->CopyFrom(this);
    return c;
}

bool OClip::MoveTo(double nx, double ny, double nz) {
    bool hid = false;
    if (visible && ChangesRoundedPosition(absX + nx - x, absY + ny - y, absZ + nz - z)) {
        SetVisible(false);
        hid = true;
    }
    const double ox = absX, oy = absY, oz = absZ;
    OGraph::MoveTo(nx, ny, nz);
    const double dx = absX - ox, dy = absY - oy, dz = absZ - oz;
    EachFrame([=](OGraph* f) { f->FollowParent(dx, dy, dz); });
    if (hid) SetVisible(true);
    return true;
}

bool OClip::FollowParent(double dx, double dy, double dz) {
    OGraph::FollowParent(dx, dy, dz);
    EachFrame([=](OGraph* f) { f->FollowParent(dx, dy, dz); });
    return true;
}

void OClip::Tick(uint32_t now) {
    lastTickTime = now;
    if (frames.empty() || stopped || window == nullptr) return;
    if (PeriodElapsed(now, lastFrameTime, fps)) {
        const uint64_t me = serial;
        if (!ShowFrame(nextFrame, true)) return;
        if (OGraph* f = FrameAt(currentFrame)) {
            f->Tick(now);
            if (!IsGraphAlive(this, me)) return;
        }
        lastFrameTime = now;
    }
    OGraph::Tick(now);
}

void OClip::Draw(ORect& area) {
    if (!visible || window == nullptr) return;
    OGraph* p = LiveParent();
    if (p && !p->visible) return;
    OGraph* f = FrameAt(currentFrame);
    if (f == nullptr) return;
    ClipToBounds(area);
    f->Draw(area);
}

void OClip::SetVisible(bool v) {
    OGraph* f = FrameAt(currentFrame);
    if (uint8_t(v) == visible || f == nullptr) {
        visible = v;
        return;
    }
    if (v) visible = 1;
    if (f->visible) {
        ORect box{f->absX, f->absY, f->absX + f->width, f->absY + f->height};
        RequestRepaint(f, !v, box);
    }
    visible = v;
}

void OClip::SetTransparency(int32_t t) {
    transparency = t;
    EachFrame([t](OGraph* f) { f->SetTransparency(t); });
}

void OClip::RequestRepaint(OGraph* source, bool hide, ORect& area) {
    // A clip is repainted through its frames, never as a whole.
    if (source == this || !visible) return;
    OGraph::RequestRepaint(source, hide, area);
}

void OClip::AddFrame(OGraph* g) {
    AppendFrame(g, true);
}

void OClip::AppendFrame(OGraph* g, bool showFirstOnly) {
    if (!IsGraphAlive(g) || g == this) return;
    if (std::find(frames.begin(), frames.end(), g) != frames.end()) return;
    width = std::max(width, g->x + g->width);
    height = std::max(height, g->y + g->height);
    depth = std::max(depth, g->z + g->depth);
    if (showFirstOnly) g->SetVisible(frames.empty());
    frames.push_back(g);
    frameSerials.push_back(g->serial);
    if (auto* clip = dynamic_cast<OClip*>(g); clip && clip->fps > fps) fps = clip->fps;
    const uint64_t me = serial;
    g->SetParent(this);
    // Attaching a clip frame runs its commands, which may release it (or, through it, this clip).
    if (OWindow* w = LiveWindow()) g->SetWindow(w);
    if (!IsGraphAlive(this, me)) return;
    frameCount = int32_t(frames.size());
}

void OClip::RemoveFrame(OGraph* g) {
    auto it = std::find(frames.begin(), frames.end(), g);
    if (it != frames.end()) {
        if (IsGraphAlive(g, frameSerials[size_t(it - frames.begin())]) && g->parent == this &&
            g->parentSerial == serial && !(g->state & GRAPH_STATE_DYING)) {
            g->SetVisible(false);
            g->LinkParent(nullptr);
            g->SetWindow(nullptr);
            it = std::find(frames.begin(), frames.end(), g);
        }
        if (it != frames.end()) {
            frameSerials.erase(frameSerials.begin() + (it - frames.begin()));
            frames.erase(it);
        }
    }
    frameCount = int32_t(frames.size());
}

bool OClip::ShowFrame(int32_t n, bool now) {
    stopped = 0;
    if (n < 0 || size_t(n) >= frames.size()) return true;
    if (!now) {
        nextFrame = n;
        return true;
    }
    if (n != currentFrame) {
        if (OGraph* old = FrameAt(currentFrame)) old->SetVisible(false);
        if (OGraph* f = FrameAt(n)) f->SetVisible(true);
    }
    currentFrame = n;
    lastFrameTime = lastTickTime;
    return RunFrameCommands();
}

void OClip::Stop() {
    stopped = 1;
}

void OClip::StopAtFrame(int32_t n) {
    if (n < 0 || size_t(n) >= frames.size()) return;
    pendingCommands.assign(1, CLIP_CMD_STOP);
    nextFrame = n;
}

bool OClip::RunFrameCommands() {
    if (frames.empty() || currentFrame < 0 || size_t(currentFrame) >= frames.size()) return true;
    nextFrame = size_t(currentFrame) + 1 >= frames.size() ? 0 : currentFrame + 1;
    // The pending list is taken out before it runs: its own commands may set the next one. A
    // frame's list is read in place, as no command changes it and none ends the frame before the
    // last read (a release returns at once); most frames have none, and a resting clip shows its
    // frame again on every step.
    std::vector<int32_t> pending;
    const std::vector<int32_t>* commandList = &pending;
    if (!pendingCommands.empty()) {
        pending.swap(pendingCommands);
    } else if (OGraph* f = FrameAt(currentFrame)) {
        commandList = &f->commands;
    }
    const std::vector<int32_t>& list = *commandList;
    for (size_t i = 0; i < list.size(); ++i) {
        switch (list[i]) {
        case CLIP_CMD_STOP:
            Stop();
            break;
        case CLIP_CMD_RELEASE: {
            // A kept or shared clip survives and goes on; otherwise it is gone now.
            const uint64_t me = serial;
            Release();
            return IsGraphAlive(this, me);
        }
        case CLIP_CMD_GOTO:
            if (i + 1 < list.size()) ShowFrame(list[++i], false);
            break;
        case CLIP_CMD_GOTO_STOP:
            if (i + 1 < list.size()) StopAtFrame(list[++i]);
            break;
        default:
            break;
        }
    }
    return true;
}

bool OClip::CopyFrom(const OClip* source) {
    if (!OGraph::CopyFrom(source)) return false;
    auto* m = dynamic_cast<OClip*>(LiveMaster());
    if (m == nullptr) return false;
    fps = m->fps;
    for (int32_t i = 0; size_t(i) < m->frames.size(); ++i) {
        if (OGraph* f = m->FrameAt(i)) AddFrame(f->Clone());
    }
    currentFrame = m->currentFrame;
    return true;
}
