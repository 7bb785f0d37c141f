// The base of the interactive sprites: a group that keeps input state bits (hover, pressed,
// Return held, focused, captured), changes them as its window routes input to it, and reports
// every change as numbered events to its parent control or, at the top, to its window.
#pragma once
#include <cstdint>
#include <string>
#include "engine/Ogroup.h"
#include "engine/Otext.h"

enum OControlState : int32_t {
    CONTROL_STATE_HOVER = 1,        // the pointer is over the control
    CONTROL_STATE_PRESSED = 2,      // the left button went down on it and is not yet up
    CONTROL_STATE_RETURN_DOWN = 4,  // Return is held while it has the focus
    CONTROL_STATE_FOCUSED = 8,
    CONTROL_STATE_CAPTURED = 16,    // it holds the window's mouse capture
};

enum OControlEvent : int32_t {
    CONTROL_EVENT_MOUSE_ENTER = 1,
    CONTROL_EVENT_MOUSE_LEAVE = 2,
    CONTROL_EVENT_FOCUS = 4,
    CONTROL_EVENT_FOCUS_LOST = 8,
    CONTROL_EVENT_CAPTURE = 16,
    CONTROL_EVENT_CAPTURE_LOST = 32,
    CONTROL_EVENT_PRESS = 64,
    CONTROL_EVENT_RELEASE = 128,
    CONTROL_EVENT_RETURN_DOWN = 256,
    CONTROL_EVENT_RETURN_UP = 512,
    CONTROL_EVENT_CLICK = 1024,
};

class OControl : public OGroup {
public:
    OControl();

    ~OControl() override;                                               // slot 0
    void ReleaseContent() override;                                     // slot 1
    OGraph* Clone() override;                                           // slot 5
    void SetVisible(bool visible) override;                             // slot 15
    virtual bool HitTest(int x, int y);                                 // slot 20
    virtual void SetText(const char* text);                             // slot 21
    virtual void SetFont(const OFont& font);                            // slot 22
    virtual const char* GetText();                                      // slot 23
    virtual void UpdateState();                                         // slot 24
    virtual void Copy();                                                // slot 25
    virtual void Cut();                                                 // slot 26
    virtual void Paste();                                               // slot 27
    virtual void CaptureChanged(OControl* capture);                     // slot 28
    virtual void MouseMove(int x, int y);                               // slot 29
    virtual void FocusChanged(OControl* focus);                         // slot 30
    virtual void KeyDown(int key, int x, int y);                        // slot 31
    virtual void KeyUp(int key, int x, int y);                          // slot 32
    virtual void Char(int ch);                                          // slot 33
    virtual void ControlEvent(OControl* source, int code);              // slot 34

    bool CopyFrom(const OControl* source);
    // Sound files played on enter and on click, named as the program names its own files (below
    // the folder of its sounds); null or empty names none.
    void SetSounds(const char* hover, const char* click);

    int32_t prevInputState = 0;
    std::string hoverSound;
    std::string clickSound;
    int32_t inputState = 0;
    uint8_t focusable = 0;
};
