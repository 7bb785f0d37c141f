// The records of a best-scores file as the tests compare them: "name|board|score", lowest score
// first; and another copy of the program storing into the file at the same moment.
#pragma once
#include <chrono>
#include <future>
#include <string>
#include <thread>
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

// Another copy of the program in the middle of storing a line into the table at path, from its
// construction to its end: it has the table's lock and has read the table, and a moment later adds
// its line and writes the table back. A change made meanwhile without waiting for the lock is lost
// to that write; the moment only gives such a change the time to be made, and a change that waits
// keeps both lines however long it is.
class AnotherCopyStoring {
public:
    AnotherCopyStoring(const std::string& path, const std::string& line) {
        std::future<void> held = holding.get_future();
        copy = std::thread([this, path, line] {
            UpdateScoresFile(path, [&](TScoresTable& table) {
                holding.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                table.Parse(line);
            });
        });
        held.wait();
    }
    ~AnotherCopyStoring() { copy.join(); }
    AnotherCopyStoring(const AnotherCopyStoring&) = delete;
    AnotherCopyStoring& operator=(const AnotherCopyStoring&) = delete;

private:
    std::promise<void> holding;
    std::thread copy;
};
