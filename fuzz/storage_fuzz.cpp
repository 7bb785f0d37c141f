// Arbitrary bytes as a data file: read through the envelope with the cipher on and off, loaded as the
// best-scores table, and given to Parse as a new result. Checks that bare reads give the bytes back
// (up to the size limit of data files), that any text that is written survives a read of its envelope,
// and that a table saved is read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "FuzzCheck.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

using fuzz::Check;

std::string gPath;
std::string gCopyPath;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string base = fuzz::ScratchFolder() + "/fuzz_storage-" + std::to_string(getpid());
  gPath = base + ".dat";
  gCopyPath = base + "-copy.dat";
  // Damaged files print a CRC line each; thousands of them per second are no use to anyone.
  Check(std::freopen("/dev/null", "w", stdout) != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(gPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }

  TScoresTable holder;
  std::string text;
  ReadDataFile(holder, gPath, text);
  // Every text up to the longest that is written reads back.
  const bool written = WriteDataFile(holder, gCopyPath, text);
  Check(written == (text.size() <= size_t(kDataTextMaxSize)));
  std::string again;
  Check(!written || (ReadDataFile(holder, gCopyPath, again) && again == text));

  holder.cipherOn = 0;
  std::string bare;
  const bool taken = ReadDataFile(holder, gPath, bare);
  Check(size > size_t(kDataFileMaxSize) ? !taken && bare.empty() : taken && bare == bytes);

  TScoresTable table;
  table.Load(gPath);
  table.Parse(bytes);
  // A table the program wrote is never read as damaged.
  Check(table.Save(gCopyPath));
  TScoresTable reloaded;
  reloaded.Load(gCopyPath);
  Check(reloaded.damagedFile.empty());
  table.RemoveRecords(bytes);

  std::remove(gPath.c_str());
  std::remove(gCopyPath.c_str());
  return 0;
}
