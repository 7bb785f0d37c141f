// The splash window shown first: a background, a picture that fades in, then a second picture
// with a sound; it closes after 3500 ms or on any key or click.
#pragma once
#include <cstdint>
#include "engine/OWindow.h"

class OClip;

class OWndIntro : public OWindow {
public:
    explicit OWndIntro(OWindow* owner) : OWindow(owner) {}

    bool Start() override;                          // slot 1
    bool Stop() override;                           // slot 2
    void Tick(uint32_t now) override;               // slot 5
    void KeyDown(int key, int x, int y) override;   // slot 8

    static constexpr uint32_t kShowTime = 3500;     // ms after the first tick
    static constexpr int32_t kWidth = 400, kHeight = 400;

    OClip* fireClip = nullptr;    // fades in; attached, so the window releases it
    OClip* textClip = nullptr;    // appears when the fade has ended
    uint32_t startTime = 0;       // the first tick, 0 until then
};
