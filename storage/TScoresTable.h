// The best scores of all games and boards, stored as "table.dat" inside the data-file envelope.
// Every reader or writer of a data file builds one, as it carries the envelope's switch and key.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "storage/TScoresTableRec.h"

class TScoresTable {
public:
    TScoresTable();

    // Adds one record per valid line of the file to those already held. A file there that cannot be
    // read whole is noted in damagedFile.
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
