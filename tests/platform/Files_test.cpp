// Windows-style names against a folder tree whose names differ in case; how the program opens the
// files it reads; the temporaries of its writers.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>
#include "platform/Files.h"
#include "platform/Headless.h"
#include "tests/FileFaults.h"
#include "tests/ReadAll.h"
#include "tests/WaitUntil.h"

namespace fs = std::filesystem;

namespace {

class ResolvePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("resolve-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "clp" / "Balls");
        fs::create_directories(root / "clp" / "Controls");
        std::ofstream(root / "clp" / "Balls" / "ball0.clp") << "x";
        std::ofstream(root / "clp" / "def_cbox.clp") << "x";
        std::ofstream(root / "clp" / "Controls" / "edit.clp") << "x";
        std::ofstream(root / "clp" / "Controls" / "Edit.CLP") << "x";   // an exact match wins
        previous = fs::current_path();
        fs::current_path(root);
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(root);
    }
    fs::path root, previous;
};

TEST_F(ResolvePathTest, BackslashesSeparateAndCaseIsMatchedWhenNeeded) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"clp\\Balls\\ball0.clp", "clp/Balls/ball0.clp"},
        {"CLP\\def_cbox.clp", "clp/def_cbox.clp"},
        {"Clp\\Controls\\edit.clp", "clp/Controls/edit.clp"},
        {"clp\\controls\\Edit.CLP", "clp/Controls/Edit.CLP"},
        {"clp/balls/BALL0.CLP", "clp/Balls/ball0.clp"},
        // What does not exist is kept as spelled, below what does.
        {"CLP\\New\\Save0.dat", "clp/New/Save0.dat"},
        {"state0.dat", "state0.dat"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plat::ResolvePath(c.name), c.path) << c.name;
    // Two files match case-blind: either is right as long as an existing one is named.
    EXPECT_TRUE(fs::exists(plat::ResolvePath("clp\\CONTROLS\\EDIT.clp")));
}

TEST_F(ResolvePathTest, NamesWithAColonOrTwoBackslashesAreLeftAlone) {
    for (const char* name : {"C:\\Games\\clp\\1.clp", "\\\\server\\share\\CLP", "a:b", "clp\\\\Balls"})
        EXPECT_EQ(plat::ResolvePath(name), name);
}

TEST_F(ResolvePathTest, AbsoluteNamesStartAtTheRoot) {
    const std::string name = (root / "CLP" / "BALLS" / "Ball0.clp").string();
    EXPECT_EQ(plat::ResolvePath(name), (root / "clp" / "Balls" / "ball0.clp").string());
}

// A folder of this system may hold a colon or a backslash in its names: only the name below it is
// read the program's way.
TEST_F(ResolvePathTest, AFolderWithAColonOrABackslashIsTakenAsItStands) {
    const fs::path folder = root / "C:x\\\\y" / "bin";
    fs::create_directories(folder / "clp" / "Balls");
    std::ofstream(folder / "clp" / "Balls" / "ball0.clp") << "x";
    const std::string base = folder.string() + "/";
    EXPECT_EQ(plat::ResolvePathIn(base, "CLP\\balls\\Ball0.clp"), base + "clp/Balls/ball0.clp");
    EXPECT_EQ(plat::ResolvePathIn(base, "state0.dat"), base + "state0.dat");
    EXPECT_EQ(plat::ResolvePathIn(folder.string(), "clp/Balls"), base + "clp/Balls");
    EXPECT_TRUE(fs::exists(plat::ResolvePathIn(base, "clp\\Balls\\ball0.clp")));
}

TEST(ProgramFolder, HoldsTheRunningProgram) {
    plat::headless::SetProgramFolder("");   // the test's own folder was set in its place
    const std::string folder = plat::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(plat::ProgramFile().rfind(folder, 0), 0u);
    EXPECT_TRUE(fs::exists(plat::ProgramFile()));
}

class FolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Path(const std::string& name) const { return (root / name).string(); }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path root;
};

// Only a regular file is opened for reading; anything else in its place fails at once.
TEST_F(FolderTest, OnlyRegularFilesAreRead) {
    std::ofstream(Path("file.dat"), std::ios::binary) << "content";
    ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0600), 0);
    fs::create_directories(Path("folder.dat"));
    struct Case {
        std::string path;
        bool regular;
    };
    for (const Case& c : {Case{Path("file.dat"), true}, Case{Path("fifo.dat"), false}, Case{Path("folder.dat"), false},
                          Case{"/dev/null", false}, Case{Path("missing.dat"), false}}) {
        int fd = -2, error = 0;
        std::vector<uint8_t> bytes = {1};
        bool read = false, streamed = false;
        ASSERT_TRUE(ReturnsWithoutWaiting(c.path, [&] {
            fd = plat::OpenRegularFile(c.path);
            error = errno;
            read = plat::ReadRegularFile(c.path, bytes, 100);
            streamed = bool(plat::RegularFileStream(c.path));
        })) << c.path;
        EXPECT_EQ(fd >= 0, c.regular) << c.path;
        EXPECT_EQ(read, c.regular) << c.path;
        EXPECT_EQ(streamed, c.regular) << c.path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.regular ? "content" : "") << c.path;
        if (fd >= 0) {
            // Read from then on as any file is: the descriptor blocks again.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
            ::close(fd);
        } else {
            EXPECT_EQ(error, c.path.find("missing") != std::string::npos ? ENOENT : EINVAL) << c.path;
        }
    }
}

TEST_F(FolderTest, ReadRegularFileKeepsToTheLimit) {
    std::ofstream(Path("file.dat"), std::ios::binary) << std::string(30000, 'x');
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(plat::ReadRegularFile(Path("file.dat"), bytes, 30000));
    EXPECT_EQ(bytes.size(), 30000u);
    errno = 0;
    EXPECT_FALSE(plat::ReadRegularFile(Path("file.dat"), bytes, 29999));
    EXPECT_EQ(errno, EFBIG);
    EXPECT_TRUE(bytes.empty());
}

// The stream reads, tells and seeks as a file stream does.
TEST_F(FolderTest, RegularFileStreamSeeksAndTells) {
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += static_cast<char>('a' + i % 26);
    std::ofstream(Path("file.clp"), std::ios::binary) << content;
    plat::RegularFileStream in(Path("file.clp"));
    ASSERT_TRUE(in);
    char piece[5] = {};
    in.read(piece, 4);
    EXPECT_EQ(std::string(piece), "abcd");
    EXPECT_EQ(in.tellg(), std::streampos(4));
    in.seekg(0, std::ios::end);
    EXPECT_EQ(in.tellg(), std::streampos(20000));
    in.seekg(9000);
    in.read(piece, 4);
    EXPECT_EQ(std::string(piece, 4), content.substr(9000, 4));
    in.seekg(-3, std::ios::cur);
    EXPECT_EQ(in.tellg(), std::streampos(9001));
    std::string rest(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(rest, content.substr(9001));
    in.clear();
    in.seekg(19999);
    EXPECT_EQ(in.get(), content.back());
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
}

// The temporaries of a file whose writer has ended go; those of a running writer, this process or
// another, stay, and so does everything else.
TEST_F(FolderTest, LeftoverTemporariesOfEndedWritersGo) {
    const pid_t ended = EndedProcess();
    ASSERT_GT(ended, 0);
    int toChild[2];
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t running = ::fork();
    ASSERT_GE(running, 0);
    if (running == 0) {
        char byte;
        ::close(toChild[1]);
        (void)!::read(toChild[0], &byte, 1);   // until the test is done
        ::_exit(0);
    }
    ::close(toChild[0]);
    const std::string table = Path("table.dat");
    auto nameOf = [](const std::string& path) { return fs::path(path).filename().string(); };
    const std::vector<std::string> gone = {
        nameOf(plat::TemporaryName(table, ended, 0)),
        nameOf(plat::TemporaryName(table, ended, 17)),
    };
    const std::vector<std::string> stay = {
        "table.dat",
        "table.dat.bad",
        nameOf(plat::TemporaryName(table, ::getpid(), 0)),
        nameOf(plat::TemporaryName(table, running, 3)),
        nameOf(plat::TemporaryName(Path("state0.dat"), ended, 0)),   // another file's: not asked for
        nameOf(plat::TemporaryName(Path("xtable.dat"), ended, 0)),
        "table.dat." + std::to_string(ended) + ".tmp",
        "table.dat." + std::to_string(ended) + "-x.tmp",
        "table.dat." + std::to_string(ended) + "-1.tmp.old",
        "table.dat.-1.tmp",
    };
    for (const std::string& name : gone)
        std::ofstream(Path(name)) << "left";
    for (const std::string& name : stay)
        std::ofstream(Path(name)) << "kept";
    plat::RemoveLeftoverTemporaries(table);
    std::vector<std::string> expected = stay;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
    ::close(toChild[1]);
    ::waitpid(running, nullptr, 0);
}

// Whether a request for a lock on the file at path waits: the kernel's table of locks lists it with
// "->" before it, and the file by its inode.
bool ALockRequestWaits(const std::string& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return false;
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            return true;
    }
    return false;
}

// The lock file is the program's own: a link (to a file that matters, or to nothing), a file with
// another name, another user's file or anything but a regular file is refused with its reason and
// nothing is written or made through it; the program's own file is locked and left as it is, and
// one that is made is this user's alone.
TEST_F(FolderTest, TheLockFileIsTheProgramsOwn) {
    const std::string victim = Path("victim.txt"), lock = Path("table.dat.lock"), nowhere = Path("made.txt");
    const std::string content = "a file of the player's that no lock may write into";
    struct Case {
        const char* what;
        std::function<void()> put;
        int error;
    };
    std::vector<Case> cases = {
        {"a link to a file", [&] { fs::create_symlink(victim, lock); }, ELOOP},
        {"a link to nothing", [&] { fs::create_symlink(nowhere, lock); }, ELOOP},
        {"a second name of a file", [&] { fs::create_hard_link(victim, lock); }, EMLINK},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }, EINVAL},
        {"a folder", [&] { fs::create_directory(lock); }, EISDIR},
    };
    // Only root can give a file to another user.
    if (::geteuid() == 0) {
        cases.push_back({"another user's file", [&] {
                             std::ofstream(lock) << content;
                             ASSERT_EQ(::chown(lock.c_str(), 65534, 65534), 0);
                         },
                         EPERM});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(victim, std::ios::binary) << content;
        c.put();
        bool held = true;
        int error = 0;
        ASSERT_TRUE(ReturnsWithoutWaiting(lock, [&] {
            const plat::FileLock taken(lock, 50);
            held = taken.Held();
            error = taken.error;
        }));
        EXPECT_FALSE(held);
        EXPECT_EQ(error, c.error) << std::strerror(error);
        EXPECT_EQ(ReadAll(victim), content);
        EXPECT_FALSE(fs::exists(nowhere));
        if (fs::is_regular_file(lock) && !fs::is_symlink(lock)) {
            EXPECT_EQ(ReadAll(lock), content);
        }
        fs::remove(lock);
        fs::remove(victim);
    }

    const mode_t umask = ::umask(0);
    {
        const plat::FileLock made(lock, 0);
        EXPECT_TRUE(made.Held()) << std::strerror(made.error);
    }
    ::umask(umask);
    EXPECT_EQ(fs::status(lock).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(lock), 0u);
    // One of this user's as an earlier version left it: locked, closed to others, not written.
    fs::remove(lock);
    std::ofstream(lock, std::ios::binary) << content;
    fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read | fs::perms::others_write);
    {
        const plat::FileLock own(lock, 0);
        EXPECT_TRUE(own.Held()) << std::strerror(own.error);
    }
    EXPECT_EQ(fs::status(lock).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(lock), content);
}

// A copy that lets the lock go and asks for it again at once waits behind the copy that was waiting:
// the waiter (another process) is stopped as soon as its request waits, so that the lock is free
// when the holder asks again; the holder does not have it then, and the waiter has it next.
TEST_F(FolderTest, AWaiterHasTheLockBeforeAHolderThatAsksAgainAtOnce) {
    const std::string lock = Path("table.dat.lock");
    std::optional<plat::FileLock> holder(std::in_place, lock, 0);
    ASSERT_TRUE(holder->Held());
    int result[2];
    ASSERT_EQ(::pipe(result), 0);
    std::fflush(nullptr);
    const pid_t waiter = ::fork();
    if (waiter == 0) {
        ::close(result[0]);
        const plat::FileLock waiting(lock, 30000);
        const char held = waiting.Held() ? 1 : 0;
        ::_exit(::write(result[1], &held, 1) == 1 ? 0 : 1);
    }
    ASSERT_GT(waiter, 0);
    ::close(result[1]);
    const bool waits =
        WaitUntil([&] { return ALockRequestWaits(lock); }, std::chrono::seconds(3), std::chrono::milliseconds(1));
    int status = 0;
    if (waits) {
        ::kill(waiter, SIGSTOP);
        ASSERT_EQ(::waitpid(waiter, &status, WUNTRACED), waiter);
    }
    holder.reset();
    bool tookItAgain = true;
    int error = 0;
    {
        const plat::FileLock again(lock, 0);
        tookItAgain = again.Held();
        error = again.error;
    }
    ::kill(waiter, SIGCONT);
    char held = 0;
    EXPECT_EQ(::read(result[0], &held, 1), 1);
    ::close(result[0]);
    ASSERT_EQ(::waitpid(waiter, &status, 0), waiter);
    EXPECT_TRUE(waits) << "no request for the lock waited";
    EXPECT_FALSE(tookItAgain);
    EXPECT_EQ(error, EWOULDBLOCK) << std::strerror(error);
    EXPECT_EQ(held, 1);
}

// A wait ends at its time whatever the holder does meanwhile: here it keeps the lock and writes into
// its file again and again. Without a wait the answer is at once.
TEST_F(FolderTest, AWaitEndsAtItsTimeWhateverTheHolderDoes) {
    const std::string lock = Path("table.dat.lock");
    const plat::FileLock keeper(lock, 0);
    ASSERT_TRUE(keeper.Held());
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (unsigned n = 0; !done && std::chrono::steady_clock::now() < end; ++n) {
            const std::string mark = std::to_string(n);
            const int file = ::open(lock.c_str(), O_WRONLY | O_CLOEXEC);
            if (file >= 0) {
                EXPECT_EQ(::pwrite(file, mark.data(), mark.size(), 0), ssize_t(mark.size()));
                ::close(file);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    constexpr int kWaitMs = 100;
    const auto start = std::chrono::steady_clock::now();
    bool held = true;
    int error = 0;
    {
        const plat::FileLock waiter(lock, kWaitMs);
        held = waiter.Held();
        error = waiter.error;
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    done = true;
    writer.join();
    EXPECT_FALSE(held);
    EXPECT_EQ(error, EWOULDBLOCK) << std::strerror(error);
    EXPECT_GE(waited, std::chrono::milliseconds(kWaitMs));
    EXPECT_LT(waited, std::chrono::seconds(2));

    const plat::FileLock late(lock, 0);
    EXPECT_FALSE(late.Held());
    EXPECT_EQ(late.error, EWOULDBLOCK);
}

TEST(TemporaryName, NamesTheWriterAndTheCount) {
    EXPECT_EQ(plat::TemporaryName("/a/table.dat", 1234, 5), "/a/table.dat.1234-5.tmp");
}

TEST(ProgramFolder, HeadlessSettingTakesItsPlace) {
    plat::headless::SetProgramFolder("/tmp/elsewhere");
    EXPECT_EQ(plat::ProgramFolder(), "/tmp/elsewhere/");
    EXPECT_EQ(plat::ProgramFilePath("\\save0.dat"), "/tmp/elsewhere/save0.dat");
    EXPECT_EQ(plat::ProgramFilePath("table.dat"), "/tmp/elsewhere/table.dat");
    plat::headless::SetProgramFolder("/tmp/elsewhere/");
    EXPECT_EQ(plat::ProgramFolder(), "/tmp/elsewhere/");
    plat::headless::SetProgramFolder("");
    EXPECT_EQ(plat::ProgramFile().rfind(plat::ProgramFolder(), 0), 0u);
}

// The test environment gives every test a new folder of its own, as program folder and current
// directory, holding nothing but links to the build's folders of generated files.
TEST(ProgramFolder, EveryTestHasAFolderOfItsOwn) {
    const fs::path folder = plat::ProgramFolder();
    const fs::path build = fs::path(plat::ProgramFile()).parent_path();
    EXPECT_NE(fs::canonical(folder), fs::canonical(build));
    EXPECT_EQ(fs::canonical(folder), fs::canonical(fs::current_path()));
    size_t folders = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(build)) {
        if (!entry.is_directory())
            continue;
        const fs::path link = folder / entry.path().filename();
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::canonical(link), fs::canonical(entry.path())) << link;
        ++folders;
    }
    EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), folders);
}

} // namespace
