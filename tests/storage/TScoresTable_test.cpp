#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "TempDir.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/FileFaults.h"

namespace {

class ScoresTableTest : public testing::Test {
protected:
    TempDir dir;
    std::string file = dir.Path("table.dat");

    void PutText(const std::string& text) {
        TScoresTable holder;
        ASSERT_TRUE(WriteDataFile(holder, file, text));
    }
    std::string SavedText() {
        TScoresTable holder;
        std::string text;
        EXPECT_TRUE(ReadDataFile(holder, file, text));
        return text;
    }
    static void Add(TScoresTable& table, const std::string& name, const std::string& code, int score) {
        table.Parse("2007-3-9\t" + name + "\t" + code + "\t" + std::to_string(score));
    }
};

// (score, date, name, code) best first.
using Row = std::tuple<int32_t, std::string, std::string, std::string>;
std::vector<Row> BestFirst(const TScoresTable& table) {
    std::vector<Row> rows;
    for (auto it = table.scores.rbegin(); it != table.scores.rend(); ++it) {
        rows.emplace_back(it->first, it->second.date, it->second.name, it->second.code);
    }
    return rows;
}

TEST_F(ScoresTableTest, ConstructorSetsTheEnvelopeSwitchAndKey) {
    TScoresTable table;
    EXPECT_EQ(table.cipherOn, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(table.cipherKey), 8), std::string(ORBALON_CIPHER_KEY, 8));
    EXPECT_EQ(table.cipherKey[7], 0);
    EXPECT_TRUE(table.scores.empty());
}

TEST_F(ScoresTableTest, ElevenResultsOfOnePlayerKeepTheTenBest) {
    TScoresTable table;
    for (int score : {50, 10, 90, 30, 110, 70, 20, 100, 60, 40, 80})
        Add(table, "Ann", "23", score);
    table.Save(file);
    EXPECT_EQ(table.scores.size(), 11u); // the eleventh stays in memory
    std::string expected;
    for (int score = 110; score >= 20; score -= 10)
        expected += "2007-3-9\tAnn\t23\t" + std::to_string(score) + "\n";
    EXPECT_EQ(SavedText(), expected);
    TScoresTable reloaded;
    reloaded.Load(file);
    ASSERT_EQ(reloaded.scores.size(), 10u);
    EXPECT_EQ(reloaded.scores.begin()->first, 20);
}

TEST_F(ScoresTableTest, GroupsArePlayerAndBoardPairs) {
    TScoresTable table;
    for (int i = 0; i < 12; ++i) {
        Add(table, "Ann", "1", 100 + i);
        Add(table, "Ann", "2", 200 + i);
        // Joined without a separator these two would be one group, "Ann123".
        Add(table, "Ann1", "23", 300 + i);
        Add(table, "Ann12", "3", 400 + i);
    }
    table.Save(file);
    TScoresTable reloaded;
    reloaded.Load(file);
    std::map<std::pair<std::string, std::string>, int> lines;
    for (const auto& entry : reloaded.scores)
        ++lines[{entry.second.name, entry.second.code}];
    EXPECT_EQ(lines, (std::map<std::pair<std::string, std::string>, int>{
                         {{"Ann", "1"}, 10}, {{"Ann", "2"}, 10}, {{"Ann1", "23"}, 10}, {{"Ann12", "3"}, 10}}));
    EXPECT_EQ(reloaded.scores.begin()->first, 102);
}

TEST_F(ScoresTableTest, SavingTwiceCountsGroupsAfresh) {
    TScoresTable table;
    for (int i = 0; i < 10; ++i)
        Add(table, "Bob", "11", i);
    table.Save(file);
    table.Save(file);
    EXPECT_EQ(SavedText().size(), std::string("2007-3-9\tBob\t11\t0\n").size() * 10);
}

TEST_F(ScoresTableTest, EqualScoresSwapOrderAfterAReload) {
    TScoresTable table;
    Add(table, "First", "2", 500);
    Add(table, "Second", "2", 500);
    table.Save(file);
    EXPECT_EQ(SavedText(), "2007-3-9\tSecond\t2\t500\n2007-3-9\tFirst\t2\t500\n");
    TScoresTable reloaded;
    reloaded.Load(file);
    reloaded.Save(file);
    EXPECT_EQ(SavedText(), "2007-3-9\tFirst\t2\t500\n2007-3-9\tSecond\t2\t500\n");
}

TEST_F(ScoresTableTest, LoadLineRules) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {"CRLF lines and a last line without line feed",
         "d1\tA\t1\t5\r\nd2\tB\t2\t-6",
         {{5, "d1", "A", "1"}, {-6, "d2", "B", "2"}}},
        {"a last line ending in a carriage return", "d\tA\t1\t7\r", {{7, "d", "A", "1"}}},
        {"a broken line before a valid one", "x\ty\t\nd\tn\t1\t5\n", {{5, "d", "n", "1"}}},
        {"empty lines, too few and too many tabs", "\n\na\tb\tc\n\na\tb\tc\t1\t2\nd\tn\t1\t3\n", {{3, "d", "n", "1"}}},
        {"malformed scores read as their leading number",
         "d\tA\t1\t  42x\nd\tB\t1\tabc\nd\tC\t1\t\n",
         {{42, "d", "A", "1"}, {0, "d", "C", "1"}, {0, "d", "B", "1"}}},
        {"scores beyond 32 bits saturate",
         "d\tA\t1\t99999999999\nd\tB\t1\t-99999999999\n",
         {{INT32_MAX, "d", "A", "1"}, {INT32_MIN, "d", "B", "1"}}},
        {"empty fields", "\t\t\t8\n", {{8, "", "", ""}}},
    };
    for (const Case& c : cases) {
        PutText(c.text);
        TScoresTable table;
        table.Load(file);
        EXPECT_EQ(BestFirst(table), c.rows) << c.what;
        // The text alone reads as the file does.
        TScoresTable fromText;
        fromText.LoadText(c.text);
        EXPECT_EQ(BestFirst(fromText), c.rows) << c.what;
    }
}

TEST_F(ScoresTableTest, MissingFileAddsNothing) {
    TScoresTable table;
    table.Load(dir.Path("missing.dat"));
    EXPECT_TRUE(table.scores.empty());
    EXPECT_EQ(table.damagedFile, "");
}

// A table cut short keeps the lines it still holds whole, and only those: the next store writes them
// with the new line, never a record made of enciphered bytes or of a line cut within (a score cut to
// its first digits), and the cut file is kept. Cut at every place in a block, and so that its whole
// blocks end within a score.
TEST_F(ScoresTableTest, ATableCutShortKeepsTheLinesItStillHoldsWhole) {
    TScoresTable full;
    for (int i = 0; i < 500; ++i)
        Add(full, "Player" + std::to_string(i), std::to_string(11 + i % 3), 100000 + i * 7919 % 900000);
    ASSERT_TRUE(full.Save(file));
    const std::string text = SavedText();
    const std::vector<uint8_t> whole = FileBytes(file);
    std::vector<size_t> lengths;
    for (size_t length = whole.size() / 2; length < whole.size() / 2 + 8; ++length)
        lengths.push_back(length);
    // A block ends within the score of a line: the text before it ends there, and the block after it
    // is taken for the count.
    for (size_t end = text.find('\n', text.size() / 3); lengths.size() < 11; end = text.find('\n', end + 1)) {
        const size_t blockEnd = end / 8 * 8;
        if (blockEnd > text.rfind('\t', end))
            lengths.push_back(blockEnd + 8 + 4);
    }
    const std::string newLine = "2007-3-9\tNew\t11\t1\n";
    for (size_t length : lengths) {
        SCOPED_TRACE(length);
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
        PutFileBytes(file, cut);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(UpdateScoresFile(file, [](TScoresTable& table) { Add(table, "New", "11", 1); }));
        testing::internal::GetCapturedStderr();
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(FileBytes(file + ".bad"), cut);
        std::filesystem::remove(file + ".bad");
        // The first lines of the table in their order (the new one is the lowest): no more is lost
        // than the line that the cut block or the one taken for the count end within.
        const std::string saved = SavedText();
        ASSERT_GE(saved.size(), newLine.size());
        EXPECT_EQ(saved.substr(saved.size() - newLine.size()), newLine);
        const std::string kept = saved.substr(0, saved.size() - newLine.size());
        EXPECT_EQ(kept, text.substr(0, kept.size()));
        EXPECT_EQ(kept, text.substr(0, text.rfind('\n', (length - 4) / 8 * 8 - 8 - 1) + 1));
    }
}

// A table that cannot be read whole is not lost to the next result: it is kept beside it under the
// first free name, never over an earlier kept copy, and the error stream says what was done once it
// is done. The file is read once: a CRC error is told once, by the load.
TEST_F(ScoresTableTest, DamagedFilesAreKeptUnderFreeNamesBeforeTheyAreReplaced) {
    auto flipInTheMiddle = [](std::vector<uint8_t>& bytes) { bytes[bytes.size() / 2] ^= 0x10; };
    auto cutShort = [](std::vector<uint8_t>& bytes) { bytes.resize(3); };
    auto growBeyondTheLimit = [](std::vector<uint8_t>& bytes) { bytes.resize(size_t(kDataFileMaxSize) + 1, 7); };
    struct Case {
        void (*damage)(std::vector<uint8_t>&);
        size_t crcErrors;
        const char* keptAs;
    };
    std::vector<std::vector<uint8_t>> keptBefore;
    const Case cases[] = {{flipInTheMiddle, 1, ".bad"}, {cutShort, 0, ".1.bad"}, {growBeyondTheLimit, 0, ".2.bad"}};
    for (const Case& c : cases) {
        TScoresTable old;
        for (int i = 0; i < 6; ++i)
            Add(old, "Ann", "11", 100 + i);
        old.Save(file);
        std::vector<uint8_t> damaged = FileBytes(file);
        c.damage(damaged);
        PutFileBytes(file, damaged);

        TScoresTable table;
        testing::internal::CaptureStdout();
        table.Load(file);
        Add(table, "Bob", "11", 50);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(table.Save(file));
        const std::string said = testing::internal::GetCapturedStderr();
        const std::string told = testing::internal::GetCapturedStdout();
        size_t crcErrors = 0;
        for (size_t at = told.find("CRC error!"); at != std::string::npos; at = told.find("CRC error!", at + 1))
            ++crcErrors;
        EXPECT_EQ(crcErrors, c.crcErrors) << told;
        const std::string kept = file + c.keptAs;
        EXPECT_EQ(FileBytes(kept), damaged);
        EXPECT_EQ(said, file + " cannot be read: it is kept as " + kept + " and replaced\n");
        TScoresTable reloaded;
        reloaded.Load(file);
        EXPECT_EQ(reloaded.scores.rbegin()->first, table.scores.rbegin()->first);
        EXPECT_EQ(reloaded.scores.size(), table.scores.size());
        // Saving again replaces the sound file it wrote, and no kept copy is touched.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(table.Save(file));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(FileBytes(kept), damaged);
        for (size_t k = 0; k < keptBefore.size(); ++k)
            EXPECT_EQ(FileBytes(file + (k == 0 ? ".bad" : "." + std::to_string(k) + ".bad")), keptBefore[k]) << k;
        keptBefore.push_back(damaged);
    }
}

TEST_F(ScoresTableTest, SoundOrMissingFileIsReplacedWithoutACopy) {
    TScoresTable table;
    Add(table, "Ann", "11", 100);
    testing::internal::CaptureStderr();
    table.Save(file);
    table.Save(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
}

// On a full disk the copy fails: no part of it is left, the damaged table is not replaced, and
// Save says so and fails. With room for the copy but not for the new table, the copy stays.
TEST_F(ScoresTableTest, DamagedFileThatCannotBeKeptIsNotReplaced) {
    const std::vector<uint8_t> damaged(40, 3);
    struct Case {
        rlim_t room;
        std::vector<std::string> lines;
        std::vector<std::string> entries;
    };
    const std::string name = std::filesystem::path(file).filename().string();
    const Case cases[] = {
        {10,
         {file + " cannot be read and could not be kept as " + file + ".bad (" + std::strerror(EFBIG) +
          "): it is not replaced"},
         {name}},
        {100,
         {file + " could not be written (" + std::strerror(EFBIG) + ")",
          file + " cannot be read: it is kept as " + file + ".bad and not replaced"},
         {name, name + ".bad"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file + ".bad");
        PutFileBytes(file, damaged);
        TScoresTable table;
        table.Load(file);
        for (int i = 0; i < 6; ++i)
            Add(table, "Ann", "11", 100 + i);
        ErrorStreamCapture capture;
        bool saved;
        {
            FileSizeLimit full(c.room);
            saved = table.Save(file);
        }
        std::string said = capture.Stop();
        EXPECT_FALSE(saved) << c.room;
        std::string expected;
        for (const std::string& line : c.lines)
            expected += line + "\n";
        EXPECT_EQ(said, expected) << c.room;
        EXPECT_EQ(FileBytes(file), damaged) << c.room;
        std::vector<std::string> entries;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.entries) << c.room;
        if (c.entries.size() > 1) {
            EXPECT_EQ(FileBytes(file + ".bad"), damaged);
        }
    }
}

// A copy that cannot be flushed to the disk is not kept: a crash after the damaged table is replaced
// could leave the kept name without its data.
TEST_F(ScoresTableTest, DamagedFileWhoseCopyCannotBeFlushedIsNotReplaced) {
    const std::vector<uint8_t> damaged(40, 3);
    PutFileBytes(file, damaged);
    const FailingCallRun run = RunWithFailingCall(FailingCall::Flush, EIO, [&] {
        TScoresTable table;
        table.Load(file);
        Add(table, "Ann", "11", 100);
        return table.Save(file) ? 1 : 0;
    });
    if (run.exitCode == -1)
        GTEST_SKIP() << "the kernel fails no system calls for a test here";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.said, file + " cannot be read and could not be kept as " + file + ".bad (" + std::strerror(EIO) +
                            "): it is not replaced\n");
    EXPECT_EQ(FileBytes(file), damaged);
    EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
}

// Whatever already takes a kept name, a folder included, is passed over.
TEST_F(ScoresTableTest, TakenKeptNamesArePassedOver) {
    std::filesystem::create_directories(file + ".bad/inside");
    PutFileBytes(file + ".1.bad", {9});
    const std::vector<uint8_t> damaged = {1, 2, 3};
    PutFileBytes(file, damaged);
    TScoresTable table;
    table.Load(file);
    Add(table, "Ann", "11", 100);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(table.Save(file));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(FileBytes(file + ".2.bad"), damaged);
    EXPECT_EQ(FileBytes(file + ".1.bad"), std::vector<uint8_t>{9});
    EXPECT_TRUE(std::filesystem::is_directory(file + ".bad/inside"));
}

TEST_F(ScoresTableTest, LoadingAddsToTheRecordsHeld) {
    PutText("d\tA\t1\t5\n");
    TScoresTable table;
    Add(table, "A", "1", 5);
    table.Load(file);
    table.Load(file);
    EXPECT_EQ(table.scores.size(), 3u);
}

TEST_F(ScoresTableTest, ParseRules) {
    struct Case {
        std::string text;
        Row row;
    };
    const Case cases[] = {
        {"2007-3-9\tBob\t23\t1500", {1500, "2007-3-9", "Bob", "23"}},
        {"  42 points", {42, "", "", ""}},
        {"no digits", {0, "", "", ""}},
        // A name with a tab pushes the board code out; line feeds stay in the fields.
        {"2007-3-9\tBo\tb\t23\t1500", {1500, "2007-3-9", "Bo", "b"}},
        {"2007-3-9\tBo\nb\t23\t\r\n7", {7, "2007-3-9", "Bo\nb", "23"}},
        {"2007-3-9\tBob", {0, "2007-3-9", "", ""}},
    };
    for (const Case& c : cases) {
        TScoresTable table;
        table.Parse(c.text);
        EXPECT_EQ(BestFirst(table), std::vector<Row>{c.row}) << c.text;
    }
}

// A name is kept as the file or the new result gives it, however long: loaded, saved and written
// back whole.
TEST_F(ScoresTableTest, NamesAreKeptWhole) {
    const std::string sixty = "A" + std::string(58, 'n') + "Z";
    const std::string huge(50000, 'h');
    PutText("2024-1-1\t" + sixty + "\t1\t5\n");
    TScoresTable table;
    table.Load(file);
    table.Parse("d\t" + huge + "\t2\t7");
    EXPECT_EQ(BestFirst(table), (std::vector<Row>{{7, "d", huge, "2"}, {5, "2024-1-1", sixty, "1"}}));
    EXPECT_TRUE(table.Save(file));
    EXPECT_EQ(SavedText(), "d\t" + huge + "\t2\t7\n2024-1-1\t" + sixty + "\t1\t5\n");
    TScoresTable reloaded;
    reloaded.Load(file);
    EXPECT_EQ(BestFirst(reloaded), BestFirst(table));
}

// 4,000 players with ten results each on one board make a table larger than a data file may be. It
// keeps its best lines, as many as fit, and reads back whole: saved again it is the same file, never
// one read as damaged.
TEST_F(ScoresTableTest, TableTooLargeForADataFileKeepsItsBestLinesAndReadsBack) {
    TScoresTable table;
    for (int player = 0; player < 4000; ++player) {
        for (int k = 0; k < 10; ++k)
            Add(table, "Player " + std::to_string(10000 + player), "11", 1000000 + player * 10 + k);
    }
    const size_t lineLength = std::string("2007-3-9\tPlayer 10000\t11\t1000000\n").size();
    const size_t kept = size_t(kDataTextMaxSize) / lineLength;
    ASSERT_LT(kept, table.scores.size());
    std::vector<Row> best = BestFirst(table);
    best.resize(kept);

    plat::SeedRandom(7);
    ASSERT_TRUE(table.Save(file));
    const std::vector<uint8_t> saved = FileBytes(file);
    TScoresTable reloaded;
    reloaded.Load(file);
    EXPECT_EQ(reloaded.damagedFile, "");
    EXPECT_TRUE(BestFirst(reloaded) == best) << reloaded.scores.size() << " records of " << kept;
    plat::SeedRandom(7);
    ASSERT_TRUE(reloaded.Save(file));
    EXPECT_TRUE(FileBytes(file) == saved);
}

// When the lines do not all fit, each board keeps its best: a board whose game scores low is not
// pushed out by another's higher scores, and a line too long for any data file is passed over.
TEST_F(ScoresTableTest, TableTooLargeForADataFileKeepsTheBestOfEveryBoard) {
    TScoresTable table;
    table.cipherOn = 0;
    // Thirty players of a high-scoring board with long names: twenty of their lines fill the file
    // but for a few bytes, too few for a line of the low-scoring board.
    const size_t longLine = size_t(kDataTextMaxSize) / 20;
    const std::string longName(longLine - std::string("2007-3-9\t10\t11\t100000\n").size(), 'n');
    for (int i = 0; i < 30; ++i)
        Add(table, longName + std::to_string(10 + i), "11", 100000 + i);
    Add(table, "Low", "2", 3);
    Add(table, "Lower", "2", 1);
    Add(table, std::string(size_t(kDataTextMaxSize), 'h'), "3", 900000);
    const size_t lowLines = std::string("2007-3-9\tLow\t2\t3\n2007-3-9\tLower\t2\t1\n").size();
    const size_t keptLong = (size_t(kDataTextMaxSize) - lowLines) / longLine;
    ASSERT_EQ(keptLong, 19u);

    ASSERT_TRUE(table.Save(file));
    TScoresTable reloaded;
    reloaded.cipherOn = 0;
    reloaded.Load(file);
    EXPECT_EQ(reloaded.damagedFile, "");
    std::vector<Row> expected;
    for (size_t i = 0; i < keptLong; ++i)
        expected.emplace_back(100029 - int(i), "2007-3-9", longName + std::to_string(39 - i), "11");
    expected.emplace_back(3, "2007-3-9", "Low", "2");
    expected.emplace_back(1, "2007-3-9", "Lower", "2");
    EXPECT_TRUE(BestFirst(reloaded) == expected) << reloaded.scores.size() << " records";
}

TEST_F(ScoresTableTest, NameWithALineFeedIsDroppedByTheNextLoad) {
    TScoresTable table;
    table.Parse("2007-3-9\tBo\nb\t23\t1500");
    Add(table, "Al", "23", 10);
    table.Save(file);
    TScoresTable reloaded;
    reloaded.Load(file);
    EXPECT_EQ(BestFirst(reloaded), (std::vector<Row>{{10, "2007-3-9", "Al", "23"}}));
}

TEST_F(ScoresTableTest, RemoveRecordsMatchesTheCodeExactly) {
    TScoresTable table;
    Add(table, "A", "2", 1);
    Add(table, "B", "21", 2);
    Add(table, "C", "2", 3);
    Add(table, "D", "22", 2);
    Add(table, "E", "23", 2);
    table.RemoveRecords("2");
    EXPECT_EQ(BestFirst(table),
              (std::vector<Row>{{2, "2007-3-9", "E", "23"}, {2, "2007-3-9", "D", "22"}, {2, "2007-3-9", "B", "21"}}));
}

// Two copies of the program storing results into one table at once, again and again: each store
// reads the table, adds its line and writes the table back, and no line is lost to the other's
// write. Every line has a name of its own, so that the ten lines of a group keep them all.
TEST_F(ScoresTableTest, TwoProcessesStoringAtOnceKeepEveryLine) {
    constexpr int kStores = 150;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::fflush(nullptr);
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        copies[copy] = ::fork();
        if (copies[copy] == 0) {
            ::close(start[1]);
            char go;
            // Both begin when the test lets them go.
            const bool started = ::read(start[0], &go, 1) == 0;
            int failed = started ? 0 : 1;
            for (int i = 0; i < kStores; ++i) {
                const std::string name = std::string(1, char('A' + copy)) + std::to_string(i);
                failed += UpdateScoresFile(file, [&](TScoresTable& table) { Add(table, name, "11", i); }) ? 0 : 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        ASSERT_GT(copies[copy], 0);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    TScoresTable stored;
    stored.Load(file);
    std::set<std::string> names;
    for (const auto& entry : stored.scores)
        names.insert(entry.second.name);
    std::set<std::string> expected;
    for (int i = 0; i < kStores; ++i) {
        expected.insert("A" + std::to_string(i));
        expected.insert("B" + std::to_string(i));
    }
    EXPECT_EQ(names.size(), expected.size());
    EXPECT_TRUE(names == expected);
    EXPECT_EQ(stored.scores.size(), expected.size());
}

// A copy that keeps the table past the wait (stopped, or on a file system that hangs) leaves it to
// that copy: the table is not changed, which is said, and the change is made once the lock is let
// go.
TEST_F(ScoresTableTest, AChangeThatFindsTheTableHeldPastItsWaitLeavesItAndSaysSo) {
    PutText("d\tAnn\t11\t5\n");
    auto addBob = [](TScoresTable& table) { Add(table, "Bob", "11", 7); };
    {
        plat::FileLock otherCopy(file + ".lock", 0);
        ASSERT_TRUE(otherCopy.Held());
        testing::internal::CaptureStderr();
        EXPECT_FALSE(UpdateScoresFile(file, addBob, 30));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  file + " is not changed: another copy of the program held " + file + ".lock for 30 ms\n");
        EXPECT_EQ(SavedText(), "d\tAnn\t11\t5\n");
    }
    EXPECT_TRUE(UpdateScoresFile(file, addBob, 30));
    EXPECT_EQ(SavedText(), "2007-3-9\tBob\t11\t7\nd\tAnn\t11\t5\n");
}

// The lock of a copy that was killed while it held it never blocks the next; a lock that cannot be
// had at all does not cost the player the result: the table is changed without it, which is said.
TEST_F(ScoresTableTest, AKilledHolderNeverBlocksAndALockThatCannotBeHadIsSaid) {
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    std::fflush(nullptr);
    const pid_t killed = ::fork();
    if (killed == 0) {
        plat::FileLock lock(file + ".lock", 0);
        const char mark = lock.Held() ? 1 : 0;
        if (::write(held[1], &mark, 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ASSERT_GT(killed, 0);
    ::close(held[1]);
    char mark = 0;
    ASSERT_EQ(::read(held[0], &mark, 1), 1);
    ::close(held[0]);
    ASSERT_EQ(mark, 1);
    ::kill(killed, SIGKILL);
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    testing::internal::CaptureStderr();
    EXPECT_TRUE(UpdateScoresFile(file, [](TScoresTable& table) { Add(table, "Ann", "11", 5); }, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    std::filesystem::remove(file + ".lock");
    std::filesystem::create_directory(file + ".lock");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(UpdateScoresFile(file, [](TScoresTable& table) { Add(table, "Bob", "11", 7); }, 0));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), file + ".lock cannot be locked (" + std::strerror(EISDIR) +
                                                          "): " + file + " is changed without its lock\n");
    EXPECT_EQ(SavedText(), "2007-3-9\tBob\t11\t7\n2007-3-9\tAnn\t11\t5\n");
}

// A lock file that is not the program's own (a link to a file of the player's, a second name of one)
// is neither written into nor used: the result is stored without the lock, which is said, and the
// other file stays as it was.
TEST_F(ScoresTableTest, ALockFileThatIsNotTheProgramsOwnIsLeftAsItIsAndSaid) {
    const std::string other = dir.Path("notes.txt"), lock = file + ".lock";
    const std::string notes = "the player's notes, which storing a score must not touch";
    const struct {
        void (*put)(const std::string& target, const std::string& link);
        int error;
    } cases[] = {
        {[](const std::string& target, const std::string& link) { std::filesystem::create_symlink(target, link); },
         ELOOP},
        {[](const std::string& target, const std::string& link) { std::filesystem::create_hard_link(target, link); },
         EMLINK},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(file);
        PutFileBytes(other, std::vector<uint8_t>(notes.begin(), notes.end()));
        c.put(other, lock);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(UpdateScoresFile(file, [](TScoresTable& table) { Add(table, "Ann", "11", 5); }));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), lock + " cannot be locked (" + std::strerror(c.error) +
                                                              "): " + file + " is changed without its lock\n");
        const std::vector<uint8_t> left = FileBytes(other);
        EXPECT_EQ(std::string(left.begin(), left.end()), notes);
        EXPECT_EQ(SavedText(), "2007-3-9\tAnn\t11\t5\n");
        std::filesystem::remove(lock);
    }
}

} // namespace
