// The best-scores table's text ("table.dat") on arbitrary bytes, read alone, with no file: the
// records its lines give hold no tab, line feed or carriage return, and written back as lines, one
// per record in the table's order, they load as the same records in the same order. A new result
// made of the bytes is added as well.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include "FuzzCheck.h"
#include "storage/TScoresTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fuzz::Check;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TScoresTable table;
    table.LoadText(text);
    std::string lines;
    for (const auto& [score, rec] : table.scores) {
        for (const std::string* field : {&rec.date, &rec.name, &rec.code})
            Check(field->find_first_of("\t\n\r") == std::string::npos);
        lines += rec.date + '\t' + rec.name + '\t' + rec.code + '\t' + std::to_string(score) + '\n';
    }
    TScoresTable again;
    again.LoadText(lines);
    Check(again.scores.size() == table.scores.size());
    for (auto a = table.scores.begin(), b = again.scores.begin(); a != table.scores.end(); ++a, ++b)
        Check(a->first == b->first && a->second.date == b->second.date && a->second.name == b->second.name &&
              a->second.code == b->second.code);

    const size_t before = table.scores.size();
    table.Parse(text);
    Check(table.scores.size() == before + 1);
    return 0;
}
