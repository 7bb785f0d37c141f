// The whole program in this process on the headless backend, with the real tick thread: a driver
// thread plays the player, pressing keys and clicking once the screens are up.
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>
#include <gtest/gtest.h>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OButton.h"
#include "engine/OWindow.h"
#include "platform/Ending.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "shell/AGameWindow.h"
#include "shell/DataFilePath.h"
#include "shell/OWndExit.h"
#include "shell/OWndHelp.h"
#include "shell/OWndIntro.h"
#include "shell/OWndMenu.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/ShellMain.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/HeadlessProgram.h"
#include "tests/ScopedVariable.h"
#include "tests/WaitUntil.h"

namespace {

namespace fs = std::filesystem;

// The first window that passes the test, waited for up to ten seconds. When none comes, the
// program is told to end with code 99, so that the test fails instead of waiting for ever.
plat::Hwnd WaitForWindow(const std::function<bool(OWindow*)>& wanted) {
    plat::Hwnd found = 0;
    if (WaitUntil(
            [&] {
                EngineLockGuard lock;
                for (OWindow* window : gAllWindows)
                    if (found == 0 && wanted(window))
                        found = window->hwnd;
                return found != 0;
            },
            std::chrono::seconds(10)))
        return found;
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

// A click on the middle of a graph of the window, read under the engine lock; nothing when the
// window or the graph is gone.
void ClickOn(plat::Hwnd hwnd, const std::function<OGraph*(OWindow*)>& graphOf) {
    int x = -1, y = -1;
    {
        EngineLockGuard lock;
        for (OWindow* window : gAllWindows)
            if (window->hwnd == hwnd)
                if (OGraph* graph = graphOf(window)) {
                    x = static_cast<int>(graph->x + graph->width / 2);
                    y = static_cast<int>(graph->y + graph->height / 2);
                }
    }
    if (x >= 0)
        Click(hwnd, x, y);
}

bool IsWindowGone(plat::Hwnd hwnd) {
    EngineLockGuard lock;
    bool gone = true;
    for (OWindow* window : gAllWindows)
        gone = gone && window->hwnd != hwnd;
    return gone;
}

// Waits up to ten seconds for the window to go; false when it stays.
bool WaitUntilGone(plat::Hwnd hwnd) {
    return WaitUntil([hwnd] { return IsWindowGone(hwnd); }, std::chrono::seconds(10));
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
        // The program loads the generated files itself.
        ASSERT_TRUE(StartHeadlessProgram(Ticks::OnTickThread, GeneratedFiles::Leave));
        // The settings file, Column's saved game and the key bindings lie beside the program: in
        // the test's own folder.
        settingsPath = DataFilePath(kSettingsFileName);
    }

    // Runs the program while the driver plays; the exit code.
    int RunWith(const std::function<void()>& driver) {
        std::thread player(driver);
        int exitCode = ShellMain();
        player.join();
        return exitCode;
    }

    std::string settingsPath;
};

// Answers the game's quit question with Yes.
void AnswerQuitWithYes() {
    plat::Hwnd question = WaitForWindow([](OWindow* w) {
        return dynamic_cast<OWndExit*>(w) != nullptr && w->stopped == 0;
    });
    ClickOn(question, [](OWindow* w) { return static_cast<OWndExit*>(w)->yesButton; });
}

TEST_F(ProgramRun, IntroMenuGameAndOut) {
    fs::remove(settingsPath);
    plat::headless::ClearRecords();
    const uint64_t fontsOpened = plat::headless::FontsOpenedOnFirstUse();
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
        AnswerQuitWithYes();
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(introSeen);
    EXPECT_TRUE(gameSeen);
    // Left with nothing scored: no game is open at the end.
    EXPECT_EQ(SettingsOnDisk(), "-1\t1\t1\t1\t0\t");
    EXPECT_TRUE(fs::exists(DataFilePath("save4.dat")));
    EXPECT_TRUE(gAllWindows.empty());
    EXPECT_EQ(plat::headless::SoundOutputOpenings(), 1) << "once, at the start";
    // The game's labels found their font opened beside the intro: building the screen did not
    // wait for it.
    EXPECT_EQ(plat::headless::FontsOpenedOnFirstUse(), fontsOpened);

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

// Started from a folder of the player's, the program plays its sounds and keeps the player's files
// where they belong: beside itself in its build folder, in the player's data folder (made with mode
// 0700) when it runs installed. Nothing goes into the folder it was started from, nor into the
// installed folders.
TEST_F(ProgramRun, FromAnyFolderTheSoundsPlayAndTheFilesGoWhereTheyBelong) {
    const fs::path build = fs::path(plat::ProgramFile()).parent_path();
    const std::string testFolder = plat::ProgramFolder();
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "in its build folder");
        char pattern[] = "/tmp/orbalon-anywhere-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const fs::path root = pattern, here = root / "here", data = root / "data";
        const fs::path program = installed ? root / "prefix" / "a" / "b" / "c" : root / "bin";
        const fs::path assets =
            installed ? (program / plat::InstalledAssetsFromProgram()).lexically_normal() : program;
        fs::create_directories(here);
        fs::create_directories(program);
        fs::create_directories(assets);
        for (const char* shared : {"clp", "wav"})
            fs::create_directory_symlink(build / shared, assets / shared);
        ScopedVariable dataHome("XDG_DATA_HOME", data.string());
        plat::headless::SetProgramFolder(program.string());
        fs::current_path(here);
        plat::headless::ClearRecords();
        const int exitCode = RunWith([&] {
            WaitForWindow([](OWindow* w) { return dynamic_cast<OWndIntro*>(w) != nullptr; });
            Press("Space");
            plat::Hwnd menu = WaitForWindow([](OWindow* w) {
                return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0;
            });
            Click(menu, 200, 420);      // "Column": its key bindings and saved game are written as it is left
            Click(WaitForWindow(IsGameScreen), 770, 16);
            AnswerQuitWithYes();
        });
        const std::vector<plat::headless::SoundEvent> sounds = plat::headless::Sounds();
        fs::current_path(testFolder);
        plat::headless::SetProgramFolder(testFolder);
        EXPECT_EQ(exitCode, 0);
        EXPECT_FALSE(sounds.empty()) << "the intro's sound and the buttons' were found";
        const fs::path kept = installed ? data / "orbalon" : program;
        for (const char* name : {"state0.dat", "save4.dat", "keys.dat"})
            EXPECT_TRUE(fs::is_regular_file(kept / name)) << name;
        EXPECT_TRUE(fs::is_empty(here)) << "nothing is written where the program was started";
        if (installed) {
            EXPECT_TRUE(fs::is_empty(program));
            EXPECT_EQ(std::distance(fs::directory_iterator(assets), fs::directory_iterator()), 2);
            EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_all);
        } else {
            EXPECT_FALSE(fs::exists(data));
        }
        fs::remove_all(root);
    }
}

// Every game of the menu in turn: each opens from the menu, takes a key (F1 opens its help), and
// the last one is left through the quit question.
TEST_F(ProgramRun, EveryGameOpensFromTheMenuTakesAKeyAndLeaves) {
    // Saving off, so that no saved game beside the program is touched; effects off, so that a
    // clicked button's command runs at the next step instead of after the press effect.
    TScoresTable keyHolder;
    WriteDataFile(keyHolder, settingsPath, "-1\t1\t0\t0\t0\t");
    std::atomic<int> gamesSeen{0}, helpsSeen{0};
    int exitCode = RunWith([&] {
        WaitForWindow([](OWindow* w) { return dynamic_cast<OWndIntro*>(w) != nullptr; });
        Press("Space");     // closes the intro, once the loop runs
        plat::Hwnd menu = WaitForWindow([](OWindow* w) {
            return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0;
        });
        Click(menu, 200, MenuItemMiddleY(GAME_AIMZAP));
        plat::Hwnd previous = 0;
        for (int game = GAME_AIMZAP; game < kGameCount; ++game) {
            plat::Hwnd screen = WaitForWindow([&](OWindow* w) {
                return IsGameScreen(w) && w->hwnd != previous && dynamic_cast<AGameWindow*>(w) != nullptr &&
                       gCurrentGame == game;
            });
            if (screen == 0)
                return;
            ++gamesSeen;
            plat::headless::FocusWindow(screen);
            Press("F1");
            plat::Hwnd help = WaitForWindow([&](OWindow* w) {
                return dynamic_cast<OWndHelp*>(w) != nullptr && w->stopped == 0 && w->owner != nullptr &&
                       w->owner->hwnd == screen;
            });
            if (help == 0)
                return;
            ++helpsSeen;
            ClickOn(help, [](OWindow* w) { return static_cast<OWndHelp*>(w)->closeButton; });
            if (!WaitUntilGone(help)) {
                plat::PostQuitMessage(99);
                return;
            }
            if (game == kGameCount - 1) {
                ClickOn(screen, [](OWindow* w) { return static_cast<AGameWindow*>(w)->hud[HUD_QUIT]; });
                AnswerQuitWithYes();
                return;
            }
            // The next game through the menu that this one opens over itself.
            ClickOn(screen, [](OWindow* w) { return static_cast<AGameWindow*>(w)->hud[HUD_MENU]; });
            plat::Hwnd inGameMenu = WaitForWindow([&](OWindow* w) {
                return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0 && w->owner != nullptr &&
                       w->owner->hwnd == screen;
            });
            Click(inGameMenu, 200, MenuItemMiddleY(game + 1));
            previous = screen;
        }
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(gamesSeen, kGameCount);
    EXPECT_EQ(helpsSeen, kGameCount);
    EXPECT_TRUE(gAllWindows.empty());
    EXPECT_EQ(SettingsOnDisk(), "-1\t1\t0\t0\t0\t");
}

// Exit handlers destroy what the tick thread's passes use, so none may run while the thread does.
// Registered before the program starts, this one runs after the engine's own, and says so when it
// finds the thread still there (a sanitizer build then often reports the use after free as well).
void ReportTheTickThreadAtExit(int, void*) {
    bool running;
    {
        EngineLockGuard lock;
        running = gTickThread.joinable();
    }
    if (running)
        std::fprintf(stderr, "exit handlers ran beside the tick thread\n");
}

// The player's session ends under a game: Squares animating with the pointer moving over it, the
// process ended from where the display's loss (or a library's exit) reaches it.
TEST_F(ProgramRun, TheProgramEndsWithItsLineWhileAGameAnimates) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* where;
        void (*end)();
        const char* line;
    };
    const Case cases[] = {
        {"the window thread, waiting for events", [] { plat::headless::LoseDisplay(); },
         "Orbalon: the display of the test went away\n"},
        {"a thread holding the engine lock", [] {
             EngineLockGuard lock;
             plat::DisplayLost("of the test");
         }, "Orbalon: the display of the test went away\n"},
        {"exit() on a thread holding the engine lock", [] {
             EngineLockGuard lock;
             std::exit(1);
         }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EXIT(
            {
                on_exit(&ReportTheTickThreadAtExit, nullptr);
                std::thread([end = c.end] {
                    WaitForWindow([](OWindow* w) { return dynamic_cast<OWndIntro*>(w) != nullptr; });
                    Press("Space");
                    plat::Hwnd menu = WaitForWindow([](OWindow* w) {
                        return dynamic_cast<OWndMenu*>(w) != nullptr && w->stopped == 0;
                    });
                    Click(menu, 200, 237);   // "Squares"
                    plat::Hwnd game = WaitForWindow(IsGameScreen);
                    if (game == 0)
                        return;   // the program ends with 99
                    for (int x = 100; x < 500; x += 20) {
                        plat::headless::MouseMove(game, x, 300);
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    // Ending may hang (this thread may be the one that ends): another thread
                    // gives up for it.
                    std::thread([] {
                        std::this_thread::sleep_for(std::chrono::seconds(20));
                        ::_exit(3);
                    }).detach();
                    end();
                }).detach();
                ShellMain();
            },
            ::testing::ExitedWithCode(1), ::testing::Eq(c.line));
    }
}

} // namespace
