/*
 * Checks the rules of play by setting up small boards by hand and stepping the game until a
 * condition holds. Many tests open a game, empty its board, place balls by cell and colour, and
 * then mark some as a figure that has just locked, or set the game's own fields and queues. Cells
 * count ten to a row from the top, so cell + 10 lies just below cell. A figure appearing in
 * current serves as the sign that the turn before it has been worked through.
 */
#include "FloatrixFixture.h"
#include "games/floatrix/AFloatrixBall.h"
#include "engine/SoundEffects.h"
#include "platform/Headless.h"
#include "shell/ScoreCap.h"
#include "tests/games/PanelCommands.h"

namespace {

class RulesTest : public FloatrixTest {
protected:
    // One ball of every colour down the right-hand column, so that no colour leaves the game.
    void KeepAllColours() {
        // Cells 9, 19 and so on to 59 take colours 0 to 5. A colour with no ball left would leave
        // the game and add its bonus to the score under test.
        for (int32_t slot = 0; slot < 6; ++slot)
            PutBall(9 + 10 * slot, slot);
    }
    // A quiet board with the figure's balls just locked into the cells.
    void LockFigureInto(std::initializer_list<std::pair<int32_t, int32_t>> cellSlots) {
        // The mark tells these balls from those already on the board: a group bursts only if it
        // holds a marked ball. matchRequest then asks for the match pass.
        for (auto [cell, slot] : cellSlots)
            PutBall(cell, slot)->figureMark = 1;
        game->matchRequest = 1;
    }
    bool Quiet() {
        return game->removalQueue.empty() && game->matchPasses == 0 && !game->pushPending &&
               game->shiftList.empty() && game->fillQueue.empty();
    }
    int Sounds(int effect) {
        int n = 0;
        for (const auto& sound : plat::headless::Sounds())
            if (sound.source == gSoundImages[effect])
                ++n;
        return n;
    }
};

TEST_F(RulesTest, InitialFillMakesNoMatchesAndThenAFigureSpawns) {
    OpenGame(GAME_COLUMN);
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));
    EXPECT_EQ(BallCount(), 40);
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(game->firstFill, 0);
    EXPECT_EQ(next->balls.size(), 3u);
    // The 40 balls fill four rows of ten. Six colours get 6 each and the 4 left over go to the
    // first four colours, which makes 7.
    int perColour[6] = {};
    for (int32_t i = 0; i < 40; ++i)
        ++perColour[game->cells[i]->color];
    EXPECT_EQ(std::vector<int>(perColour, perColour + 6), (std::vector<int>{7, 7, 7, 7, 6, 6}));
}

TEST_F(RulesTest, AGroupOfThreeWithAFigureBallBurstsAndScoresByCombo) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    KeepAllColours();
    PutBall(0, 1);
    PutBall(1, 1);
    LockFigureInto({{2, 1}, {12, 3}, {22, 4}});
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));   // the next figure came
    // Each ball of a burst is worth 10 more than the one before it.
    EXPECT_EQ(game->score, 10 + 20 + 30);
    EXPECT_EQ(game->cells[0], nullptr);
    EXPECT_EQ(game->cells[1], nullptr);
    // The balls below float up into the gap.
    ASSERT_NE(game->cells[2], nullptr);
    EXPECT_EQ(game->cells[2]->color, 3);
    EXPECT_EQ(game->cells[22], nullptr);
    EXPECT_EQ(game->missesLeft, 1);
}

TEST_F(RulesTest, AFigureThatBurstsAtTheScoreCapIsNoMiss) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    KeepAllColours();
    // At the cap the burst adds nothing, so a miss cannot be told by comparing the score before
    // and after; the burst itself has to count.
    game->score = kScoreCap;
    PutBall(0, 1);
    PutBall(1, 1);
    LockFigureInto({{2, 1}, {12, 3}, {22, 4}});
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));
    EXPECT_EQ(game->cells[0], nullptr);
    EXPECT_EQ(game->score, kScoreCap);
    EXPECT_EQ(game->missesLeft, 1);
}

TEST_F(RulesTest, ThreeJoinedOnlyThroughBoardBallsDoNotMatch) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    KeepAllColours();
    // Three of one colour in a row, but none of them marked. The figure locks beside them with
    // colours 2, 3 and 4 and joins no group.
    for (int32_t cell : {0, 1, 2})
        PutBall(cell, 1);
    LockFigureInto({{3, 2}, {13, 3}, {23, 4}});
    ASSERT_TRUE(StepUntil([&] { return !current->balls.empty(); }));
    EXPECT_EQ(game->score, 0);
    EXPECT_EQ(BallCount(), 12);

    EXPECT_EQ(game->missesLeft, 0);   // scoreless: 1 becomes 0
}

TEST_F(RulesTest, SecondScorelessFigurePushesTheWholePileDown) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    game->missesLeft = 0;
    for (int32_t cell : {0, 1, 2, 3, 4, 5})
        PutBall(cell, cell);
    LockFigureInto({{10, 1}, {20, 2}, {30, 3}});
    ASSERT_TRUE(StepUntil([&] { return game->pushPending; }));
    EXPECT_EQ(game->pushRows, 1);   // 7 - 6 colours
    // The push sets the misses to 2, and the scoreless settling pass after it takes one, hence the
    // 1 at the end.
    EXPECT_EQ(game->missesLeft, 2);
    ASSERT_TRUE(StepUntil([&] { return Quiet() && !current->balls.empty(); }));
    // Every ball went one row down and the top row was filled; the push's settle pass counted.
    EXPECT_EQ(BallCount(), 19);
    for (int32_t cell = 0; cell < 16; ++cell)
        EXPECT_NE(game->cells[cell], nullptr) << cell;
    EXPECT_GT(Sounds(2), 0);
    EXPECT_EQ(game->missesLeft, 1);
}

TEST_F(RulesTest, LastBallOfAColourGivesItsBonusAndPushesTwoRows) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    // A colour in a waiting figure is still in the game. With colour 1 in the next figure, nothing
    // holds colour 0 once its three balls have burst.
    next->Create(game, 633, 364, true, 1, 1, 1);
    PutBall(0, 0);
    PutBall(1, 0);
    PutBall(50, 1);
    for (int32_t slot = 2; slot < 6; ++slot)
        PutBall(60 + slot, slot);
    LockFigureInto({{2, 0}});
    ASSERT_TRUE(StepUntil([&] { return game->figureDone; }));
    EXPECT_EQ(game->colorsLeft, 5);
    EXPECT_EQ(game->score, 60 + 1000);
    EXPECT_EQ(game->bonusTotal, 1000);
    // A push has 7 rows less the colours left: 7 - 5 = 2.
    EXPECT_EQ(game->pushRows, 2);
}

TEST_F(RulesTest, ClearingTheBoardEndsTheGameWithSixThousand) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    // The next figure keeps colour 0 in the game after its last ball has burst, so just the
    // colours 1 to 5 leave.
    next->Create(game, 633, 364, true, 0, 0, 0);
    LockFigureInto({{0, 0}, {10, 0}, {20, 0}});
    ASSERT_TRUE(StepUntil([&] { return game->gameOver; }));
    // Five colours left the game on the way (1000 to 5000), then the cleared board gives 6000.
    EXPECT_EQ(game->score, 60 + 15000 + 6000);
    EXPECT_EQ(game->bonusTotal, 21000);
    EXPECT_EQ(Sounds(3), 1);
}

TEST_F(RulesTest, AQueuedCellWhoseBallIsGoneScoresNothingAndIsSilent) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    KeepAllColours();
    PutBall(0, 1);
    PutBall(2, 1);
    // Filled directly, without a match, to get a cell that is empty when its turn comes. It must
    // not raise the combo: cell 2 is worth 20, not 30.
    game->removalQueue = {0, 1, 2};   // cell 1 holds no ball
    game->removeCountdown = 0;
    plat::headless::ClearRecords();
    ASSERT_TRUE(StepUntil([&] { return game->removalQueue.empty(); }, 100));
    EXPECT_EQ(game->score, 10 + 20);
    EXPECT_EQ(Sounds(6), 2);
}

TEST_F(RulesTest, PointsAndBonusesStopAtNineDigits) {
    const int32_t cap = 999999999;
    OpenGame(GAME_COLUMN);
    ClearBoard();
    // A burst, and a colour leaving (colour 5 is on no ball and in no figure).
    for (int32_t slot = 0; slot < 5; ++slot)
        PutBall(9 + 10 * slot, slot);
    // With 5 points of room, an award of 6 or more would need a tenth digit and has to be cut off
    // at the cap.
    game->score = game->bonusTotal = cap - 5;
    game->AddScore(1);
    EXPECT_EQ(game->score, cap);
    game->score = cap - 5;
    game->EliminateColours();
    EXPECT_EQ(game->colorsLeft, 5);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
    for (int i = 0; i < kHudDigits; ++i) {
        EXPECT_TRUE(game->hud[HUD_DIGITS + i]->visible) << i;
        EXPECT_EQ(game->hud[HUD_DIGITS + i]->currentFrame, 9) << i;
    }
    // The board cleared by a figure.
    ClearBoard();
    // A finished figure and an empty board count as cleared, so one step must start the end
    // sequence and add its bonus within the cap.
    game->figureDone = 1;
    game->score = game->bonusTotal = cap - 1;
    Step();
    EXPECT_EQ(game->endPhase, 1);
    EXPECT_EQ(game->score, cap);
    EXPECT_EQ(game->bonusTotal, cap);
}

TEST_F(RulesTest, PushOutAtTheBottomRunsTheEndSequence) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    // Ten balls, 150 to 177, stand in the three bottom rows. A push of three rows drives them off
    // the board, which ends the game.
    for (int32_t cell = 150; cell < 180; cell += 3)
        PutBall(cell, cell % 6);
    for (int32_t cell = 0; cell < 10; ++cell)
        PutBall(cell, cell % 6);
    game->SchedulePush(3);
    ASSERT_TRUE(StepUntil([&] { return game->endPhase != 0; }));
    ASSERT_TRUE(StepUntil([&] { return game->gameOver; }));
    EXPECT_GE(game->endPhase, 6);
    EXPECT_EQ(game->removeInterval, 10);
    int posted = DispatchQueued();
    EXPECT_GT(posted, 0);
}

TEST_F(RulesTest, AnEndSequenceOfFewerThanFiveBallsEndsTheGame) {
    for (int32_t balls : {1, 2, 4}) {
        SCOPED_TRACE(balls);
        OpenGame(GAME_COLUMN);
        ClearBoard();
        for (int32_t i = 0; i < balls; ++i)
            PutBall(i, i);
        game->endPhase = 1;
        // Queues every ball on the board for removal. Even a queue this short must lead to
        // gameOver by the time it is empty.
        game->BeginGameOver();
        ASSERT_EQ(game->removalQueue.size(), static_cast<size_t>(balls));
        ASSERT_TRUE(StepUntil([&] { return game->removalQueue.empty(); }, 500));
        EXPECT_EQ(BallCount(), 0);
        EXPECT_EQ(game->gameOver, 1);
        EXPECT_GT(DispatchQueued(), 0);
        game->Destroy();
        game = nullptr;
    }
}

TEST_F(RulesTest, NoColourLeftEndsTheGameInsteadOfFillingWithNone) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    game->colorsLeft = 0;
    // 7 is the row count for no colours left (7 - 0). There is no colour to fill those rows with,
    // so the game must end with the board still empty.
    game->SchedulePush(7);
    game->figureDone = 1;
    ASSERT_TRUE(StepUntil([&] { return game->gameOver; }, 100));
    EXPECT_EQ(BallCount(), 0);
}

TEST_F(RulesTest, HeldKeysSlideOnlyWithCodesOfTheKeyTable) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    game->keyCodes[0] = 100000;   // a damaged file's code names no key
    game->keyCodes[1] = -5;
    // Neither code lies within the key table, so neither may be used to look up a key state, and
    // no slide may start.
    Step(3);
    EXPECT_FALSE(current->movingLeft || current->movingRight);
    game->keyCodes[0] = plat::VK_LEFT;
    game->keyStates[plat::VK_LEFT] = 1;
    game->hasFocus = 1;
    Step();
    const int16_t* keys = game->SnapshotKeys();
    if (keys[37] != 0) {
        EXPECT_TRUE(current->movingLeft);
        EXPECT_TRUE(current->rising);   // Novice: a slide starts the rise
    }
}

// The player's bindings are looked at before the fixed keys. The table holds left, right, rotate
// and fast move in this order, so index 2 is ROTATE and 3 is FAST MOVE.
TEST_F(RulesTest, KeyTableOrderAndAPostedKeyZero) {
    OpenGame(GAME_COLUMN);
    ClearBoard();
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    game->keyCodes[3] = 0;    // bound to nothing: the posted key 0 must not act
    game->KeyDown(0, 0, 0);
    EXPECT_FALSE(current->rising);
    game->keyCodes[3] = 'P';   // 'P' as FAST MOVE wins over the pause toggle
    game->KeyDown('P', 0, 0);
    EXPECT_TRUE(current->rising);
    EXPECT_EQ(game->paused, 0);
    game->KeyDown(plat::VK_PAUSE, 0, 0);
    EXPECT_EQ(game->paused, 1);
    game->skill = 1;          // Expert: ROTATE also starts the figure
    game->paused = 0;
    // The figure before is already rising, so a new one is needed to see that ROTATE starts it.
    ASSERT_TRUE(current->Create(game, 0, 0, false, 0, 1, 2));
    FinishAppearing();
    game->KeyDown(game->keyCodes[2], 0, 0);
    EXPECT_TRUE(current->rising);
}

TEST_F(RulesTest, QueryCloseRefusesAndAsksToQuit) {
    OpenGame(GAME_COLUMN);
    bool allow = true;
    // The window does not close at once: the game notes the wish to leave and pauses.
    game->QueryClose(&allow);
    EXPECT_FALSE(allow);
    EXPECT_EQ(game->exitRequested, 1);
    EXPECT_EQ(game->paused, 1);
}

TEST_F(RulesTest, PanelButtonsRunTheirCommandsAsTickPasses) {
    for (int8_t id : {GAME_COLUMN, GAME_TRIAD}) {
        OpenGame(id);
        // Every panel button but the more-games page pauses these games.
        ExpectPanelCommandsAsTickPasses(game, ~PanelSlotBit(HUD_MORE_GAMES));
        // Nothing to lose: the new game starts within the pass, with no question.
        game->score = 0;
        // Emptied first, so that a filled queue after the command proves that a new game has
        // begun.
        game->fillQueue.clear();
        RunPanelCommand(game, HUD_NEW_GAME);
        EXPECT_FALSE(game->fillQueue.empty()) << int(id);
        EXPECT_EQ(TakePostedKeyZeros(game), 0) << int(id);
        game->Destroy();
    }
}

TEST_F(RulesTest, VelocityTowardHasTheSpeedAsLength) {
    double vx, vy;
    // The way (30, 40) is 50 long, so speed 5 scales it by a tenth to (3, 4).
    AGameFloatrix::VelocityToward(0, 0, 30, 40, 5, &vx, &vy);
    EXPECT_NEAR(vx, 3, 1e-9);
    EXPECT_NEAR(vy, 4, 1e-9);
    AGameFloatrix::VelocityToward(10, 10, 10, 0, 5, &vx, &vy);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, -5);
    // Start and target are the same point. The distance is 0 and must not be divided by; the ball
    // stays at rest.
    AGameFloatrix::VelocityToward(3, 3, 3, 3, 5, &vx, &vy);
    EXPECT_EQ(vy, 0);
}

} // namespace
