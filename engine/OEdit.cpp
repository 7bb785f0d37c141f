/*
 * Runs a one-line text field on top of a button: frame 1 of the label group is a two-frame caret
 * clip, and the label's relative x is the scroll offset. Keys, mouse and clipboard end in
 * SetCaret, which clamps the index, lets TrackSelection adjust the selection, then moves the caret
 * clip and the label together. Edits build a new string from the label's text, hand it to the
 * label and then place the caret. Setting refresh makes the next UpdateState run even when the
 * input state has not changed.
 */
#include "engine/OEdit.h"

#include <algorithm>
#include "engine/Nearest.h"
#include "engine/OWindow.h"
#include "platform/Shell.h"
#include "platform/Window.h"

namespace {

constexpr uint32_t kBarKey = 0x111111;  // no pixel of the black bar has it: the whole bar shows

// The masked top bit tells whether the key is down at the moment of the call, whatever event is
// being handled.
bool Held(int vk) { return (plat::GetAsyncKeyState(vk) & 0x8000) != 0; }

// Typing takes the 8-bit characters from 32 on; control characters would split stored lines.
bool Typeable(char c) { return static_cast<unsigned char>(c) >= 32; }

}  // namespace

OEdit::OEdit(const char* label, const char* clipPath, int normalStart, int hoverStart,
             int pressedStart, bool isFocusable)
    : OButton(label, clipPath, normalStart, hoverStart, pressedStart, isFocusable) {
    selecting = 0;
    OText* text = Label();
    if (text) {
        text->anchor = ANCHOR_TOP | ANCHOR_BOTTOM;  // vertically centred; x is the scroll
        text->MoveTo(0, 0, 0);
        text->ApplyAnchors();
    }
    caret = 0;
    refresh = 1;
    if (!labelGroup) return;
    // Has to become frame 1 of the label group, because CaretClip looks it up by that index. It
    // starts hidden; UpdateState shows it once the field has the focus.
    OClip* caretClip = new OClip();
    caretClip->fps = 2;
    caretClip->SetVisible(false);
    caretClip->anchor = ANCHOR_TOP | ANCHOR_BOTTOM;
    BuildCaretFrames(caretClip, labelGroup->height - 2);
    caretClip->MoveTo(0, 0, 0);
    labelGroup->AddFrame(caretClip);
    caretClip->ApplyAnchors();
}

// Builds the blink from two frames over the same pixels: the clone differs from the bar only in
// its key colour, which hides it completely. The old frames are released first, so a rebuild for
// another height does not pile up frames.
void OEdit::BuildCaretFrames(OClip* caretClip, double h) {
    caretClip->ReleaseContent();
    OBitmap* bar = new OBitmap();
    bar->Create(2, h, 24, 0);
    bar->keyColor = kBarKey;
    bar->keyTolerance = 0;
    OBitmap* blank = static_cast<OBitmap*>(bar->Clone());
    blank->keyColor = 0;  // the bar's own colour: nothing shows
    blank->keyTolerance = 0;
    caretClip->AddFrame(bar);
    caretClip->AddFrame(blank);
    caretClip->SetSize(bar->width, bar->height, 0);
}

OClip* OEdit::CaretClip() const {
    if (!labelGroup || !IsGraphAlive(labelGroup)) return nullptr;
    return dynamic_cast<OClip*>(labelGroup->FrameAt(1));
}

// Release also comes through here with a null window while the field is being destroyed; the dying
// check keeps the caret from being rebuilt then.
void OEdit::SetWindow(OWindow* w) {
    OGroup::SetWindow(w);
    if (state & GRAPH_STATE_DYING) return;
    FitCaret();
    SetCaret(caret);
}

OGraph* OEdit::Clone() {
    OEdit* copy = new OEdit("", nullptr, 0, 0, 0, true);
    copy->CopyFrom(this);
    return copy;
}

// The caret is copied as a number only; the caret clip is put in place when SetWindow calls
// SetCaret.
bool OEdit::CopyFrom(const OEdit* source) {
    if (!OButton::CopyFrom(source)) return false;
    caret = source->caret;
    maxLength = source->maxLength;
    return true;
}

void OEdit::SetText(const char* text) {
    OButton::SetText(text);
    if (OText* label = Label()) SetCaret(label->Length());
}

void OEdit::SetFont(const OFont& font) {
    OButton::SetFont(font);
    FitCaret();
    SetCaret(caret);
}

// Makes the caret as tall as the text but no taller than the box, in whole units: a group of 20
// and a label of 14.6 give 14. The frames are rebuilt only when that height differs from the
// present one.
void OEdit::FitCaret() {
    if (state & GRAPH_STATE_DYING || frameCount < 4 || !labelGroup || labelGroup->frameCount < 2)
        return;
    OText* label = Label();
    OClip* caretClip = CaretClip();
    if (!label || label->width < 1 || label->height < 1 || !caretClip ||
        caretClip->state & GRAPH_STATE_DYING)
        return;
    int h = TruncateToInt(std::min(labelGroup->height, label->height));
    if (h != caretClip->height) BuildCaretFrames(caretClip, h);
}

void OEdit::SetCaret(int index) {
    OText* label = Label();
    OClip* caretClip = CaretClip();
    if (!label || !caretClip) return;
    if (label->text.empty()) {
        caret = 0;
        caretClip->MoveTo(0, 0, 0);
        return;
    }
    index = std::max(0, std::min(index, label->Length()));
    // Must run before caret takes the new index: a selection begun with Shift and an arrow starts
    // at the old caret.
    TrackSelection(index);

    // The label's relative x is the horizontal scroll (0 or negative).
    ORect r = label->GetCharRect(index);
    // The caret's own width is kept free at the right edge, so that it is not cut off behind the
    // last character.
    double avail = labelGroup->width - caretClip->width;
    double scroll = label->x;
    if (scroll + r.left < 0) {
        // Left of the box: scroll right by three characters, or exactly to the start.
        ORect r3 = label->GetCharRect(index - 3);
        // With scroll -50, r.left 40 and r3.left 16, e is 24: the caret lands at 14 and the label
        // at -26. When the earlier character lies no further left, e is 10 and the caret lands at
        // 0.
        int e = TruncateToInt(r3.left < r.left ? r.left - r3.left : -(scroll + r.left));
        caretClip->MoveTo(scroll + r.left + e, caretClip->y, caretClip->z);
        label->MoveBy(e, 0, 0);
    } else if (avail > scroll + r.right) {
        caretClip->MoveTo(scroll + r.left, caretClip->y, caretClip->z);
    } else {
        // Past the right edge: scroll left by three characters, or by exactly the overflow.
        ORect r3 = label->GetCharRect(index + 3);
        // With avail 98, scroll 0, a character from 96 to 104 and r3.right 128, d is 24 and the
        // caret lands at 72. When r3 reaches no further right, d is the overflow of 6.
        int d = TruncateToInt(r3.right - r.right > 0 ? r3.right - r.right : scroll + r.right - avail);
        caretClip->MoveTo(scroll + r.left - d, caretClip->y, caretClip->z);
        label->MoveBy(-d, 0, 0);
    }
    caret = index;
    refresh = 1;
}

// Decides from the keys held right now, not from the event that moved the caret. An arrow without
// Shift drops the selection; with neither Shift and an arrow nor the mouse button, only the
// extending mode ends.
void OEdit::TrackSelection(int index) {
    OText* label = Label();
    if (!label) return;
    bool shift = Held(plat::VK_SHIFT);
    bool arrow = Held(plat::VK_LEFT) || Held(plat::VK_RIGHT);
    bool button = Held(plat::VK_LBUTTON);
    if (arrow && !shift) {
        ClearSelection();
        return;
    }
    if (!(shift && arrow) && !button) {
        selecting = 0;  // the selection stays as it is
        return;
    }
    if (selecting & (EDIT_SELECTING_MOUSE | EDIT_SELECTING_KEYS)) {
        int s, e;
        label->GetSelection(s, e);
        if (e > index)
            label->SetSelection(index, e);
        else
            label->SetSelection(s, index);
    } else if (shift && arrow) {
        label->SetSelection(caret, index);
        selecting = EDIT_SELECTING_KEYS;
    } else {
        // A mouse selection starts empty at the pressed character; later moves widen it while
        // selecting keeps the mouse mode.
        label->SetSelection(index, index);
        selecting = EDIT_SELECTING_MOUSE;
    }
}

bool OEdit::HasSelection() const {
    OText* label = Label();
    return label && label->selStart != label->selEnd;
}

void OEdit::ClearSelection() {
    if (OText* label = Label()) label->SetSelection(0, 0);
    selecting = 0;
}

void OEdit::DeleteSelection() {
    OText* label = Label();
    if (!label) return;
    int s, e;
    label->GetSelection(s, e);
    // Must come before the loop: DeleteCharAt calls back here while a selection exists. Deleting
    // from the end keeps the lower indexes valid, so 2 to 5 removes 4, 3 and 2.
    ClearSelection();
    if (s < e && s >= 0)
        for (int i = e - 1; i >= s; --i) DeleteCharAt(i);
}

// A selection takes precedence and index is then ignored. Out-of-range indexes do nothing, which
// covers Backspace at the start (-1) and Delete at the end.
void OEdit::DeleteCharAt(int index) {
    if (HasSelection()) {
        DeleteSelection();
        return;
    }
    OText* label = Label();
    if (!label || index < 0 || index >= label->Length()) return;
    std::string text = label->text;
    text.erase(static_cast<size_t>(index), 1);
    if (index < caret) --caret;
    // Goes to the label directly, since this class's own SetText would send the caret to the end.
    label->SetText(text.c_str());
    SetCaret(caret);
}

// Leaves the caret where it is; callers advance it by the returned count.
int OEdit::InsertAtCaret(const std::string& chars) {
    OText* label = Label();
    if (!label) return 0;
    std::string accepted;
    for (char c : chars)
        if (Typeable(c)) accepted += c;
    if (maxLength > 0)
        accepted.resize(std::min(accepted.size(), size_t(std::max(0, maxLength - label->Length()))));
    if (accepted.empty()) return 0;
    std::string text = label->text;
    // std::string::insert throws for a position past the end, so a caret beyond the text is pulled
    // back.
    size_t at = static_cast<size_t>(std::max(0, std::min(caret, label->Length())));
    text.insert(at, accepted);
    label->SetText(text.c_str());
    return static_cast<int>(accepted.size());
}

void OEdit::Char(int ch) {
    char c = static_cast<char>(ch);
    // Checked before the selection is deleted, so a control character leaves the selected text
    // alone.
    if (!Typeable(c)) return;
    DeleteSelection();
    if (InsertAtCaret(std::string(1, c)) == 0) return;  // at the length limit
    SetCaret(caret + 1);
    refresh = 1;
    UpdateState();
}

void OEdit::Copy() {
    OText* label = Label();
    if (!label) return;
    int s, e;
    label->GetSelection(s, e);
    if (s == e || s < 0) return;
    int n = std::min(e - s, label->Length());
    if (LiveWindow() && n > 0) plat::SetClipboardText(label->text.substr(size_t(s), size_t(n)));
}

void OEdit::Cut() {
    Copy();
    DeleteSelection();
}

void OEdit::Paste() {
    DeleteSelection();
    if (!LiveWindow()) return;
    // Only what typing would take: a tab or line feed in a name would break its stored line.
    int inserted = InsertAtCaret(plat::GetClipboardText());
    SetCaret(caret + inserted);
}

void OEdit::UpdateState() {
    if (!refresh && (inputState == prevInputState || !LiveWindow())) return;
    refresh = 0;
    if (OClip* caretClip = CaretClip()) {
        if (inputState & CONTROL_STATE_FOCUSED) {
            // ShowFrame may end in this field being destroyed. The serial is saved beforehand so
            // that the check reads no member of a dead object and is not fooled by a new graph at
            // the same address.
            const uint64_t self = serial;
            bool shown = caretClip->ShowFrame(0, true);  // the bar, at once
            if (!IsGraphAlive(this, self)) return;
            if (shown) caretClip->SetVisible(true);
        } else {
            caretClip->SetVisible(false);
        }
    }
    OButton::UpdateState();
}

void OEdit::MouseMove(int px, int py) {
    if (selecting == EDIT_SELECTING_MOUSE) {
        // Turns a pointer position into label coordinates: px 30 with the group at 4 and a scroll
        // of -20 gives 46.
        if (OText* label = Label())
            SetCaret(label->CharIndexAt(TruncateToInt(px - labelGroup->x - label->x)));
    }
    OControl::MouseMove(px, py);
}

void OEdit::KeyDown(int key, int px, int py) {
    OText* label = Label();
    if (label) {
        switch (key) {
        case plat::VK_LBUTTON:
            // Also resets selecting, so the SetCaret below starts a new range instead of extending
            // the old one.
            ClearSelection();
            SetCaret(label->CharIndexAt(TruncateToInt(px - labelGroup->x - label->x)));
            break;
        case plat::VK_BACK: DeleteCharAt(caret - 1); break;
        case plat::VK_END: SetCaret(label->Length()); break;
        case plat::VK_HOME: SetCaret(0); break;
        case plat::VK_LEFT: SetCaret(caret - 1); break;
        case plat::VK_RIGHT: SetCaret(caret + 1); break;
        case plat::VK_DELETE: DeleteCharAt(caret); break;
        default: break;
        }
    }
    OControl::KeyDown(key, px, py);
}

void OEdit::KeyUp(int key, int px, int py) {
    // Ends the drag but keeps the selected range.
    if (key == plat::VK_LBUTTON) selecting = 0;
    OControl::KeyUp(key, px, py);
}
