/*
 * Edits four key bindings directly in the array that keyCodes points to, which the opener must set
 * before Start. A click on a row sets capturing and selectedRow; the next acceptable key goes to
 * BindCaptured, which stores it and may move the wait to another row that holds the same key. Tick
 * pulses the caption of the waiting row. Since changes take effect at once, OK just closes, while
 * Cancel copies back the codes that Start saved.
 */
#include "shell/OWndKeys.h"

#include "engine/OButton.h"
#include "engine/Otext.h"
#include "platform/Messages.h"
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
    {plat::VK_LBUTTON, "Left Button"}, {plat::VK_RBUTTON, "Right Button"}, {plat::VK_MBUTTON, "Middle Button"},
    {plat::VK_BACK, "Backspace"}, {plat::VK_TAB, "TAB"}, {plat::VK_CLEAR, "Num Pad 5"},
    {plat::VK_SHIFT, "Shift"}, {plat::VK_CONTROL, "Control"}, {plat::VK_CAPITAL, "Caps Lock"},
    {plat::VK_ESCAPE, "ESC"}, {plat::VK_SPACE, "Space"}, {plat::VK_PRIOR, "Page Up"},
    {plat::VK_NEXT, "Page Down"}, {plat::VK_END, "End"}, {plat::VK_HOME, "Home"},
    {plat::VK_LEFT, "Left arrow"}, {plat::VK_UP, "Up arrow"}, {plat::VK_RIGHT, "Right arrow"},
    {plat::VK_DOWN, "Down arrow"}, {plat::VK_PRINT, "Print Screen"}, {plat::VK_INSERT, "Insert"},
    {plat::VK_DELETE, "Del"}, {plat::VK_APPS, "Property"},
    {plat::VK_MULTIPLY, "Num Pad *"}, {plat::VK_ADD, "Num Pad +"}, {plat::VK_SEPARATOR, "Num Pad *"},
    {plat::VK_SUBTRACT, "Num Pad -"}, {plat::VK_DECIMAL, "Num Pad ."}, {plat::VK_DIVIDE, "Num Pad /"},
    {plat::VK_NUMLOCK, "Num Lock"}, {plat::VK_SCROLL, "Scroll Lock"},
    {plat::VK_OEM_1, ";"}, {plat::VK_OEM_PLUS, "+"}, {plat::VK_OEM_COMMA, ","}, {plat::VK_OEM_MINUS, "-"},
    {plat::VK_OEM_PERIOD, "."}, {plat::VK_OEM_2, "/"}, {plat::VK_OEM_3, "~"},
    {plat::VK_OEM_4, "["}, {plat::VK_OEM_5, "\\"}, {plat::VK_OEM_6, "]"}, {plat::VK_OEM_7, "'"},
};

// Keys that the game keeps for itself: Enter, Pause, 'P' (pause) and F1 (help).
bool IsRefused(int key) {
    return key == plat::VK_RETURN || key == plat::VK_PAUSE || key == 'P' || key == plat::VK_F1;
}

// The game looks its keys up in a table of 256 entries: no other code may be stored.
bool IsStorable(int key) {
    // Code 0 is left out as well as anything above 255.
    return key >= 1 && key <= 255;
}

} // namespace

// Fills the names that can't be read off the code itself. The loops add NumPad 0 to 9 and F1 to
// F24, which have consecutive codes.
void OWndKeys::FillKeyNames() {
    for (const NamedKey& k : kNamedKeys)
        keyNames[k.code] = k.name;
    for (int d = 0; d <= 9; ++d)
        keyNames[plat::VK_NUMPAD0 + d] = "NumPad " + std::to_string(d);
    for (int n = 0; n < 24; ++n)
        keyNames[plat::VK_F1 + n] = "F" + std::to_string(n + 1);
}

std::string OWndKeys::KeyName(int32_t code) const {
    auto it = keyNames.find(code);
    if (it != keyNames.end())
        return it->second;
    // Letters and digits have virtual-key codes equal to their ASCII capitals and digits, so 0x41
    // gives "A" without a table entry.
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
        // Kept for Cancel, because binding a key overwrites the game's own code.
        savedCodes[i] = keyCodes[i];
    }
    Present(false);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndKeys::Stop() {
    // Taken by reference, so that the member itself is set to null and not a copy.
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

// Ends the wait of the selected row and stores the key. If MOVE LEFT is given the Right arrow
// while MOVE RIGHT still has it, row 0 takes the key, and row 1 goes blank and becomes the waiting
// row. Pressing the Right arrow again would then send the wait back to row 0.
void OWndKeys::BindCaptured(int key) {
    capturing = 0;
    keyCodes[selectedRow] = key;
    // Tick stops changing this caption once the row no longer waits, so the pulse must be reset
    // here or the caption could stay half faded.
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
    // Mouse buttons count as keys here: a left click during the wait binds "Left Button" and
    // doesn't select another row.
    if (capturing) {
        // A refused key leaves the row waiting; the key goes nowhere else in either case.
        if (!IsRefused(key) && IsStorable(key))
            BindCaptured(key);
        Present(false);
        return;
    }
    // The four rows cover y from 70 to 369. A click at y = 150 gives (150 - 70) / 75 = 1, the MOVE
    // RIGHT row; the bounds keep the index within 0 to 3.
    if (key == plat::VK_LBUTTON && y >= kRowTop && y < kRowTop + kRowHeight * kKeyRows) {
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
        // The window stays open and savedCodes is untouched, so Cancel can still undo the
        // defaults.
        for (int i = 0; i < kKeyRows; ++i)
            keyCodes[i] = kDefaultCodes[i];
        ShowCodes();
    }
}
