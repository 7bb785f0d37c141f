// Scores and bonuses stop at nine digits, the most the panel shows: a sum held there never
// overflows, and a stored number beyond it reads as the most a game can hold.
#pragma once
#include <cstdint>

constexpr int32_t kScoreCap = 999999999;

// A score or bonus as it may be held: below 0 reads as 0, beyond the cap as the cap.
constexpr int32_t CappedScore(int64_t value) {
    return value < 0 ? 0 : value > kScoreCap ? kScoreCap : static_cast<int32_t>(value);
}

// Adds points to a score or bonus, held at the cap.
constexpr void AddCapped(int32_t& total, int64_t points) {
    total = CappedScore(int64_t{total} + points);
}
