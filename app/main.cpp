// The program: the platform layer on real windows, the games in the shell's table, then the shell.
#include <cstdio>
#include "games/GameCatalogue.h"
#include "platform/Platform.h"
#include "shell/ShellMain.h"

int main() {
    if (!plat::Init(plat::Backend::Sdl)) {
        std::fprintf(stderr, "Orbalon: the display could not be opened\n");
        return 2;
    }
    FillGameTable();
    int exitCode = ShellMain();
    plat::Shutdown();
    return exitCode;
}
