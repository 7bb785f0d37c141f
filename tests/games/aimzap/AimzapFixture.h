// The aim-and-shoot game over the headless platform, with the shared tables loaded from the
// generated clip files in bin/: game windows stepped by the test, boards laid out by hand.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include <gtest/gtest.h>

class OBall;
class OGameWindow;

class AimzapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A started game window as the screen loop makes it.
    OGameWindow* OpenGame();
    // One game step, with the clock moved on by one step of the game's rate.
    void Step(OGameWindow* game, int steps = 1);
    // Steps until the condition holds; false when it did not within the limit.
    template <class Condition>
    bool StepUntil(OGameWindow* game, Condition done, int limit = 5000) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Step(game);
        }
        return done();
    }
    // Empties the board and its queues and places balls of the colour slots given by cell
    // (-1 empty); the cannon ball rests in the cannon with the slot, the next ball has nextSlot.
    void LayBoard(OGameWindow* game, const std::vector<std::pair<int, int>>& cellSlots, int cannonSlot, int nextSlot);
    // Runs every queued message through its window.
    int DispatchQueued();
    static std::string SavePath();
    static void WriteSave(const std::string& text);
    int BallCount(OGameWindow* game) const;
    // Times sound effect n was played since the records were cleared.
    static int SoundsOf(int n);

    uint32_t now = 1000000;
};
