#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "TempDir.h"
#include "platform/Random.h"
#include "storage/Crc32.h"
#include "storage/Des.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/FileFaults.h"

namespace {

class EnvelopeTest : public testing::Test {
protected:
    TempDir dir;
    TScoresTable holder;
    std::string file = dir.Path("data.dat");

    std::string Read(bool* result = nullptr, std::string* output = nullptr) {
        std::string text;
        testing::internal::CaptureStdout();
        bool ok = ReadDataFile(holder, file, text);
        std::string printed = testing::internal::GetCapturedStdout();
        if (result)
            *result = ok;
        if (output)
            *output = printed;
        return text;
    }
};

std::string CrcLine(const std::vector<uint8_t>& envelope, const std::string& text) {
    size_t at = envelope.size() - 4;
    uint32_t stored = envelope[at] | envelope[at + 1] << 8 | envelope[at + 2] << 16 | uint32_t(envelope[at + 3]) << 24;
    uint32_t computed = ComputeCrc32(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()), kCrc32Polynomial);
    return "CRC error! " + std::to_string(stored) + " != " + std::to_string(computed) + "\n";
}

TEST(Crc32Test, CheckValueAndEmptyText) {
    EXPECT_EQ(ComputeCrc32(reinterpret_cast<const uint8_t*>("123456789"), 9, kCrc32Polynomial), 0xFC891918u);
    EXPECT_EQ(ComputeCrc32(nullptr, 0, kCrc32Polynomial), 0u);
    // Another polynomial rebuilds the table, and asking for ours again rebuilds it back.
    EXPECT_NE(ComputeCrc32(reinterpret_cast<const uint8_t*>("123456789"), 9, 0x1EDC6F41), 0xFC891918u);
    EXPECT_EQ(gCrc32Polynomial, 0x1EDC6F41u);
    EXPECT_EQ(ComputeCrc32(reinterpret_cast<const uint8_t*>("123456789"), 9, kCrc32Polynomial), 0xFC891918u);
}

TEST_F(EnvelopeTest, SizesFollowTheTextLengthAndEveryTextReadsBack) {
    struct Case {
        size_t textLength, fileLength;
    };
    for (Case c : {Case{0, 12}, {1, 12}, {7, 12}, {8, 20}, {9, 20}, {16, 28}}) {
        std::string text;
        for (size_t i = 0; i < c.textLength; ++i)
            text += char(i * 37 + 200); // high bytes too
        ASSERT_TRUE(WriteDataFile(holder, file, text));
        EXPECT_EQ(FileBytes(file).size(), c.fileLength) << "text of " << c.textLength;
        EXPECT_EQ(EnvelopeSize(long(c.textLength)), long(c.fileLength)) << "text of " << c.textLength;
        bool ok = false;
        std::string printed;
        EXPECT_EQ(Read(&ok, &printed), text);
        EXPECT_TRUE(ok);
        EXPECT_EQ(printed, "");
    }
}

TEST_F(EnvelopeTest, EmptyTextHasZeroTrailer) {
    ASSERT_TRUE(WriteDataFile(holder, file, ""));
    std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.end()), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(EnvelopeTest, NineDigitsGiveTheirTrailer) {
    ASSERT_TRUE(WriteDataFile(holder, file, "123456789"));
    std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.end()), (std::vector<uint8_t>{0x18, 0x19, 0x89, 0xFC}));
}

TEST_F(EnvelopeTest, WholeBlockTextsGetRandomFiller) {
    ASSERT_TRUE(WriteDataFile(holder, file, "ABCDEFGH"));
    std::vector<uint8_t> first = FileBytes(file);
    ASSERT_TRUE(WriteDataFile(holder, file, "ABCDEFGH"));
    std::vector<uint8_t> second = FileBytes(file);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 8),
              std::vector<uint8_t>(second.begin(), second.begin() + 8));
    EXPECT_EQ(Read(), "ABCDEFGH");
    PutFileBytes(file, first);
    EXPECT_EQ(Read(), "ABCDEFGH");
}

// The filler of the extra block: seven successive draws of the program's 15-bit generator, the low
// byte of each.
TEST_F(EnvelopeTest, FillerIsSevenDrawsOfTheProgramsGenerator) {
    plat::SeedRandom(4711);
    uint8_t expected[7];
    for (uint8_t& byte : expected)
        byte = uint8_t(plat::Rand15() & 0xFF);
    plat::SeedRandom(4711);
    ASSERT_TRUE(WriteDataFile(holder, file, "ABCDEFGH"));
    std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 20u);
    ASSERT_EQ(DesInit(0), 0);
    DesSetKey(holder.cipherKey);
    uint8_t last[8];
    std::memcpy(last, bytes.data() + 8, 8);
    DesDecryptBlock(last);
    DesRelease();
    for (int k = 0; k < 8; ++k)
        last[k] ^= bytes[k];
    EXPECT_EQ(std::vector<uint8_t>(last, last + 7), std::vector<uint8_t>(expected, expected + 7));
    EXPECT_EQ(last[7], 0);
}

// Written by a separate implementation of the format (filler 0xAA) under the key "ORBALON".
TEST_F(EnvelopeTest, ReadsAFileOfAnotherImplementation) {
    std::memcpy(holder.cipherKey, "ORBALON", 8);
    PutFileBytes(file, {0x10, 0xC6, 0x21, 0x02, 0x60, 0xF0, 0x6C, 0xAE, 0x42, 0x76, 0x14, 0xEE, 0xA9, 0x12,
                        0xA0, 0xDE, 0x29, 0xB4, 0xAA, 0xFC, 0xD5, 0x94, 0x6D, 0x5F, 0xC4, 0xC0, 0x38, 0x2B});
    bool ok = false;
    EXPECT_EQ(Read(&ok), "2007-3-9\tBob\t23\t1500\n");
    EXPECT_TRUE(ok);
}

TEST_F(EnvelopeTest, FileIsCbcOfTheBlockCipherWithCountInTheLastBlock) {
    ASSERT_TRUE(WriteDataFile(holder, file, "0123456789"));
    std::vector<uint8_t> bytes = FileBytes(file);
    ASSERT_EQ(bytes.size(), 20u);
    ASSERT_EQ(DesInit(0), 0);
    DesSetKey(holder.cipherKey);
    uint8_t first[8], second[8];
    std::memcpy(first, bytes.data(), 8);
    std::memcpy(second, bytes.data() + 8, 8);
    DesDecryptBlock(first);
    DesDecryptBlock(second);
    DesRelease();
    for (int k = 0; k < 8; ++k)
        second[k] ^= bytes[k];
    EXPECT_EQ(std::string(reinterpret_cast<char*>(first), 8), "01234567");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(second), 2), "89");
    EXPECT_EQ(second[7], 2);
}

// A flipped trailer byte, or bytes beyond the last whole block (which are ignored, so the last four
// bytes are no longer the trailer): the CRC line, false, and the text all the same.
TEST_F(EnvelopeTest, DamagedTrailerReportsTheCrcAndKeepsTheText) {
    const std::string text = "2007-3-9\tBob\t23\t1500\n";
    auto flipByte = [](std::vector<uint8_t>& bytes) { bytes[bytes.size() - 2] ^= 0x40; };
    auto appendBytes = [](std::vector<uint8_t>& bytes) { bytes.insert(bytes.end(), {1, 2, 3}); };
    for (auto damage : {+flipByte, +appendBytes}) {
        ASSERT_TRUE(WriteDataFile(holder, file, text));
        std::vector<uint8_t> bytes = FileBytes(file);
        damage(bytes);
        PutFileBytes(file, bytes);
        bool ok = true;
        std::string printed;
        EXPECT_EQ(Read(&ok, &printed), text);
        EXPECT_FALSE(ok);
        EXPECT_EQ(printed, CrcLine(bytes, text));
    }
}

TEST_F(EnvelopeTest, TruncatedFilesGiveAnEmptyText) {
    ASSERT_TRUE(WriteDataFile(holder, file, "a text of some length"));
    const std::vector<uint8_t> whole = FileBytes(file);
    for (size_t length = 0; length < 12; ++length) {
        std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
        PutFileBytes(file, cut);
        bool ok = true;
        std::string printed;
        EXPECT_EQ(Read(&ok, &printed), "") << length;
        EXPECT_FALSE(ok) << length;
        // Below four bytes there is no trailer to compare; from four on it is compared with the empty text's CRC.
        EXPECT_EQ(printed, length < 4 ? "" : CrcLine(cut, "")) << length;
    }
    PutFileBytes(file, {9, 9, 9, 9, 0, 0, 0, 0});
    bool ok = false;
    std::string printed;
    EXPECT_EQ(Read(&ok, &printed), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(printed, "");
}

// The blocks of plain (whose last byte is the count) enciphered in CBC, followed by the CRC of all
// of plain but its last byte.
std::vector<uint8_t> CbcEnvelope(const uint8_t key[8], const std::string& plain) {
    EXPECT_EQ(plain.size() % 8, 0u);
    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    EXPECT_EQ(DesInit(0), 0);
    DesSetKey(key);
    for (size_t at = 0; at < bytes.size(); at += 8) {
        for (size_t k = 0; at > 0 && k < 8; ++k)
            bytes[at + k] ^= bytes[at - 8 + k];
        DesEncryptBlock(bytes.data() + at);
    }
    DesRelease();
    uint32_t crc =
        ComputeCrc32(reinterpret_cast<const uint8_t*>(plain.data()), int(plain.size()) - 1, kCrc32Polynomial);
    for (int k = 0; k < 4; ++k)
        bytes.push_back(uint8_t(crc >> (8 * k)));
    return bytes;
}

// A count byte outside 0 to 7 leaves the text of the blocks before the last one, which do not depend
// on it: none for a file of one block. Never the file's bytes, which are cipher text.
TEST_F(EnvelopeTest, DamagedCountByteKeepsTheBlocksBeforeIt) {
    for (uint8_t count : {8, 9, 100, 0x7F, 0x80, 0xF9, 0xFF}) {
        for (const std::string& before : {std::string(), std::string("01234567"), std::string("0123456789abcdef")}) {
            PutFileBytes(file, CbcEnvelope(holder.cipherKey, before + "ABCDEFG" + char(count)));
            bool ok = true;
            std::string printed;
            EXPECT_EQ(Read(&ok, &printed), before) << int(count);
            EXPECT_FALSE(ok) << int(count);
            EXPECT_EQ(printed, "") << int(count);
        }
    }
    PutFileBytes(file, CbcEnvelope(holder.cipherKey, std::string("01234567ABCDEFG") + char(7)));
    bool ok = false;
    EXPECT_EQ(Read(&ok), "01234567ABCDEFG");
    EXPECT_TRUE(ok);
}

// A file cut short at any length reads as the start of its text, as far as its whole blocks tell it:
// never anything that was not its text.
TEST_F(EnvelopeTest, AFileCutShortGivesAStartOfItsText) {
    std::string text;
    for (int line = 0; line < 12; ++line)
        text += "2024-1-" + std::to_string(line + 1) + "\tPlayer " + std::to_string(line) + "\t23\t" +
                std::to_string(1000 + line * 37) + "\n";
    ASSERT_TRUE(WriteDataFile(holder, file, text));
    const std::vector<uint8_t> whole = FileBytes(file);
    for (size_t length = 0; length < whole.size(); ++length) {
        PutFileBytes(file, std::vector<uint8_t>(whole.begin(), whole.begin() + length));
        bool ok = true;
        const std::string read = Read(&ok);
        EXPECT_FALSE(ok) << length;
        EXPECT_EQ(read, text.substr(0, read.size())) << length;
        // All but the last whole block at least, which is taken for the count.
        const size_t blocks = length < 4 ? 0 : (length - 4) / 8;
        const size_t known = blocks < 1 ? 0 : (blocks - 1) * 8;
        EXPECT_GE(read.size(), known) << length;
    }
}

TEST_F(EnvelopeTest, WithTheCipherOffFilesHoldTheBareText) {
    ASSERT_TRUE(WriteDataFile(holder, file, "abc"));
    std::vector<uint8_t> envelope = FileBytes(file);
    holder.cipherOn = 0;
    bool ok = false;
    EXPECT_EQ(Read(&ok), std::string(envelope.begin(), envelope.end()));
    EXPECT_TRUE(ok);
    ASSERT_TRUE(WriteDataFile(holder, file, "plain\ttext\n"));
    EXPECT_EQ(FileBytes(file), (std::vector<uint8_t>{'p', 'l', 'a', 'i', 'n', '\t', 't', 'e', 'x', 't', '\n'}));
    std::string text = "kept:";
    EXPECT_TRUE(ReadDataFile(holder, file, text));
    EXPECT_EQ(text, "kept:plain\ttext\n");
}

TEST_F(EnvelopeTest, MissingFileLeavesTheTextAsItWas) {
    std::string text = "unchanged";
    EXPECT_FALSE(ReadDataFile(holder, dir.Path("missing.dat"), text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_FALSE(WriteDataFile(holder, dir.Path("no/such/folder.dat"), "x"));
}

// Data files are a few kilobytes. The longest text that is written reads back, a longer one is not
// written, and a file above the limit reads as damaged, its bytes not read; with the cipher on or off.
TEST_F(EnvelopeTest, FilesAboveTheLimitAreNeitherWrittenNorRead) {
    const std::string longest(size_t(kDataTextMaxSize), 'x');
    for (uint8_t cipherOn : {1, 0}) {
        holder.cipherOn = cipherOn;
        ASSERT_TRUE(WriteDataFile(holder, file, "old"));
        ErrorStreamCapture capture;
        EXPECT_FALSE(WriteDataFile(holder, file, longest + 'y'));
        EXPECT_EQ(capture.Stop(), file + " could not be written (" + std::strerror(EFBIG) + ")\n");
        EXPECT_EQ(Read(), "old");
        ASSERT_TRUE(WriteDataFile(holder, file, longest));
        EXPECT_LE(std::filesystem::file_size(file), uintmax_t(kDataFileMaxSize));
        bool ok = false;
        EXPECT_TRUE(Read(&ok) == longest) << int(cipherOn);
        EXPECT_TRUE(ok) << int(cipherOn);
    }
    for (long size : {kDataFileMaxSize, kDataFileMaxSize + 1}) {
        PutFileBytes(file, std::vector<uint8_t>(size_t(size), 'z'));
        std::string text;
        EXPECT_EQ(ReadDataFile(holder, file, text), size == kDataFileMaxSize) << size;
        EXPECT_EQ(text.size(), size == kDataFileMaxSize ? size_t(size) : 0u) << size;
    }
    holder.cipherOn = 1;
    bool ok = true;
    std::string printed;
    EXPECT_EQ(Read(&ok, &printed), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(printed, "");
}

// Only a regular file is read: a device, a named pipe without a writer or a folder in place of a
// data file reads at once as a missing one, with the cipher on or off.
TEST_F(EnvelopeTest, WhatIsNotARegularFileIsNotRead) {
    const std::string fifo = dir.Path("fifo.dat"), folder = dir.Path("folder.dat");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    for (const std::string& path : {std::string("/dev/zero"), fifo, folder}) {
        for (uint8_t cipherOn : {1, 0}) {
            holder.cipherOn = cipherOn;
            std::string text = "unchanged";
            bool ok = true;
            EXPECT_TRUE(ReturnsWithoutWaiting(path, [&] { ok = ReadDataFile(holder, path, text); })) << path;
            EXPECT_FALSE(ok) << path;
            EXPECT_EQ(text, "unchanged") << path;
        }
    }
}

class FailedWriteTest : public EnvelopeTest {
protected:
    const std::string old = "2007-3-9\tBob\t23\t1500\n";
    void SetUp() override { ASSERT_TRUE(WriteDataFile(holder, file, old)); }
    void ExpectOldFileIntact() {
        bool ok = false;
        EXPECT_EQ(Read(&ok), old);
        EXPECT_TRUE(ok);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.dat"});
    }
    // The names in the test's folder, sorted: no temporary may be left behind.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Writes text to path and expects the write to fail, said once on standard error with the reason.
    void ExpectFailedWrite(const std::string& path, const std::string& text, int reason) {
        ErrorStreamCapture capture;
        bool written = WriteDataFile(holder, path, text);
        const std::string said = capture.Stop();
        EXPECT_FALSE(written);
        EXPECT_EQ(said, path + " could not be written (" + std::strerror(reason) + ")\n");
    }
};

TEST_F(FailedWriteTest, InterruptedWriteKeepsTheOldFile) {
    // The disk "fills up" after 16 bytes: the new file cannot be written whole.
    FileSizeLimit full(16);
    ExpectFailedWrite(file, std::string(200, 'x'), EFBIG);
    ExpectOldFileIntact();
}

TEST_F(FailedWriteTest, UnopenableTemporaryKeepsTheOldFile) {
    ErrorStreamCapture capture;
    // No file can be opened any more: the lowest free descriptor is the limit.
    int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit saved;
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = rlim_t(lowestFree);
    setrlimit(RLIMIT_NOFILE, &limit);
    bool written = WriteDataFile(holder, file, "new");
    setrlimit(RLIMIT_NOFILE, &saved);
    const std::string said = capture.Stop();
    EXPECT_FALSE(written);
    EXPECT_EQ(said, file + " could not be written (" + std::strerror(EMFILE) + ")\n");
    ExpectOldFileIntact();
}

TEST_F(FailedWriteTest, FailedReplaceLeavesNoTemporary) {
    const std::string folder = dir.Path("folder.dat");
    std::filesystem::create_directories(folder + "/inside");
    ExpectFailedWrite(folder, "new", EISDIR);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/inside"));
    std::filesystem::remove_all(folder);
    ExpectOldFileIntact();
}

// A folder the program may not write in: the file in it stays as it was. Root writes in any folder,
// so there a full disk stands in for the folder's permissions.
TEST_F(FailedWriteTest, ReadOnlyFolderKeepsTheOldFile) {
    const std::string folder = std::filesystem::path(file).parent_path().string();
    ASSERT_EQ(chmod(folder.c_str(), 0500), 0);
    const std::string probe = dir.Path("probe");
    std::FILE* written = std::fopen(probe.c_str(), "wb");
    const bool permissionsHold = written == nullptr;
    if (written)
        std::fclose(written);
    std::remove(probe.c_str());
    {
        std::optional<FileSizeLimit> full;
        if (!permissionsHold)
            full.emplace(0);
        ExpectFailedWrite(file, "new", permissionsHold ? EACCES : EFBIG);
    }
    chmod(folder.c_str(), 0700);
    ExpectOldFileIntact();
}

// A file there that this user may not read, of mode 000 or another owner's, reads as missing, yet it
// may be a saved game its owner can still resume: it is not replaced, which is said. Root reads any
// file, so the thread that writes leaves root's overrides aside.
TEST_F(FailedWriteTest, AFileThisUserMayNotReadIsNotReplaced) {
    struct Case {
        const char* what;
        mode_t mode;
        uid_t owner;
    };
    const uid_t me = ::geteuid(), another = me == 65534 ? 65533 : 65534;
    const Case cases[] = {{"mode 000", 0000, me}, {"another owner's", 0600, another}};
    for (const Case& c : cases) {
        if (c.owner != me && ::chown(file.c_str(), c.owner, static_cast<gid_t>(-1)) != 0)
            continue; // only root gives a file away
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        {
            WithoutFileModeOverride asAnyUser;
            ASSERT_LT(::open(file.c_str(), O_RDONLY), 0) << c.what;
            std::string text;
            EXPECT_FALSE(ReadDataFile(holder, file, text)) << c.what;
            ErrorStreamCapture capture;
            EXPECT_FALSE(WriteDataFile(holder, file, "new")) << c.what;
            EXPECT_EQ(capture.Stop(), file + " cannot be read (" + std::strerror(EACCES) + "): it is not replaced\n")
                << c.what;
        }
        ASSERT_EQ(::chown(file.c_str(), me, static_cast<gid_t>(-1)), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        ExpectOldFileIntact();
    }
}

// A temporary that cannot be flushed to the disk is a failed write: a crash could otherwise leave the
// new name without its data. The folder is flushed after the move: when only that fails, the new
// file is in place and read, so the write is done, and that it may not survive a crash is said.
TEST_F(FailedWriteTest, FlushFailuresOfTheTemporaryAndOfTheFolder) {
    struct Case {
        FailingCall call;
        int error;
        bool written;
        std::string said;
    };
    const Case cases[] = {
        {FailingCall::Flush, EIO, false, file + " could not be written (" + std::strerror(EIO) + ")\n"},
        {FailingCall::FolderOpen, EACCES, true,
         file + " is written, but its folder could not be flushed to the disk (" + std::strerror(EACCES) + ")\n"},
    };
    for (const Case& c : cases) {
        const FailingCallRun run =
            RunWithFailingCall(c.call, c.error, [&] { return WriteDataFile(holder, file, "new") ? 1 : 0; });
        if (run.exitCode == -1)
            GTEST_SKIP() << "the kernel fails no system calls for a test here";
        EXPECT_EQ(run.exitCode, c.written ? 1 : 0) << run.said;
        EXPECT_EQ(run.said, c.said);
        if (c.written) {
            EXPECT_EQ(Read(), "new");
            EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.dat"});
        } else {
            ExpectOldFileIntact();
        }
    }
}

// A temporary left by a copy that was killed while writing is passed over, not written into.
TEST_F(FailedWriteTest, LeftoverTemporariesAreNotReused) {
    std::vector<std::string> leftovers;
    for (int count = 0; count < 4; ++count) {
        leftovers.push_back(file + "." + std::to_string(getpid()) + "-" + std::to_string(count) + ".tmp");
        PutFileBytes(leftovers.back(), {'l', 'e', 'f', 't'});
    }
    ASSERT_TRUE(WriteDataFile(holder, file, "new"));
    EXPECT_EQ(Read(), "new");
    for (const std::string& leftover : leftovers)
        EXPECT_EQ(FileBytes(leftover), (std::vector<uint8_t>{'l', 'e', 'f', 't'}));
}

// Two copies of the program writing one file while a third reads it: every write succeeds and
// every read finds a whole file, the old one or one of the new ones. What is tried is the names and
// the moves, not the disk: the file is in memory where the system has such a folder, so that the
// flush of each write costs nothing.
TEST_F(FailedWriteTest, TwoWritersAndAReaderSeeOnlyWholeFiles) {
    TempDir inMemory(MemoryFolder());
    file = inMemory.Path("data.dat");
    ASSERT_TRUE(WriteDataFile(holder, file, old));
    const int writes = 1000;
    auto textOf = [](char letter, int i) { return std::string(size_t(60 + i * 37 % 300), letter); };
    std::vector<pid_t> writers;
    for (char letter : {'A', 'B'}) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TScoresTable own;
            int failed = 0;
            for (int i = 0; i < writes; ++i)
                failed += !WriteDataFile(own, file, textOf(letter, i));
            _exit(std::min(failed, 255));
        }
        writers.push_back(pid);
    }
    std::vector<int> failedWrites;
    int reads = 0, notWhole = 0;
    std::string example;
    while (failedWrites.size() < writers.size()) {
        std::string text;
        bool ok = ReadDataFile(holder, file, text);
        bool whole = ok && (text == old || (!text.empty() && (text[0] == 'A' || text[0] == 'B') &&
                                            text.find_first_not_of(text[0]) == std::string::npos));
        if (!whole && notWhole++ == 0)
            example = text;
        ++reads;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) {
                failedWrites.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                pid = 0;
            }
        }
    }
    EXPECT_EQ(failedWrites, (std::vector<int>{0, 0}));
    EXPECT_EQ(notWhole, 0) << "of " << reads << " reads, for example \"" << example << "\"";
    std::string last;
    EXPECT_TRUE(ReadDataFile(holder, file, last));
    EXPECT_TRUE(last == textOf('A', writes - 1) || last == textOf('B', writes - 1));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.dat"});
}

} // namespace
