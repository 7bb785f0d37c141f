// The records of a best-scores file as the tests compare them: "name|board|score", lowest score
// first; the file filled and read back by the fixtures of the windows that keep it; and another copy
// of the program storing into the file at the same moment.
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

// The best-scores file of a window under test, which the fixture names in its SetUp (tablePath),
// once the test's own program folder is in place.
class StoredTable {
protected:
    // The table's text lines ("date\tname\tboard\tscore") saved as the whole file.
    void StoreRecords(const std::vector<std::string>& lines) const {
        TScoresTable table;
        for (const std::string& line : lines)
            table.Parse(line);
        table.Save(tablePath);
    }
    std::vector<std::string> StoredLines() const { return StoredRecords(tablePath); }

    std::string tablePath;
};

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
