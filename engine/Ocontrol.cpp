/*
 * Turns the mouse, keyboard, focus and capture calls it receives into bits of inputState, and
 * changes of those bits into numbered events. The input methods edit inputState and finish in
 * UpdateState, which compares it with prevInputState, presents the new look and sends each event
 * through ControlEvent, up the parent controls to the window. A handler may release the control on
 * the way, so methods keep its serial and test IsGraphAlive after calls that can run handlers,
 * before they touch a member again.
 */
#include "engine/Ocontrol.h"

#include <map>
#include <vector>
#include "engine/OWindow.h"
#include "platform/Messages.h"
#include "platform/Files.h"
#include "platform/Sound.h"

namespace {

// Sounds named by controls are read once and kept, since a wave image must outlive its playing.
void PlaySoundFile(const std::string& name) {
    static std::map<std::string, std::vector<uint8_t>> images;
    auto it = images.find(name);
    if (it == images.end()) {
        std::vector<uint8_t> bytes;
        plat::ReadWaveFile(plat::ProgramFilePath(name), bytes);
        // A read that gives no bytes is stored too, as an empty image, so the file is not tried
        // again and its name stays silent.
        it = images.emplace(name, std::move(bytes)).first;
    }
    if (!it->second.empty()) plat::PlayWaveImage(it->second.data(), it->second.size(), true);
}

}  // namespace

OControl::OControl() {
    z = -1.0;  // painted in front of the sprites at depth 0
    absZ = -1.0;
}

OControl::~OControl() = default;

void OControl::ReleaseContent() {
    OClip::ReleaseContent();
    hoverSound.clear();
    clickSound.clear();
}

OGraph* OControl::Clone() {
    OControl* copy = new OControl();
    copy->CopyFrom(this);
    return copy;
}

// The input bits are not copied, so a clone starts neither hovered nor focused, whatever its
// source is doing.
bool OControl::CopyFrom(const OControl* source) {
    if (!OClip::CopyFrom(source)) return false;
    hoverSound = source->hoverSound;
    clickSound = source->clickSound;
    focusable = source->focusable;
    return true;
}

void OControl::SetSounds(const char* hover, const char* click) {
    hoverSound = hover ? hover : "";
    clickSound = click ? click : "";
}

// The old value is read before the base call changes it, so that only a real change from shown to
// hidden drops capture and focus.
void OControl::SetVisible(bool v) {
    bool wasVisible = visible;
    OGroup::SetVisible(v);
    OWindow* w = LiveWindow();
    if (wasVisible && !visible && w) {
        // A hidden control can be neither clicked nor typed into, whoever held the input.
        w->SetCaptureControl(nullptr);
        w->SetFocusControl(nullptr);
    }
}

// Takes coordinates relative to the control; the far edges are outside, so a width of 100 accepts
// x from 0 to 99.
bool OControl::HitTest(int px, int py) {
    return visible && px >= 0 && px < width && py >= 0 && py < height;
}

void OControl::SetText(const char*) {}

void OControl::SetFont(const OFont&) {}

// Null, not an empty string, means that the control has no text; callers must test for it.
const char* OControl::GetText() { return nullptr; }

void OControl::UpdateState() {
    OWindow* w = LiveWindow();
    int32_t now = inputState;
    int32_t changed = now ^ prevInputState;
    // Taken before any event runs, so that a handler's own state changes fire once, in their turn.
    prevInputState = now;
    // Without a window the new bits are already taken over above, so these changes are not
    // reported later either.
    if (!w || changed == 0) return;
    w->Present(false);  // the look a subclass just switched shows before any event runs

    // Copied to the stack because the member cannot be read once a handler has released the
    // control.
    const uint64_t self = serial;
    // The whole list is built from now before the first handler runs, so a handler that changes
    // inputState cannot alter the events still waiting here.
    std::vector<int> codes;
    if (changed & CONTROL_STATE_HOVER)
        codes.push_back(now & CONTROL_STATE_HOVER ? CONTROL_EVENT_MOUSE_ENTER : CONTROL_EVENT_MOUSE_LEAVE);
    if (changed & CONTROL_STATE_PRESSED) {
        if (now & CONTROL_STATE_PRESSED) {
            codes.push_back(CONTROL_EVENT_PRESS);
        } else {
            codes.push_back(CONTROL_EVENT_RELEASE);
            // A click needs the pointer still over the control: bits going from 3 to 1 send
            // RELEASE and CLICK, from 2 to 0 only RELEASE.
            if (now & CONTROL_STATE_HOVER) codes.push_back(CONTROL_EVENT_CLICK);
        }
    }
    if (changed & CONTROL_STATE_RETURN_DOWN) {
        if (now & CONTROL_STATE_RETURN_DOWN) {
            codes.push_back(CONTROL_EVENT_RETURN_DOWN);
        } else {
            codes.push_back(CONTROL_EVENT_RETURN_UP);
            if (now & CONTROL_STATE_FOCUSED) codes.push_back(CONTROL_EVENT_CLICK);
        }
    }
    if (changed & CONTROL_STATE_FOCUSED)
        codes.push_back(now & CONTROL_STATE_FOCUSED ? CONTROL_EVENT_FOCUS : CONTROL_EVENT_FOCUS_LOST);
    if (changed & CONTROL_STATE_CAPTURED)
        codes.push_back(now & CONTROL_STATE_CAPTURED ? CONTROL_EVENT_CAPTURE : CONTROL_EVENT_CAPTURE_LOST);
    for (int code : codes) {
        ControlEvent(this, code);
        if (!IsGraphAlive(this, self)) return;  // the handler released this control
    }
}

void OControl::Copy() {}

void OControl::Cut() {}

void OControl::Paste() {}

// Losing the capture clears hover and pressed together, so it cancels a press: bits 19 to 0 send
// MOUSE_LEAVE, RELEASE and CAPTURE_LOST, but no CLICK. The focus bit stays.
void OControl::CaptureChanged(OControl* capture) {
    if (capture == this)
        inputState |= CONTROL_STATE_CAPTURED;
    else
        inputState &= ~(CONTROL_STATE_HOVER | CONTROL_STATE_PRESSED | CONTROL_STATE_RETURN_DOWN |
                        CONTROL_STATE_CAPTURED);
    UpdateState();
}

void OControl::MouseMove(int px, int py) {
    const uint64_t self = serial;
    OWindow* w = LiveWindow();
    if (HitTest(px, py)) {
        if (!(inputState & (CONTROL_STATE_HOVER | CONTROL_STATE_PRESSED)) && w) {
            w->SetCaptureControl(this);
            if (!IsGraphAlive(this, self)) return;
        }
        // Hovering a focusable control gives it the keyboard focus.
        if (focusable && !(inputState & CONTROL_STATE_FOCUSED) && w) {
            w->SetFocusControl(this);
            if (!IsGraphAlive(this, self)) return;
        }
        inputState |= CONTROL_STATE_HOVER;
    } else {
        inputState &= ~CONTROL_STATE_HOVER;
        // While the button is held, leaving clears only the hover bit and keeps the capture, so
        // the press goes on and can still become a click if the pointer returns.
        if (!(inputState & CONTROL_STATE_PRESSED) && w) {
            w->SetCaptureControl(nullptr);
            if (!IsGraphAlive(this, self)) return;
        }
    }
    UpdateState();
}

// Return is dropped along with the focus, so bits 12 to 0 send RETURN_UP without CLICK, then
// FOCUS_LOST.
void OControl::FocusChanged(OControl* focus) {
    if (focus == this)
        inputState |= CONTROL_STATE_FOCUSED;
    else
        inputState &= ~(CONTROL_STATE_FOCUSED | CONTROL_STATE_RETURN_DOWN);
    UpdateState();
}

void OControl::KeyDown(int key, int, int) {
    const uint64_t self = serial;
    OWindow* w = LiveWindow();
    if (key == plat::VK_LBUTTON) {
        // Set before the focus and capture calls: if one of them runs UpdateState, PRESS goes out
        // there and the last call below finds no change left.
        inputState |= CONTROL_STATE_PRESSED;
        if (w) {
            if (focusable) {
                w->SetFocusControl(this);
                if (!IsGraphAlive(this, self)) return;
            }
            w->SetCaptureControl(this);
            if (!IsGraphAlive(this, self)) return;
        }
    } else if (key == plat::VK_TAB) {
        if (w) w->FocusNextControl();
        if (!IsGraphAlive(this, self)) return;
    } else if (key == plat::VK_RETURN) {
        // A repeated Return while the key is held changes no bit, so RETURN_DOWN is sent once per
        // hold.
        inputState |= CONTROL_STATE_RETURN_DOWN;
    }
    UpdateState();
}

void OControl::KeyUp(int key, int, int) {
    if (key == plat::VK_LBUTTON) inputState &= ~CONTROL_STATE_PRESSED;
    if (key == plat::VK_RETURN) inputState &= ~CONTROL_STATE_RETURN_DOWN;
    UpdateState();
}

void OControl::Char(int) {}

// Each control on the way up tests the code against its own sounds, so a parent with a click sound
// plays it for its children's clicks too. An override that does not call this method ends the
// climb.
void OControl::ControlEvent(OControl* source, int code) {
    if (code == CONTROL_EVENT_MOUSE_ENTER && !hoverSound.empty()) PlaySoundFile(hoverSound);
    if (code == CONTROL_EVENT_CLICK && !clickSound.empty()) PlaySoundFile(clickSound);
    // An event keeps its first source as it climbs; a parent that is no control takes nothing.
    if (parent) {
        if (OControl* up = dynamic_cast<OControl*>(LiveParent())) up->ControlEvent(source, code);
        // Returns even when the cast gave null, so an event under a plain group does not reach the
        // window.
        return;
    }
    if (OWindow* w = LiveWindow()) w->ControlEvent(source, code);
}
