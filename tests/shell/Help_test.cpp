/*
 * Checks the help window that a game screen opens over itself: which page it starts on, how its
 * tabs swap pages, how its button commands run and what closing it does to the game. The current
 * game is set before the screen and the dialog are made, because it decides the first page. Page
 * texts are compared with the shared page table, so a change of wording there needs no change
 * here. Commands need ticks at chosen times and then a dispatch of the queue before their effect
 * can be seen.
 */
#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/Otext.h"
#include "shell/HelpPages.h"
#include "shell/OWndOptions.h"
#include "shell/OWndScores.h"
#include "shell/OWndHelp.h"
#include "tests/TickPass.h"

namespace {

class Help : public DialogTest {
protected:
    // The game is paused by hand before the dialog opens, so that the close test can see the pause
    // being lifted.
    OWndHelp* OpenHelp(int8_t currentGame) {
        gCurrentGame = currentGame;
        game = OpenGame();
        game->paused = 1;
        game->OpenHelpWindow();
        OWndHelp* help = Newest<OWndHelp>();
        EXPECT_NE(help, nullptr);
        return help;
    }

    static std::string Shown(const OLongText* text) {
        std::string all;
        for (const OText* word : text->words)
            all += word->text;
        return all;
    }

    // Each blank and each word is a text of its own, followed by a blank.
    static std::string PageText(int index) {
        // Ends each paragraph with one blank, as the window does: the paragraphs "A b" and "c"
        // give "A b c ".
        std::string all;
        for (const char* paragraph : kHelpPageTexts[index].paragraphs)
            all += std::string(paragraph) + " ";
        return all;
    }

    std::vector<int> TabStates(OWndHelp* help) {
        std::vector<int> states;
        for (OCheckbox* tab : help->tabs)
            states.push_back(tab->GetState());
        return states;
    }

    TestGame* game = nullptr;
};

TEST_F(Help, OpensOnThePageOfTheGameFamily) {
    struct Case {
        int8_t game;
        int page;
    };
    // Two games share page 0 and two share page 1, so the page depends on the family and not on
    // the single game.
    for (Case c : {Case{GAME_AIMZAP, 0}, Case{GAME_NONE, 0}, Case{GAME_HEXAGONS, 1}, Case{GAME_BUBBLES, 1},
                   Case{GAME_TRIAD, 2}}) {
        OWndHelp* help = OpenHelp(c.game);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->owner, game);
        EXPECT_EQ(help->logicalWidth, 600);
        EXPECT_EQ(help->logicalHeight, 520);
        // For page 1 this becomes {0, 1, 0}: one tab checked and the other two clear.
        std::vector<int> expected(3, 0);
        expected[c.page] = 1;
        EXPECT_EQ(TabStates(help), expected) << int(c.game);
        EXPECT_EQ(Shown(help->page), PageText(c.page)) << int(c.game);
        EXPECT_EQ(help->page->words.front()->y, 100);
        // Every page fits between the tabs and the tip, inside the margins.
        for (const OText* word : help->page->words) {
            EXPECT_LE(word->y + word->height, 340) << c.page << " " << word->text;
            EXPECT_LE(word->x + word->width, 570 + 20) << word->text;
        }
        EXPECT_EQ(Shown(help->tip), std::string(kHelpTip[0]) + " " + kHelpTip[1] + " ");
        EXPECT_EQ(help->tip->words.front()->y, 340);
        // The dialog goes before the game that owns it, and both go before the next case opens its
        // own pair.
        help->Destroy();
        game->Destroy();
    }
}

TEST_F(Help, TabsSwitchThePageAndOnlyTheClickedOneStaysChecked) {
    OWndHelp* help = OpenHelp(GAME_SQUARES);
    ClickOn(help, help->tabs[2]);
    EXPECT_EQ(TabStates(help), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(Shown(help->page), PageText(2));
    ClickOn(help, help->tabs[0]);
    EXPECT_EQ(TabStates(help), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Shown(help->page), PageText(0));
    // The tab already checked rebuilds its page and stays checked.
    ClickOn(help, help->tabs[0]);
    EXPECT_EQ(TabStates(help), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(Shown(help->page), PageText(0));
    // The old pages' words are gone from the window.
    size_t texts = 0;
    for (OGraph* g : help->graphs)
        if (dynamic_cast<OText*>(g) != nullptr)
            ++texts;
    // A word left over from one of the three earlier pages would make the count larger than this
    // sum.
    EXPECT_EQ(texts, help->page->words.size() + help->tip->words.size() + 1);   // and the version
}

TEST_F(Help, ButtonClicksClearTheTabsButKeepThePage) {
    OWndHelp* help = OpenHelp(GAME_SQUARES);
    // The window opened with tab 1 checked. The event of a button that is no tab clears that check
    // too, while the text of page 1 stays.
    help->ControlEvent(help->moreGamesButton, CONTROL_EVENT_CLICK);
    EXPECT_EQ(TabStates(help), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Shown(help->page), PageText(1));
}

TEST_F(Help, MoreGamesOpensAfterTheDelayAndThePostedKey) {
    // With effects on, a command waits for more than 500 ms; without them the delay tested here
    // would not exist.
    gEffectsOn = 1;
    OWndHelp* help = OpenHelp(GAME_AIMZAP);
    help->ControlEvent(help->moreGamesButton, CONTROL_EVENT_CLICK);
    // The first tick that sees the click starts the delay. At exactly 500 ms nothing may happen
    // yet, and the dispatch after it proves that no key was posted early.
    TickAsPass(help, now);
    TickAsPass(help, now + 500);
    DispatchQueued();
    EXPECT_EQ(PageCount(), 0);
    TickAsPass(help, now + 501);
    EXPECT_EQ(PageCount(), 0);   // stored for the window thread
    DispatchQueued();
    ASSERT_EQ(PageCount(), 1);
    EXPECT_EQ(plat::headless::OpenedPages()[0], MoreGamesAddress());
    EXPECT_TRUE(Alive(help));
    // Opening the page neither closes the dialog nor lifts the pause.
    EXPECT_EQ(game->paused, 1);
}

TEST_F(Help, CloseUnpausesTheGame) {
    OWndHelp* help = OpenHelp(GAME_AIMZAP);
    Choose(help, help->closeButton);
    EXPECT_FALSE(Alive(help));
    EXPECT_EQ(game->paused, 0);
    EXPECT_EQ(game->disabled, 0);
}

// A game screen with the panel commands of the window base: its buttons reach the dialogs
// through the posted key.
TEST_F(Help, PanelButtonsOfTheGameScreenOpenTheDialogs) {
    gCurrentGame = GAME_COLUMN;
    PanelGame* screen = OpenPanelGame();
    // One screen serves all three slots, so each dialog must be destroyed and the screen enabled
    // again before the next click.
    for (int slot : {HUD_HELP, HUD_OPTIONS, HUD_SCORES}) {
        auto* button = static_cast<OControl*>(screen->hud[slot]);
        screen->ControlEvent(button, CONTROL_EVENT_CLICK);
        // The first tick sees the click and the second, 10 ms later, lets the command go. Only the
        // dispatch then delivers the posted key that opens the dialog.
        TickAsPass(screen, now += 10);
        TickAsPass(screen, now += 10);
        DispatchQueued();
        // The three windows are different types, so each branch is cast to their common base to
        // give the conditional one type.
        OKillWindowButton* dialog = slot == HUD_HELP      ? static_cast<OKillWindowButton*>(Newest<OWndHelp>())
                                    : slot == HUD_OPTIONS ? static_cast<OKillWindowButton*>(Newest<OWndOptions>())
                                                          : static_cast<OKillWindowButton*>(Newest<OWndScores>());
        ASSERT_NE(dialog, nullptr) << slot;
        EXPECT_EQ(dialog->owner, screen);
        EXPECT_EQ(screen->disabled, 1);
        dialog->Destroy();
        EXPECT_EQ(screen->disabled, 0);
    }
}

} // namespace
