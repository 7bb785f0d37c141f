// The build installed as `cmake --install` installs it, into a prefix of the test's own (a space in
// its name, as a player's folder may have): the program and its pictures and sounds where the
// program looks for them, the desktop's menu entry, icons and AppStream metadata as their checkers
// take them, and the installed program writing nothing but the player's data folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>
#include "platform/Folders.h"
#include "tests/ChildProcess.h"
#include "tests/ReadAll.h"
#include "tests/WaitUntil.h"

namespace fs = std::filesystem;

namespace {

const std::string kAppId = "example.orbalon.orbalon";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command through the shell; its exit code, and what it wrote, both streams together.
int RunShell(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return -1;
    output = ReadAll(::fileno(pipe));
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Installed(const char* tool) {
    std::string ignored;
    return RunShell(std::string("command -v ") + tool, ignored) == 0;
}

// Every file and folder below the folder with its type, mode, size and time of change: what a
// writer would change.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> seen;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        seen[entry.path().string()] = std::to_string(status.st_mode) + " " + std::to_string(status.st_size) + " " +
                                      std::to_string(status.st_mtim.tv_sec) + "." +
                                      std::to_string(status.st_mtim.tv_nsec);
    }
    return seen;
}

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/orbalon-install-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        prefix = root / "player's prefix";
        std::string output;
        const int status = RunShell(Quoted(ORBALON_CMAKE) + " --install " + Quoted(ORBALON_BUILD_DIR) + " --prefix " +
                                   Quoted(prefix.string()),
                               output);
        ASSERT_EQ(status, 0) << output;
        program = prefix / ORBALON_INSTALL_BINDIR / "orbalon";
        assets = (program.parent_path() / plat::InstalledAssetsFromProgram()).lexically_normal();
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    static fs::path root, prefix, program, assets;
};
fs::path Install::root, Install::prefix, Install::program, Install::assets;

// The program where the layout puts it, and beside it, where its own lookup from its folder finds
// them, the very pictures and sounds of the build; nothing installed is writable by others.
TEST_F(Install, TheProgramFindsItsPicturesAndSoundsWhereTheyAreInstalled) {
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(::access(program.c_str(), X_OK), 0);
    const fs::path build = fs::path(ORBALON_BUILD_DIR) / "bin";
    for (const char* shared : {"clp", "wav"}) {
        size_t files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build / shared)) {
            if (!entry.is_regular_file())
                continue;
            const fs::path installed = assets / fs::relative(entry.path(), build);
            EXPECT_EQ(ReadAll(installed), ReadAll(entry.path())) << installed;
            ++files;
        }
        EXPECT_GT(files, 0u) << shared;
    }
    EXPECT_TRUE(fs::is_regular_file(assets / "wav" / "9.wav"));
    EXPECT_TRUE(fs::is_regular_file(assets / "clp" / "Icons" / "large.bmp"));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix)) {
        const fs::perms perms = fs::symlink_status(entry.path()).permissions();
        EXPECT_EQ(perms & (fs::perms::group_write | fs::perms::others_write), fs::perms::none) << entry.path();
    }
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "doc" / "orbalon" / "copyright"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "doc" / "orbalon" / "changelog.gz"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "man" / "man6" / "orbalon.6.gz"));
}

// The manual page names the folder that this install put the pictures and sounds in, quoted, as
// its path holds a space; man shows it as it is.
TEST_F(Install, TheManualPageNamesWhereThePicturesAndSoundsAre) {
    const fs::path page = prefix / "share" / "man" / "man6" / "orbalon.6.gz";
    const std::string folder = assets.parent_path().string();  // assets ends with a '/'
    std::string text;
    ASSERT_EQ(RunShell("gzip -dc " + Quoted(page.string()), text), 0) << text;
    EXPECT_NE(text.find("\n.I \"" + folder + "\"\n"), std::string::npos) << text;
    if (!Installed("man"))
        GTEST_SKIP() << "needs man (man-db, which lintian brings)";
    std::string shown;
    EXPECT_EQ(RunShell("MANWIDTH=200 man -l " + Quoted(page.string()), shown), 0) << shown;
    EXPECT_NE(shown.find(" " + folder + "\n"), std::string::npos) << shown;
}

TEST_F(Install, TheMenuEntryStartsTheInstalledProgram) {
    const fs::path entry = prefix / "share" / "applications" / (kAppId + ".desktop");
    const std::string text = ReadAll(entry);
    // The path holds a space and a quote: quoted, as the desktop entry rules ask.
    EXPECT_NE(text.find("\nExec=\"" + program.string() + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=orbalon\n"), std::string::npos) << text;
    if (!Installed("desktop-file-validate"))
        GTEST_SKIP() << "needs desktop-file-validate (desktop-file-utils, which scripts/setup installs)";
    std::string said;
    EXPECT_EQ(RunShell("desktop-file-validate " + Quoted(entry.string()), said), 0) << said;
    EXPECT_EQ(said, "");
}

// The icon in the hicolor theme at every size that menus, launchers and task bars ask for, each a
// PNG of its size with an alpha channel.
TEST_F(Install, IconsAtTheSizesOfMenusAndTaskBars) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const fs::path icon = prefix / "share" / "icons" / "hicolor" / (side + "x" + side) / "apps" / "orbalon.png";
        const std::string png = ReadAll(icon);
        ASSERT_GE(png.size(), 33u) << icon;
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n") << icon;
        auto u32 = [&](size_t at) {
            return uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                   uint32_t(uint8_t(png[at + 2])) << 8 | uint32_t(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(png.substr(12, 4), "IHDR");
        EXPECT_EQ(u32(16), uint32_t(size)) << icon;
        EXPECT_EQ(u32(20), uint32_t(size)) << icon;
        EXPECT_EQ(png[25], 6) << icon << ": RGBA";
    }
}

TEST_F(Install, TheAppStreamMetadataValidates) {
    const fs::path metainfo = prefix / "share" / "metainfo" / (kAppId + ".metainfo.xml");
    const std::string text = ReadAll(metainfo);
    EXPECT_NE(text.find("<id>" + kAppId + "</id>"), std::string::npos) << text;
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"), std::string::npos);
    if (!Installed("appstreamcli"))
        GTEST_SKIP() << "needs appstreamcli (appstream, which scripts/setup installs)";
    std::string said;
    EXPECT_EQ(RunShell("appstreamcli validate --no-net " + Quoted(metainfo.string()), said), 0) << said;
}

// The installed program started from a folder of the player's, with no XDG_DATA_HOME: it makes
// ~/.local/share/orbalon, of mode 0700, and writes nothing into the current folder, the home itself
// or the install. (Without a display it stays in its menu; it is ended once the folder is there.)
TEST_F(Install, TheInstalledProgramWritesOnlyIntoThePlayersDataFolder) {
    const fs::path home = root / "home", here = root / "here";
    fs::create_directories(home);
    fs::create_directories(here);
    const std::map<std::string, std::string> before = Snapshot(prefix);
    const pid_t child = StartChild(
        [&] {
            if (::chdir(here.c_str()) != 0)
                return 126;
            ::setenv("HOME", home.c_str(), 1);
            ::unsetenv("XDG_DATA_HOME");
            ::execl(program.c_str(), "orbalon", static_cast<char*>(nullptr));
            return 127;
        },
        nullptr, nullptr);
    ASSERT_GE(child, 0);
    const fs::path data = home / ".local" / "share" / "orbalon";
    int status = 0;
    bool ended = false;
    WaitUntil([&] { return fs::exists(data) || (ended = ::waitpid(child, &status, WNOHANG) == child); },
              std::chrono::seconds(20), std::chrono::milliseconds(20));
    // Past the start, where the leftovers of earlier runs are looked for in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    if (!ended)
        EndChild(child, SIGKILL);
    EXPECT_FALSE(ended) << "the program ended by itself, status " << status;
    ASSERT_TRUE(fs::is_directory(data));
    EXPECT_EQ(fs::status(data).permissions(), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(here));
    std::vector<std::string> inHome;
    for (const fs::directory_entry& entry : fs::directory_iterator(home))
        inHome.push_back(entry.path().filename().string());
    EXPECT_EQ(inHome, std::vector<std::string>{".local"});
    EXPECT_EQ(Snapshot(prefix), before);
}

} // namespace
