// The burst effect: small balls of one colour that fly apart from a spot and shrink away.
#pragma once
#include <cstdint>
#include "engine/OClip.h"

class OWindow;

// Particle ticks since the last game step; the games reset it at the end of each step, and no
// burst starts while it is 15 or more.
extern int32_t gLiveKillBalls;

class OKillBall : public OClip {
public:
    // The arguments are kept only until CopyFrom overwrites them with the template's.
    OKillBall(OWindow* owner, int32_t color, int32_t size, uint8_t flag);

    OClip* Clone() override;              // slot 5
    void Tick(uint32_t now) override;     // slot 13

    bool CopyFrom(const OKillBall* source);
    static OClip* CloneFor(OKillBall* particleTemplate, OWindow* owner, int32_t color, int32_t size,
                           uint8_t flag);

    static constexpr int32_t kShrinkRate = 20;   // frames per second of the shrinking

    uint32_t birthTime = 0;                      // the first tick, 0 until then
    OWindow* owner;
    int32_t color;
    int32_t size;
    uint8_t flag;
};

// Up to eight particles of the colour at the burst point (the top-left of a 32-pixel ball), the
// first showing frame size; count 0 makes four to six.
void SpawnKillBalls(OWindow* window, int32_t x, int32_t y, int32_t size, int32_t color, uint8_t flag,
                    int32_t count);
