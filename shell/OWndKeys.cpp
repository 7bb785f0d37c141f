#include "shell/OWndKeys.h"

#include "engine/OButton.h"
#include "engine/Otext.h"
#include "shell/AStringBStop.h"
#include "shell/DialogParts.h"
#include "shell/SharedTables.h"

namespace {

const char* const kRowCaptions[kKeyRows] = {"MOVE LEFT", "MOVE RIGHT", "ROTATE", "FAST MOVE"};
constexpr int kRowTop = 70;
constexpr int kRowHeight = 75;
constexpr int kCaptionPulseStep = 5;

struct NamedKey {
    int32_t code;
    const char* name;
};

const NamedKey kNamedKeys[] = {
    {1, "Left Button"}, {2, "Right Button"}, {4, "Middle Button"},
    {8, "Backspace"}, {9, "TAB"}, {12, "Num Pad 5"},
    {16, "Shift"}, {17, "Control"}, {20, "Caps Lock"}, {27, "ESC"},
    {32, "Space"}, {33, "Page Up"}, {34, "Page Down"}, {35, "End"}, {36, "Home"},
    {37, "Left arrow"}, {38, "Up arrow"}, {39, "Right arrow"}, {40, "Down arrow"},
    {42, "Print Screen"}, {45, "Insert"}, {46, "Del"},
    {93, "Property"},
    {106, "Num Pad *"}, {107, "Num Pad +"}, {108, "Num Pad *"}, {109, "Num Pad -"},
    {110, "Num Pad ."}, {111, "Num Pad /"},
    {144, "Num Lock"}, {145, "Scroll Lock"},
    {186, ";"}, {187, "+"}, {188, ","}, {189, "-"}, {190, "."}, {191, "/"}, {192, "~"},
    {219, "["}, {220, "\\"}, {221, "]"}, {222, "'"},
};

// Keys that the game keeps for itself: Enter, Pause, 'P' (pause) and F1 (help).
bool IsRefused(int key) {
    return key == 13 || key == 19 || key == 80 || key == 112;
}

// The game looks its keys up in a table of 256 entries: no other code may be stored.
bool IsStorable(int key) {
    return key >= 1 && key <= 255;
}

} // namespace

void OWndKeys::FillKeyNames() {
    for (const NamedKey& k : kNamedKeys)
        keyNames[k.code] = k.name;
    for (int d = 0; d <= 9; ++d)
        keyNames[96 + d] = "NumPad " + std::to_string(d);
    for (int n = 0; n < 24; ++n)
        keyNames[112 + n] = "F" + std::to_string(n + 1);
}

std::string OWndKeys::KeyName(int32_t code) const {
    auto it = keyNames.find(code);
    if (it != keyNames.end())
        return it->second;
    return std::string(1, static_cast<char>(code & 0xFF));
}

bool OWndKeys::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    FillKeyNames();
    capturing = 0;
    AddDialogPicture(this, gClpClips[CLP_KEYS_TITLE], -1, 15, 0);
    okButton = AddDialogButton(this, gButtonTemplates[BUTTON_CONFIRM], 25, 390, 0, 12);
    cancelButton = AddDialogButton(this, gButtonTemplates[BUTTON_CANCEL], 125, 390, 0, 11);
    defaultButton = AddDialogButton(this, gButtonTemplates[BUTTON_DEFAULT], 225, 387, -1, 10);
    for (int i = 0; i < kKeyRows; ++i) {
        auto* text = new OText(KeyName(keyCodes[i]).c_str());
        text->SetFont(0xBA3131, 32, 1000, "Courier New");
        text->MoveTo(50, 105 + kRowHeight * i, 0);
        AddGraph(text);
        keyTexts[i] = text;
        AddDialogPicture(this, gClpClips[CLP_KEY_ROW], 10, kRowTop + kRowHeight * i, 1);
        rowCaptions[i] = new AStringBStop(this, -1, 75 + kRowHeight * i, kRowCaptions[i], 0);
        savedCodes[i] = keyCodes[i];
    }
    Present(false);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndKeys::Stop() {
    for (AStringBStop*& caption : rowCaptions) {
        delete caption;
        caption = nullptr;
    }
    return OKillWindowButton::Stop();
}

void OWndKeys::Tick(uint32_t now) {
    // The waiting row's caption pulses from opaque to clear over 52 ticks.
    if (capturing) {
        AStringBStop* caption = rowCaptions[selectedRow];
        int32_t t = caption->GetTransparency() + kCaptionPulseStep;
        caption->SetTransparency(t >= 256 ? 0 : t);
    }
    OKillWindowButton::Tick(now);
}

void OWndKeys::BindCaptured(int key) {
    capturing = 0;
    keyCodes[selectedRow] = key;
    rowCaptions[selectedRow]->SetTransparency(0);
    keyTexts[selectedRow]->SetText(KeyName(key).c_str());
    // A row that held the same key now waits for a new one (it keeps the duplicate until then).
    for (int i = 0; i < kKeyRows; ++i) {
        if (i != selectedRow && keyCodes[i] == key) {
            selectedRow = i;
            capturing = 1;
            keyTexts[i]->SetText("");
            break;
        }
    }
}

void OWndKeys::KeyDown(int key, int x, int y) {
    if (capturing) {
        // A refused key leaves the row waiting; the key goes nowhere else in either case.
        if (!IsRefused(key) && IsStorable(key))
            BindCaptured(key);
        Present(false);
        return;
    }
    if (key == 1 && y >= kRowTop && y < kRowTop + kRowHeight * kKeyRows) {
        capturing = 1;
        selectedRow = (y - kRowTop) / kRowHeight;
        keyTexts[selectedRow]->SetText("");
        Present(false);
    }
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndKeys::ShowCodes() {
    for (int i = 0; i < kKeyRows; ++i)
        keyTexts[i]->SetText(KeyName(keyCodes[i]).c_str());
}

void OWndKeys::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == okButton) {
        PostClose();
    } else if (control == cancelButton) {
        for (int i = 0; i < kKeyRows; ++i)
            keyCodes[i] = savedCodes[i];
        PostClose();
    } else if (control == defaultButton) {
        for (int i = 0; i < kKeyRows; ++i)
            keyCodes[i] = kDefaultCodes[i];
        ShowCodes();
    }
}
