// One ball-shaped letter: a clip that can wait, fall under gravity onto its floor line and
// bounce there with damping.
#pragma once
#include <cstdint>
#include "engine/OClip.h"

enum ABallStrState : uint8_t {
    BALLSTR_RESTING = 0,
    BALLSTR_WAITING = 1,   // for delay ms, then the fall starts
    BALLSTR_FALLING = 2,
    BALLSTR_START = 3,     // start falling now (the games drop score digits so)
};

class ABallStr : public OClip {
public:
    ABallStr() = default;

    OClip* Clone() override;              // slot 5
    void Tick(uint32_t now) override;     // slot 13

    // Shares the source's frames; floorY, delay and startTime come along, the motion does not.
    bool CopyFrom(const ABallStr* source);
    static OClip* CloneGlyph(OClip* glyphTemplate);

    uint8_t landSound = 1;                // effect 9 at the first landing only
    uint8_t state = BALLSTR_RESTING;
    int32_t floorY = 0;
    double fallSpeed = 0;                 // pixels per step at the start of the fall, + is down
    int32_t delay = 0;                    // ms to wait before the fall
    uint32_t startTime = 0;               // when the wait or the fall began, 0 = not yet

private:
    void Land(uint32_t now);
};
