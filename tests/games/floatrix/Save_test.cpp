/*
 * Checks how a game is written as tab-separated text and read back, and how the save and key files
 * behave on disk. The text holds speed level, skill, score, bonus total, colours left and misses
 * left, then one colour for each slot, one slot number for each cell (-1 when empty), and three
 * colours each for the current and the next figure. Tests build such a text by hand or take it
 * from SaveText, load it and compare the game's fields. Some bad numbers are replaced by a
 * default, while a bad slot or cell rejects the whole text.
 */
#include <cstdio>
#include <fstream>
#include "FloatrixFixture.h"
#include "games/floatrix/AFloatrixBall.h"
#include "shell/DataFilePath.h"
#include "shell/SharedTables.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

using SaveTest = FloatrixTest;

// Every value is followed by a tab, the last one too, so pieces can be joined without adding a
// separator.
std::string Fields(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += std::to_string(v) + "\t";
    return text;
}

// A saved DEUCE game: fields 1 to 6, then the colour slots, the board and the two figures.
std::string DeuceSave(int colours, int misses, int boardSlot, const std::string& figures, long long points = 120,
                      long long bonus = 20) {
    std::string text = Fields({3, 1}) + std::to_string(points) + "\t" + std::to_string(bonus) + "\t" +
                       Fields({colours, misses});
    // Slot k holds colour 5 - k, so three colours give the slots 5, 4 and 3. The board stores slot
    // numbers, not colours: slot 0 means colour 5, and slot 3 would name nothing.
    for (int k = 0; k < colours; ++k)
        text += std::to_string(5 - k) + "\t";
    for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
        text += std::to_string(cell < 10 ? boardSlot : -1) + "\t";
    return text + figures;
}

TEST_F(SaveTest, GameRoundTripsThroughItsText) {
    OpenGame(GAME_DEUCE);
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));
    game->score = 340;
    game->bonusTotal = 40;
    game->speedLevel = 4;
    game->skill = 1;
    game->missesLeft = 0;
    const std::string text = game->SaveText();
    int32_t c[3], n[3];
    current->GetColors(&c[0], &c[1], &c[2]);
    next->GetColors(&n[0], &n[1], &n[2]);
    EXPECT_EQ(c[2], -1);   // a DEUCE figure has two balls
    std::vector<int32_t> board;
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        board.push_back(game->cells[i] ? game->cells[i]->color : -1);

    // Restart replaces the saved state, so what the checks below find must come from the text.
    game->Restart();
    ASSERT_TRUE(game->LoadText(text));
    EXPECT_EQ(game->score, 340);
    EXPECT_EQ(game->bonusTotal, 40);
    EXPECT_EQ(game->speedLevel, 4);
    EXPECT_EQ(game->skill, 1);
    EXPECT_EQ(game->missesLeft, 0);
    EXPECT_EQ(game->colorsLeft, 6);
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        EXPECT_EQ(game->cells[i] ? game->cells[i]->color : -1, board[i]) << i;
    int32_t c2[3];
    current->GetColors(&c2[0], &c2[1], &c2[2]);
    EXPECT_EQ(c2[0], c[0]);
    EXPECT_EQ(c2[1], c[1]);
    // A loaded board is no new game: a first fill still waiting would add balls to it.
    EXPECT_EQ(game->firstFill, 0);
    EXPECT_TRUE(game->fillQueue.empty());
}

TEST_F(SaveTest, ReadingRulesOfTheFields) {
    OpenGame(GAME_DEUCE);
    // Out-of-range values of fields 1 to 6; missesLeft 2 resumes as 1; -1 colours read as 0.
    std::string text = Fields({9, 7, -5, -1, 5, 2});
    for (int k = 0; k < 5; ++k)
        text += std::to_string(k) + "\t";
    for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
        text += std::to_string(cell == 20 ? 4 : -1) + "\t";
    // Three colours of the current figure, then three of the next; a figure of two balls has -1 in
    // the third place.
    text += Fields({1, 2, -1, 3, 3, -1});
    ASSERT_TRUE(game->LoadText(text));
    EXPECT_EQ(game->speedLevel, 1);
    EXPECT_EQ(game->skill, 0);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->bonusTotal, 0);
    EXPECT_EQ(game->colorsLeft, 5);
    EXPECT_EQ(game->missesLeft, 1);
    ASSERT_NE(game->cells[20], nullptr);
    EXPECT_EQ(game->cells[20]->color, 4);
    int32_t c[3];
    current->GetColors(&c[0], &c[1], &c[2]);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 2);
}

TEST_F(SaveTest, NumbersBeyond32BitsAreOutOfRange) {
    // Never the small number their low bits make (2, 1, 100, 100, 3 and 0 here).
    OpenGame(GAME_DEUCE);
    // Each number is a small one moved by 2^32: 4294967298 is 2^32 + 2, and -4294967196 is -2^32 +
    // 100. Cut to 32 bits they would look valid, so the range has to be checked on the wide value.
    std::string text = "4294967298\t4294967297\t-4294967196\t-4294967196\t4294967299\t4294967296\t";
    text += Fields({0, 1, 2, 3, 4, 5});
    for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
        text += std::to_string(cell == 20 ? 4 : -1) + "\t";
    text += "4294967298\t1\t-1\t3\t3\t-1\t";
    ASSERT_TRUE(game->LoadText(text));
    EXPECT_EQ(game->speedLevel, 1);
    EXPECT_EQ(game->skill, 0);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->bonusTotal, 0);
    EXPECT_EQ(game->colorsLeft, 6);
    EXPECT_EQ(game->missesLeft, 1);
    int32_t c[3];
    current->GetColors(&c[0], &c[1], &c[2]);
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 1);

    // A colour slot or a cell beyond 32 bits rejects the file.
    const std::string slot = "1\t0\t50\t0\t2\t1\t0\t4294967297\t";
    std::string cell = "1\t0\t50\t0\t2\t1\t0\t1\t4294967296\t";
    for (int i = 1; i < FLOATRIX_BOARD_CELLS; ++i)
        cell += "-1\t";
    for (const std::string& rejected : {slot, cell}) {
        game->Restart();
        EXPECT_FALSE(game->LoadText(rejected + Fields({1, 2, -1, 3, 3, -1}))) << rejected.substr(0, 40);
        EXPECT_EQ(game->score, 0);
    }
}

TEST_F(SaveTest, DamagedTextsAreRejectedWhole) {
    OpenGame(GAME_DEUCE);
    // Kept to show that a text which fails late has changed nothing: speed, score and board must
    // be as before the call.
    const int32_t speed = game->speedLevel;
    const std::string figures = Fields({1, 2, -1, 3, 3, -1});
    // The texts fail at different points: a board slot too high, one below -1, a colour that does
    // not exist, fields missing after the sixth, and no usable numbers at all.
    for (const std::string& text : {DeuceSave(3, 1, 3, figures),                  // slot past colorsLeft
                                    DeuceSave(3, 1, -2, figures),
                                    Fields({3, 1, 120, 20, 6, 1, 0, 1, 2, 9, 4, 5}), // colour 9
                                    Fields({3, 1, 120, 20, 6, 1}),                  // ends early
                                    std::string("garbage\t\t\t"),
                                    std::string("\t\t\t\t\t\t\t\t")}) {
        EXPECT_FALSE(game->LoadText(text)) << text.substr(0, 40);
        EXPECT_EQ(game->speedLevel, speed);
        EXPECT_EQ(game->score, 0);
        EXPECT_EQ(BallCount(), 0);
    }
    // A saved board without balls is read, and starts a new game.
    ASSERT_TRUE(game->LoadText(DeuceSave(3, 1, -1, figures)));
    // The text carries 120 points, but the new game starts from 0 and queues its first fill.
    EXPECT_EQ(game->score, 0);
    EXPECT_FALSE(game->fillQueue.empty());
}

TEST_F(SaveTest, BlockedSavedFigureRestarts) {
    OpenGame(GAME_DEUCE);
    std::string text = Fields({1, 0, 50, 0, 6, 1, 0, 1, 2, 3, 4, 5});
    // A DEUCE figure needs cell 165 to appear. With a ball there the saved figure has no room, so
    // the load fails, and the restart clears that ball away too.
    for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
        text += std::to_string(cell == 165 ? 0 : -1) + "\t";
    text += Fields({1, 2, -1, 3, 3, -1});
    EXPECT_FALSE(game->LoadText(text));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->cells[165], nullptr);
}

TEST_F(SaveTest, ColourCountOutsideOneToSixReadsAsSix) {
    OpenGame(GAME_DEUCE);
    // 0, -1 and 7 are out of range, and 6 is the valid count for comparison. Six slots follow in
    // each text, and slot 5 on the board exists only if the count was read as 6.
    for (int count : {0, -1, 7, 6}) {
        std::string text = Fields({1, 0, 50, 0, count, 1, 0, 1, 2, 3, 4, 5});
        for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
            text += std::to_string(cell == 20 ? 5 : -1) + "\t";
        text += Fields({1, 2, -1, 3, 3, -1});
        game->Restart();
        ASSERT_TRUE(game->LoadText(text)) << count;
        EXPECT_EQ(game->colorsLeft, 6) << count;
        ASSERT_NE(game->cells[20], nullptr) << count;
        EXPECT_EQ(game->cells[20]->color, 5) << count;
    }
}

TEST_F(SaveTest, ScoresPastNineDigitsAreHeldAtNineDigits) {
    OpenGame(GAME_DEUCE);
    struct Case { long long stored; int32_t read; };
    // Scores that are too large are held at the limit, while negative ones read as 0. 2147483647
    // fits 32 bits but has ten digits; 999999998 is one below the limit and stays as it is.
    const Case cases[] = {{2147483647, 999999999}, {99999999999, 999999999}, {999999999, 999999999},
                          {999999998, 999999998}};
    for (const Case& c : cases) {
        game->Restart();
        ASSERT_TRUE(game->LoadText(DeuceSave(3, 1, 0, Fields({1, 2, -1, 3, 3, -1}), c.stored, c.stored))) << c.stored;
        EXPECT_EQ(game->score, c.read) << c.stored;
        EXPECT_EQ(game->bonusTotal, c.read) << c.stored;
        // The next burst does not overflow the score.
        game->AddScore(1);
        EXPECT_EQ(game->score, 999999999) << c.stored;
    }
}

TEST_F(SaveTest, ABlockedSpawnStillSavesSixFigureFields) {
    struct Case { int8_t gameId; int32_t spawnCell; int32_t next[3]; };
    // spawnCell is a cell that a new figure of that game needs, so one ball there keeps it from
    // appearing.
    const Case cases[] = {{GAME_COLUMN, 155, {1, 2, 3}}, {GAME_DEUCE, 165, {1, 2, -1}}, {GAME_TRIAD, 164, {1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.gameId));
        OpenGame(c.gameId);
        ClearBoard();
        PutBall(c.spawnCell, 0);
        ASSERT_TRUE(next->Create(game, 0, 0, true, c.next[0], c.next[1], c.next[2]));
        // No current figure exists at this point. Its place is still written, as three times -1,
        // so that the next figure's colours stay in the last three fields.
        const std::string text = game->SaveText();
        EXPECT_TRUE(current->balls.empty());   // the saved figure could not appear
        std::vector<int32_t> fields;
        for (size_t at = 0, tab; (tab = text.find('\t', at)) != std::string::npos; at = tab + 1)
            fields.push_back(std::stoi(text.substr(at, tab - at)));
        ASSERT_EQ(fields.size(), static_cast<size_t>(6 + game->colorsLeft + FLOATRIX_BOARD_CELLS + 6));
        EXPECT_EQ(std::vector<int32_t>(fields.end() - 6, fields.end()),
                  (std::vector<int32_t>{-1, -1, -1, c.next[0], c.next[1], c.next[2]}));
        game->Destroy();
        game = nullptr;
    }
}

TEST_F(SaveTest, FilesOnDiskAndDamagedFiles) {
    gSaveGameOn = 1;
    OpenGame(GAME_TRIAD);
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));
    game->score = 70;
    game->SaveGame();
    const std::string path = DataFilePath("save6.dat");
    game->Restart();
    EXPECT_TRUE(game->LoadGame());
    EXPECT_EQ(game->score, 70);
    // A damaged file: no game, nothing lost, no crash.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "\x01\x02not an envelope at all\xff";
    }
    game->Restart();
    EXPECT_FALSE(game->LoadGame());
    // With saving off the file is neither written nor read.
    gSaveGameOn = 0;
    game->score = 5;
    game->SaveGame();
    EXPECT_FALSE(game->LoadGame());
    // Removed so that a later game of this kind does not find it.
    std::remove(path.c_str());
}

TEST_F(SaveTest, ALoadedGameSettlesThePileAfterTheFillOfItsFirstPush) {
    // A game read at the start goes on from its board: the fill of its first push is no first
    // fill of a new game, so its settling pass runs and counts the figure's miss once more, as in
    // the game before it was left.
    gSaveGameOn = 1;
    // Speed 1, skill 0, no points, six colours in order and no miss left. The last matters: the
    // next scoreless figure then brings the push.
    std::string text = Fields({1, 0, 0, 0, 6, 0, 0, 1, 2, 3, 4, 5});
    for (int cell = 0; cell < FLOATRIX_BOARD_CELLS; ++cell)
        text += std::to_string(cell < 6 ? cell : -1) + "\t";
    text += Fields({1, 2, 3, 1, 2, 3});
    // Written before the window opens, as the game reads its save while it starts.
    ASSERT_TRUE(WriteDataFile(TScoresTable(), DataFilePath("save4.dat"), text));
    OpenGame(GAME_COLUMN);
    ASSERT_EQ(BallCount(), 6);
    EXPECT_EQ(game->missesLeft, 0);
    EXPECT_EQ(game->firstFill, 0);

    // A figure that locks and scores nothing with no miss left pushes one row.
    current->ReleaseBalls();
    for (auto [cell, slot] : {std::pair{10, 1}, {20, 2}, {30, 3}})
        PutBall(cell, slot)->figureMark = 1;
    game->matchRequest = 1;
    ASSERT_TRUE(StepUntil([&] { return game->pushPending; }));
    EXPECT_EQ(game->missesLeft, 2);
    ASSERT_TRUE(StepUntil([&] { return !game->pushPending && game->fillQueue.empty() && !current->balls.empty(); }));
    // 6 loaded balls, 3 of the figure and 10 of the new row. The push set the misses to 2, and the
    // settling pass took one.
    EXPECT_EQ(BallCount(), 19);
    EXPECT_EQ(game->missesLeft, 1);
    std::remove(DataFilePath("save4.dat").c_str());
}

TEST_F(SaveTest, KeysRoundTripAndDamagedKeys) {
    OpenGame(GAME_COLUMN);
    EXPECT_FALSE(game->LoadKeys());   // no file: the defaults stay
    // The defaults are the arrow keys: left, right, down for ROTATE and up for FAST MOVE.
    EXPECT_EQ(std::vector<int32_t>(game->keyCodes, game->keyCodes + 4), (std::vector<int32_t>{37, 39, 40, 38}));
    game->keyCodes[0] = 'A';
    game->keyCodes[3] = plat::VK_SPACE;
    game->SaveKeys();
    game->Restart();   // a new game keeps the player's bindings
    EXPECT_EQ(game->keyCodes[0], 'A');
    // Puts the default keys back, which Restart does not, so that 'A' (65) and space (32) can only
    // come from the file.
    game->ResetState(false);
    ASSERT_TRUE(game->LoadKeys());
    EXPECT_EQ(std::vector<int32_t>(game->keyCodes, game->keyCodes + 4), (std::vector<int32_t>{65, 39, 40, 32}));

    // Read over the defaults, as at start: a code that names no key (not a number reads 0) and an
    // empty field keep the default; the codes 1 and 255 are keys.
    TScoresTable keyHolder;
    struct Case { const char* text; std::vector<int32_t> codes; };
    const Case cases[] = {
        {"x\t\t99999\t", {37, 39, 40, 38}},
        {"0\t256\t-1\t-300\t", {37, 39, 40, 38}},
        {"1\t255\t65\t", {1, 255, 65, 38}},
        // Beyond 32 bits, not the codes 65 and 0 of their low bits.
        {"4294967361\t-4294967231\t4294967296\t", {37, 39, 40, 38}},
        {" 66\t+67x\t", {66, 67, 40, 38}},
    };
    // Each code is judged by itself, so a bad field does not cost the others, and LoadKeys
    // succeeds even when no field is usable. A number is read up to the first character that does
    // not belong to it: +67x gives 67.
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteDataFile(keyHolder, DataFilePath(kKeysFileName), c.text));
        game->ResetState(false);
        ASSERT_TRUE(game->LoadKeys());
        EXPECT_EQ(std::vector<int32_t>(game->keyCodes, game->keyCodes + 4), c.codes) << c.text;
    }
    {
        std::ofstream out(DataFilePath(kKeysFileName), std::ios::binary | std::ios::trunc);
        out << "\x7f\x45garbage";
    }
    // The result is left open here; the call only has to return after meeting a damaged file.
    game->LoadKeys();
}

} // namespace
