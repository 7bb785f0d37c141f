/*
 * Runs the burst effect: SpawnKillBalls clones particles from the colour's template, gives them
 * random motion and attaches them, and each Tick then steps a particle down through its frames
 * until it releases itself. The frame number doubles as the size, so counting down to 0 is the
 * shrinking. Every Tick also raises gLiveKillBalls, which SpawnKillBalls checks before a burst.
 */
#include "shell/OKillBall.h"

#include "engine/OWindow.h"
#include "platform/Random.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

int32_t gLiveKillBalls = 0;

OKillBall::OKillBall(OWindow* owner, int32_t color, int32_t size, uint8_t flag)
    : owner(owner), color(color), size(size), flag(flag) {}

OClip* OKillBall::Clone() {
    return CloneFor(this, owner, color, size, flag);
}

// When the base copy fails, the particle's own fields stay as they were.
bool OKillBall::CopyFrom(const OKillBall* source) {
    if (!OClip::CopyFrom(source))
        return false;
    birthTime = source->birthTime;
    owner = source->owner;
    color = source->color;
    size = source->size;
    flag = source->flag;
    return true;
}

OClip* OKillBall::CloneFor(OKillBall* particleTemplate, OWindow* owner, int32_t color, int32_t size,
                           uint8_t flag) {
    auto* particle = new OKillBall(owner, color, size, flag);
    particle->CopyFrom(particleTemplate);
    return particle;
}

void OKillBall::Tick(uint32_t now) {
    // Counted before the early returns, so a stopped particle counts as well.
    gLiveKillBalls += 1;
    if (birthTime == 0)
        birthTime = now;
    if (frames.empty() || stopped || window == nullptr)
        return;
    // Integer arithmetic: 49 ms gives 980 / 1000 = 0 and 50 ms gives 1, so a step needs at least
    // 50 ms.
    if ((now - lastFrameTime) * kShrinkRate / 1000 >= 1) {
        if (now - birthTime > 1000 || currentFrame == 0) {
            // Nothing may touch the particle after its Release, hence the return.
            Release();
            return;
        }
        if (!ShowFrame(currentFrame - 1, true))
            return;
    }
    OClip::Tick(now);
}

namespace {

// The corners of a 16-pixel square, then those of an 8-pixel square.
constexpr int kMaxParticles = 8;
constexpr int kOffsetX[kMaxParticles] = {8, -8, 8, -8, 4, -4, 4, -4};
constexpr int kOffsetY[kMaxParticles] = {-8, -8, 8, 8, -4, -4, 4, 4};

} // namespace

void SpawnKillBalls(OWindow* window, int32_t x, int32_t y, int32_t size, int32_t color, uint8_t flag,
                    int32_t count) {
    if (gLiveKillBalls >= 15 || gEffectsOn == 0)
        return;
    int32_t n = count != 0 ? count : plat::Rand15() % 3 + 4;
    // There is one start offset per particle: a larger count makes no more than eight.
    if (n > kMaxParticles)
        n = kMaxParticles;
    for (int k = 0; k < n; ++k) {
        // Each direction is -1, 0 or 1; 0 leaves the particle without speed on that axis.
        int dirX = plat::Rand15() % 3 - 1;
        int dirY = plat::Rand15() % 3 - 1;
        int dirZ = plat::Rand15() % 3 - 1;
        int shrink = plat::Rand15() % 3;
        double speedX = plat::Rand15() * 3.0 / 32767;
        double speedY = plat::Rand15() * 3.0 / 32767;
        // The reduction carries over: from size 10, draws of 1, 2 and 0 give frames 9, 7 and 7.
        // Once size falls below 1, the remaining particles are skipped too.
        size -= shrink;
        if (size < 1 || color < 0 || color >= kKillBallColors)
            continue;
        OClip* particle = OKillBall::CloneFor(gKillBallTemplates[color], window, color, size / 2, flag);
        particle->MoveTo(x + kOffsetX[k] + 2 * dirX, y + kOffsetY[k] + 2 * dirY, 0);
        particle->SetVelocity(dirX * speedX, dirY * speedY, dirZ);
        if (!particle->ShowFrame(size, true))
            continue;
        particle->fps = 10;
        window->AddGraph(particle);
    }
}
