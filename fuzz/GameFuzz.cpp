/*
 * Builds game screens once and plays them on a hand-driven clock. StartGames runs before the first
 * input; each input then takes a screen from GameScreen or FamilyScreen, moves it on through Step,
 * and finishes with EndInput. The screens and gNow outlive the input, so time runs on from one
 * input to the next instead of starting again.
 */
#include "GameFuzz.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/GameCatalogue.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "shell/AGameWindow.h"
#include "shell/GameTable.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace fuzz {
namespace {

uint32_t gNow = 1000;
std::string gFolder;

// Removing the tree deletes the links to the pictures and sounds, not the folders they lead to.
// The error code keeps a failed removal from throwing during exit.
void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

void StartGames() {
    Check(plat::Init(plat::Backend::Headless));
    EngineUseManualTicks(true);
    plat::headless::SetTime(gNow);
    FillGameTable();
    {
        EngineLockGuard lock;
        LoadSharedTables();
        LoadSoundImages();
    }
    Check(std::freopen("/dev/null", "w", stdout) != nullptr);
    std::string pattern = ScratchFolder() + "/fuzz-games-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable string, and pattern holds
    // the real folder afterwards.
    Check(::mkdtemp(&pattern[0]) != nullptr);
    gFolder = pattern;
    std::atexit(RemoveFolder);
    // The pictures and sounds beside the target, reached from the folder of its own as beside the program.
    for (const char* shared : {"clp", "wav"})
        Check(::symlink((plat::ProgramFolder() + shared).c_str(), (gFolder + "/" + shared).c_str()) == 0);
}

} // namespace

// The old folder is held as an open descriptor, so the destructor can return to it without knowing
// its path.
InOwnFolder::InOwnFolder() : previous(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    Check(previous >= 0 && ::chdir(gFolder.c_str()) == 0);
    plat::headless::SetProgramFolder(gFolder);
}

InOwnFolder::~InOwnFolder() {
    plat::headless::SetProgramFolder("");
    Check(::fchdir(previous) == 0);
    ::close(previous);
}

OWindow* GameScreen(int8_t game) {
    static OWindow* screens[kGameCount] = {};
    if (screens[game] != nullptr)
        return screens[game];
    const AGameEntry* entry = FindGame(game);
    Check(entry != nullptr);
    gWindowTemplate.backColor = 0xFFCCCC;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    gWindowTemplate.clientWidth = entry->screen.width;
    gWindowTemplate.clientHeight = entry->screen.height;
    gCurrentGame = game;
    // No saved game is read at the start: the targets give theirs to the window.
    gSaveGameOn = 0;
    AGameWindow* window = entry->construct();
    Check(window->createFailed == 0);
    window->quitOnDestroy = 0;
    window->deleteOnDestroy = 1;
    Check(entry->start(window));
    // Stored only once the start has succeeded; later calls return at the top and leave
    // gCurrentGame and the window template untouched.
    screens[game] = window;
    return window;
}

OWindow* FamilyScreen(AGameFamilyId family, size_t choice) {
    std::vector<int8_t> games;
    for (int game = 0; game < kGameCount; ++game)
        if (kGameNames[game].family == family)
            games.push_back(static_cast<int8_t>(game));
    Check(!games.empty());
    // With three games in the family, an input of length 7 takes index 7 % 3 = 1, the second one.
    const int8_t game = games[choice % games.size()];
    OWindow* screen = GameScreen(game);
    // Needed for a screen built earlier, since GameScreen sets the current game only while
    // building.
    gCurrentGame = game;
    return screen;
}

void Step(OWindow* window, int steps) {
    // Taken before the first tick, because a tick may destroy the window and the pointer must not
    // be read after that.
    const uint64_t serial = window->serial;
    for (int i = 0; i < steps && IsWindowAlive(window, serial); ++i) {
        // The added millisecond makes up for the rounded division: a rate of 30 gives 33 + 1 = 34
        // ms, not less than a full period. A rate of 0 or below counts as 50, giving 21 ms.
        gNow += 1000 / (window->tickRate > 0 ? window->tickRate : 50) + 1;
        plat::headless::SetTime(gNow);
        // As the tick thread runs it: a step that makes a window-thread call stops the run.
        TickPassMark pass;
        window->Tick(gNow);
    }
}

void PlayOn(OWindow* game) {
    Step(game, 3);
}

void EndInput() {
    // A copy, since destroying windows may change the list being walked; each entry is checked
    // again because an earlier Destroy may have taken it along.
    std::vector<OWindow*> windows = gAllWindows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (IsWindowAlive(*it) && (*it)->owner != nullptr)
            (*it)->Destroy();
    plat::Msg msg;
    while (plat::PeekMessage(msg)) {
    }
    gCloseRequest = nullptr;
    gNextScreen = SCREEN_NONE;
}

} // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartGames();
    return 0;
}
