#include "storage/TScoresTable.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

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
    if (tabs == 1) rec.date = buffer;
    if (tabs == 2) rec.name = buffer.substr(0, kPlayerNameMaxLength);
    if (tabs == 3) rec.code = buffer;
    buffer.clear();
  }
};

// A table that exists but cannot be read whole is kept beside it before it is replaced, so that the
// records it held are not lost to the next result. False when it could not be kept: it is then
// not replaced either.
bool KeepDamagedFile(const std::string& path) {
  const std::string kept = path + ".bad";
  std::error_code error;
  std::filesystem::copy_file(path, kept, std::filesystem::copy_options::overwrite_existing, error);
  if (error) {
    std::fprintf(stderr, "%s cannot be read and could not be kept as %s (%s): it is not replaced\n",
                 path.c_str(), kept.c_str(), error.message().c_str());
    return false;
  }
  std::fprintf(stderr, "%s cannot be read: it is kept as %s and replaced\n", path.c_str(), kept.c_str());
  return true;
}

} // namespace

TScoresTable::TScoresTable() : cipherOn(1) {
  std::memcpy(cipherKey, kDataFileKey, sizeof(cipherKey));
}

void TScoresTable::Load(const std::string& path) {
  std::string text;
  std::error_code error;
  if (!ReadDataFile(*this, path, text) && std::filesystem::exists(path, error)) damagedFile = path;
  LoadText(text);
}

void TScoresTable::LoadText(const std::string& text) {
  LineFields line;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool lastOfText = i + 1 == text.size();
    if (c == '\n' || lastOfText) {
      if (c != '\n' && line.tabs == 3) line.buffer += c;
      if (line.tabs == 3) scores.emplace(FieldNumber(line.buffer), line.rec);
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

void TScoresTable::Save(const std::string& path) {
  for (auto& group : groupCounts) group.second = 0;
  std::string text;
  for (auto it = scores.rbegin(); it != scores.rend(); ++it) {
    const TScoresTableRec& rec = it->second;
    if (++groupCounts[{rec.name, rec.code}] <= kLinesPerGroup) {
      text += rec.date + '\t' + rec.name + '\t' + rec.code + '\t' + std::to_string(it->first) + '\n';
    }
  }
  if (path == damagedFile) {
    if (!KeepDamagedFile(path)) return;
    damagedFile.clear();
  }
  WriteDataFile(*this, path, text);
}

void TScoresTable::RemoveRecords(const std::string& code) {
  for (auto it = scores.begin(); it != scores.end();) {
    it = it->second.code == code ? scores.erase(it) : std::next(it);
  }
}
