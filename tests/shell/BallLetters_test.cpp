/*
 * Checks captions built from ball glyphs, both the still row and the one that drops into place. A
 * caption turns its text into one glyph per non-blank character, set in slots of 25 pixels and
 * showing the frame of its character. Still glyphs rest at once; dropping ones go from waiting
 * through start and falling to resting, moved on by Tick with a time the test passes in, so no
 * real time is waited for. Some tests set a glyph's state, floor and speed by hand to enter that
 * path midway.
 */
#include <cmath>
#include <string>
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "platform/Headless.h"
#include "shell/ABallStr.h"
#include "shell/AStringB.h"
#include "shell/AStringBStop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

using BallLetters = ShellTest;

ABallStr* Glyph(OClip* clip) { return static_cast<ABallStr*>(clip); }

int CountSounds() { return static_cast<int>(plat::headless::Sounds().size()); }

TEST_F(BallLetters, StillRowSkipsBlanksAndKeepsTheirSlots) {
    OWindow* window = OpenWindow(800, 600);
    AStringBStop caption(window, 350, 300, "P - CONTINUE", -12);
    ASSERT_EQ(caption.letters.size(), 10u);
    // Slots of 25 pixels: "P" 0, "-" 2, "C" 4 ... "E" 11.
    const int slots[] = {0, 2, 4, 5, 6, 7, 8, 9, 10, 11};
    // Capitals start at frame 10, so P, the sixteenth letter, is 10 + 15 = 25; the hyphen comes
    // after Z, at 36.
    const int frames[] = {25, 36, 12, 24, 23, 29, 18, 23, 30, 14};
    for (size_t i = 0; i < caption.letters.size(); ++i) {
        ABallStr* g = Glyph(caption.letters[i]);
        EXPECT_EQ(g->x, 350 + 25 * slots[i]) << i;
        EXPECT_EQ(g->y, 300) << i;
        EXPECT_EQ(g->z, -12) << i;
        EXPECT_EQ(g->currentFrame, frames[i]) << i;
        EXPECT_EQ(g->state, BALLSTR_RESTING);
        EXPECT_TRUE(g->visible);
        EXPECT_EQ(g->fps, 0);
        EXPECT_EQ(g->window, window);
    }
}

TEST_F(BallLetters, CentringCountsEveryCharacterAndQuestionMarkSitsLeft) {
    OWindow* window = OpenWindow(400, 550);
    // Twelve characters of 25 pixels in 400: (400 - 300) / 2 = 50.
    AStringBStop caption(window, -1, 120, "GAME ? ab-09", 0);
    EXPECT_EQ(caption.x, 50);
    ASSERT_EQ(caption.letters.size(), 10u);
    EXPECT_EQ(Glyph(caption.letters[4])->currentFrame, 37);
    // The question mark stands in slot 5, after GAME and a blank, and is drawn 15 pixels left of
    // it: 50 + 125 - 15 = 160.
    EXPECT_EQ(Glyph(caption.letters[4])->x, 50 + 5 * 25 - 15);
    EXPECT_EQ(Glyph(caption.letters[5])->currentFrame, 10);   // lower case as capitals
    EXPECT_EQ(Glyph(caption.letters[8])->currentFrame, 0);
    // y -1: a third of the height left beside the glyph (30 high).
    AStringBStop third(window, 10, -1, "A", 0);
    EXPECT_EQ(third.y, (550 - 30) / 3);
    // An odd width truncates: (25 - 75) * 0.5 = -25.
    OWindow* narrow = OpenWindow(25, 100);
    AStringBStop wide(narrow, -1, 0, "ABC", 0);
    EXPECT_EQ(wide.x, -25);
}

TEST_F(BallLetters, SettingAgainReleasesTheOldGlyphs) {
    OWindow* window = OpenWindow(400, 400);
    AStringBStop caption(window, 0, 0, "AB", 0);
    OClip* old = caption.letters[0];
    // The serial is taken while the glyph still lives, because after Set the pointer may no longer
    // be read; IsGraphAlive gets both, as an address alone could belong to a newer object.
    uint64_t oldSerial = old->Serial();
    caption.Set(window, 0, 0, "XYZ", 0);
    EXPECT_FALSE(IsGraphAlive(old, oldSerial));
    EXPECT_EQ(caption.letters.size(), 3u);
    caption.Set(window, -1, 0, "", 0);
    EXPECT_TRUE(caption.letters.empty());
    EXPECT_EQ(caption.text, "");
}

TEST_F(BallLetters, TransparencyIsStoredAndAppliedOnlyToLettersPresent) {
    OWindow* window = OpenWindow(400, 400);
    AStringBStop caption;
    caption.SetTransparency(120);
    EXPECT_EQ(caption.GetTransparency(), 120);
    caption.Set(window, 0, 0, "AB", 0);
    // Setting the text does not pass the stored 120 on to the new glyphs, which start at 0; a
    // caller who wants it must call SetTransparency after Set.
    EXPECT_EQ(caption.letters[0]->transparency, 0);
    caption.SetTransparency(200);
    EXPECT_EQ(caption.letters[0]->transparency, 200);
    EXPECT_EQ(caption.letters[1]->transparency, 200);
}

TEST_F(BallLetters, DroppingCaptionWaitsAboveItsRowWithDrawnSpeedAndDelay) {
    OWindow* window = OpenWindow(800, 600);
    // Taken before the caption is built, since building it uses up the same sequence: two draws
    // per glyph, speed first, then delay. The blank draws nothing, so B uses draws 2 and 3.
    std::vector<int> draws = NextDraws(1234, 4);
    AStringB caption(window, 100, 200, "A B", 60, 3);
    ASSERT_EQ(caption.letters.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ABallStr* g = Glyph(caption.letters[i]);
        EXPECT_EQ(g->x, 100 + 50 * i);
        EXPECT_EQ(g->y, 140);
        EXPECT_EQ(g->floorY, 200);
        EXPECT_EQ(g->state, BALLSTR_WAITING);
        EXPECT_EQ(g->fallSpeed, draws[2 * i] % 3 + 4);
        EXPECT_EQ(g->delay, draws[2 * i + 1] % 500);
    }
}

TEST_F(BallLetters, WithoutEffectsTheDroppingCaptionRestsLikeTheStillOne) {
    gEffectsOn = 0;
    OWindow* window = OpenWindow(800, 600);
    AStringB dropping(window, -1, 200, "PAUSE", 60, 0);
    AStringBStop still(window, -1, 200, "PAUSE", 0);
    ASSERT_EQ(dropping.letters.size(), still.letters.size());
    for (size_t i = 0; i < still.letters.size(); ++i) {
        EXPECT_EQ(dropping.letters[i]->x, still.letters[i]->x);
        // On the row itself: with effects off the drop height of 60 is not applied.
        EXPECT_EQ(dropping.letters[i]->y, 200);
        EXPECT_EQ(Glyph(dropping.letters[i])->state, BALLSTR_RESTING);
        EXPECT_EQ(dropping.letters[i]->currentFrame, still.letters[i]->currentFrame);
    }
}

TEST_F(BallLetters, WaitingGlyphStartsToFallOnceItsDelayHasPassed) {
    OWindow* window = OpenWindow(800, 600);
    AStringB caption(window, 0, 300, "A", 100, 0);
    ABallStr* g = Glyph(caption.letters[0]);
    g->delay = 200;
    g->Tick(10000);                     // notes the start of the wait
    EXPECT_EQ(g->startTime, 10000u);
    g->Tick(10200);                     // not more than the delay yet
    EXPECT_EQ(g->state, BALLSTR_WAITING);
    g->Tick(10201);
    EXPECT_EQ(g->state, BALLSTR_START);
    // Start is a state of its own until the next tick, which begins the fall and replaces the
    // start of the wait with the start of the fall.
    g->Tick(10220);
    EXPECT_EQ(g->state, BALLSTR_FALLING);
    EXPECT_EQ(g->startTime, 10220u);
}

// A glyph dropped from above its floor: it falls faster with time, bounces with a third of its
// landing speed, plays the landing sound once and comes to rest on the floor.
TEST_F(BallLetters, FallingGlyphBouncesAndComesToRest) {
    OWindow* window = OpenWindow(800, 600);
    AStringBStop caption(window, 0, 100, "A", 0);
    ABallStr* g = Glyph(caption.letters[0]);
    g->floorY = 160;
    g->fallSpeed = 6;
    g->state = BALLSTR_START;
    uint32_t now = 50000;
    // No time has passed since the fall began, so the speed is fallSpeed alone and y goes from 100
    // to 106.
    g->Tick(now);
    EXPECT_EQ(g->state, BALLSTR_FALLING);
    EXPECT_DOUBLE_EQ(g->velY, 6);
    EXPECT_DOUBLE_EQ(g->y, 106);

    int sounds = CountSounds();
    int bounces = 0;
    double landingSpeed = 0;
    for (int step = 0; step < 400 && g->state != BALLSTR_RESTING; ++step) {
        now += 20;
        double before = g->y;
        // Worked out before Tick, which changes fallSpeed on a bounce. Gravity counts for at most
        // 2 seconds: 20 ms into the fall the speed is 9.81 * 0.02 + 6 = 6.1962.
        double speed = 9.81 * std::min((now - g->startTime) / 1000.0, 2.0) + g->fallSpeed;
        g->Tick(now);
        // The floor is tested with the y from before the step: a glyph may move past it in one
        // tick and lands in the next.
        if (before >= g->floorY) {
            if (bounces == 0) {
                landingSpeed = speed;
                EXPECT_EQ(CountSounds(), sounds + 1);
            }
            if (g->state != BALLSTR_RESTING) {
                ++bounces;
                EXPECT_NEAR(g->fallSpeed, -speed / 3, 1e-9);
                EXPECT_LT(g->velY, 0);
            }
        } else {
            EXPECT_NEAR(g->velY, speed, 1e-9);
        }
    }
    EXPECT_EQ(g->state, BALLSTR_RESTING);
    EXPECT_GE(bounces, 1);
    EXPECT_GT(landingSpeed, 6);
    EXPECT_DOUBLE_EQ(g->y, 160);
    EXPECT_DOUBLE_EQ(g->velY, 0);
    EXPECT_EQ(g->landSound, 0);
    EXPECT_EQ(CountSounds(), sounds + 1);   // bounces are silent
}

TEST_F(BallLetters, SlowLandingStopsWithoutBounce) {
    OWindow* window = OpenWindow(800, 600);
    AStringBStop caption(window, 0, 100, "A", 0);
    ABallStr* g = Glyph(caption.letters[0]);
    g->floorY = 100;          // already on the floor
    g->fallSpeed = 2.5;       // lands below 3 pixels per step
    g->state = BALLSTR_START;
    // One tick goes from start to rest: with no time elapsed the speed is 2.5, under the limit of
    // 3, so no upward speed is given.
    g->Tick(70000);
    EXPECT_EQ(g->state, BALLSTR_RESTING);
    EXPECT_DOUBLE_EQ(g->y, 100);
    EXPECT_DOUBLE_EQ(g->velY, 0);
}

TEST_F(BallLetters, CloneCarriesFloorAndDelayButNotTheMotion) {
    ABallStr* source = gGlyphTemplates[0];
    // The template gets values unlike those expected of a reset field, so a field that was copied
    // can be told from one that was reset.
    source->floorY = 77;
    source->delay = 321;
    source->startTime = 5;
    source->state = BALLSTR_FALLING;
    source->fallSpeed = 9;
    source->landSound = 0;
    auto* copy = static_cast<ABallStr*>(source->Clone());
    EXPECT_EQ(copy->floorY, 77);
    EXPECT_EQ(copy->delay, 321);
    EXPECT_EQ(copy->startTime, 5u);
    EXPECT_EQ(copy->state, BALLSTR_RESTING);
    EXPECT_EQ(copy->fallSpeed, 0);
    EXPECT_EQ(copy->landSound, 1);
    EXPECT_EQ(copy->frameCount, 38);
    copy->Release();
}

} // namespace
