// OpenWebPage under SDL starts the desktop's opener without a shell, leaves no zombie behind, and
// tells the player when no page could be opened.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "tests/ReadAll.h"
#include "tests/ScopedVariable.h"
#include "tests/WaitUntil.h"

namespace {

// Children of this process that have ended but were not reaped.
int ZombieChildren() {
    int zombies = 0;
    DIR* proc = opendir("/proc");
    const std::string self = std::to_string(getpid());
    while (dirent* entry = readdir(proc)) {
        std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
        std::string line, state, parent;
        while (std::getline(status, line)) {
            if (line.rfind("State:", 0) == 0) state = line;
            if (line.rfind("PPid:", 0) == 0) parent = line.substr(5);
        }
        if (parent.find_first_not_of(" \t") != std::string::npos &&
            parent.substr(parent.find_first_not_of(" \t")) == self && state.find('Z') != std::string::npos)
            ++zombies;
    }
    closedir(proc);
    return zombies;
}

// The ids of the process's threads.
std::set<std::string> Threads() {
    std::set<std::string> threads;
    DIR* tasks = opendir("/proc/self/task");
    while (dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            threads.insert(entry->d_name);
    closedir(tasks);
    return threads;
}

// Of the threads now, those that were not among before: a thread of an earlier test that ends
// meanwhile is not counted as one gone.
std::set<std::string> StartedSince(const std::set<std::string>& before) {
    std::set<std::string> started;
    for (const std::string& id : Threads())
        if (!before.count(id))
            started.insert(id);
    return started;
}

// What the opener does comes within this, on a loaded machine too.
template <typename Done>
bool WaitFor(Done done) {
    return WaitUntil(done, std::chrono::seconds(15));
}

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orbalon-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // A message box must never wait for a click on a real display.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
        plat::WindowDesc desc;
        desc.clientWidth = 40;
        desc.clientHeight = 30;
        asker_ = plat::CreateWindow(desc);
        ASSERT_NE(asker_, 0u);
    }
    void TearDown() override {
        plat::Shutdown();
        std::remove((folder_ + "/xdg-open").c_str());
        std::remove((folder_ + "/opened").c_str());
        std::remove((folder_ + "/release").c_str());
        rmdir(folder_.c_str());
    }

    // The opener's arguments, one per line.
    static constexpr const char* kArguments = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done";

    // A stand-in opener that runs the shell command before, writes what the shell command record
    // prints to the file "opened" and ends with the exit code; held, it ends only once the file
    // "release" is there.
    void InstallOpener(int exitCode = 0, bool held = false, const std::string& record = kArguments,
                       const std::string& before = ":") {
        const std::string script = folder_ + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n" << before << "\n" << record << " > " << folder_
                              << "/opened.part\nmv " << folder_ << "/opened.part " << folder_ << "/opened\n"
                              << (held ? "while [ ! -e " + folder_ + "/release ]; do sleep 0.01; done\n" : "")
                              << "exit " << exitCode << "\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (folder_ + ":/usr/bin:/bin").c_str(), 1);
    }

    bool Open(const std::string& address) {
        return plat::OpenWebPage(address, asker_, "Not opened: " + address, "Orbalon");
    }

    // Once the opener has ended and been reaped: what the window thread then has to do, for a
    // while (the reaper tells right after it reaped).
    void DispatchAfterTheOpenerEnded() {
        EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
        for (int i = 0; i < 20; ++i) {
            plat::headless::DispatchWaiting();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::string folder_;
    plat::Hwnd asker_ = 0;
    const ScopedVariable path_{"PATH"};   // the tests set their own
};

TEST_F(WebPageTest, AddressReachesTheOpenerAsOneArgument) {
    InstallOpener();
    const std::string address = "https://orbalon.example/games.html?r=obn&x=1;echo $HOME `id` 'q'";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Open(address));
    const std::string opened = folder_ + "/opened";
    ASSERT_TRUE(WaitFor([&] { return access(opened.c_str(), F_OK) == 0; }));
    EXPECT_EQ(ReadAll(opened), address + "\n");
    DispatchAfterTheOpenerEnded();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "an opener that succeeded says nothing";
}

TEST_F(WebPageTest, NoOpenerToStartIsToldAtOnceWithTheAddress) {
    setenv("PATH", folder_.c_str(), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Open("https://orbalon.example/"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: Not opened: https://orbalon.example/\n");
}

// An address longer than one argument may be cannot be handed to the opener: told at once, as any
// opener that cannot be started.
TEST_F(WebPageTest, AnAddressTooLongToHandOverIsToldAtOnce) {
    InstallOpener();
    const std::string address = "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=" + std::string(200000, '7');
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Open(address));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: Not opened: " + address + "\n");
    EXPECT_NE(access((folder_ + "/xdg-open").c_str(), X_OK), -1);
    EXPECT_EQ(access((folder_ + "/opened").c_str(), F_OK), -1);
}

// The opener and the browser it starts write lines of their own; the program's streams hold only
// the program's line of a page that was not opened.
TEST_F(WebPageTest, WhatTheOpenerWritesStaysOutOfTheProgramsStreams) {
    for (const int exitCode : {0, 3}) {
        SCOPED_TRACE(exitCode);
        InstallOpener(exitCode, false, kArguments, "echo 'browser: to the output'; echo 'browser: to the errors' >&2");
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(Open("https://orbalon.example/"));
        ASSERT_TRUE(WaitFor([&] { return access((folder_ + "/opened").c_str(), F_OK) == 0; }));
        DispatchAfterTheOpenerEnded();
        std::fflush(stdout);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  exitCode == 0 ? "" : "Orbalon: Not opened: https://orbalon.example/\n");
        std::remove((folder_ + "/opened").c_str());
    }
}

// The layer ignores SIGPIPE for itself; the opener, and the browser it starts, get it at its default.
TEST_F(WebPageTest, TheOpenerStartsWithSigpipeAtItsDefault) {
    InstallOpener(0, false, "sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status");
    ASSERT_TRUE(Open("https://orbalon.example/"));
    ASSERT_TRUE(WaitFor([&] { return access((folder_ + "/opened").c_str(), F_OK) == 0; }));
    std::ifstream opened(folder_ + "/opened");
    unsigned long long ignored = ~0ull;
    opened >> std::hex >> ignored;
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << std::hex << ignored;
    DispatchAfterTheOpenerEnded();
}

TEST_F(WebPageTest, AnOpenerThatEndsWithAFailureIsToldOnceWithTheAddress) {
    InstallOpener(3);   // what the desktop's opener answers when it finds no browser
    const std::string address = "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=001255";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Open(address));
    ASSERT_TRUE(WaitFor([&] { return access((folder_ + "/opened").c_str(), F_OK) == 0; }));
    DispatchAfterTheOpenerEnded();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: Not opened: " + address + "\n");
}

// The layer's end takes the wait for an opener still running with it: a waiting thread left behind
// would tell of the opener's end after main, among statics already gone. Told to nobody, then.
TEST_F(WebPageTest, TheLayerEndsWithoutWaitingForAnOpenerStillRunning) {
    InstallOpener(3, true);
    testing::internal::CaptureStderr();
    // A first thread started and ended before counting: a thread sanitizer starts its own helper
    // thread with the process's first new thread, and that one stays.
    std::thread([] {}).join();
    const std::set<std::string> threads = Threads();
    ASSERT_TRUE(Open("https://orbalon.example/"));
    ASSERT_TRUE(WaitFor([&] { return access((folder_ + "/opened").c_str(), F_OK) == 0; }));
    EXPECT_EQ(StartedSince(threads).size(), 1u) << "one thread waits for the opener";
    plat::Shutdown();
    EXPECT_EQ(StartedSince(threads).size(), 0u);
    std::ofstream(folder_ + "/release");
    int status = 0;
    waitpid(-1, &status, 0);   // the system's part once the program has ended
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
