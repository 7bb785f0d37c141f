// The ball sprite's own animations: appear, vanish, blink, fall and burst.
#include <gtest/gtest.h>
#include "AimzapFixture.h"
#include "engine/OWindow.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

class Ball : public AimzapTest {
protected:
    static OBall* Template(int color) { return static_cast<OBall*>(gBallTemplates[color]); }
    // The ball joins the window's graphs but no board cell, so the board's rules do not see it.
    OBall* NewBall(OGameWindow* game, double x, double y) {
        OBall* ball = OBall::CloneFor(Template(2), game);
        ball->MoveTo(x, y, 0);
        game->AddGraph(ball);
        return ball;
    }
    // Ticks this ball alone, without a game step. Nothing here moves the ball by its velocity; a
    // test that needs movement calls MoveBy itself.
    void TickBall(OBall* ball, uint32_t ms) {
        now += ms;
        ball->Tick(now);
    }
};

TEST_F(Ball, CloneTakesColourAndMotionButNotTheFall) {
    OGameWindow* game = OpenGame();
    // The template is shared by the whole program, so the odd value is set only around the clone
    // and taken back at once.
    Template(2)->fallDistance = 99;
    OBall* ball = NewBall(game, 100, 100);
    Template(2)->fallDistance = 0;
    EXPECT_EQ(ball->color, 2);
    EXPECT_EQ(ball->motion, BALL_APPEARING);
    EXPECT_EQ(ball->owner, game);
    EXPECT_EQ(ball->fallDistance, 0);
}

TEST_F(Ball, AppearsToRestAndVanishesToHidden) {
    OGameWindow* game = OpenGame();
    OBall* ball = NewBall(game, 100, 100);
    ball->StartAppear();
    // The limit of 40 ticks, about two seconds of game time, keeps a ball that never comes to rest
    // from hanging the test; the checks below then fail instead.
    for (int i = 0; i < 40 && ball->motion != BALL_RESTING; ++i)
        TickBall(ball, 51);
    EXPECT_EQ(ball->motion, BALL_RESTING);
    EXPECT_EQ(ball->currentFrame, BALL_REST_FRAME);
    EXPECT_EQ(ball->fps, 0);
    ball->StartVanish();
    for (int i = 0; i < 40 && ball->visible; ++i)
        TickBall(ball, 51);
    EXPECT_FALSE(ball->visible);
    EXPECT_EQ(ball->currentFrame, 0);
    EXPECT_EQ(ball->vanishing, 0);
}

TEST_F(Ball, BlinkClosesToSixAndOpensAgainOnce) {
    OGameWindow* game = OpenGame();
    OBall* ball = NewBall(game, 100, 100);
    ball->ShowFrame(BALL_REST_FRAME, true);
    ball->fps = 0;
    ball->motion = BALL_RESTING;
    ball->StartBlink();
    // Keeps the smallest frame seen over the 20 ticks, since by the end the ball is back at its
    // rest frame and the closed one no longer shows.
    int lowest = BALL_REST_FRAME;
    for (int i = 0; i < 20; ++i) {
        TickBall(ball, 85);
        lowest = std::min(lowest, ball->currentFrame);
        if (ball->blinkState == BLINK_CLOSING)
            ball->StartBlink();   // a closing blink is not restarted
    }
    EXPECT_EQ(lowest, BALL_BLINK_FRAME);
    EXPECT_EQ(ball->currentFrame, BALL_REST_FRAME);
    EXPECT_EQ(ball->blinkState, BLINK_NONE);
}

TEST_F(Ball, FallBurstsAfterItsDistanceOrAtTheFieldBottom) {
    OGameWindow* game = OpenGame();
    // From 100 the ball may fall its full 32, to 132. From 460 that would be 492, but the field
    // bottom at 468 comes first. The 4 added to each bound is tolerance.
    struct { double y; int distance; double burstBelow; } cases[] = {{100, 32, 100 + 32 + 4}, {460, 32, 468 + 4}};
    for (const auto& c : cases) {
        OBall* ball = NewBall(game, 100, c.y);
        // Taken while the ball lives, because the burst ends it: after that the pointer may only
        // be passed to IsGraphAlive with this serial, not read. For the same reason lastY is
        // stored before each move, so it holds the height before the last one.
        const uint64_t serial = ball->Serial();
        ball->StartFall(c.distance);
        ball->StartFall(500);   // a falling ball keeps its first fall
        EXPECT_EQ(ball->fallDistance, c.distance);
        double lastY = c.y;
        for (int i = 0; i < 40 && IsGraphAlive(ball, serial); ++i) {
            lastY = ball->y;
            ball->MoveBy(ball->velX, ball->velY, 0);
            TickBall(ball, 20);
        }
        EXPECT_FALSE(IsGraphAlive(ball, serial)) << c.y;
        EXPECT_LE(lastY, c.burstBelow) << c.y;
    }
    EXPECT_GT(SoundsOf(6), 0);
}

TEST_F(Ball, WithoutEffectsABurstLeavesNoParticles) {
    OGameWindow* game = OpenGame();
    gEffectsOn = 0;
    // Counted before the ball is added, so equality at the end means that the ball itself is gone
    // and nothing took its place.
    const size_t graphs = game->graphs.size();
    OBall* ball = NewBall(game, 100, 460);
    ball->StartFall(32);
    // One move to 480 passes the field bottom at 468 although only 20 of the 32 have been fallen,
    // so a single tick bursts the ball.
    ball->MoveBy(0, 20, 0);
    TickBall(ball, 20);
    EXPECT_EQ(game->graphs.size(), graphs);
    EXPECT_EQ(SoundsOf(6), 1);
}

} // namespace
