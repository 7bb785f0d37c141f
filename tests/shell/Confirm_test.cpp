#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "shell/AStringB.h"
#include "shell/OWndExit.h"
#include "shell/OWndRest.h"
#include "tests/TickPass.h"

namespace {

class Confirm : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (IsSkipped())
            return;
        game = OpenGame();
        game->paused = 1;
        game->score = 700;
    }

    OWndExit* OpenExit() {
        game->exitRequested = 1;
        game->OpenExitWindow("QUIT THE", "GAME ?");
        OWndExit* exit = Newest<OWndExit>();
        EXPECT_NE(exit, nullptr);
        return exit;
    }

    OWndRest* OpenRest() {
        game->OpenRestWindow();
        OWndRest* rest = Newest<OWndRest>();
        EXPECT_NE(rest, nullptr);
        return rest;
    }

    TestGame* game = nullptr;
};

TEST_F(Confirm, ExitAsksWithTheGivenLines) {
    OWndExit* exit = OpenExit();
    EXPECT_EQ(game->exitRequested, 0);
    EXPECT_EQ(exit->owner, game);
    EXPECT_EQ(exit->logicalWidth, 340);
    EXPECT_EQ(exit->line1Text->text, "QUIT THE");
    EXPECT_EQ(exit->line2Text->text, "GAME ?");
    EXPECT_EQ(exit->yesButton->id, 12);
    EXPECT_EQ(exit->noButton->id, 11);
    EXPECT_EQ(exit->moreGamesButton->id, 13);
}

TEST_F(Confirm, ExitYesLetsTheGameLeaveAndNoKeepsIt) {
    for (bool yes : {true, false}) {
        game->leaveConfirmed = 0;
        game->paused = 1;
        OWndExit* exit = OpenExit();
        Choose(exit, yes ? exit->yesButton : exit->noButton);
        EXPECT_FALSE(Alive(exit));
        EXPECT_EQ(game->leaveConfirmed, yes ? 1 : 0);
        EXPECT_EQ(game->exitRequested, 0);
        EXPECT_EQ(game->paused, 0);
    }
}

TEST_F(Confirm, EnterAnswersYesAfterTheDelay) {
    gEffectsOn = 1;
    OWndExit* exit = OpenExit();
    exit->KeyDown(plat::VK_RETURN, 0, 0);
    TickAsPass(exit, now);
    TickAsPass(exit, now + 500);
    EXPECT_EQ(game->leaveConfirmed, 0);
    TickAsPass(exit, now + 501);
    EXPECT_EQ(game->leaveConfirmed, 1);
}

TEST_F(Confirm, ExitMoreGamesOpensThePageAndKeepsAsking) {
    OWndExit* exit = OpenExit();
    Choose(exit, exit->moreGamesButton);
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(plat::headless::OpenedPages()[0], MoreGamesAddress());
    EXPECT_TRUE(Alive(exit));
    EXPECT_EQ(game->paused, 1);
}

TEST_F(Confirm, RestYesRestartsAndNoKeepsTheGame) {
    OWndRest* rest = OpenRest();
    EXPECT_EQ(rest->line1Text->text, "START NEW");
    EXPECT_EQ(rest->line2Text->text, "GAME ?");
    Choose(rest, rest->yesButton);
    EXPECT_FALSE(Alive(rest));
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->paused, 0);

    game->paused = 1;
    game->skill = 1;
    rest = OpenRest();
    Choose(rest, rest->noButton);
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->skill, 1);
    EXPECT_EQ(game->paused, 0);
}

TEST_F(Confirm, RestAfterASkillChange) {
    // The skill went from 2 to 0 in the options: No puts 2 back, Yes keeps 0 for the new game.
    for (bool yes : {false, true}) {
        game->skill = 0;
        game->pendingSkill = 3;
        OWndRest* rest = OpenRest();
        Choose(rest, yes ? rest->yesButton : rest->noButton);
        EXPECT_EQ(game->skill, yes ? 0 : 2);
        if (!yes) {
            EXPECT_EQ(game->pendingSkill, 0);
        }
    }
    EXPECT_EQ(game->restarts, 1);
}

} // namespace
