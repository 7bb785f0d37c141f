// Linked into every test program. SDL runs on its dummy video and audio drivers unless the
// environment already names others. Every test suite's set-up and every test runs in a new
// temporary folder of its own, which is both the program's folder and the current directory, so
// that the test programs ctest starts side by side never share a settings, scores, saved-game or
// key file. The folders that the build put beside the test programs, the generated pictures (clp/)
// and sounds (wav/), are reached from it through links.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/Files.h"
#include "platform/Headless.h"

namespace {

namespace fs = std::filesystem;

class OwnFolders : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        startFolder_ = fs::current_path();
        buildFolder_ = fs::path(plat::ProgramFile()).parent_path();
    }
    void OnTestSuiteStart(const ::testing::TestSuite&) override { Enter(); }
    void OnTestStart(const ::testing::TestInfo&) override { Enter(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Leave(); }
    void OnTestSuiteEnd(const ::testing::TestSuite&) override { Leave(); }

private:
    void Enter() {
        std::string pattern = (fs::temp_directory_path() / "orbalon-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "no temporary folder for the test: " << pattern;
            std::abort();
        }
        const fs::path folder = pattern;
        for (const fs::directory_entry& shared : fs::directory_iterator(buildFolder_))
            if (shared.is_directory())
                fs::create_directory_symlink(shared.path(), folder / shared.path().filename());
        folders_.push_back(folder);
        Use(folder);
    }
    void Leave() {
        if (folders_.empty())
            return;
        const fs::path folder = folders_.back();
        folders_.pop_back();
        if (folders_.empty()) {
            fs::current_path(startFolder_);
            plat::headless::SetProgramFolder("");
        } else {
            Use(folders_.back());
        }
        std::error_code ignored;
        fs::remove_all(folder, ignored);   // the links go, not what they lead to
    }
    static void Use(const fs::path& folder) {
        fs::current_path(folder);
        plat::headless::SetProgramFolder(folder.string());
    }

    fs::path startFolder_, buildFolder_;
    std::vector<fs::path> folders_;
};

struct HeadlessEnvironment {
    HeadlessEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolders);
    }
} headlessEnvironment;

} // namespace
