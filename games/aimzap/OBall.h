// The ball of the aim-and-shoot game: a clip whose frames grow from nothing (0) to the full ball (9),
// with four animations of its own besides the frame advance: appear, vanish, idle blink, and a short
// fall that ends in a burst of particles.
#pragma once
#include <cstdint>
#include "engine/OClip.h"
#include "games/BallFrames.h"

class OWindow;

enum OBallBlink : uint8_t {
    BLINK_NONE = 0,
    BLINK_CLOSING = 1,
    BLINK_OPENING = 2,
};

enum OBallMotion : uint8_t {
    BALL_RESTING = 0,
    BALL_APPEARING = 2,
    BALL_FLYING = 3,
    BALL_SHIFTING = 5,
    BALL_FALLING = 6,
};

// How a ball scores when it bursts or drops; also the argument of the game's AddScore.
enum AScoreKind : int32_t {
    SCORE_SHOW = -1,    // only refresh the digits
    SCORE_NONE = 0,     // restart the combo
    SCORE_BURST = 1,
    SCORE_DROP = 2,
};

constexpr int32_t BALL_BLINK_FRAME = 6;        // a blink closes down to this frame
constexpr int32_t BALL_BLINK_FPS = 12;
constexpr double BALL_FALL_SPEED = 4.0;        // px per step

// Balls still falling: every falling ball's Tick adds one, the game step reads and clears it.
extern int32_t gFallingBalls;

class OBall : public OClip {
public:
    OBall() = default;

    OGraph* Clone() override;                 // slot 5
    void Tick(uint32_t now) override;         // slot 13

    // Shares the source's frames and takes its game state (not its fall).
    bool CopyFrom(const OBall* source);
    static OBall* CloneFor(OBall* ballTemplate, OWindow* owner);
    // A new entry of gBallTemplates before its picture loads: fresh clones start as appearing
    // balls of its colour.
    static OClip* NewTemplate(int32_t color);

    void StartAppear();
    void StartVanish();
    void StartBlink();
    void StartFall(int32_t distance);

    uint8_t blinkState = BLINK_NONE;
    uint8_t vanishing = 0;
    int32_t fallStartY = 0;
    int32_t fallDistance = 0;
    OWindow* owner = nullptr;
    int32_t scoreKind = SCORE_NONE;
    uint8_t marked = 0;
    int32_t color = 0;                        // index of the ball's template in gBallTemplates
    uint8_t motion = BALL_RESTING;

private:
    void Burst();
};
