// The whole program in this process on the headless backend, with the real tick thread: a driver
// thread plays the player, pressing keys and clicking once the screens are up.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <gtest/gtest.h>
#include "engine/EngineLock.h"
#include "engine/OWindow.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "shell/DataFilePath.h"
#include "shell/OWndIntro.h"
#include "shell/OWndMenu.h"
#include "shell/Settings.h"
#include "shell/ShellMain.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"

namespace {

namespace fs = std::filesystem;

// The first window that passes the test, waited for up to ten seconds. When none comes, the
// program is told to end with code 99, so that the test fails instead of waiting for ever.
plat::Hwnd WaitForWindow(const std::function<bool(OWindow*)>& wanted) {
    for (int i = 0; i < 1000; ++i) {
        plat::Hwnd found = 0;
        LockEngine();
        for (OWindow* window : gAllWindows)
            if (found == 0 && wanted(window))
                found = window->hwnd;
        UnlockEngine();
        if (found != 0)
            return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    plat::PostQuitMessage(99);
    return 0;
}

bool IsGameScreen(OWindow* window) {
    return window->logicalWidth == 800 && window->logicalHeight == 600 && window->stopped == 0;
}

void Click(plat::Hwnd hwnd, int x, int y) {
    plat::headless::MouseMove(hwnd, x, y);
    plat::headless::MouseButton(hwnd, 1, true, x, y);
    plat::headless::MouseButton(hwnd, 1, false, x, y);
}

void Press(const char* key) {
    plat::headless::Key(key, true);
    plat::headless::Key(key, false);
}

std::string SettingsOnDisk() {
    TScoresTable keyHolder;
    std::string text;
    ReadDataFile(keyHolder, DataFilePath(kSettingsFileName), text);
    return text;
}

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(plat::ProgramFolder()) / "clp"))
            GTEST_SKIP() << "needs the generated pictures in " << plat::ProgramFolder()
                         << "clp (build the target assets)";
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        plat::headless::UseRealTime();
        // The settings file lies beside the program; what was there is put back afterwards.
        settingsPath = DataFilePath(kSettingsFileName);
        std::ifstream old(settingsPath, std::ios::binary);
        hadSettings = old.good();
        savedSettings.assign(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>());
    }
    void TearDown() override {
        if (settingsPath.empty())
            return;
        if (hadSettings)
            std::ofstream(settingsPath, std::ios::binary) << savedSettings;
        else
            fs::remove(settingsPath);
    }

    // Runs the program while the driver plays; the exit code.
    int RunWith(const std::function<void()>& driver) {
        std::thread player(driver);
        int exitCode = ShellMain();
        player.join();
        return exitCode;
    }

    std::string settingsPath, savedSettings;
    bool hadSettings = false;
};

TEST_F(ProgramRun, IntroMenuGameAndOut) {
    fs::remove(settingsPath);
    plat::headless::ClearRecords();
    std::atomic<bool> introSeen{false}, gameSeen{false};
    int exitCode = RunWith([&] {
        introSeen = WaitForWindow([](OWindow* w) { return dynamic_cast<OWndIntro*>(w) != nullptr; }) != 0;
        Press("Space");     // closes the intro, once the loop runs
        plat::Hwnd menu = WaitForWindow([](OWindow* w) {
            return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0;
        });
        Click(menu, 200, 420);      // "Column"
        plat::Hwnd game = WaitForWindow(IsGameScreen);
        gameSeen = game != 0;
        Click(game, 770, 16);       // the quit button: its command runs after the press effect
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(introSeen);
    EXPECT_TRUE(gameSeen);
    EXPECT_EQ(SettingsOnDisk(), "4\t1\t1\t1\t0\t");
    EXPECT_TRUE(gAllWindows.empty());
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 1) << "once, at the start";

    // Second run: the settings ask for the device path, which cannot start here; Esc in the
    // start-up menu ends the program with no game open.
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, settingsPath, "4\t0\t1\t0\t1\t");
    plat::headless::SetSoundDeviceAvailable(false);
    plat::headless::ClearRecords();
    exitCode = RunWith([&] {
        Press("Return");
        plat::Hwnd menu = WaitForWindow([](OWindow* w) {
            return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0;
        });
        plat::headless::FocusWindow(menu);
        Press("Escape");
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(SettingsOnDisk(), "-1\t0\t1\t0\t0\t");
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 0) << "sound is off";
    plat::headless::SetSoundDeviceAvailable(true);
}

} // namespace
