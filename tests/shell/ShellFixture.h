// Headless windows and in-memory shared tables for the shell's tests: no picture files needed.
#pragma once
#include <cstdint>
#include <vector>
#include <gtest/gtest.h>
#include "tests/TestClips.h"

class OWindow;

class ShellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A started plain window of the logical size, ticked only by the test.
    OWindow* OpenWindow(int width, int height);
    // Runs every queued message through its window; returns how many.
    int DispatchQueued();

    // What the random generator will draw next, without disturbing it for the code under test.
    static std::vector<int> NextDraws(uint32_t seed, int count);
};
