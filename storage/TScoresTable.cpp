#include "storage/TScoresTable.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numeric>
#include <vector>

#include "platform/Files.h"
#include "storage/TDataEnvelope.h"
#include "storage/TFields.h"

#ifndef ORBALON_CIPHER_KEY
#error "ORBALON_CIPHER_KEY (seven printable characters) is set by the build"
#endif

namespace {

// Seven characters and the terminating zero: the eight key bytes of every data file.
const char kDataFileKey[8] = ORBALON_CIPHER_KEY;
static_assert(sizeof(ORBALON_CIPHER_KEY) == 8, "the data-file key is seven characters");

const int kLinesPerGroup = 10;

// The fields of one line: the 1st to 3rd tab end date, name and code; every tab starts a new field.
struct LineFields {
    TScoresTableRec rec;
    std::string buffer;
    int tabs = 0;

    void Tab() {
        ++tabs;
        if (tabs == 1)
            rec.date = buffer;
        if (tabs == 2)
            rec.name = buffer;
        if (tabs == 3)
            rec.code = buffer;
        buffer.clear();
    }
};

// A line Save writes, and its place on its board: 1 for the board's best line, 2 for the next, ...
struct SavedLine {
    std::string text;
    size_t place;
};

// The lines, in their order, when together they fit in limit bytes. Otherwise the lines that fit
// taken by their places on their boards, best first within a place: a full table keeps the best
// lines of every board, however the scores of one game compare with another's. A line that no
// longer fits is passed over for shorter ones after it.
std::string TextWithin(const std::vector<SavedLine>& lines, size_t limit) {
    size_t total = 0;
    for (const SavedLine& line : lines)
        total += line.text.size();
    std::vector<bool> kept(lines.size(), total <= limit);
    if (total > limit) {
        std::vector<size_t> order(lines.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return lines[a].place < lines[b].place; });
        size_t room = limit;
        for (size_t i : order) {
            if (lines[i].text.size() <= room) {
                kept[i] = true;
                room -= lines[i].text.size();
            }
        }
    }
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (kept[i])
            text += lines[i].text;
    }
    return text;
}

// Damaged tables are kept as path.bad, then path.1.bad, path.2.bad, ...: the first free name.
const int kKeptCopies = 1000;

std::string KeptName(const std::string& path, int number) {
    return number == 0 ? path + ".bad" : path + "." + std::to_string(number) + ".bad";
}

// Copies the file at path, whole, to a free kept name, created exclusively so that no earlier kept
// copy is ever written over, and flushed: a crash after the damaged file is replaced must not leave
// the kept name without its data. False (errno set, and no copy left) when it cannot be copied
// whole; kept then names the copy that was tried.
bool KeepDamagedFile(const std::string& path, std::string& kept) {
    int error = EEXIST;
    for (int number = 0; error == EEXIST && number < kKeptCopies; ++number) {
        kept = KeptName(path, number);
        error = plat::CopyToNewFile(path, kept);
    }
    errno = error;
    return error == 0;
}

} // namespace

TScoresTable::TScoresTable() : cipherOn(1) {
    std::memcpy(cipherKey, kDataFileKey, sizeof(cipherKey));
}

void TScoresTable::Load(const std::string& path) {
    std::string text;
    if (!ReadDataFile(*this, path, text) && plat::PathExists(path)) {
        damagedFile = path;
        // A damaged table is most often one cut short: its last line without a line feed may be
        // cut too (a score cut to its first digits), and is not one of its lines.
        text.erase(text.rfind('\n') + 1);
    }
    LoadText(text);
}

void TScoresTable::LoadText(const std::string& text) {
    LineFields line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        bool lastOfText = i + 1 == text.size();
        if (c == '\n' || lastOfText) {
            if (c != '\n' && line.tabs == 3)
                line.buffer += c;
            if (line.tabs == 3)
                scores.emplace(FieldNumber(line.buffer), line.rec);
            line = LineFields();
        } else if (c == '\t') {
            line.Tab();
        } else if (c != '\r') {
            line.buffer += c;
        }
    }
}

void TScoresTable::Parse(const std::string& text) {
    LineFields line;
    for (char c : text) {
        if (c == '\t') {
            line.Tab();
        } else {
            line.buffer += c;
        }
    }
    scores.emplace(FieldNumber(line.buffer), line.rec);
}

bool TScoresTable::Save(const std::string& path) {
    for (auto& group : groupCounts)
        group.second = 0;
    std::vector<SavedLine> lines;
    std::map<std::string, size_t> boardLines;
    for (auto it = scores.rbegin(); it != scores.rend(); ++it) {
        const TScoresTableRec& rec = it->second;
        if (++groupCounts[{rec.name, rec.code}] <= kLinesPerGroup) {
            lines.push_back({rec.date + '\t' + rec.name + '\t' + rec.code + '\t' + std::to_string(it->first) + '\n',
                             ++boardLines[rec.code]});
        }
    }
    // Whole as long as the reader takes it whole.
    const std::string text = TextWithin(lines, size_t(kDataTextMaxSize));
    if (path != damagedFile)
        return WriteDataFile(*this, path, text);
    // The records of a damaged table are not lost to the next result: it is replaced only once a copy
    // of it is kept, and each line says what was done, once it is done.
    std::string kept;
    if (!KeepDamagedFile(path, kept)) {
        std::fprintf(stderr, "%s cannot be read and could not be kept as %s (%s): it is not replaced\n", path.c_str(),
                     kept.c_str(), std::strerror(errno));
        return false;
    }
    damagedFile.clear();
    bool written = WriteDataFile(*this, path, text);
    std::fprintf(stderr, "%s cannot be read: it is kept as %s and %s\n", path.c_str(), kept.c_str(),
                 written ? "replaced" : "not replaced");
    return written;
}

void TScoresTable::RemoveRecords(const std::string& code) {
    for (auto it = scores.begin(); it != scores.end();) {
        it = it->second.code == code ? scores.erase(it) : std::next(it);
    }
}

bool UpdateScoresFile(const std::string& path, const std::function<void(TScoresTable&)>& change, int waitMs) {
    const std::string lockPath = path + ".lock";
    plat::FileLock lock(lockPath, waitMs);
    if (!lock.Held() && lock.error == EWOULDBLOCK) {
        std::fprintf(stderr, "%s is not changed: another copy of the program held %s for %d ms\n", path.c_str(),
                     lockPath.c_str(), waitMs);
        return false;
    }
    if (!lock.Held())
        std::fprintf(stderr, "%s cannot be locked (%s): %s is changed without its lock\n", lockPath.c_str(),
                     std::strerror(lock.error), path.c_str());
    TScoresTable table;
    table.Load(path);
    change(table);
    return table.Save(path);
}
