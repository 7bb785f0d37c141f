// Windows-style names against a folder tree whose names differ in case.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include "platform/Files.h"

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
    const std::string folder = plat::ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(plat::ProgramFile().rfind(folder, 0), 0u);
    EXPECT_TRUE(fs::exists(plat::ProgramFile()));
}

} // namespace
