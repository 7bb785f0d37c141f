/*
 * Runs a ball's own animations on top of its base clip. The Start methods set up the state and
 * Tick acts on it step by step: first vanishing, then falling or appearing, then the blink, and
 * last the base clip's Tick. Balls are made by cloning a template, and CloneFor then sets the
 * window that gets the burst particles.
 */
#include "games/aimzap/OBall.h"

#include <cmath>
#include "engine/EngineLock.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/aimzap/AimBoard.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"

int32_t gFallingBalls = 0;

OGraph* OBall::Clone() {
    auto* ball = new OBall();
    ball->CopyFrom(this);
    return ball;
}

bool OBall::CopyFrom(const OBall* source) {
    if (!OClip::CopyFrom(source))
        return false;
    scoreKind = source->scoreKind;
    color = source->color;
    marked = source->marked;
    motion = source->motion;
    blinkState = source->blinkState;
    owner = source->owner;
    vanishing = source->vanishing;
    return true;
}

OBall* OBall::CloneFor(OBall* ballTemplate, OWindow* owner) {
    auto* ball = static_cast<OBall*>(ballTemplate->Clone());
    ball->owner = owner;
    return ball;
}

OClip* OBall::NewTemplate(int32_t color) {
    auto* ball = new OBall();
    ball->motion = BALL_APPEARING;
    ball->color = color;
    return ball;
}

void OBall::StartAppear() {
    vanishing = 0;   // a ball that appears again is no longer on its way out
    ShowFrame(BALL_FIRST_FRAME, true);
    fps = BALL_ANIMATION_FPS;
    motion = BALL_APPEARING;
    SetVisible(true);
}

// Tick steps the frames back to the first one and hides the ball there; it does not release it.
void OBall::StartVanish() {
    vanishing = 1;
}

// With fps at 0, Tick alone steps the blink, from the rest frame down to 6 and back. A call during
// the way back up turns the frames down again.
void OBall::StartBlink() {
    if (blinkState == BLINK_CLOSING)
        return;
    blinkState = BLINK_CLOSING;
    fps = 0;
}

// A ball already falling is left alone, so the start height that Tick measures from does not move.
// The sideways velocity is kept.
void OBall::StartFall(int32_t distance) {
    if (motion == BALL_FALLING)
        return;
    fallDistance = distance;
    fallStartY = static_cast<int32_t>(y);
    motion = BALL_FALLING;
    SetVelocity(velX, BALL_FALL_SPEED, velZ);
}

void OBall::Burst() {
    if (gEffectsOn && IsWindowAlive(owner))
        SpawnKillBalls(owner, static_cast<int32_t>(x), static_cast<int32_t>(y), 6, color, 0, 0);
    Release();
    PlaySoundEffect(SOUND_BURST);
}

void OBall::Tick(uint32_t now) {
    if (vanishing) {
        if (currentFrame == BALL_FIRST_FRAME) {
            SetVisible(false);
            vanishing = 0;
        } else if (PeriodElapsed(now, lastFrameTime, BALL_ANIMATION_FPS)) {
            if (!ShowFrame(currentFrame - 1, true))
                return;
        }
    }
    if (motion == BALL_FALLING) {
        // For a distance of 10 from y 100 at 4 pixels per step, the ball still falls at 108 and
        // bursts at 112. Passing y 468 ends the fall too.
        if (std::fabs(y - fallStartY) <= fallDistance && y <= AIM_BOARD_BOTTOM - AIM_BALL_SIZE) {
            gFallingBalls += 1;
        } else {
            // Burst releases the ball, so the step ends here without reaching OClip::Tick.
            Burst();
            return;
        }
    } else if (motion == BALL_APPEARING && currentFrame == BALL_APPEAR_END_FRAME) {
        if (!ShowFrame(BALL_REST_FRAME, true))
            return;
        fps = 0;
        motion = BALL_RESTING;
    }
    if (blinkState == BLINK_CLOSING) {
        if (currentFrame == BALL_BLINK_FRAME)
            blinkState = BLINK_OPENING;
        else if (PeriodElapsed(now, lastFrameTime, BALL_BLINK_FPS) && !ShowFrame(currentFrame - 1, true))
            return;
    } else if (blinkState == BLINK_OPENING) {
        if (currentFrame == BALL_REST_FRAME)
            blinkState = BLINK_NONE;
        else if (PeriodElapsed(now, lastFrameTime, BALL_BLINK_FPS) && !ShowFrame(currentFrame + 1, true))
            return;
    }
    OClip::Tick(now);
}
