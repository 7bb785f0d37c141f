#include "engine/OButton.h"

#include <algorithm>
#include <string>
#include "engine/OClipFile.h"
#include "engine/OWindow.h"
#include "platform/Files.h"

namespace {

// A clip file that is there but gives no picture is said, once: the control works without it.
void SayUnusableClip(const char* clipPath) {
    const std::string path = ClipFilePath(clipPath);
    if (plat::PathExists(path))
        plat::SayUnusableFile(path, path + " cannot be read as a clip: its control is drawn without a picture");
}

// A new clip holding clones of the frames first .. last of the source clip.
OClip* ClipOfFrames(OClip* source, int first, int last, int fps) {
    OClip* clip = new OClip();
    for (int i = first; i <= last; ++i)
        if (OGraph* frame = source->FrameAt(i))
            if (OGraph* copy = frame->Clone()) clip->AddFrame(copy);
    clip->fps = fps;
    return clip;
}

constexpr uint8_t kCentred = ANCHOR_LEFT | ANCHOR_RIGHT | ANCHOR_TOP | ANCHOR_BOTTOM;

}  // namespace

OButton::OButton(const char* label, const char* clipPath, int normalStart, int hoverStart,
                 int pressedStart, bool isFocusable) {
    focusable = isFocusable;
    OClip* source = new OClip();
    // A button without a readable clip shows nothing but its label, yet all its parts exist.
    if (!clipPath || !source->LoadFile(clipPath) || source->frameCount == 0) {
        if (clipPath) SayUnusableClip(clipPath);
        source->AddFrame(new OClip());
    }
    fps = source->fps;

    const int n = source->frameCount;
    // Negative starts would index before the first frame.
    normalStart = std::max(0, normalStart);
    hoverStart = std::max(0, hoverStart);
    pressedStart = std::max(0, pressedStart);
    if (n < 3 || pressedStart >= n) pressedStart = n - 1;
    if (n < 2 || hoverStart >= n) hoverStart = n - 1;
    if (normalStart >= n) normalStart = n - 1;

    normalClip = ClipOfFrames(source, normalStart, std::max(normalStart, hoverStart - 1), fps);
    hoverClip = ClipOfFrames(source, hoverStart, std::max(hoverStart, pressedStart - 1), fps);
    pressedClip = ClipOfFrames(source, pressedStart, n - 1, fps);
    for (OClip* look : {normalClip, hoverClip, pressedClip}) {
        AddFrame(look);
        look->SetVisible(look == normalClip);
    }
    source->Release();  // its bitmaps live on as the masters of the clones

    labelGroup = new OGroup();
    labelGroup->anchor = kCentred;
    OText* text = new OText(label);
    text->autoSize = 1;
    text->anchor = kCentred;
    text->font = LabelFont();
    labelGroup->AddFrame(text);
    labelGroup->SetVisible(true);
    AddFrame(labelGroup);

    if (!(width > 0) || !(height > 0)) SetSize(60, 30, 0);
    // A 3-pixel border around the label; the label centres itself in its new box.
    labelGroup->SetSize(width - 6, height - 6, depth > 6 ? depth - 6 : 0);
    text->ApplyAnchors();
    UpdateState();
}

void OButton::ReleaseContent() {
    normalClip = hoverClip = pressedClip = nullptr;
    labelGroup = nullptr;
    OControl::ReleaseContent();
}

OGraph* OButton::Clone() {
    OButton* copy = new OButton("", nullptr, 0, 0, 0, true);
    copy->CopyFrom(this);
    return copy;
}

bool OButton::CopyFrom(const OButton* source) {
    if (!OControl::CopyFrom(source)) return false;
    LinkChildren();
    return true;
}

void OButton::LinkChildren() {
    normalClip = dynamic_cast<OClip*>(FrameAt(0));
    hoverClip = dynamic_cast<OClip*>(FrameAt(1));
    pressedClip = dynamic_cast<OClip*>(FrameAt(2));
    labelGroup = dynamic_cast<OGroup*>(FrameAt(3));
}

OText* OButton::Label() const {
    if (!labelGroup || !IsGraphAlive(labelGroup)) return nullptr;
    return dynamic_cast<OText*>(labelGroup->FrameAt(0));
}

OFont OButton::LabelFont() {
    OFont font;
    font.height = 20;
    font.weight = 400;
    return font;
}

void OButton::RequestRepaint(OGraph*, bool, ORect&) {
    if (!visible) return;
    // Whatever changed inside, the button is redrawn as a whole: its looks and label overlap.
    ORect box{absX, absY, absX + width, absY + height};
    ClipToBounds(box);
    ORect gone = box;
    OGraph::RequestRepaint(this, true, gone);
    bool anyVisible = false;
    for (OGraph* child : frames)
        if (IsGraphAlive(child) && child->visible) anyVisible = true;
    if (anyVisible) OGraph::RequestRepaint(this, false, box);
}

void OButton::SetText(const char* text) {
    if (OText* label = Label()) label->SetText(text);
}

void OButton::SetFont(const OFont& font) {
    if (OText* label = Label()) label->SetFontRecord(font);
}

const char* OButton::GetText() {
    OText* label = Label();
    return label ? label->GetText() : nullptr;
}

void OButton::UpdateState() {
    if (inputState == prevInputState || !LiveWindow()) return;
    const int32_t s = inputState;
    OClip* chosen = normalClip;
    if ((s & CONTROL_STATE_PRESSED && s & CONTROL_STATE_HOVER) || s & CONTROL_STATE_RETURN_DOWN)
        chosen = pressedClip;
    else if ((s & CONTROL_STATE_HOVER && !(s & CONTROL_STATE_PRESSED)) || s & CONTROL_STATE_FOCUSED)
        chosen = hoverClip;
    if (IsGraphAlive(chosen) && chosen->frameCount > 0) {
        for (OClip* look : {normalClip, hoverClip, pressedClip})
            if (look != chosen && IsGraphAlive(look)) look->SetVisible(false);
        const uint64_t self = serial;
        bool shown = chosen->ShowFrame(0, true);  // a frame command may release the look
        if (!IsGraphAlive(this, self)) return;
        if (shown) chosen->SetVisible(true);
    }
    ORect box{absX, absY, absX + width, absY + height};
    RequestRepaint(this, false, box);
    OControl::UpdateState();
}
