/*
 * Checks the bursts of small particles that SpawnKillBalls puts into a window, and how one
 * particle shrinks and ends. The tests depend on the exact order of the random draws: they seed
 * the generator, list the draws in advance and work out from them what each particle must look
 * like. Adding, dropping or reordering a draw in the spawning code breaks them even if the burst
 * looks the same. A shared counter of live particles, raised by their ticks, limits new bursts.
 */
#include <vector>
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "platform/Random.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

using KillBalls = ShellTest;

// In order: three directions, the shrink and two speeds. The tests index the list of draws with
// this number.
constexpr int kDrawsPerParticle = 6;

std::vector<OKillBall*> Particles(OWindow* window) {
    std::vector<OKillBall*> found;
    for (OGraph* g : window->graphs)
        if (auto* p = dynamic_cast<OKillBall*>(g))
            found.push_back(p);
    return found;
}

// The first seed from start whose draws give every particle the same shrink.
uint32_t SeedWithShrinks(int count, int shrink) {
    // The search has no upper bound. For eight particles about one seed in 6561 fits, as each
    // shrink has one chance in three. It leaves the generator somewhere in the middle, so callers
    // must seed again with the result.
    for (uint32_t seed = 1;; ++seed) {
        plat::SeedRandom(seed);
        bool all = true;
        for (int k = 0; k < count && all; ++k) {
            int draws[kDrawsPerParticle];
            for (int& d : draws)
                d = plat::Rand15();
            all = draws[3] % 3 == shrink;
        }
        if (all)
            return seed;
    }
}

TEST_F(KillBalls, ParticlesFollowTheScriptedDraws) {
    OWindow* window = OpenWindow(800, 600);
    const int count = 5;
    // Lists the draws that the spawn on the next line will take, starting from the same state of
    // the generator.
    std::vector<int> r = NextDraws(99, count * kDrawsPerParticle);
    SpawnKillBalls(window, 300, 200, 9, 2, 0, count);
    std::vector<OKillBall*> made = Particles(window);
    // The first four particles start at the corners of a square around the centre, 8 units away on
    // each axis; the fifth lies 4 units off.
    const int dx[] = {8, -8, 8, -8, 4};
    const int dy[] = {-8, -8, 8, 8, -4};
    int size = 9;
    size_t next = 0;
    for (int k = 0; k < count; ++k) {
        const int* d = &r[k * kDrawsPerParticle];
        int dirX = d[0] % 3 - 1, dirY = d[1] % 3 - 1, dirZ = d[2] % 3 - 1;
        // The size carries over from one particle to the next: shrinks of 2, 0 and 1 give frames
        // 7, 7 and 6. A particle below 1 is not made, but its six draws are used up all the same,
        // so the draws are indexed by k and the made particles by next.
        size -= d[3] % 3;
        if (size < 1)
            continue;
        ASSERT_LT(next, made.size());
        OKillBall* p = made[next++];
        EXPECT_DOUBLE_EQ(p->x, 300 + dx[k] + 2 * dirX) << k;
        EXPECT_DOUBLE_EQ(p->y, 200 + dy[k] + 2 * dirY) << k;
        // A draw runs up to 32767, so the speed lies between 0 and 3, and a direction of 0 cancels
        // it.
        EXPECT_DOUBLE_EQ(p->velX, dirX * (d[4] * 3.0 / 32767)) << k;
        EXPECT_DOUBLE_EQ(p->velY, dirY * (d[5] * 3.0 / 32767)) << k;
        EXPECT_DOUBLE_EQ(p->velZ, dirZ) << k;
        EXPECT_EQ(p->currentFrame, size) << k;
        EXPECT_EQ(p->fps, 10);
        EXPECT_EQ(p->color, 2);
    }
    EXPECT_EQ(next, made.size());
}

TEST_F(KillBalls, ShrinkAccumulatesOverTheParticles) {
    OWindow* window = OpenWindow(800, 600);
    plat::SeedRandom(SeedWithShrinks(8, 2));
    SpawnKillBalls(window, 100, 100, 9, 0, 0, 8);
    std::vector<OKillBall*> made = Particles(window);
    // Starting at 9 and losing 2 each time gives 7, 5, 3 and 1. The fifth would be at -1, so only
    // four of the eight are made.
    ASSERT_EQ(made.size(), 4u);
    const int frames[] = {7, 5, 3, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(made[i]->currentFrame, frames[i]);

    OWindow* other = OpenWindow(800, 600);
    plat::SeedRandom(SeedWithShrinks(8, 0));
    SpawnKillBalls(other, 100, 100, 9, 0, 0, 8);
    made = Particles(other);
    ASSERT_EQ(made.size(), 8u);
    for (OKillBall* p : made)
        EXPECT_EQ(p->currentFrame, 9);
}

TEST_F(KillBalls, RefusedBurstsMakeNothing) {
    OWindow* window = OpenWindow(800, 600);
    // A colour without particles still takes every draw.
    std::vector<int> r = NextDraws(7, 8 * kDrawsPerParticle + 1);
    SpawnKillBalls(window, 0, 0, 9, 6, 0, 8);
    EXPECT_TRUE(Particles(window).empty());
    EXPECT_EQ(plat::Rand15(), r.back());

    SpawnKillBalls(window, 0, 0, 9, -1, 0, 0);
    gEffectsOn = 0;
    SpawnKillBalls(window, 0, 0, 9, 1, 0, 8);
    gEffectsOn = 1;
    // Fifteen live particles block a burst, fourteen do not. The limit is tested before the burst
    // and not for each particle, as the call with 14 may go past it.
    gLiveKillBalls = 15;
    SpawnKillBalls(window, 0, 0, 9, 1, 0, 8);
    EXPECT_TRUE(Particles(window).empty());
    gLiveKillBalls = 14;
    SpawnKillBalls(window, 0, 0, 9, 1, 0, 8);
    EXPECT_FALSE(Particles(window).empty());
}

TEST_F(KillBalls, CountZeroDrawsFourToSixAndLargeCountsStopAtEight) {
    OWindow* window = OpenWindow(800, 600);
    // Room for the largest case: one draw for the count and 36 for six particles, so the index
    // below reaches 37 at most.
    std::vector<int> r = NextDraws(4242, 2 + 6 * kDrawsPerParticle);
    SpawnKillBalls(window, 0, 0, 9, 3, 0, 0);
    // The count is drawn first, then six draws for each particle.
    int n = r[0] % 3 + 4;
    EXPECT_EQ(plat::Rand15(), r[1 + n * kDrawsPerParticle]);
    EXPECT_LE(Particles(window).size(), static_cast<size_t>(n));

    OWindow* many = OpenWindow(800, 600);
    // With no shrink every particle survives, so the number made shows the cap itself: 12 asked
    // for, 8 made.
    plat::SeedRandom(SeedWithShrinks(8, 0));
    SpawnKillBalls(many, 0, 0, 9, 3, 0, 12);
    EXPECT_EQ(Particles(many).size(), 8u);
}

TEST_F(KillBalls, ParticleShrinksAndGoesAtFrameZeroOrAfterOneSecond) {
    OWindow* window = OpenWindow(800, 600);
    plat::SeedRandom(SeedWithShrinks(1, 0));
    SpawnKillBalls(window, 0, 0, 3, 0, 0, 1);
    ASSERT_EQ(Particles(window).size(), 1u);
    OKillBall* p = Particles(window)[0];
    // Read while the particle lives. Once it is gone the pointer must not be followed, and
    // IsGraphAlive is asked with the pointer and this number.
    uint64_t serial = p->Serial();
    EXPECT_EQ(p->currentFrame, 3);

    uint32_t now = p->lastFrameTime;
    p->Tick(now);            // birth: no frame period has passed
    EXPECT_EQ(p->birthTime, now);
    EXPECT_EQ(gLiveKillBalls, 1);
    EXPECT_EQ(p->currentFrame, 3);
    p->Tick(now + 50);       // one period of 1/20 s: one frame smaller
    EXPECT_EQ(p->currentFrame, 2);
    int ticks = 2;
    // The time limit only ends the loop if the particle never dies. Every tick raises the live
    // counter by one, which is why it must equal the number of ticks.
    for (uint32_t t = now + 100; IsGraphAlive(p, serial) && t < now + 2000; t += 50, ++ticks)
        p->Tick(t);
    EXPECT_FALSE(IsGraphAlive(p, serial));
    EXPECT_EQ(gLiveKillBalls, ticks);

    // A large particle that never reaches frame 0 still goes after one second.
    plat::SeedRandom(SeedWithShrinks(1, 0));
    SpawnKillBalls(window, 0, 0, 9, 0, 0, 1);
    OKillBall* big = Particles(window)[0];
    serial = big->Serial();
    now = big->lastFrameTime;
    big->Tick(now);
    // Puts the particle back to its largest frame, so that its age alone can end it.
    big->ShowFrame(9, true);
    big->Tick(now + 1000);   // not more than a second yet
    EXPECT_TRUE(IsGraphAlive(big, serial));
    big->ShowFrame(9, true);
    big->lastFrameTime = now;
    big->Tick(now + 1001);
    EXPECT_FALSE(IsGraphAlive(big, serial));
}

TEST_F(KillBalls, StoppedOrWindowlessParticleDoesNothing) {
    auto* loose = static_cast<OKillBall*>(gKillBallTemplates[1]->Clone());
    // Frame 0 and an age of four seconds would each end a particle in a window. This clone was
    // never added to one, so it stays, though its ticks still record the birth time and raise the
    // counter.
    loose->ShowFrame(0, true);
    uint64_t serial = loose->Serial();
    loose->Tick(1000);
    loose->Tick(5000);
    EXPECT_TRUE(IsGraphAlive(loose, serial));
    EXPECT_EQ(loose->birthTime, 1000u);
    EXPECT_EQ(gLiveKillBalls, 2);
    // No window owns the clone, so the test has to give it up itself.
    loose->Release();
}

} // namespace
