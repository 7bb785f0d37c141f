// Where the program reads its pictures and sounds and keeps the player's files: beside itself in a
// build folder, the install's share folder and the player's data folder when installed; and how
// the data folder is found, made and refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Headless.h"
#include "tests/ScopedVariable.h"

namespace fs = std::filesystem;

namespace {

unsigned Mode(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// A folder of the test's own below the temporary folder: the home, the data and temporary folders
// and an install are made in it, and its "here" is the current folder, which nothing may touch.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orbalon-folders-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        fs::create_directories(root / "home");
        fs::create_directories(root / "tmp");
        fs::create_directories(root / "here");
        programFolder = plat::ProgramFolder();
        previous = fs::current_path();
        fs::current_path(root / "here");
    }
    void TearDown() override {
        EXPECT_TRUE(fs::is_empty(root / "here")) << "something was written into the current folder";
        fs::current_path(previous);
        plat::headless::SetProgramFolder(programFolder);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The stand-ins made for refused data folders.
    std::vector<fs::path> StandIns() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / "tmp"))
            found.push_back(entry.path());
        return found;
    }

    fs::path root, previous;
    std::string programFolder;
};

std::string Slash(const fs::path& folder) { return folder.string() + "/"; }

TEST_F(FoldersTest, ABuildFolderKeepsEverythingBesideTheProgram) {
    // The test's program folder holds links to the build's clp/ and wav/, as a build folder does.
    ASSERT_TRUE(fs::is_directory(plat::ProgramFolder() + "clp"));
    ScopedVariable data("XDG_DATA_HOME", (root / "data").string());
    EXPECT_FALSE(plat::RunsInstalled());
    EXPECT_EQ(plat::AssetFolder(), plat::ProgramFolder());
    EXPECT_EQ(plat::DataFolder(), plat::ProgramFolder());
    EXPECT_EQ(plat::DataFolderPath("keys.dat"), plat::ProgramFolder() + "keys.dat");
    EXPECT_EQ(plat::ProgramFilePath("wav\\3.wav"), plat::ProgramFolder() + "wav/3.wav");
    EXPECT_FALSE(fs::exists(root / "data"));
    // A folder that holds no pictures, nor an install beside it, is a build folder too.
    plat::headless::SetProgramFolder((root / "here").string());
    EXPECT_FALSE(plat::RunsInstalled());
    EXPECT_EQ(plat::DataFolder(), Slash(root / "here"));
}

// The program in the install's folder for programs, its pictures and sounds where the install
// puts them (the layout of this build), and no current folder among them.
class InstalledTest : public FoldersTest {
protected:
    void SetUp() override {
        FoldersTest::SetUp();
        bin = root / "prefix" / "a" / "b" / "c";
        assets = (bin / plat::InstalledAssetsFromProgram()).lexically_normal();
        fs::create_directories(bin);
        fs::create_directories(assets / "clp");
        fs::create_directories(assets / "wav");
        plat::headless::SetProgramFolder(bin.string());
    }

    fs::path bin, assets;
};

TEST_F(InstalledTest, PicturesFromTheInstallFilesInTheDataFolderFoundOnce) {
    ScopedVariable data("XDG_DATA_HOME", (root / "data").string());
    EXPECT_TRUE(plat::RunsInstalled());
    EXPECT_EQ(plat::AssetFolder(), assets.string());
    EXPECT_EQ(plat::AssetFolder().find(".."), std::string::npos) << plat::AssetFolder();
    EXPECT_EQ(plat::ProgramFilePath("clp\\intptext.clp"), assets.string() + "clp/intptext.clp");
    EXPECT_EQ(plat::ProgramFilePath("wav\\3.wav"), assets.string() + "wav/3.wav");
    EXPECT_FALSE(fs::exists(root / "data")) << "made when first asked for";
    EXPECT_EQ(plat::DataFolder(), Slash(root / "data" / "orbalon"));
    EXPECT_EQ(plat::DataFolderPath("\\state0.dat"), (root / "data" / "orbalon" / "state0.dat").string());
    EXPECT_EQ(Mode(root / "data"), 0700u);
    EXPECT_EQ(Mode(root / "data" / "orbalon"), 0700u);
    {
        // Found once for the run: the environment changing later moves nothing.
        ScopedVariable moved("XDG_DATA_HOME", (root / "elsewhere").string());
        EXPECT_EQ(plat::DataFolder(), Slash(root / "data" / "orbalon"));
    }
    EXPECT_FALSE(fs::exists(root / "elsewhere"));
    EXPECT_TRUE(fs::is_empty(bin));
}

// Pictures beside the program make it a build folder, whatever an install beside it holds.
TEST_F(InstalledTest, PicturesBesideTheProgramWin) {
    fs::create_directories(bin / "clp");
    plat::headless::SetProgramFolder(bin.string());
    EXPECT_FALSE(plat::RunsInstalled());
    EXPECT_EQ(plat::AssetFolder(), Slash(bin));
    EXPECT_EQ(plat::DataFolder(), Slash(bin));
}

// The base directory rules: XDG_DATA_HOME where it is an absolute path, else ~/.local/share; the
// folders made on the way get mode 0700, one that is there keeps its own.
TEST_F(FoldersTest, TheDataFolderFollowsTheBaseDirectoryRules) {
    struct Case {
        const char* name;
        std::optional<std::string> dataHome;
        fs::path expected;
        std::vector<fs::path> madeWithMode0700;
    };
    const fs::path home = root / "home";
    const Case cases[] = {
        {"set", (root / "data").string(), root / "data" / "orbalon", {root / "data", root / "data" / "orbalon"}},
        {"set with a trailing slash", (root / "data2").string() + "/", root / "data2" / "orbalon", {}},
        {"unset", std::nullopt, home / ".local" / "share" / "orbalon",
         {home / ".local", home / ".local" / "share", home / ".local" / "share" / "orbalon"}},
        {"empty", std::string(), home / ".local" / "share" / "orbalon", {}},
        {"relative", std::string("data"), home / ".local" / "share" / "orbalon", {}},
    };
    ScopedVariable homeVariable("HOME", home.string());
    ScopedVariable temporary("TMPDIR", (root / "tmp").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariable data("XDG_DATA_HOME", c.dataHome);
        const ::mode_t mask = ::umask(022);
        const std::string found = plat::PlayerDataFolder();
        ::umask(mask);
        EXPECT_EQ(found, Slash(c.expected));
        EXPECT_TRUE(fs::is_directory(c.expected));
        for (const fs::path& made : c.madeWithMode0700)
            EXPECT_EQ(Mode(made), 0700u) << made;
    }
    EXPECT_TRUE(StandIns().empty());
    // A folder that is there is taken as it is.
    fs::create_directories(root / "open" / "orbalon");
    fs::permissions(root / "open" / "orbalon", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ScopedVariable data("XDG_DATA_HOME", (root / "open").string());
    EXPECT_EQ(plat::PlayerDataFolder(), Slash(root / "open" / "orbalon"));
    EXPECT_EQ(Mode(root / "open" / "orbalon"), 0750u);
}

// A data folder that is no folder of this user's is not used: the files go to a new folder of the
// user's own for the run, and standard error says which folder was refused, why, and where the
// files go. What was refused is left as it was.
TEST_F(FoldersTest, AFolderThatIsNotTheUsersOwnIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;   // what is at the data folder's place
        const char* why;
        bool needsRoot;
    };
    const Case cases[] = {
        {"a link to a folder of the user's",
         [this](const fs::path& folder) {
             fs::create_directories(root / "target");
             fs::create_directory_symlink(root / "target", folder);
         },
         "it is a link", false},
        {"a link that leads nowhere",
         [this](const fs::path& folder) { fs::create_directory_symlink(root / "nowhere", folder); },
         "it is a link", false},
        {"a file", [](const fs::path& folder) { std::ofstream(folder) << "x"; }, "it is not a folder", false},
        {"another user's folder",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
         },
         "it belongs to another user", true},
        {"a folder that cannot be made", [](const fs::path&) {}, "it could not be made", false},
    };
    ScopedVariable temporary("TMPDIR", (root / "tmp").string());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && ::geteuid() != 0)
            continue;   // only root can give a folder away
        const fs::path base = root / ("data" + std::to_string(n++));
        fs::create_directories(base);
        fs::path folder = base / "orbalon";
        std::optional<ScopedVariable> data;
        if (std::string(c.why) == "it could not be made") {
            std::ofstream(base / "file") << "x";
            folder = base / "file" / "orbalon";
        }
        data.emplace("XDG_DATA_HOME", folder.parent_path().string());
        c.prepare(folder);
        const std::vector<fs::path> before = StandIns();
        testing::internal::CaptureStderr();
        const std::string found = plat::PlayerDataFolder();
        const std::string said = testing::internal::GetCapturedStderr();
        ASSERT_EQ(StandIns().size(), before.size() + 1) << found;
        const fs::path standIn = fs::path(found).parent_path();   // without the trailing slash
        EXPECT_EQ(Slash(standIn), found);
        EXPECT_EQ(standIn.parent_path(), root / "tmp");
        EXPECT_TRUE(fs::is_directory(standIn));
        EXPECT_EQ(Mode(standIn), 0700u);
        EXPECT_NE(said.find(folder.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find(standIn.string()), std::string::npos) << said;
    }
    EXPECT_TRUE(fs::is_empty(root / "target")) << "nothing went through the link";
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

// Where not even a folder of its own can be made, the run keeps no files, and none lands in the
// current folder.
TEST_F(FoldersTest, NoFolderAtAllKeepsNoFiles) {
    std::ofstream(root / "file") << "x";
    ScopedVariable data("XDG_DATA_HOME", (root / "file").string());
    ScopedVariable temporary("TMPDIR", (root / "file").string());
    testing::internal::CaptureStderr();
    const std::string found = plat::PlayerDataFolder();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("keeps no settings, best scores or saved games"), std::string::npos) << said;
    EXPECT_FALSE(plat::ReplaceFile(plat::PlaceInFolder(found, "state0.dat"), {'x'}).replaced);
    EXPECT_TRUE(StandIns().empty());
}

} // namespace
