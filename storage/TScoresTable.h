// The best scores of all games and boards, stored as "table.dat" inside the data-file envelope.
// Every reader or writer of a data file builds one, as it carries the envelope's switch and key.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "storage/TScoresTableRec.h"

class TScoresTable {
public:
    TScoresTable();

    // Adds one record per valid line of the file to those already held. A file there that cannot be
    // read whole is noted in damagedFile, and of its text only the lines with their line feed count.
    void Load(const std::string& path);
    // Adds one record per valid line of the text, as Load does with the file's text.
    void LoadText(const std::string& text);
    // Adds one record made from the whole text (one line without a line feed).
    void Parse(const std::string& text);
    // Writes the records best first, at most ten per player and board; false when they could not be
    // written. A table too large for a data file keeps the best lines of every board that fit. The
    // damaged file that Load found there is first kept under the first free name of path + ".bad",
    // path + ".1.bad", ... (said on standard error); one that cannot be kept is not replaced.
    // Without a Load of path before it, Save writes over whatever is there.
    bool Save(const std::string& path);
    // Erases the records of exactly this board code.
    void RemoveRecords(const std::string& code);

    // Ascending by score; equal scores in the order they were added. Best first is from the end.
    std::multimap<int32_t, TScoresTableRec> scores;
    // Lines written per (name, code) while saving.
    std::map<std::pair<std::string, std::string>, int32_t> groupCounts;
    // The file a Load found but could not read whole, until Save has kept it; empty when none.
    std::string damagedFile;
    uint8_t cipherOn;
    uint8_t cipherKey[8];
};

// How long a change of the table waits for other copies of the program to finish their own: the
// wait ends then, whatever they do. A copy holds the table for some milliseconds, about half a
// second for the largest table a data file holds (bench_storage), and the copies take turns; one
// that keeps it for this long is taken as stuck (stopped, or on a file system that hangs), and the
// player is told that the result was not stored.
constexpr int kScoresLockWaitMs = 5000;

// Loads the table at path into a fresh table, lets change add or remove records and saves it, all
// under the lock path + ".lock" (plat::FileLock) that every copy of the program takes for it, so
// that what another copy stores meanwhile is neither lost to this save nor written over by it.
// False when the table was not saved. When other copies hold the lock for the whole wait, the table
// is left as it is and that is said on standard error; a lock that cannot be had at all (its file
// cannot be opened, or is not the program's own) is said too, and the table is changed without it:
// a result is not lost for want of a lock.
bool UpdateScoresFile(const std::string& path, const std::function<void(TScoresTable&)>& change,
                      int waitMs = kScoresLockWaitMs);
