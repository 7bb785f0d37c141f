// A control with several states, each a child graph of its own (in practice two buttons); the
// current state alone is shown, input goes to its control, and every click advances the state.
#pragma once
#include "engine/Ocontrol.h"

class OCheckbox : public OControl {
public:
    OCheckbox(OGraph* state0, OGraph* state1, bool focusable, const char* clipPath);

    ~OCheckbox() override;                                              // slot 0
    OGraph* Clone() override;                                           // slot 5
    void RequestRepaint(OGraph* source, bool hide, ORect& area) override; // slot 17
    bool HitTest(int x, int y) override;                                // slot 20
    void SetText(const char* text) override;                            // slot 21
    const char* GetText() override;                                     // slot 23
    void CaptureChanged(OControl* capture) override;                    // slot 28
    void MouseMove(int x, int y) override;                              // slot 29
    void FocusChanged(OControl* focus) override;                        // slot 30
    void KeyDown(int key, int x, int y) override;                       // slot 31
    void KeyUp(int key, int x, int y) override;                         // slot 32
    void Char(int ch) override;                                         // slot 33
    void ControlEvent(OControl* source, int code) override;             // slot 34

    int GetState() const;
    void SetState(int n);
    OControl* GetStateControl() const;
};
