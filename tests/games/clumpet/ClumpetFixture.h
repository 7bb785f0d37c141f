// Click-to-burst games on the headless platform with the generated pictures: boards built ball by
// ball, steps driven by the test, and the saved games kept out of the way of each test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "games/clumpet/AGameClumpet.h"
#include "shell/Settings.h"

class AClumpetBall;

class ClumpetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A started game of the class for its game id, dealing a new board.
    template <class Game>
    Game* Open(int8_t gameId) {
        PrepareWindow(gameId);
        auto* game = new Game(nullptr);
        EXPECT_EQ(game->createFailed, 0);
        EXPECT_TRUE(game->Start());
        return game;
    }
    // The same game with the new board's dealing called off: an empty, settled board.
    template <class Game>
    Game* OpenEmpty(int8_t gameId) {
        Game* game = Open<Game>(gameId);
        game->fillQueue.clear();
        game->colourQueue.clear();
        game->initialFill = 0;
        game->settlePending = 0;
        return game;
    }
    // A resting ball of colour slot colour in the cell.
    AClumpetBall* Put(AGameClumpet* game, int32_t cell, int32_t colour);
    // Fills the board from text rows (one character per column, '.' empty, '0'..'5' a colour),
    // row 0 first; rows not given stay empty.
    void PutRows(AGameClumpet* game, const std::vector<std::string>& rows);
    // Steps of the game at its own rate.
    void Steps(AGameClumpet* game, int count);
    // Steps until input is served again; false when it never is.
    bool StepUntilReady(AGameClumpet* game, int limit = 20000);
    // The cells of the group FloodFill finds from the cell, ascending, marks cleared.
    std::vector<int32_t> GroupAt(AGameClumpet* game, int32_t cell);
    int BallsOnBoard(AGameClumpet* game);
    int DispatchQueued();
    std::string SavePath(int game);
    // Times sound effect n was played since the records were cleared.
    static int SoundsOf(int n);

private:
    void PrepareWindow(int8_t gameId);

};
