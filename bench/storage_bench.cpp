// Data files are a few hundred bytes to a few kilobytes and every buffer call builds the cipher's
// tables afresh; these show what one file operation costs.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

void BM_EncryptBuffer(benchmark::State& state) {
  TScoresTable holder;
  std::vector<uint8_t> text(size_t(state.range(0)), 'x');
  std::vector<uint8_t> out(text.size() + 8);
  for (auto _ : state) {
    int n = EncryptBuffer(0, text.data(), int(text.size()), out.data(), int(out.size()), holder.cipherKey, 8);
    benchmark::DoNotOptimize(n);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EncryptBuffer)->Arg(0)->Arg(256)->Arg(4096);

// The full table of every board: 7 games x 3 skills x 10 lines.
void AddEveryBoard(TScoresTable& table) {
  for (int board = 0; board < 21; ++board) {
    for (int i = 0; i < 10; ++i) {
      table.Parse("2007-3-9\tPlayer\t" + std::to_string(board / 3 * 10 + board % 3 + 1) + "\t" + std::to_string(i * 100));
    }
  }
}

void BM_ScoresTableSaveAndLoad(benchmark::State& state) {
  std::string path = "/tmp/bench_storage-" + std::to_string(getpid()) + ".dat";
  TScoresTable table;
  AddEveryBoard(table);
  for (auto _ : state) {
    table.Save(path);
    TScoresTable loaded;
    loaded.Load(path);
    benchmark::DoNotOptimize(loaded.scores.size());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ScoresTableSaveAndLoad);

// One save of that table where the program keeps it, beside the program file: what a result costs
// on this machine's disk, in wall time, as the file is written, flushed, moved over the old one and
// its folder flushed.
void BM_ScoresTableSaveBesideTheProgram(benchmark::State& state) {
  std::string path = plat::ProgramFolder() + "bench_storage-" + std::to_string(getpid()) + ".dat";
  TScoresTable table;
  AddEveryBoard(table);
  for (auto _ : state) {
    bool saved = table.Save(path);
    benchmark::DoNotOptimize(saved);
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ScoresTableSaveBesideTheProgram)->UseRealTime();

// One result stored beside the program into the largest table a data file holds (a mebibyte of
// lines), under the table's lock: the longest a copy of the program holds that lock, which the
// others' wait for it (kScoresLockWaitMs) is to stay far above.
void BM_ScoresTableUpdateOfTheLargestTable(benchmark::State& state) {
  std::string path = plat::ProgramFolder() + "bench_storage-" + std::to_string(getpid()) + ".dat";
  TScoresTable table;
  for (int player = 0; player < 4000; ++player) {
    for (int i = 0; i < 10; ++i)
      table.Parse("2007-3-9\tPlayer " + std::to_string(10000 + player) + "\t11\t" + std::to_string(player * 10 + i));
  }
  table.Save(path);
  for (auto _ : state) {
    bool saved = UpdateScoresFile(path, [](TScoresTable& file) { file.Parse("2007-3-9\tNew\t11\t5"); });
    benchmark::DoNotOptimize(saved);
  }
  std::remove(path.c_str());
  std::remove((path + ".lock").c_str());
}
BENCHMARK(BM_ScoresTableUpdateOfTheLargestTable)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
