// The one-line text entry: a button whose label is the edited text, with a blinking caret, a
// selection, the editing keys and the clipboard.
#pragma once
#include "engine/OButton.h"

enum OEditSelecting : int32_t {
    EDIT_SELECTING_MOUSE = 1,  // a selection made with the mouse is being dragged
    EDIT_SELECTING_KEYS = 2,   // a selection made with Shift and an arrow key is being extended
};

class OEdit : public OButton {
public:
    OEdit(const char* label, const char* clipPath, int normalStart, int hoverStart,
          int pressedStart, bool focusable);

    void SetWindow(OWindow* window) override;                           // slot 4
    OGraph* Clone() override;                                           // slot 5
    void SetText(const char* text) override;                            // slot 21
    void SetFont(const OFont& font) override;                           // slot 22
    void UpdateState() override;                                        // slot 24
    void Copy() override;                                               // slot 25
    void Cut() override;                                                // slot 26
    void Paste() override;                                              // slot 27
    void MouseMove(int x, int y) override;                              // slot 29
    void KeyDown(int key, int x, int y) override;                       // slot 31
    void KeyUp(int key, int x, int y) override;                         // slot 32
    void Char(int ch) override;                                         // slot 33

    bool CopyFrom(const OEdit* source);
    void SetCaret(int index);
    int GetCaret() const { return caret; }
    void TrackSelection(int index);
    bool HasSelection() const;
    void ClearSelection();
    void DeleteSelection();
    void DeleteCharAt(int index);
    void FitCaret();
    // The longest text typing and pasting may make; 0 = no limit (the caller sets one where needed).
    void SetMaxLength(int n) { maxLength = n < 0 ? 0 : n; }

    int32_t caret = 0;
    uint8_t refresh = 1;
    int32_t selecting = 0;
    int32_t maxLength = 0;

private:
    // The caret clip of the label group, or null while it is gone.
    OClip* CaretClip() const;
    void BuildCaretFrames(OClip* caretClip, double height);
    // Inserts the characters typing would accept, as far as the limit allows; returns how many.
    int InsertAtCaret(const std::string& chars);
};
