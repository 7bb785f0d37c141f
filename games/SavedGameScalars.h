// What the saved games of every family hold of the game-window base: the values a saved game is
// read over (an empty field keeps the window's value) and that the window takes once it is read,
// and the reading rules the families share. Each family's file holds its own selection of them in
// its own order.
#pragma once
#include <cstdint>
#include "shell/AGameWindow.h"

struct SavedGameScalars {
    int32_t started = 0;
    int32_t speedLevel = 1;
    int32_t skill = 0;
    int32_t score = 0;
    int32_t bonusTotal = 0;
    int32_t colorsLeft = 0;
    int32_t missesLeft = 1;
    int32_t missAllowance = 1;

    void TakeFrom(const AGameWindow& window) {
        started = window.gameStarted;
        speedLevel = window.speedLevel;
        skill = window.skill;
        score = window.score;
        bonusTotal = window.bonusTotal;
        colorsLeft = window.colorsLeft;
        missesLeft = window.missesLeft;
        missAllowance = window.missAllowance;
    }
    void GiveTo(AGameWindow& window) const {
        window.gameStarted = started != 0 ? 1 : 0;
        window.speedLevel = speedLevel;
        window.skill = skill;
        window.score = score;
        window.bonusTotal = bonusTotal;
        window.colorsLeft = colorsLeft;
        window.missesLeft = missesLeft;
        window.missAllowance = missAllowance;
    }
};

// A stored speed level outside 0 to 4 reads as 1, a skill outside 0 to 2 as 0.
constexpr int32_t SpeedLevelAsRead(int32_t stored) { return stored >= 0 && stored <= 4 ? stored : 1; }
constexpr int32_t SkillAsRead(int32_t stored) { return stored >= 0 && stored <= 2 ? stored : 0; }
