// A game screen with an empty field, standing in for the games that are not built yet: Esc or
// the window manager's close ends the program through the screen loop.
#pragma once
#include <cstdint>
#include "engine/OWindow.h"

class AGamePlaceholder : public OWindow {
public:
    explicit AGamePlaceholder(OWindow* owner) : OWindow(owner) {}

    void QueryClose(bool* closeAllowed) override;        // slot 4
    void KeyDown(int key, int x, int y) override;        // slot 8

private:
    void Leave();
    uint8_t handedOver = 0;
};
