// One result in the best-scores table; its score is the key it is stored under, not a field.
#pragma once
#include <string>

struct TScoresTableRec {
    std::string date; // year-month-day without leading zeros, "%d-%d-%d"
    std::string name; // the player name as entered or as the file holds it, of any length
    std::string code; // the board: game x 10 + skill + 1, in decimal
};
