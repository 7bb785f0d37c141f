// The records of a best-scores file as the tests compare them: "name|board|score", lowest score
// first.
#pragma once
#include <string>
#include <vector>
#include "storage/TScoresTable.h"

inline std::vector<std::string> StoredRecords(const std::string& path) {
    TScoresTable table;
    table.Load(path);
    std::vector<std::string> lines;
    for (const auto& [score, rec] : table.scores)
        lines.push_back(rec.name + "|" + rec.code + "|" + std::to_string(score));
    return lines;
}
