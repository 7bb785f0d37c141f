// Rising-figures windows over headless platform windows and in-memory shared tables: no picture
// files needed. Each test runs in a current folder of its own; "keys.dat" lands in its program folder.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <gtest/gtest.h>
#include "games/floatrix/AFloatrixFigureColumn.h"
#include "games/floatrix/AFloatrixFigureDeuce.h"
#include "games/floatrix/AFloatrixFigureTriad.h"
#include "games/floatrix/AGameFloatrixTriad.h"
#include "shell/Settings.h"

class AFloatrixBall;

class FloatrixTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A started game of GAME_COLUMN, GAME_DEUCE or GAME_TRIAD with the fixture's two figures.
    AGameFloatrix* OpenGame(int8_t gameId);
    // The board emptied, the figures empty, nothing queued: a quiet game to set up by hand.
    void ClearBoard();
    // A resting ball of colour slot k in the cell.
    AFloatrixBall* PutBall(int32_t cell, int32_t slot);
    // Steps of the game (time advancing far enough that every sprite step is due).
    void Step(int count = 1);
    // Steps until the predicate holds or the count runs out; true when it held.
    template <class Pred>
    bool StepUntil(Pred pred, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (pred())
                return true;
            Step();
        }
        return pred();
    }
    int32_t BallCount() const;
    // Figure balls done appearing.
    void FinishAppearing();
    int DispatchQueued();

    AGameFloatrix* game = nullptr;
    std::unique_ptr<AFloatrixFigure> current;
    std::unique_ptr<AFloatrixFigure> next;
    uint32_t now = 1000;

private:
    std::string oldFolder;
    std::string folder;
};
