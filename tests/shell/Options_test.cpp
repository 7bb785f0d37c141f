/*
 * Checks the options dialog opened over a test game. Its controls change the global settings and
 * the game at once; OK keeps the changes and may restart the game or mark it to ask, while Cancel
 * restores the values found at opening, except for the second sound path. A click on OK or CANCEL
 * only marks a command, which runs on a later tick, so the tests advance now and tick before they
 * dispatch the queue and look at the result.
 */
#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/SoundEffects.h"
#include "shell/OWndOptions.h"
#include "tests/TickPass.h"

namespace {

class Options : public DialogTest {
protected:
    void TearDown() override {
        // The sound path and its two availability states are shared by the whole process, so a
        // test that ends with the path running, or with the device taken away, must not pass that
        // on to the next.
        if (gUseDirectSound)
            StopDirectSound();
        plat::headless::SetSoundDeviceAvailable(true);
        gDirectSoundUnavailable = 0;
        DialogTest::TearDown();
    }

    // Skill 1 and speed 2 have to be in the game before the dialog opens, since it takes them as
    // the values that Cancel puts back. The game starts paused so that a test can see the closing
    // dialog unpause it. A further call replaces game, which is why the loops below destroy the
    // old one first.
    OWndOptions* OpenOptions(int8_t currentGame = GAME_SQUARES) {
        gCurrentGame = currentGame;
        game = OpenGame();
        game->paused = 1;
        game->skill = 1;
        game->speedLevel = 2;
        game->OpenOptionsWindow();
        OWndOptions* options = Newest<OWndOptions>();
        EXPECT_NE(options, nullptr);
        return options;
    }

    // One entry for each ball of the scale, left to right as stored: level 2 shows the first two
    // and hides the other three.
    std::vector<bool> SpeedMarks(OWndOptions* options) {
        std::vector<bool> shown;
        for (OClip* ball : options->speedBalls)
            shown.push_back(ball->visible != 0);
        return shown;
    }

    TestGame* game = nullptr;
};

TEST_F(Options, OpensWithTheSettingsSpeedAndSkill) {
    gSoundOn = 1;
    gSaveGameOn = 0;
    gEffectsOn = 1;
    OWndOptions* options = OpenOptions();
    EXPECT_EQ(options->logicalWidth, 351);
    EXPECT_EQ(options->logicalHeight, 530);
    EXPECT_EQ(options->keyCodes, game->keyCodes);
    EXPECT_EQ(options->soundBox->GetState(), 1);
    EXPECT_EQ(options->directSoundBox->GetState(), 0);
    EXPECT_EQ(options->saveGameBox->GetState(), 0);
    EXPECT_EQ(options->effectsBox->GetState(), 1);
    // Stacked downwards, 5 pixels apart.
    EXPECT_EQ(options->directSoundBox->y, options->soundBox->y + options->soundBox->height + 5);
    EXPECT_EQ(options->effectsBox->y, options->saveGameBox->y + options->saveGameBox->height + 5);
    EXPECT_EQ(SpeedMarks(options), (std::vector<bool>{true, true, false, false, false}));
    // The cursor stands at 153 plus 25 pixels a level, so level 2 gives 203.
    EXPECT_EQ(options->speedCursor->x, 203);
    EXPECT_EQ(options->skillChoices[0]->GetState(), 0);
    EXPECT_EQ(options->skillChoices[1]->GetState(), 1);
    EXPECT_EQ(options->keysButton, nullptr);
}

TEST_F(Options, OneMotionBetweenOkAndCancelAndAClickRunsTheOneReached) {
    // The dialog opens at speed 2 and the scale is then set to 4, so the speed left in the game
    // tells which command ran: 2 after CANCEL, 4 after OK.
    const struct { bool fromOk; int32_t speedAfter; } cases[] = {{true, 2}, {false, 4}};
    for (const auto& k : cases) {
        OWndOptions* options = OpenOptions();
        options->SetSpeedMarks(4);
        OButton* from = k.fromOk ? options->okButton : options->cancelButton;
        OButton* to = k.fromOk ? options->cancelButton : options->okButton;
        JumpAndClick(options, from, to);
        EXPECT_EQ(options->commandControl, to) << (k.fromOk ? "OK -> CANCEL" : "CANCEL -> OK");
        now += 10;
        TickAsPass(options, now);
        now += 10;
        TickAsPass(options, now);
        // The ticks run the command, but the dialog goes only when the queue is dispatched.
        DispatchQueued();
        EXPECT_FALSE(Alive(options));
        EXPECT_EQ(game->speedLevel, k.speedAfter) << (k.fromOk ? "OK -> CANCEL" : "CANCEL -> OK");
        game->Destroy();
    }
}

TEST_F(Options, APressedButtonStaysHiddenUntilItsCommandRuns) {
    OWndOptions* options = OpenOptions();
    OButton* ok = options->okButton;
    const int left = static_cast<int>(ok->x), top = static_cast<int>(ok->y);
    const int width = static_cast<int>(ok->width), height = static_cast<int>(ok->height);
    // What the window shows where the button stands: the button, or what lies behind it.
    const auto area = [&] {
        options->Present(true);
        const plat::headless::Image shown = plat::headless::Presented(options->hwnd);
        std::vector<uint32_t> pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                pixels.push_back(shown.Pixel(x, y));
        return pixels;
    };
    // Hides the button by hand to get a reference picture of what lies behind it.
    ok->SetVisible(false);
    const std::vector<uint32_t> behind = area();
    ok->SetVisible(true);
    // If the button looked like its background, the comparisons below would prove nothing, so the
    // test stops here.
    ASSERT_NE(area(), behind);

    const int x = left + width / 2, y = top + height / 2;
    plat::ShowWindow(options->hwnd, plat::SW_SHOW);
    plat::headless::MouseMove(options->hwnd, x, y);
    plat::headless::MouseButton(options->hwnd, 1, true, x, y);
    DispatchQueued();
    EXPECT_EQ(area(), behind);
    plat::headless::MouseButton(options->hwnd, 1, false, x, y);
    DispatchQueued();
    EXPECT_EQ(area(), behind) << "shown again on release";
    now += 10;
    TickAsPass(options, now);
    EXPECT_EQ(area(), behind) << "shown again before the command";
    now += 10;
    TickAsPass(options, now);   // the command runs
    // Looked at before the queue is dispatched, as area() still needs the window.
    EXPECT_NE(area(), behind);
}

TEST_F(Options, KeysButtonOnlyInTheRisingFiguresGames) {
    for (int8_t g : {GAME_COLUMN, GAME_DEUCE, GAME_TRIAD}) {
        OWndOptions* options = OpenOptions(g);
        ASSERT_NE(options->keysButton, nullptr) << int(g);
        EXPECT_EQ(options->keysButton->id, 13);
        // No command closes the dialog in this test, so it and its game are destroyed by hand
        // before the next round.
        options->Destroy();
        game->Destroy();
    }
}

TEST_F(Options, SpeedScaleTakesAnyKeyInsideItsExclusiveBounds) {
    OWndOptions* options = OpenOptions();
    struct Case {
        int key, x, y;
        int level;   // expected afterwards
    };
    // The cases share one dialog and run in order: the four points on the bounds expect 4 because
    // the case before them left it, not because they set it. A level is 25 pixels wide from 153,
    // so x 230, which is 77 further, falls into level 3, and x 277, which is 124 further, into
    // level 4.
    const Case cases[] = {
        {1, 154, 230, 0}, {1, 277, 244, 4},
        {1, 153, 230, 4}, {1, 278, 230, 4}, {1, 200, 220, 4}, {1, 200, 245, 4},   // the bounds
        {'A', 230, 230, 3},   // a keyboard key with the pointer over the scale
    };
    for (const Case& c : cases) {
        options->KeyDown(c.key, c.x, c.y);
        EXPECT_EQ(game->speedLevel, c.level) << c.x << "," << c.y;
    }
    EXPECT_EQ(SpeedMarks(options), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(options->speedCursor->x, 153 + 75);
    // Level 0 hides all the balls, but the cursor stays visible at the left end.
    options->SetSpeedMarks(0);
    EXPECT_EQ(SpeedMarks(options), (std::vector<bool>(5, false)));
    EXPECT_EQ(options->speedCursor->x, 153);
    EXPECT_TRUE(options->speedCursor->visible);
}

TEST_F(Options, BoxesSwitchTheSettingsAtOnceAndCancelPutsEverythingBack) {
    gSoundOn = 1;
    gSaveGameOn = 1;
    gEffectsOn = 0;
    OWndOptions* options = OpenOptions();
    ClickOn(options, options->soundBox);
    ClickOn(options, options->saveGameBox);
    ClickOn(options, options->effectsBox);
    EXPECT_EQ(gSoundOn, 0);
    EXPECT_EQ(gSaveGameOn, 0);
    EXPECT_EQ(gEffectsOn, 1);
    EXPECT_EQ(options->soundBox->GetState(), 0);
    EXPECT_EQ(options->effectsBox->GetState(), 1);
    // The skill choices exclude one another: checking the third clears the second, which was
    // checked at opening.
    ClickOn(options, options->skillChoices[2]);
    EXPECT_EQ(game->skill, 2);
    EXPECT_EQ(options->skillChoices[1]->GetState(), 0);
    EXPECT_EQ(options->skillChoices[2]->GetState(), 1);
    options->KeyDown(plat::VK_LBUTTON, 160, 230);
    EXPECT_EQ(game->speedLevel, 0);
    // A score makes this a game in progress, where OK after a skill change would set pendingSkill.
    // Cancel has to leave that and the restart count at 0.
    game->score = 500;

    gEffectsOn = 0;   // so that Cancel runs on the next tick
    Choose(options, options->cancelButton);
    EXPECT_FALSE(Alive(options));
    EXPECT_EQ(gSoundOn, 1);
    EXPECT_EQ(gSaveGameOn, 1);
    EXPECT_EQ(gEffectsOn, 0);
    EXPECT_EQ(game->skill, 1);
    EXPECT_EQ(game->speedLevel, 2);
    EXPECT_EQ(game->pendingSkill, 0);
    EXPECT_EQ(game->restarts, 0);
    EXPECT_EQ(game->paused, 0);
}

TEST_F(Options, ClickOnTheCheckedSkillKeepsIt) {
    OWndOptions* options = OpenOptions();
    // A second click must not uncheck the choice, as that would leave no skill checked.
    ClickOn(options, options->skillChoices[1]);
    EXPECT_EQ(game->skill, 1);
    EXPECT_EQ(options->skillChoices[1]->GetState(), 1);
}

TEST_F(Options, OkAfterASkillChange) {
    struct Case {
        int32_t score;
        int restarts;
        int32_t pendingSkill;   // the skill at opening + 1 when a game in progress must ask
    };
    // With score 0 the game restarts at once and nothing is pending. With 500 it is not restarted,
    // and pendingSkill becomes the opening skill 1 + 1 = 2; the added 1 keeps an opening skill of
    // 0 apart from nothing pending.
    for (Case c : {Case{0, 1, 0}, Case{500, 0, 2}}) {
        OWndOptions* options = OpenOptions();
        game->score = c.score;
        ClickOn(options, options->skillChoices[0]);
        Choose(options, options->okButton);
        EXPECT_FALSE(Alive(options));
        EXPECT_EQ(game->skill, 0);
        EXPECT_EQ(game->restarts, c.restarts) << c.score;
        EXPECT_EQ(game->pendingSkill, c.pendingSkill) << c.score;
        EXPECT_EQ(game->paused, 0);
        game->Destroy();
    }
}

TEST_F(Options, ASkillChangedAndBackIsNoChange) {
    OWndOptions* options = OpenOptions();
    game->score = 500;
    ClickOn(options, options->skillChoices[2]);
    // OK compares the skill with the one at opening and does not count clicks: 1 to 2 and back to
    // 1 leaves nothing to ask, even with a score.
    ClickOn(options, options->skillChoices[1]);
    Choose(options, options->okButton);
    EXPECT_EQ(game->restarts, 0);
    EXPECT_EQ(game->pendingSkill, 0);
}

TEST_F(Options, SecondSoundPathThatFailedToStartIsOfferedAgain) {
    // No sound device for a while (a sound server that restarts): the path does not start, and the
    // next click, once there is a device, starts it.
    plat::headless::SetSoundDeviceAvailable(false);
    gDirectSoundUnavailable = 0;
    OWndOptions* options = OpenOptions();
    // Two failed clicks in a row show that a failure leaves the box unchecked and does not set
    // gDirectSoundUnavailable, which would refuse the later click too.
    for (int click = 0; click < 2; ++click) {
        ClickOn(options, options->directSoundBox);
        EXPECT_EQ(gUseDirectSound, 0);
        EXPECT_EQ(gDirectSoundUnavailable, 0);
        EXPECT_EQ(options->directSoundBox->GetState(), 0) << click;
    }
    plat::headless::SetSoundDeviceAvailable(true);
    ClickOn(options, options->directSoundBox);
    EXPECT_EQ(gUseDirectSound, 1);
    EXPECT_EQ(options->directSoundBox->GetState(), 1);
}

TEST_F(Options, SecondSoundPathRefusedWhereItCanNeverStart) {
    gDirectSoundUnavailable = 1;
    OWndOptions* options = OpenOptions();
    // Cleared after the dialog has opened, so that only openings caused by the clicks are counted.
    plat::headless::ClearRecords();
    for (int click = 0; click < 2; ++click) {
        ClickOn(options, options->directSoundBox);
        EXPECT_EQ(gUseDirectSound, 0);
        EXPECT_EQ(options->directSoundBox->GetState(), 0) << click;
    }
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 0) << "not even tried";
}

TEST_F(Options, TurningSoundOnAsksForTheSoundOutputAgain) {
    gSoundOn = 1;
    OWndOptions* options = OpenOptions();
    plat::headless::ClearRecords();
    // Sound begins on, so the first click turns it off and opens nothing. Turning it on makes the
    // count 1, starting the second path makes it 2, and stopping that path leaves it at 2.
    ClickOn(options, options->soundBox);     // off
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 0);
    ClickOn(options, options->soundBox);     // on
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 1);
    ClickOn(options, options->directSoundBox);
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 2);
    ClickOn(options, options->directSoundBox);   // off again: nothing to open
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 2);
}

TEST_F(Options, SecondSoundPathStartsAndStops) {
    OWndOptions* options = OpenOptions();
    ClickOn(options, options->directSoundBox);
    EXPECT_EQ(gUseDirectSound, 1);
    EXPECT_EQ(options->directSoundBox->GetState(), 1);
    // Cancel leaves it as last switched.
    Choose(options, options->cancelButton);
    EXPECT_EQ(gUseDirectSound, 1);
    // A newly opened dialog takes the box's state from gUseDirectSound, which Cancel did not put
    // back.
    options = OpenOptions();
    EXPECT_EQ(options->directSoundBox->GetState(), 1);
    ClickOn(options, options->directSoundBox);
    EXPECT_EQ(gUseDirectSound, 0);
    EXPECT_EQ(options->directSoundBox->GetState(), 0);
}

} // namespace
