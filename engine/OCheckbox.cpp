#include "engine/OCheckbox.h"

#include "engine/OWindow.h"

OCheckbox::OCheckbox(OGraph* state0, OGraph* state1, bool isFocusable, const char*) {
    focusable = isFocusable;
    currentFrame = 0;
    // The program always passes two live states; one that is gone is left out.
    for (OGraph* s : {state0, state1}) {
        if (!IsGraphAlive(s)) continue;
        s->SetVisible(frameCount == 0);
        AddFrame(s);
    }
}

OCheckbox::~OCheckbox() = default;

OGraph* OCheckbox::Clone() {
    // An empty box that takes clones of this one's states (and its current state) as a sharer.
    OCheckbox* copy = new OCheckbox(nullptr, nullptr, focusable, nullptr);
    copy->CopyFrom(this);
    return copy;
}

int OCheckbox::GetState() const {
    return currentFrame >= 0 && currentFrame < frameCount ? currentFrame : 0;
}

OControl* OCheckbox::GetStateControl() const {
    return dynamic_cast<OControl*>(FrameAt(currentFrame));
}

void OCheckbox::SetState(int n) {
    if (frameCount == 0) return;
    const uint64_t self = serial;
    OControl* before = GetStateControl();
    const int32_t remembered = before ? before->inputState : inputState;
    if (OGraph* current = FrameAt(currentFrame)) {
        current->SetVisible(false);  // may hand focus and capture back: handlers run
        if (!IsGraphAlive(this, self)) return;
    }
    currentFrame = n >= 0 && n < frameCount ? n : 0;
    if (OGraph* next = FrameAt(currentFrame)) next->SetVisible(true);
    // The check box keeps the focus and the mouse while it changes look under the pointer.
    OWindow* w = LiveWindow();
    if (!w) return;
    OControl* target = GetStateControl();
    if (!target) target = this;
    if (remembered & CONTROL_STATE_FOCUSED) {
        w->SetFocusControl(target);
        if (!IsGraphAlive(this, self) || !IsGraphAlive(target)) return;
    }
    if (remembered & CONTROL_STATE_CAPTURED) w->SetCaptureControl(target);
}

void OCheckbox::RequestRepaint(OGraph*, bool hide, ORect& area) {
    if (!visible) return;
    // The whole check box is redrawn with itself as the source.
    ClipToBounds(area);
    OGraph::RequestRepaint(this, hide, area);
}

bool OCheckbox::HitTest(int px, int py) {
    if (!visible || frameCount == 0) return false;
    if (OControl* c = GetStateControl()) return c->HitTest(px, py);
    return OControl::HitTest(px, py);
}

void OCheckbox::SetText(const char* text) {
    for (int i = 0; i < frameCount; ++i)
        if (OControl* c = dynamic_cast<OControl*>(FrameAt(i))) c->SetText(text);
}

const char* OCheckbox::GetText() {
    OControl* c = GetStateControl();
    return c ? c->GetText() : "";
}

void OCheckbox::CaptureChanged(OControl* capture) {
    const uint64_t self = serial;
    OControl* c = GetStateControl();
    OWindow* w = LiveWindow();
    if (capture == this && c && w) {
        w->SetCaptureControl(c);
        if (!IsGraphAlive(this, self)) return;
    }
    OControl::CaptureChanged(capture);
}

void OCheckbox::MouseMove(int px, int py) {
    if (OControl* c = GetStateControl())
        c->MouseMove(px, py);
    else
        OControl::MouseMove(px, py);
}

void OCheckbox::FocusChanged(OControl* focus) {
    OControl* c = GetStateControl();
    if (focus == this && c) {
        if (c->focusable)
            if (OWindow* w = LiveWindow()) w->SetFocusControl(c);
        return;
    }
    OControl::FocusChanged(focus);
}

void OCheckbox::KeyDown(int key, int px, int py) {
    if (OControl* c = GetStateControl())
        c->KeyDown(key, px, py);
    else
        OControl::KeyDown(key, px, py);
}

void OCheckbox::KeyUp(int key, int px, int py) {
    if (OControl* c = GetStateControl())
        c->KeyUp(key, px, py);
    else
        OControl::KeyUp(key, px, py);
}

void OCheckbox::Char(int ch) {
    if (OControl* c = GetStateControl()) c->Char(ch);
}

void OCheckbox::ControlEvent(OControl* source, int code) {
    const uint64_t self = serial;
    const uint64_t sourceSerial = source ? source->serial : 0;
    OControl::ControlEvent(this, code);
    // The handler may have released the check box or its state: neither is touched then.
    if (!IsGraphAlive(this, self)) return;
    if (IsGraphAlive(source, sourceSerial)) {
        // Mirrors its state control without firing events of its own.
        inputState = source->inputState;
        prevInputState = source->inputState;
    }
    if (code == CONTROL_EVENT_CLICK && frameCount > 0) SetState(GetState() + 1);
}
