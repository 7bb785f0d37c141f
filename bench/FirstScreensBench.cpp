// How long building the start-up menu, and then the first game (Aimzap, the first screen with
// text), holds the window thread after an intro: with the labels' font opened beside the intro, as
// the program does, and with the lookup left to the first text. Every start-up runs in a fresh
// process (the font lookup's first cost is once a process), the two kinds in alternating order over
// the rounds; it prints the minimum, median and maximum of each. Real windows through the SDL
// backend, from the pictures beside the program: run the build's copy on an X display (an Xvfb will
// do), e.g.  DISPLAY=:5 build-release/bin/bench_first_screens 7
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OButton.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/GameCatalogue.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "shell/LoadFileError.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall time and the window thread's own processor time: on a busy machine the first says what a
// player may wait, the second what the build costs.
struct Span {
    Clock::time_point wall = Clock::now();
    double cpu = ThreadCpuMs();

    static double ThreadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    double WallMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - wall).count(); }
    double CpuMs() const { return ThreadCpuMs() - cpu; }
};

// The window thread goes on serving its messages, as the loop does while a screen stands.
void ServeMessagesFor(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    plat::Msg msg;
    while (Clock::now() < end) {
        while (plat::PeekMessage(msg))
            plat::DispatchMessage(msg);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// One start-up: a stand-in for the intro (the first window, which starts the engine) while the
// tables load, then the menu, then the game. Prints "menu <wall ms> <cpu ms> game <wall ms> <cpu ms>".
int BuildFirstScreens(bool prepareFont) {
    if (!plat::Init(plat::Backend::Sdl)) {
        std::fprintf(stderr, "no display: run on an X display\n");
        return 2;
    }
    FillGameTable();
    gSoundOn = 0;    // no audio probe in the middle of a build
    gSaveGameOn = 0; // no saved game of an earlier run is read
    OWindow* intro;
    {
        EngineLockGuard lock;
        gWindowTemplate.clientWidth = 400;
        gWindowTemplate.clientHeight = 400;
        intro = new OWindow(nullptr);
        intro->Start();
    }
    if (prepareFont) {
        const OFont labelFont = OButton::LabelFont();
        OWindow::PrepareFont(&labelFont);
    }
    try {
        EngineLockGuard lock;
        LoadSharedTables();
    } catch (const LoadFileError&) {
        std::fprintf(stderr, "the pictures are missing: run the copy in the build's bin folder\n");
        return 2;
    }
    ServeMessagesFor(1000);
    intro->Destroy();
    int exitCode = 0;
    const Span menu;
    const bool menuBuilt = BuildScreen(SCREEN_MENU, exitCode);
    const double menuWall = menu.WallMs(), menuCpu = menu.CpuMs();
    ServeMessagesFor(300);
    const Span game;
    const bool gameBuilt = menuBuilt && BuildScreen(SCREEN_AIMZAP, exitCode);
    const double gameWall = game.WallMs(), gameCpu = game.CpuMs();
    ServeMessagesFor(300);
    if (!gameBuilt) {
        std::fprintf(stderr, "a screen could not be built (%d)\n", exitCode);
        return 2;
    }
    std::printf("menu %.3f %.3f game %.3f %.3f\n", menuWall, menuCpu, gameWall, gameCpu);
    std::fflush(stdout);
    EngineShutdown();
    return 0;
}

struct Times {
    std::vector<double> menuWall, menuCpu, gameWall, gameCpu;
};

// Runs this program again as one start-up and adds its times; false when it failed.
bool RunStartUp(const char* self, bool prepareFont, Times& times) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(self, self, prepareFont ? "--prepared" : "--unprepared", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double menuWall, menuCpu, gameWall, gameCpu;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "menu %lf %lf game %lf %lf", &menuWall, &menuCpu, &gameWall, &gameCpu) != 4)
        return false;
    times.menuWall.push_back(menuWall);
    times.menuCpu.push_back(menuCpu);
    times.gameWall.push_back(gameWall);
    times.gameCpu.push_back(gameCpu);
    return true;
}

std::string Spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    char line[96];
    std::snprintf(line, sizeof line, "%7.2f %7.2f %7.2f", v.front(), median, v.back());
    return line;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--prepared") == 0)
        return BuildFirstScreens(true);
    if (argc == 2 && std::strcmp(argv[1], "--unprepared") == 0)
        return BuildFirstScreens(false);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: %s [rounds]\n", argv[0]);
        return 2;
    }
    Times prepared, unprepared;
    for (int round = 0; round < rounds; ++round) {
        // Alternating which goes first, so that neither always meets a warmer machine.
        for (int i = 0; i < 2; ++i) {
            const bool prepare = (round + i) % 2 == 0;
            if (!RunStartUp("/proc/self/exe", prepare, prepare ? prepared : unprepared)) {
                std::fprintf(stderr, "a start-up failed\n");
                return 1;
            }
        }
    }
    std::printf("window thread held while a screen is built, ms (min median max of %d start-ups each)\n", rounds);
    for (const auto& [name, times] : {std::pair<const char*, const Times&>{"font opened beside the intro", prepared},
                                      {"font looked up when needed", unprepared}}) {
        std::printf("%s\n", name);
        std::printf("  menu        wall %s   window thread's processor %s\n", Spread(times.menuWall).c_str(),
                    Spread(times.menuCpu).c_str());
        std::printf("  first game  wall %s   window thread's processor %s\n", Spread(times.gameWall).c_str(),
                    Spread(times.gameCpu).c_str());
    }
    return 0;
}
