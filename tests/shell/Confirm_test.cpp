/*
 * Checks the two questions a game window puts over itself, whether to quit and whether to start a
 * new game. SetUp leaves a paused game with points, OpenExit or OpenRest has that game open the
 * question, and Choose clicks an answer, runs the ticks that carry it out and delivers the
 * messages it posts. The results are then read from the game's own fields, which the dialogs
 * change through their owner. A closed window is only looked up by address with Alive, not read
 * again.
 */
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
        // A skip in the base SetUp only returns from that function, so without this test a game
        // would still be opened without its pictures.
        if (IsSkipped())
            return;
        game = OpenGame();
        game->paused = 1;
        game->score = 700;
    }

    OWndExit* OpenExit() {
        // Raised beforehand so that a test can see OpenExitWindow take the request back to 0.
        game->exitRequested = 1;
        game->OpenExitWindow("QUIT THE", "GAME ?");
        OWndExit* exit = Newest<OWndExit>();
        // ASSERT_NE can't be used in a function that returns a value, so a null window is reported
        // here and still handed to the caller.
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
        // The Yes round leaves this at 1, which would make the No round fail.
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
    // The fixture turns effects off, which runs a command on the next later tick; the half-second
    // delay needs them on.
    gEffectsOn = 1;
    OWndExit* exit = OpenExit();
    exit->KeyDown(plat::VK_RETURN, 0, 0);
    TickAsPass(exit, now);
    // The first tick starts the delay at 100000, so 100500 is still too early and 100501 is the
    // first time that answers.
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

// Without a browser the notice box comes over the question with its OK on the MORE GAMES the
// pointer still rests on: the first click there closes the box and asks for no page again.
TEST_F(Confirm, ExitMoreGamesWithoutABrowserBringsABoxWhoseOkTakesTheFirstClick) {
    OWndExit* exit = OpenExit();
    plat::ShowWindow(exit->hwnd, plat::SW_SHOW);
    plat::headless::SetWebOpener(plat::headless::WebOpener::CannotStart);
    testing::internal::CaptureStderr();
    ClickOn(exit, exit->moreGamesButton);
    // The first tick only starts the button's delay and the second runs its command; the dispatch
    // after it lets the notice box come up.
    for (int i = 0; i < 2; ++i) {
        now += 600;
        TickAsPass(exit, now);
        DispatchQueued();
    }
    plat::headless::NoticeBoxShape box;
    ASSERT_TRUE(plat::headless::NoticeBoxOf(exit->hwnd, box));
    const plat::Hwnd boxWindow = plat::GetFocus();
    plat::Rect shown, button;
    ASSERT_TRUE(plat::GetWindowRect(boxWindow, shown));
    ASSERT_TRUE(plat::GetWindowRect(exit->hwnd, button));
    // Window position plus the control's place in the window gives screen coordinates, the same
    // ones the box's OK is turned into below.
    button.left += static_cast<int>(exit->moreGamesButton->x);
    button.top += static_cast<int>(exit->moreGamesButton->y);
    button.right = button.left + static_cast<int>(exit->moreGamesButton->width);
    button.bottom = button.top + static_cast<int>(exit->moreGamesButton->height);
    const int okX = shown.left + box.okX, okY = shown.top + box.okY;
    EXPECT_TRUE(okX >= button.left && okX < button.right && okY >= button.top && okY < button.bottom)
        << "the box's OK no longer lies over the question's MORE GAMES";

    plat::headless::MouseMove(boxWindow, box.okX, box.okY);
    plat::headless::MouseButton(boxWindow, 1, true, box.okX, box.okY);
    plat::headless::MouseButton(boxWindow, 1, false, box.okX, box.okY);
    DispatchQueued();
    // Gives a command wrongly started by the closing click time to run, which would show as a
    // second box.
    now += 600;
    TickAsPass(exit, now);
    DispatchQueued();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(plat::IsWindow(boxWindow));
    EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u) << said;
    EXPECT_TRUE(Alive(exit));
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
    // The same game goes on, so No must leave the restart count at the 1 from the Yes before.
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
        // Holds the old skill plus one, with 0 for no change waiting: 3 brings back skill 2.
        game->pendingSkill = 3;
        OWndRest* rest = OpenRest();
        Choose(rest, yes ? rest->yesButton : rest->noButton);
        EXPECT_EQ(game->skill, yes ? 0 : 2);
        if (!yes) {
            EXPECT_EQ(game->pendingSkill, 0);
        }
    }
    // Both rounds share one game, and only the Yes round may restart it.
    EXPECT_EQ(game->restarts, 1);
}

} // namespace
