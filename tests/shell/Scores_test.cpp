/*
 * Checks the window that lists the best scores of one board, and the dialog that clears that
 * board. A test stores records, opens the window over a paused game, compares the rows shown with
 * the text expected, then clicks buttons and reads the table back. The records go in before the
 * window opens, because it works from a copy of its own. A board is one game at one skill, and its
 * code is matched whole.
 */
#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "engine/Otext.h"
#include "shell/AStringB.h"
#include "shell/OWndScores.h"
#include "shell/OWndScoresClear.h"
#include "tests/TickPass.h"

namespace {

class Scores : public DialogTest {
protected:
    // The window takes its board from gCurrentGame and the game's skill, so both are set before it
    // opens: GAME_HEXAGONS at skill 2 gives "23", GAME_AIMZAP at skill 1 gives "2". The pause is
    // set by hand, so that a test can see whether a dialog lifts it.
    OWndScores* OpenScores(int8_t currentGame, int32_t skill) {
        gCurrentGame = currentGame;
        game = OpenGame();
        game->paused = 1;
        game->skill = skill;
        game->OpenScoresWindow();
        OWndScores* scores = Newest<OWndScores>();
        EXPECT_NE(scores, nullptr);
        return scores;
    }

    // One table line, its fields parted by tabs: date, name, board code, score. The date is fixed,
    // as no test here looks at it.
    static std::string Line(const std::string& name, const std::string& code, int score) {
        return "2024-5-6\t" + name + "\t" + code + "\t" + std::to_string(score);
    }

    // Joins each row's name and score with "|", leaving the score out when it is hidden or empty;
    // an unused row thus reads "". Padding in the score text is kept, so the alignment is compared
    // too.
    std::vector<std::string> Rows(OWndScores* scores) {
        std::vector<std::string> rows;
        for (int i = 0; i < kScoreRows; ++i) {
            std::string row = scores->nameTexts[i]->text;
            if (scores->scoreTexts[i]->visible && !scores->scoreTexts[i]->text.empty())
                row += "|" + scores->scoreTexts[i]->text;
            rows.push_back(row);
        }
        return rows;
    }

    TestGame* game = nullptr;
};

TEST_F(Scores, ShowsTheTenBestOfTheBoardOnly) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 14; ++i)
        lines.push_back(Line("P" + std::to_string(i), "23", i * 100));
    // Both scores beat all the others, so either line would come first if its board were let in.
    lines.push_back(Line("Other", "3", 99999));      // the first game at skill 2
    lines.push_back(Line("Skill", "22", 99999));     // the same game at skill 1
    StoreRecords(lines);
    OWndScores* scores = OpenScores(GAME_HEXAGONS, 2);
    EXPECT_EQ(scores->boardCode, "23");
    EXPECT_EQ(scores->skill, 2);
    EXPECT_EQ(scores->skillText->text, "Master");
    std::vector<std::string> expected;
    // P14 down to P5 fill the ten rows, and P4 to P1 drop off. Scores are padded to eight
    // characters: four spaces before "1400", five before "900".
    for (int i = 14; i >= 5; --i)
        expected.push_back("P" + std::to_string(i) + "|" + std::string(i >= 10 ? 4 : 5, ' ') + std::to_string(i * 100));
    EXPECT_EQ(Rows(scores), expected);
    EXPECT_TRUE(scores->clearButton->visible);
    EXPECT_TRUE(scores->submitButton->visible);
}

TEST_F(Scores, RowsOfAFewRecordsCutAndRightAligned) {
    StoreRecords({Line("Bartholomew Smithers", "1", 1500), Line("Ann", "1", 20), Line("Cy", "1", 7)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    EXPECT_EQ(Rows(scores), (std::vector<std::string>{"Bartholomew S|    1500", "Ann|      20", "Cy|       7",
                                                       "", "", "", "", "", "", ""}));
    for (int i = 0; i < 3; ++i) {
        OText* score = scores->scoreTexts[i];
        // Right edges meet at 318 whatever the score's length; the rows stand 31 apart, at 115,
        // 146 and 177.
        EXPECT_EQ(score->x + score->width, 318) << i;
        EXPECT_EQ(score->y, 115 + 31 * i);
    }
    EXPECT_TRUE(scores->clearButton->visible);
}

TEST_F(Scores, BoardWithoutRecordsShowsOnlyClose) {
    // The board opened is "3": a record of "13" must not count for it, though it ends in the same
    // digit.
    StoreRecords({Line("Ann", "13", 500)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 2);
    EXPECT_EQ(Rows(scores), std::vector<std::string>(10, ""));
    EXPECT_TRUE(scores->closeButton->visible);
    EXPECT_FALSE(scores->clearButton->visible);
    EXPECT_FALSE(scores->submitButton->visible);
}

TEST_F(Scores, CloseUnpausesTheGame) {
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    Choose(scores, scores->closeButton);
    EXPECT_FALSE(Alive(scores));
    EXPECT_EQ(game->paused, 0);
}

TEST_F(Scores, ClearRemovesOnlyThisBoardsRecords) {
    // Three codes that contain a 2 without being "2" show that the clear compares whole codes. The
    // lines left come back lowest score first.
    StoreRecords({Line("Ann", "2", 500), Line("Bob", "2", 300), Line("Cy", "21", 400), Line("Dee", "22", 200),
                  Line("Eve", "12", 100)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 1);
    Choose(scores, scores->clearButton);
    auto* clear = Newest<OWndScoresClear>();
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->owner, scores);
    EXPECT_EQ(clear->boardCode, "2");
    EXPECT_EQ(clear->logicalWidth, 340);
    EXPECT_EQ(clear->deleteText->text, "DELETE ALL");
    EXPECT_EQ(clear->recordsText->text, " RECORDS ?");

    Choose(clear, clear->yesButton);
    EXPECT_FALSE(Alive(clear));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Eve|12|100", "Dee|22|200", "Cy|21|400"}));
    EXPECT_EQ(Rows(scores), std::vector<std::string>(10, ""));
    // The window's own copy forgets them too: nothing is left to clear or to send.
    EXPECT_FALSE(scores->clearButton->visible);
    EXPECT_FALSE(scores->submitButton->visible);
    // Called directly, since the hidden button can't be clicked: with no record left, no page may
    // be opened.
    scores->SubmitBestScore();
    EXPECT_EQ(PageCount(), 0);
    // The clear dialog leaves the game's pause alone.
    EXPECT_EQ(game->paused, 1);
}

// Another copy of the program stores a result at the same moment: the clear waits for it, so that
// the copy's write neither brings the cleared records back nor loses its line to the clear.
TEST_F(Scores, ClearWaitsForAnotherCopyStoringAtOnce) {
    StoreRecords({Line("Ann", "2", 500), Line("Eve", "12", 100)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 1);
    Choose(scores, scores->clearButton);
    auto* clear = Newest<OWndScoresClear>();
    ASSERT_NE(clear, nullptr);
    {
        // Cy's line belongs to another board, so it must outlast the clear, while Ann's must go.
        AnotherCopyStoring otherCopy(tablePath, Line("Cy", "13", 900));
        Choose(clear, clear->yesButton);
    }
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Eve|12|100", "Cy|13|900"}));
}

TEST_F(Scores, OneMotionFromSubmitOntoClearAndAClickAsksToClear) {
    StoreRecords({Line("Ann", "2", 500)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 1);
    ASSERT_TRUE(scores->submitButton->visible);
    JumpAndClick(scores, scores->submitButton, scores->clearButton);
    EXPECT_EQ(scores->commandControl, scores->clearButton);
    // The click has only chosen the command; it runs in a later pass, so the clock moves on before
    // each one.
    now += 10;
    TickAsPass(scores, now);
    now += 10;
    TickAsPass(scores, now);
    DispatchQueued();
    EXPECT_NE(Newest<OWndScoresClear>(), nullptr);
    EXPECT_EQ(PageCount(), 0);
}

TEST_F(Scores, ClearAnsweredNoKeepsTheRecords) {
    StoreRecords({Line("Ann", "2", 500)});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 1);
    Choose(scores, scores->clearButton);
    auto* clear = Newest<OWndScoresClear>();
    ASSERT_NE(clear, nullptr);
    Choose(clear, clear->noButton);
    EXPECT_FALSE(Alive(clear));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Ann|2|500"}));
    EXPECT_EQ(Rows(scores)[0], "Ann|     500");
    EXPECT_TRUE(scores->submitButton->visible);
}

TEST_F(Scores, DamagedFileShowsAnEmptyList) {
    // Written raw, not through StoreRecords, so the file lacks the envelope that loading expects.
    std::ofstream(tablePath, std::ios::binary) << "not an envelope at all";
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    EXPECT_EQ(Rows(scores), std::vector<std::string>(10, ""));
    EXPECT_FALSE(scores->submitButton->visible);
}

} // namespace
