#include "storage/TScoresTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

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

// Damaged tables are kept as path.bad, then path.1.bad, path.2.bad, ...: the first free name.
const int kKeptCopies = 1000;

std::string KeptName(const std::string& path, int number) {
    return number == 0 ? path + ".bad" : path + "." + std::to_string(number) + ".bad";
}

// Copies the file at path, whole, to a free kept name, created exclusively so that no earlier kept
// copy is ever written over. False (errno set, and no copy left) when it cannot be copied whole;
// kept then names the copy that was tried.
bool KeepDamagedFile(const std::string& path, std::string& kept) {
    kept = KeptName(path, 0);
    int in = plat::OpenRegularFile(path);
    if (in < 0)
        return false;
    std::FILE* out = nullptr;
    for (int number = 0; !out && number < kKeptCopies; ++number) {
        kept = KeptName(path, number);
        out = std::fopen(kept.c_str(), "wbx");
        if (!out && errno != EEXIST)
            break;
    }
    bool copied = out != nullptr;
    int error = errno;
    char piece[10240];
    ssize_t got;
    while (copied && (got = ::read(in, piece, sizeof piece)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        copied = got > 0 && std::fwrite(piece, 1, size_t(got), out) == size_t(got);
        error = errno;
    }
    ::close(in);
    // On the disk before the damaged file is replaced: a crash must not leave the new table beside
    // a kept name without its data.
    if (copied && (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0)) {
        copied = false;
        error = errno;
    }
    if (out && std::fclose(out) != 0 && copied) {
        copied = false;
        error = errno;
    }
    if (!copied) {
        if (out)
            std::remove(kept.c_str());
        errno = error;
    }
    return copied;
}

} // namespace

TScoresTable::TScoresTable() : cipherOn(1) {
    std::memcpy(cipherKey, kDataFileKey, sizeof(cipherKey));
}

void TScoresTable::Load(const std::string& path) {
    std::string text;
    std::error_code error;
    if (!ReadDataFile(*this, path, text) && std::filesystem::exists(path, error))
        damagedFile = path;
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
    std::string text;
    for (auto it = scores.rbegin(); it != scores.rend(); ++it) {
        const TScoresTableRec& rec = it->second;
        if (++groupCounts[{rec.name, rec.code}] <= kLinesPerGroup) {
            text += rec.date + '\t' + rec.name + '\t' + rec.code + '\t' + std::to_string(it->first) + '\n';
        }
    }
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
