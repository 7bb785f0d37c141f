// The saved game "save0.dat": a game left and resumed, and files that are damaged or out of range.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "AimzapFixture.h"
#include "games/aimzap/OBall.h"
#include "games/aimzap/OGameWindow.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

// The fields of a file: the six scalars, the colour slots, 272 cells, cannon, next, started.
constexpr long kEmptyField = -1000000;   // written as an empty field
// Both markers lie outside the values the tests use as real fields, and Field must turn them into
// text before the ordinary number case.
constexpr long kBelowLong = -1000001;    // written as a number below the least a long holds

struct SaveFields {
    // In order: speed level, skill, score, number of colours, miss allowance, misses left. The
    // number of colours has to agree with the length of slots, or the fields after the slots are
    // read from the wrong places.
    std::vector<long> head{1, 0, 120, 6, 6, 5};
    std::vector<long> slots{0, 1, 2, 3, 4, 5};
    // Round brackets give AIM_CELLS entries of -1, an empty board; braces would give a list of
    // just two numbers.
    std::vector<long> cells = std::vector<long>(AIM_CELLS, -1);
    std::vector<long> tail{0, 1, 1};

    // Each field is followed by a tab, the last one too. A list that a test has shortened simply
    // writes fewer fields, which moves up or cuts off what follows.
    std::string Text() const {
        std::string text;
        for (const auto* list : {&head, &slots, &cells, &tail})
            for (long v : *list)
                text += Field(v) + "\t";
        return text;
    }

    static std::string Field(long v) {
        if (v == kEmptyField)
            return "";
        // Twenty digits are more than a 64-bit long can hold, so this number cannot be written
        // through to_string and is given as text.
        return v == kBelowLong ? "-99999999999999999999" : std::to_string(v);
    }
};

class SavedGame : public AimzapTest {
protected:
    // A new game from no file, for comparison: no ball of any file, the nine rows queued.
    static void ExpectNewGame(OGameWindow* game) {
        // Looks at the board before any step has run: the balls of a new game are still in the
        // queue, so a ball found here could only come from the file.
        EXPECT_EQ(BallCountOf(game), 0);
        EXPECT_EQ(game->fillQueue.size(), 153u);
        EXPECT_EQ(game->colorsLeft, 6);
    }
    static int BallCountOf(OGameWindow* game) {
        int count = 0;
        for (int i = 0; i < AIM_CELLS; ++i)
            count += game->board[i] != nullptr;
        return count;
    }
};

TEST_F(SavedGame, TheExampleFileLoads) {
    SaveFields file;
    // One ball is needed for the file to be resumed, as a started game with an empty board is
    // filled anew. The value is a slot, and with the default slots slot 2 is colour 2.
    file.cells[0] = 2;
    WriteSave(file.Text());
    OGameWindow* game = OpenGame();
    EXPECT_EQ(game->speedLevel, 1);
    EXPECT_EQ(game->score, 120);
    EXPECT_EQ(game->missAllowance, 6);
    EXPECT_EQ(game->missesLeft, 5);
    ASSERT_NE(game->board[0], nullptr);
    EXPECT_EQ(game->board[0]->color, 2);
    EXPECT_EQ(BallCountOf(game), 1);
    ASSERT_NE(game->cannonBall, nullptr);
    EXPECT_EQ(game->cannonBall->color, 0);
    EXPECT_EQ(game->cannonBall->motion, BALL_APPEARING);
    EXPECT_EQ(game->nextBall->color, 1);
    EXPECT_EQ(game->boardBusy, 0);
    EXPECT_EQ(game->initialFill, 0);
}

TEST_F(SavedGame, LeavingAndComingBackRestoresTheGame) {
    OGameWindow* game = OpenGame();
    game->speedLevel = 3;
    game->skill = 1;
    std::vector<std::pair<int, int>> cells{{0, 4}, {1, 2}, {17, 3}, {40, 0}};
    game->colorsLeft = 5;
    // The last slot's colour moves into the freed one, leaving 0, 5, 2, 3, 4 in the five slots
    // still in use. This has to come before LayBoard, which looks the colours up in the slots as
    // it makes the balls.
    game->colorSlots[1] = game->colorSlots[5];   // colour 1 has left the game
    LayBoard(game, cells, 2, 3);
    game->score = 4321;
    game->missAllowance = 3;
    game->missesLeft = 2;
    game->SaveGame();
    // Colours are noted down rather than slots, and before Destroy, so that the comparison needs
    // nothing from the first window and holds whatever slot a colour is in.
    std::vector<int> colours;
    for (int i = 0; i < AIM_CELLS; ++i)
        colours.push_back(game->board[i] != nullptr ? game->board[i]->color : -1);
    const int cannon = game->cannonBall->color, next = game->nextBall->color;
    game->Destroy();

    OGameWindow* again = OpenGame();
    EXPECT_EQ(again->speedLevel, 3);
    EXPECT_EQ(again->skill, 1);
    EXPECT_EQ(again->score, 4321);
    EXPECT_EQ(again->colorsLeft, 5);
    EXPECT_EQ(again->missAllowance, 3);
    EXPECT_EQ(again->missesLeft, 2);
    for (int i = 0; i < AIM_CELLS; ++i)
        EXPECT_EQ(again->board[i] != nullptr ? again->board[i]->color : -1, colours[i]) << i;
    EXPECT_EQ(again->cannonBall->color, cannon);
    EXPECT_EQ(again->nextBall->color, next);
}

TEST_F(SavedGame, InvalidFilesGiveANewGame) {
    struct Case {
        const char* what;
        void (*damage)(SaveFields&);
    };
    // Each case breaks one rule in an otherwise good file. A cell must be -1 or a slot below the
    // number of colours, so with four colours a cell of 4 is already too high. The numbers beyond
    // 32 bits are picked so that their low bits would pass: 4294967297 would become 1 and
    // 4294967296 would become 0.
    const Case cases[] = {
        {"slot -1", [](SaveFields& f) { f.slots[2] = -1; }},
        {"slot 6", [](SaveFields& f) { f.slots[0] = 6; }},
        {"cell at the colour count", [](SaveFields& f) { f.head[3] = 4; f.slots.resize(4); f.cells[5] = 4; }},
        {"cell below -1", [](SaveFields& f) { f.cells[7] = -2; }},
        {"cell below the least a long holds", [](SaveFields& f) { f.cells[7] = kBelowLong; }},
        {"text ends inside the board", [](SaveFields& f) { f.cells.resize(100); f.tail.clear(); }},
        {"empty first cell", [](SaveFields& f) { f.cells[0] = kEmptyField; }},
        {"slot beyond 32 bits", [](SaveFields& f) { f.slots[1] = 4294967297L; }},
        {"cell beyond 32 bits", [](SaveFields& f) { f.cells[7] = 4294967296L; }},
    };
    for (const Case& c : cases) {
        SaveFields file;
        // Two balls, with the default score of 120, make a file that was accepted in part show up
        // as a difference from a new game.
        file.cells[10] = 1;
        file.cells[11] = 3;
        c.damage(file);
        WriteSave(file.Text());
        OGameWindow* game = OpenGame();
        SCOPED_TRACE(c.what);
        ExpectNewGame(game);
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(game->missAllowance, 6);
        game->Destroy();
    }
}

TEST_F(SavedGame, OutOfRangeValuesAreCorrected) {
    struct Case {
        const char* what;
        std::vector<long> head;
        long speed, skill, score, colors, allowance, misses;
    };
    // The misses are checked against the corrected allowance, not the one in the file. At Master
    // an allowance of 6 comes down to 2, and the 5 misses left then come down to 2 as well. With
    // the allowance beyond 32 bits it becomes 6 and the misses follow to 6, where the low bits
    // alone would have given 3 and 2. An allowance below the range becomes 1, not 6.
    const Case cases[] = {
        {"colour count 0", {1, 0, 5, 0, 6, 5}, 1, 0, 5, 6, 6, 5},
        {"colour count 7", {1, 0, 5, 7, 6, 5}, 1, 0, 5, 6, 6, 5},
        {"speed 7, skill 3", {7, 3, 5, 6, 6, 5}, 1, 0, 5, 6, 6, 5},
        {"negative score", {1, 0, -5, 6, 6, 5}, 1, 0, 0, 6, 6, 5},
        // Past nine digits a score is held at the most the panel shows.
        {"score past nine digits", {1, 0, 99999999999L, 6, 6, 5}, 1, 0, 999999999, 6, 6, 5},
        {"score of 31 bits", {1, 0, 2147483647L, 6, 6, 5}, 1, 0, 999999999, 6, 6, 5},
        {"score of nine digits", {1, 0, 999999999, 6, 6, 5}, 1, 0, 999999999, 6, 6, 5},
        {"allowance above the colours at Master", {1, 2, 5, 6, 6, 5}, 1, 2, 5, 6, 2, 2},
        {"misses left 0", {1, 0, 5, 6, 4, 0}, 1, 0, 5, 6, 4, 4},
        {"misses left above the allowance", {1, 0, 5, 6, 4, 9}, 1, 0, 5, 6, 4, 4},
        // Numbers beyond 32 bits are out of range, never the small number their low bits make.
        {"speed and skill beyond 32 bits", {4294967298L, 4294967297L, 5, 6, 6, 5}, 1, 0, 5, 6, 6, 5},
        {"score below 32 bits", {1, 0, -4294967196L, 6, 6, 5}, 1, 0, 0, 6, 6, 5},
        {"colour count beyond 32 bits", {1, 0, 5, 4294967300L, 6, 5}, 1, 0, 5, 6, 6, 5},
        {"allowance and misses beyond 32 bits", {1, 0, 5, 6, 4294967299L, 4294967298L}, 1, 0, 5, 6, 6, 6},
        {"allowance below 32 bits", {1, 0, 5, 6, -4294967293L, 3}, 1, 0, 5, 6, 1, 1},
    };
    for (const Case& c : cases) {
        SaveFields file;
        file.head = c.head;
        // Keeps the board from being empty, so the game is resumed and the check on this cell
        // shows that a bad scalar does not cost the player the board.
        file.cells[3] = 1;
        WriteSave(file.Text());
        OGameWindow* game = OpenGame();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game->speedLevel, c.speed);
        EXPECT_EQ(game->skill, c.skill);
        EXPECT_EQ(game->score, c.score);
        EXPECT_EQ(game->colorsLeft, c.colors);
        EXPECT_EQ(game->missAllowance, c.allowance);
        EXPECT_EQ(game->missesLeft, c.misses);
        EXPECT_NE(game->board[3], nullptr);
        game->Destroy();
    }
}

TEST_F(SavedGame, CannonNextAndStartedFields) {
    struct Case {
        const char* what;
        std::vector<long> tail;
        int cannon, next;
    };
    // A cannon or next slot that cannot be used falls back to slot 0 and the rest of the file
    // still counts. For the started field anything but 0 will do: 4294967296 has low bits of 0,
    // yet the game must be taken as started.
    const Case cases[] = {
        {"as saved", {3, 4, 1}, 3, 4},
        {"slots past the colours", {6, -1, 1}, 0, 0},
        {"beyond 32 bits", {4294967298L, -4294967292L, 1}, 0, 0},
        {"started beyond 32 bits", {2, 1, 4294967296L}, 2, 1},
        {"empty fields", {kEmptyField, kEmptyField, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        SaveFields file;
        file.cells[3] = 1;
        file.tail = c.tail;
        WriteSave(file.Text());
        OGameWindow* game = OpenGame();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(game->gameStarted, 1);
        EXPECT_NE(game->board[3], nullptr);
        ASSERT_NE(game->cannonBall, nullptr);
        EXPECT_EQ(game->cannonBall->color, c.cannon);
        ASSERT_NE(game->nextBall, nullptr);
        EXPECT_EQ(game->nextBall->color, c.next);
        game->Destroy();
    }
}

TEST_F(SavedGame, StartedWithAnEmptyBoardOrNotStartedFillsANewBoard) {
    for (long started : {1L, 0L}) {
        SaveFields file;
        file.head = {3, 1, 70, 6, 4, 4};
        // The game not started gets a ball in its file, to show that the flag alone decides: the
        // ball is dropped. The started one keeps its empty board, which is what makes it refill.
        if (started == 0)
            file.cells[20] = 2;
        file.tail[2] = started;
        WriteSave(file.Text());
        OGameWindow* game = OpenGame();
        SCOPED_TRACE(started);
        ExpectNewGame(game);
        // Only the board is new; speed and skill are still those of the file.
        EXPECT_EQ(game->speedLevel, 3);
        EXPECT_EQ(game->skill, 1);
        // A started game restarts with its fill not taken for the first one; a game not started
        // fills its first rows.
        EXPECT_EQ(game->initialFill, started == 0 ? 1 : 0);
        EXPECT_EQ(game->cannonBall, nullptr);
        game->Destroy();
    }
}

TEST_F(SavedGame, LeavingTheRefillOfAStartedEmptyBoardWaitsForTheBoardAndSavesItStarted) {
    gSaveGameOn = 1;
    SaveFields file;
    file.head = {3, 1, 70, 6, 4, 4};
    WriteSave(file.Text());
    OGameWindow* game = OpenGame();
    // A few steps leave the refill under way, with rows still queued, when the wish to leave
    // arrives.
    Step(game, 5);
    ASSERT_FALSE(game->fillQueue.empty());
    game->leaveConfirmed = 1;
    Step(game);
    EXPECT_EQ(game->closed, 0);
    // The window stays open until the queue has run empty. Leaving earlier would save a
    // half-filled board for a game that counts as started.
    ASSERT_TRUE(StepUntil(game, [&] { return game->leaveNow != 0; }));
    EXPECT_TRUE(game->fillQueue.empty());
    DispatchQueued();
    std::string text;
    ReadDataFile(TScoresTable(), SavePath(), text);
    ASSERT_FALSE(text.empty());
    // The text ends with the started field and its tab and begins with the speed level, so two
    // characters at each end are enough to check both.
    EXPECT_EQ(text.substr(text.size() - 2), "1\t");
    EXPECT_EQ(text.substr(0, 2), "3\t");
}

TEST_F(SavedGame, LeavingDuringTheFirstFillSavesAGameNotStarted) {
    gSaveGameOn = 1;
    OGameWindow* game = OpenGame();
    Step(game, 30);
    // In contrast to the refill of a started game, the first fill is not waited for: one step
    // closes the window, and the file says not started, so the next opening fills a new board.
    game->leaveConfirmed = 1;
    Step(game);
    EXPECT_EQ(game->closed, 1);
    std::string text;
    ReadDataFile(TScoresTable(), SavePath(), text);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "0\t");
}

TEST_F(SavedGame, WithSavingOffNothingIsWrittenOrRead) {
    SaveFields file;
    file.cells[0] = 2;
    WriteSave(file.Text());
    gSaveGameOn = 0;
    OGameWindow* game = OpenGame();
    ExpectNewGame(game);
    // With saving off this must leave the file alone. The score of 120 read further down proves
    // it, as the new game's own save would have replaced it.
    game->SaveGame();
    game->Destroy();
    gSaveGameOn = 1;
    OGameWindow* again = OpenGame();
    EXPECT_EQ(again->score, 120);
    EXPECT_NE(again->board[0], nullptr);
}

TEST_F(SavedGame, BytesThatAreNoEnvelopeGiveANewGame) {
    for (const std::string& bytes : {std::string("\x01\x02\x03"), std::string(1000, '\xff'), std::string("1\t2\t3")}) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the game opens it. The last of the three samples has readable fields but
        // no envelope around them.
        std::ofstream(SavePath(), std::ios::binary) << bytes;
        OGameWindow* game = OpenGame();
        ExpectNewGame(game);
        game->Destroy();
    }
}

} // namespace
