// The container clip: draws every visible child at once and ticks all children together.
#pragma once
#include "engine/OClip.h"

class OGroup : public OClip {
public:
    OGroup();

    void SetWindow(OWindow* window) override;                           // slot 4
    OGraph* Clone() override;                                           // slot 5
    void Tick(uint32_t now) override;                                   // slot 13
    void Draw(ORect& area) override;                                    // slot 14
    void SetVisible(bool visible) override;                             // slot 15
    void AddFrame(OGraph* g) override;                                  // slot 18
};
