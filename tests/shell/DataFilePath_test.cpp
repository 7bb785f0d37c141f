/*
 * Checks how DataFilePath turns a name into a path, and how SavedGamePath builds the name of a
 * numbered save. Bare names go into the program's folder, full paths stay as they are, and names
 * under two characters give an empty path.
 */
#include "shell/DataFilePath.h"

#include <gtest/gtest.h>
#include "platform/Files.h"

namespace {

// When expected is set, the path must equal it and placedAs is not read.
struct PathCase {
    const char* name;
    const char* expected;    // nullptr: the name placed in the program's folder
    const char* placedAs;
};

class DataFilePathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(DataFilePathCases, PlacesTheName) {
    const PathCase& c = GetParam();
    std::string path = DataFilePath(c.name);
    if (c.expected != nullptr)
        EXPECT_EQ(path, c.expected);
    else
        EXPECT_EQ(path, plat::ProgramFolder() + c.placedAs);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFilePathCases, ::testing::Values(
    PathCase{"", "", nullptr},
    PathCase{"a", "", nullptr},
    PathCase{"state0.dat", nullptr, "state0.dat"},
    PathCase{"\\table.dat", nullptr, "table.dat"},       // one leading backslash dropped
    PathCase{"C:\\games\\state0.dat", "C:\\games\\state0.dat", nullptr},
    PathCase{"\\\\server\\share\\x.dat", "\\\\server\\share\\x.dat", nullptr},
    PathCase{"ab", nullptr, "ab"}));

TEST(DataFilePathNull, GivesTheEmptyPath) {
    EXPECT_EQ(DataFilePath(nullptr), "");
}

// The number goes into the name unchecked, so -1 gives "save-1.dat".
TEST(SavedGamePath, NamesTheGameInTheProgramFolder) {
    EXPECT_EQ(SavedGamePath(0), plat::ProgramFolder() + "save0.dat");
    EXPECT_EQ(SavedGamePath(6), plat::ProgramFolder() + "save6.dat");
    EXPECT_EQ(SavedGamePath(-1), plat::ProgramFolder() + "save-1.dat");
}

} // namespace
