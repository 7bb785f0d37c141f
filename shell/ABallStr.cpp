/*
 * Takes a letter from waiting through falling to rest: Tick advances the state and sets the speed
 * from the time since the fall began, and Land turns each impact into a weaker bounce.
 */
#include "shell/ABallStr.h"

#include <algorithm>
#include <cmath>
#include "engine/SoundEffects.h"

OClip* ABallStr::Clone() {
    auto* glyph = new ABallStr();
    glyph->CopyFrom(this);
    return glyph;
}

bool ABallStr::CopyFrom(const ABallStr* source) {
    if (!OClip::CopyFrom(source))
        return false;
    floorY = source->floorY;
    delay = source->delay;
    startTime = source->startTime;
    return true;
}

OClip* ABallStr::CloneGlyph(OClip* glyphTemplate) {
    return static_cast<OClip*>(glyphTemplate->Clone());
}

void ABallStr::Tick(uint32_t now) {
    if (state == BALLSTR_START) {
        startTime = now;
        state = BALLSTR_FALLING;
    }
    if (state == BALLSTR_WAITING) {
        // A wait that ends here starts falling at the next tick, as the start check above has
        // already passed.
        if (startTime == 0)
            startTime = now;
        else if (now - startTime > static_cast<uint32_t>(delay))
            state = BALLSTR_START;
    }
    if (state == BALLSTR_FALLING) {
        double t = std::min(static_cast<double>(now - startTime) / 1000.0, 2.0);
        SetVelocity(0, 9.81 * t + fallSpeed, 0);
        if (y >= floorY)
            Land(now);
    }
    OClip::Tick(now);
}

void ABallStr::Land(uint32_t now) {
    if (landSound) {
        landSound = 0;
        PlaySoundEffect(SOUND_BOUNCE);
    }
    // A third of the landing speed comes back upward; gravity turns it into the next fall.
    fallSpeed = -velY / 3;
    // Landing at 12 leaves -4 and bounces again; landing at 2.4 leaves -0.8, so the letter is put
    // on its floor.
    if (std::fabs(fallSpeed) < 1) {
        MoveTo(x, floorY, z);
        SetVelocity(0, 0, 0);
        state = BALLSTR_RESTING;
        fps = 0;
    } else {
        SetVelocity(0, fallSpeed, 0);
        // Lifted one pixel so that it no longer meets the landing test.
        MoveTo(x, floorY - 1, z);
        startTime = now;
    }
}
