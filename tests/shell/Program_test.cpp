// The real program, started as a process from a folder of its own.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/GameNames.h"
#include "platform/Files.h"
#include "tests/ChildProcess.h"
#include "tests/FileFaults.h"
#include "tests/ReadAll.h"
#include "tests/ScopedVariable.h"
#include "tests/WaitUntil.h"

namespace {

namespace fs = std::filesystem;

class ProgramProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The build's folder, beside this test program (the test's program folder is its own).
        bin = fs::path(plat::ProgramFile()).parent_path();
        if (!fs::exists(bin / "clp") || !fs::exists(bin / "orbalon"))
            GTEST_SKIP() << "needs the program and its generated pictures in " << bin
                         << " (build the targets orbalon and assets)";
        folder = fs::temp_directory_path() /
                 ("orbalon-program-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy_file(bin / "orbalon", folder / "orbalon");
        fs::copy(bin / "clp", folder / "clp", fs::copy_options::recursive);
    }
    void TearDown() override {
        if (!folder.empty())
            fs::remove_all(folder);
    }

    // Runs the program in its folder, with the test program's environment and so the dummy drivers;
    // the exit code, or -1 when it was ended: after 60 s, or at once when it sleeps in the open of a
    // named pipe (waitedOnAPipe).
    int Run() {
        return RunIn(folder);
    }
    int RunIn(const fs::path& where) {
        const std::string out = (where / "out.txt").string(), err = (where / "err.txt").string();
        const pid_t program = StartChild(
            [&] {
                char name[] = "orbalon";
                char* arguments[] = {name, nullptr};
                if (::chdir(where.c_str()) == 0)
                    ::execv("./orbalon", arguments);
                return 127;
            },
            out.c_str(), err.c_str());
        if (program < 0)
            return -1;
        int status = 0;
        bool ended = false;
        WaitUntil(
            [&] {
                ended = ::waitpid(program, &status, WNOHANG) != 0;
                waitedOnAPipe = waitedOnAPipe || (!ended && AnyThreadWaitsOpeningAPipe(program));
                return ended || waitedOnAPipe;
            },
            std::chrono::seconds(60), std::chrono::milliseconds(2));
        if (!ended) {
            EndChild(program, SIGKILL);
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool waitedOnAPipe = false;
    fs::path bin, folder;
};

TEST_F(ProgramProcess, MissingBallClipEndsWithItsPathAndLeavesTheSettings) {
    fs::remove(folder / "clp" / "Balls" / "ball6.clp");
    const std::string settings = "not touched";
    std::ofstream(folder / "state0.dat", std::ios::binary) << settings;
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(ReadAll(folder / "err.txt").find("ERROR: Could not read clip: clp\\Balls\\ball6.clp"),
              std::string::npos) << ReadAll(folder / "err.txt");
    EXPECT_EQ(ReadAll(folder / "state0.dat"), settings);
}

TEST_F(ProgramProcess, MissingIntroClipEndsTheSameWay) {
    fs::remove(folder / "clp" / "intptext.clp");
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(ReadAll(folder / "err.txt").find("ERROR: Could not read clip: clp\\intptext.clp"),
              std::string::npos) << ReadAll(folder / "err.txt");
    EXPECT_FALSE(fs::exists(folder / "state0.dat"));
}

// Pipes in place of the settings and of a clip hold nothing up: the settings read as missing, and
// the clip ends the program with its message at once.
TEST_F(ProgramProcess, PipesInPlaceOfTheSettingsAndAClip) {
    fs::remove(folder / "clp" / "Balls" / "ball6.clp");
    ASSERT_EQ(::mkfifo((folder / "clp" / "Balls" / "ball6.clp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "state0.dat").c_str(), 0600), 0);
    EXPECT_EQ(Run(), 1);
    EXPECT_FALSE(waitedOnAPipe);
    EXPECT_NE(ReadAll(folder / "err.txt").find("ERROR: Could not read clip: clp\\Balls\\ball6.clp"),
              std::string::npos) << ReadAll(folder / "err.txt");
    EXPECT_TRUE(fs::is_fifo(folder / "state0.dat"));
}

// At start the temporaries of writers that ended before their move go, beside the program (the key
// bindings' too); those of a running writer and all other files stay.
TEST_F(ProgramProcess, LeftoverTemporariesOfEndedWritersGoAtStart) {
    const pid_t ended = EndedProcess();
    ASSERT_GT(ended, 0);
    const std::string dead = "." + std::to_string(ended) + "-0.tmp";
    const std::string live = "." + std::to_string(::getpid()) + "-0.tmp";
    // The last game's saved game goes; a saved game's name past the last game is no file of ours.
    const std::string lastSave = "save" + std::to_string(kGameCount - 1) + ".dat";
    const std::string pastLastSave = "save" + std::to_string(kGameCount) + ".dat";
    const std::vector<std::string> gone = {"state0.dat" + dead, "table.dat" + dead, "save0.dat" + dead,
                                           lastSave + dead, "keys.dat" + dead};
    const std::vector<std::string> stay = {"table.dat" + live, "save3.dat" + live, "table.dat.bad",
                                           "notes.txt" + dead, pastLastSave + dead};
    for (const std::string& name : gone)
        std::ofstream(folder / name) << "left";
    for (const std::string& name : stay)
        std::ofstream(folder / name) << "kept";
    fs::remove(folder / "clp" / "Balls" / "ball6.clp");   // so that the run ends at once
    EXPECT_EQ(Run(), 1);
    for (const std::string& name : gone)
        EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : stay)
        EXPECT_TRUE(fs::exists(folder / name)) << name;
}

// A folder whose name holds a colon and a backslash is an ordinary folder here: the program reads
// its clips from it, up to the one that was taken away.
TEST_F(ProgramProcess, FolderWithAColonAndABackslashHoldsTheClips) {
    const fs::path odd = folder / "C:\\games";
    fs::create_directories(odd);
    fs::rename(folder / "orbalon", odd / "orbalon");
    fs::rename(folder / "clp", odd / "clp");
    fs::remove(odd / "clp" / "Balls" / "ball6.clp");
    EXPECT_EQ(RunIn(odd), 1);
    EXPECT_NE(ReadAll(odd / "err.txt").find("ERROR: Could not read clip: clp\\Balls\\ball6.clp"),
              std::string::npos) << ReadAll(odd / "err.txt");
}

// Asked for SDL's Wayland driver where no compositor runs and no X display is set, the program
// says in one line that the windows cannot be shown through it, and ends with exit code 1, as where
// the driver starts but shows no windows; not with the line and the code of a display missing
// altogether.
TEST_F(ProgramProcess, WaylandAskedForWithoutACompositorOrAnXDisplayIsSaidInOneLine) {
    ScopedVariable driver("SDL_VIDEODRIVER", "wayland");
    ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    ScopedVariable display("DISPLAY", std::nullopt);
    EXPECT_EQ(Run(), 1);
    const std::string said = ReadAll(folder / "err.txt");
    EXPECT_EQ(said.rfind("Orbalon: the windows cannot be shown through SDL's wayland video (it did not start", 0), 0u)
        << said;
    EXPECT_NE(said.find("), and no X display is set\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_FALSE(fs::exists(folder / "state0.dat"));
}

} // namespace
