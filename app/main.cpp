// The program: the platform layer on real windows, the games in the shell's table, then the shell.
#include <malloc.h>
#include <cstdio>
#include "games/GameCatalogue.h"
#include "platform/Platform.h"
#include "shell/ShellMain.h"

int main() {
    // Picture buffers (a game window's are over a megabyte each) come from the system and go back
    // to it when their window goes; left to itself, the allocator raises this bound after the first
    // one is freed and keeps every later window's buffers in a heap that never shrinks. One arena
    // for both threads, for the same reason.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 1);
    if (!plat::Init(plat::Backend::Sdl)) {
        if (plat::InitFailureSaid())
            return 1;
        std::fprintf(stderr, "Orbalon: the display could not be opened\n");
        return 2;
    }
    FillGameTable();
    int exitCode = ShellMain();
    plat::Shutdown();
    return exitCode;
}
