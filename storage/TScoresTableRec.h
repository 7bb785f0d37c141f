// One result in the best-scores table; its score is the key it is stored under, not a field.
#pragma once
#include <cstddef>
#include <string>

// The longest player name kept: the result window's entry takes no more, and a longer name read
// from a file is cut to it, so that every name fits a line of the lists and a submitted address.
constexpr size_t kPlayerNameMaxLength = 20;

struct TScoresTableRec {
  std::string date; // year-month-day without leading zeros, "%d-%d-%d"
  std::string name; // the player name as entered, at most kPlayerNameMaxLength characters
  std::string code; // the board: game x 10 + skill + 1, in decimal
};
