// OpenWebPage under SDL starts the desktop's opener without a shell and leaves no zombie behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include "platform/Platform.h"
#include "platform/Shell.h"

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

template <typename Done>
bool WaitFor(Done done) {
    for (int i = 0; i < 500; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class WebPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orbalon-opener-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        plat::Shutdown();
        std::remove((folder_ + "/xdg-open").c_str());
        std::remove((folder_ + "/opened").c_str());
        rmdir(folder_.c_str());
    }

    // A stand-in opener that writes its arguments, one per line, and ends.
    void InstallOpener() {
        const std::string script = folder_ + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " << folder_
                              << "/opened.part\nmv " << folder_ << "/opened.part " << folder_ << "/opened\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (folder_ + ":/usr/bin:/bin").c_str(), 1);
    }

    std::string folder_, oldPath_;
};

TEST_F(WebPageTest, AddressReachesTheOpenerAsOneArgument) {
    InstallOpener();
    const std::string address = "https://orbalon.example/games.html?r=obn&x=1;echo $HOME `id` 'q'";
    ASSERT_TRUE(plat::OpenWebPage(address));
    const std::string opened = folder_ + "/opened";
    ASSERT_TRUE(WaitFor([&] { return access(opened.c_str(), F_OK) == 0; }));
    std::stringstream content;
    content << std::ifstream(opened).rdbuf();
    EXPECT_EQ(content.str(), address + "\n");
    EXPECT_TRUE(WaitFor([] { return ZombieChildren() == 0; }));
}

TEST_F(WebPageTest, FailsWhenNoOpenerCanBeStarted) {
    setenv("PATH", folder_.c_str(), 1);
    EXPECT_FALSE(plat::OpenWebPage("https://orbalon.example/"));
}

} // namespace
