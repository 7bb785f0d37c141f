/*
 * Checks how a game in progress is written to its save file and what a later opening makes of that
 * file. A test either lets SaveGame write the file or writes one by hand, then opens a new game
 * that has to load it. Loading ends here in one of three ways: the board resumes ready for a
 * click, header numbers out of range are replaced while the balls stay, or the board is refused
 * and all 289 cells are queued for a fresh deal.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <gtest/gtest.h>
#include "ClumpetFixture.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/clumpet/AGameClumpetHexagons.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

class SavedGame : public ClumpetTest {
protected:
    // A failed ASSERT_TRUE returns from this helper only: the test is marked failed, but its
    // remaining lines still run.
    void WriteSave(int game, const std::string& text) {
        TScoresTable keyHolder;
        ASSERT_TRUE(WriteDataFile(keyHolder, SavePath(game), text));
    }
    std::string ReadSave(int game) {
        TScoresTable keyHolder;
        std::string text;
        ReadDataFile(keyHolder, SavePath(game), text);
        return text;
    }
    // A header, the colour slots and the 289 cells, every cell empty unless given.
    static std::string Text(const std::string& header, const std::string& slots,
                            const std::vector<std::pair<int, int>>& cells) {
        std::vector<int> board(CLUMPET_CELLS, -1);
        for (auto [cell, slot] : cells)
            board[cell] = slot;
        // The header is eight numbers: started, speed, skill, score, bonus, colours left, misses
        // left, allowance. Header and slots must bring their own closing tabs, since nothing is
        // inserted between the parts.
        std::string text = header + slots;
        for (int v : board)
            text += std::to_string(v) + "\t";
        return text;
    }
    // The colour of each cell, -1 for none.
    static std::vector<int> Colours(AGameClumpet* game) {
        std::vector<int> colours;
        for (AClumpetBall* ball : game->board)
            colours.push_back(ball != nullptr ? ball->color : -1);
        return colours;
    }
};

TEST_F(SavedGame, ALeftGameComesBackAsItWas) {
    auto* game = OpenEmpty<AGameClumpetHexagons>(GAME_HEXAGONS);
    PutRows(game, {"012345", "5.4.3."});
    game->score = 1230;
    game->bonusTotal = 1000;
    game->skill = 2;
    game->speedLevel = 3;
    game->missesLeft = 1;
    game->missAllowance = 2;
    // A colour gone: the slots are no longer in template order.
    game->colorsLeft = 6;
    // Slot 0 now holds colour 5 and slot 5 colour 0. Cells are saved as slot numbers, so the
    // colour 0 in cell 0 has to go out as 5 and come back as colour 0; taking one for the other
    // would show when the colours are compared.
    std::swap(game->activeTemplates[0], game->activeTemplates[5]);
    game->SaveGame();
    const std::vector<int> colours = Colours(game);
    game->Destroy();

    auto* back = Open<AGameClumpetHexagons>(GAME_HEXAGONS);
    EXPECT_EQ(Colours(back), colours);
    EXPECT_EQ(back->score, 1230);
    EXPECT_EQ(back->bonusTotal, 1000);
    EXPECT_EQ(back->skill, 2);
    EXPECT_EQ(back->speedLevel, 3);
    EXPECT_EQ(back->missesLeft, 1);
    EXPECT_EQ(back->missAllowance, 2);
    EXPECT_EQ(back->activeTemplates[0]->color, 5);
    // It resumes at once, ready for a click, and its balls rest on their cells.
    EXPECT_EQ(back->inputReady, 1);
    EXPECT_EQ(back->initialFill, 0);
    EXPECT_TRUE(back->fillQueue.empty());
    // With 17 cells to a row, cell 17 starts the second row: the 5 of "5.4.3.".
    AClumpetBall* ball = back->board[17];
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->x, back->CellToPixel(17).x);
    EXPECT_EQ(ball->y, back->CellToPixel(17).y);
    // Frame 9 is the last frame of a dealt ball's growth, so a restored ball skips the growing.
    EXPECT_EQ(ball->currentFrame, 9);
}

TEST_F(SavedGame, TheFileHoldsTabTerminatedNumbers) {
    auto* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
    Put(game, 0, 1);
    Put(game, 288, 4);
    game->gameStarted = 1;
    game->score = 70;
    game->SaveGame();
    const std::string text = ReadSave(1);
    // Started, speed 1, skill 0, score 70, bonus 0, five colours, 4 misses left of 4, slots 0 to
    // 4, then slot 1 in cell 0 and -1 for the empty cell 1.
    EXPECT_EQ(text.substr(0, 32), "1\t1\t0\t70\t0\t5\t4\t4\t0\t1\t2\t3\t4\t1\t-1\t");
    EXPECT_EQ(text.substr(text.size() - 5), "-1\t4\t");
    size_t tabs = 0;
    for (char c : text)
        tabs += c == '\t';
    // 302 numbers with a tab after each, the last one included.
    EXPECT_EQ(tabs, 8u + 5u + 289u);
}

TEST_F(SavedGame, SavingOffWritesNothingAndReadsNothing) {
    // The one ball matters: a started save with an empty board is dropped for a new game, and the
    // 500 expected below would be lost.
    WriteSave(1, Text("1\t0\t2\t500\t0\t5\t4\t4\t", "0\t1\t2\t3\t4\t", {{0, 0}}));
    gSaveGameOn = 0;
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->initialFill, 1);
    // If this 99 reached the file, the last opening would show it instead of 500.
    game->score = 99;
    game->SaveGame();
    game->Destroy();
    // The older file is still there for when saving is switched on again.
    gSaveGameOn = 1;
    auto* back = Open<AGameClumpet>(GAME_SQUARES);
    EXPECT_EQ(back->score, 500);
    EXPECT_EQ(back->skill, 2);
}

TEST_F(SavedGame, HeaderValuesOutOfRangeAreReplaced) {
    // Misses left are kept from 1 to 3, a saved 0 reads as 1 and anything else as 4, whatever the
    // allowance read after them; scores and bonuses are held within 0 and nine digits.
    struct Case { std::string header; int speed, skill, score, bonus, misses, allowance, colours; };
    // 4294967306 is 2^32 + 10, so cutting it to 32 bits would give a believable score of 10;
    // 999999999 shows that the whole value is judged. Likewise 4294967296 as the first field would
    // become 0, a game not started. Scores and allowance move to the nearest limit (allowance 9 to
    // 4, 0 to 1), while a bad speed becomes 1, a bad skill 0 and a bad colour count 5.
    const Case cases[] = {
        {"1\t7\t0\t10\t0\t5\t9\t0\t", 1, 0, 10, 0, 4, 1, 5},
        {"1\t2\t5\t10\t0\t8\t3\t9\t", 2, 0, 10, 0, 3, 4, 5},
        // No miss left would leave no miss between two clicks.
        {"1\t2\t1\t10\t0\t5\t0\t2\t", 2, 1, 10, 0, 1, 2, 5},
        {"1\t2\t1\t10\t0\t5\t3\t2\t", 2, 1, 10, 0, 3, 2, 5},
        {"1\t2\t0\t10\t0\t5\t4\t4\t", 2, 0, 10, 0, 4, 4, 5},
        {"1\t2\t0\t10\t0\t5\t1\t4\t", 2, 0, 10, 0, 1, 4, 5},
        {"1\t4\t2\t-10\t-7\t5\t-3\t-3\t", 4, 2, 0, 0, 4, 1, 5},
        // A number beyond 32 bits is no small number.
        {"1\t4\t2\t99999999999\t0\t5\t3\t3\t", 4, 2, 999999999, 0, 3, 3, 5},
        {"1\t4\t2\t4294967306\t0\t5\t3\t3\t", 4, 2, 999999999, 0, 3, 3, 5},
        {"1\t4\t2\t2147483647\t2147483647\t5\t3\t3\t", 4, 2, 999999999, 999999999, 3, 3, 5},
        // Nor is any number beyond 32 bits the small number its low bits make.
        {"4294967296\t4294967298\t4294967297\t10\t0\t5\t3\t3\t", 1, 0, 10, 0, 3, 3, 5},
        {"1\t2\t0\t-4294967196\t-4294967196\t4294967299\t4294967298\t4294967298\t", 2, 0, 0, 0, 4, 4, 5},
        {"1\t2\t0\t10\t0\t-4294967293\t3\t-4294967294\t", 2, 0, 10, 0, 3, 1, 5},
        {"1\t2\t0\t10\t0\t5\t-4294967294\t4\t", 2, 0, 10, 0, 4, 4, 5},
    };
    for (const Case& c : cases) {
        // Five slots fit every case, as a count of 8 is replaced by 5. The ball in cell 20 shows
        // that the cells are still read from the right place.
        WriteSave(1, Text(c.header, "0\t1\t2\t3\t4\t", {{20, 3}}));
        auto* game = Open<AGameClumpet>(GAME_SQUARES);
        EXPECT_EQ(game->speedLevel, c.speed) << c.header;
        EXPECT_EQ(game->skill, c.skill) << c.header;
        EXPECT_EQ(game->score, c.score) << c.header;
        EXPECT_EQ(game->bonusTotal, c.bonus) << c.header;
        EXPECT_EQ(game->missesLeft, c.misses) << c.header;
        EXPECT_EQ(game->missAllowance, c.allowance) << c.header;
        EXPECT_EQ(game->colorsLeft, c.colours) << c.header;
        ASSERT_NE(game->board[20], nullptr);
        EXPECT_EQ(game->board[20]->color, 3);
        game->Destroy();
    }
}

TEST_F(SavedGame, DamagedFilesStartANewGame) {
    struct Case { const char* what; std::string text; int score; };
    // The score tells the outcomes apart: damage met after the header leaves its 300, while a
    // started game with an empty board falls back to 0.
    const Case cases[] = {
        // A cell names a slot at or above the colours left: the header's score stays.
        {"slot beyond colours", Text("1\t1\t1\t300\t0\t3\t4\t4\t", "0\t1\t2\t", {{5, 3}}), 300},
        {"colour slot out of range", Text("1\t1\t1\t300\t0\t2\t4\t4\t", "0\t7\t", {}), 300},
        {"cut short", "1\t1\t1\t300\t0\t5\t4\t4\t0\t1\t2\t3\t4\t0\t0\t", 300},
        {"started, empty board", Text("1\t1\t1\t300\t0\t5\t4\t4\t", "0\t1\t2\t3\t4\t", {}), 0},
        {"left while dealing", Text("0\t1\t1\t0\t0\t5\t4\t4\t", "0\t1\t2\t3\t4\t", {{3, 1}}), 0},
        {"empty first field", Text("\t1\t1\t0\t0\t5\t4\t4\t", "0\t1\t2\t3\t4\t", {{3, 1}}), 0},
        {"colour slot beyond 32 bits", Text("1\t1\t1\t300\t0\t2\t4\t4\t", "0\t4294967297\t", {}), 300},
        // The first cell beyond 32 bits, then 289 empty cells.
        {"cell beyond 32 bits", Text("1\t1\t1\t300\t0\t5\t4\t4\t", "0\t1\t2\t3\t4\t4294967296\t", {}), 300},
    };
    for (const Case& c : cases) {
        WriteSave(1, c.text);
        auto* game = Open<AGameClumpet>(GAME_SQUARES);
        EXPECT_EQ(game->score, c.score) << c.what;
        EXPECT_EQ(BallsOnBoard(game), 0) << c.what;
        EXPECT_EQ(game->initialFill, 1) << c.what;
        EXPECT_EQ(game->fillQueue.size(), 289u) << c.what;
        // A file that claims 2 or 3 colours must not leave that count behind for the new deal.
        EXPECT_EQ(game->colorsLeft, 5) << c.what;
        EXPECT_EQ(game->inputReady, 0) << c.what;
        EXPECT_TRUE(StepUntilReady(game)) << c.what;
        game->Destroy();
    }
}

TEST_F(SavedGame, GarbageOnDiskIsANewGame) {
    // These bytes reach the disk without WriteDataFile, so the file's wrapping is wrong here, not
    // its numbers.
    const std::string garbage[] = {std::string("\x01\x02\x03", 3), std::string(5000, '\xff'),
                                   std::string(16, '\0')};
    for (const std::string& bytes : garbage) {
        {
            // The inner scope closes the stream, so the bytes are written out before the game
            // opens.
            std::ofstream file(SavePath(2), std::ios::binary | std::ios::trunc);
            file << bytes;
        }
        auto* game = Open<AGameClumpetHexagons>(GAME_HEXAGONS);
        EXPECT_EQ(game->initialFill, 1);
        EXPECT_EQ(game->fillQueue.size(), 289u);
        EXPECT_EQ(game->colorsLeft, 6);
        game->Destroy();
    }
}

TEST_F(SavedGame, LeavingWhileTheBoardIsDealtComesBackAsANewBoard) {
    auto* game = Open<AGameClumpet>(GAME_SQUARES);
    game->skill = 1;
    game->speedLevel = 2;
    Steps(game, 4);
    ASSERT_GT(BallsOnBoard(game), 0);
    // Set directly, in place of the player's answer. The next step must save and close without
    // waiting for the deal to finish.
    game->leaveConfirmed = 1;
    Steps(game, 1);
    EXPECT_EQ(game->closed, 1);
    EXPECT_EQ(game->closeAllowed, 1);
    // The leading 0 marks a board still being dealt; speed 2 and skill 1 survive it, the balls
    // already placed do not.
    EXPECT_EQ(ReadSave(1).substr(0, 6), "0\t2\t1\t");
    game->Destroy();
    auto* back = Open<AGameClumpet>(GAME_SQUARES);
    EXPECT_EQ(back->skill, 1);
    EXPECT_EQ(back->speedLevel, 2);
    EXPECT_EQ(BallsOnBoard(back), 0);
    EXPECT_EQ(back->fillQueue.size(), 289u);
}

} // namespace
