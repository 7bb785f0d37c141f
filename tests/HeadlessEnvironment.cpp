// Linked into every test program. The tests, and every program they start, run away from the
// desktop they were started on (Session, below): SDL on its dummy video and audio drivers,
// no display, a private home and runtime folder. Every test suite's set-up and every test runs in
// a new temporary folder of its own, which is both the program's folder and the current
// directory, so that the test programs ctest starts side by side never share a settings, scores,
// saved-game or key file. The folders that the build put beside the test programs, the generated
// pictures (clp/) and sounds (wav/), are reached from it through links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include "platform/Files.h"
#include "platform/Headless.h"

extern char** environ;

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

// Unsets every variable whose name starts with prefix.
void UnsetAll(const char* prefix) {
    std::vector<std::string> names;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name(*entry, std::strcspn(*entry, "="));
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    for (const std::string& name : names)
        unsetenv(name.c_str());
}

// What the desktop the tests were started on would lend them and the programs they start: its
// display (on the dummy video driver too, SDL shows a message box there through zenity, which
// waits for an answer), the developer's SDL settings, the sound server and the session bus (named
// outright, or found in the runtime folder, on the display or by starting one), the settings kept
// in the home folder (fonts among them), and messages in the developer's language where the tests
// read what a program says. A test that wants a display starts its own and names it.
//
// The home and the runtime folder are a private session folder's, made once for a test program;
// a program it starts that is a test program too (a death test's child) keeps it, so that only
// its maker removes it.
class Session {
public:
    Session() {
        UnsetAll("SDL_");
        UnsetAll("LC_");
        UnsetAll("XDG_");
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "LANGUAGE", "FONTCONFIG_FILE",
                                 "FONTCONFIG_PATH", "PULSE_RUNTIME_PATH"})
            unsetenv(name);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("LANG", "C", 1);
        setenv("LC_ALL", "C", 1);

        const char* inherited = std::getenv(kSessionVariable);
        if (inherited != nullptr && fs::is_directory(inherited)) {
            folder_ = inherited;
        } else {
            std::string pattern = (fs::temp_directory_path() / "orbalon-session-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) {
                std::fprintf(stderr, "no session folder for the tests: %s\n", pattern.c_str());
                std::abort();
            }
            folder_ = pattern;
            owner_ = true;
            ::mkdir((folder_ / "home").c_str(), 0700);
            ::mkdir((folder_ / "run").c_str(), 0700);
            setenv(kSessionVariable, folder_.c_str(), 1);
        }
        const fs::path run = folder_ / "run";
        setenv("HOME", (folder_ / "home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        // Sockets nobody serves: a client gives up at once instead of looking elsewhere or
        // starting a server of its own.
        setenv("PULSE_SERVER", ("unix:" + (run / "pulse" / "native").string()).c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (run / "bus").string()).c_str(), 1);
    }
    ~Session() {
        if (!owner_)
            return;
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

private:
    static constexpr const char* kSessionVariable = "ORBALON_TEST_SESSION";
    fs::path folder_;
    bool owner_ = false;
};

struct HeadlessEnvironment {
    HeadlessEnvironment() { ::testing::UnitTest::GetInstance()->listeners().Append(new OwnFolders); }
    Session session;
} headlessEnvironment;

} // namespace
