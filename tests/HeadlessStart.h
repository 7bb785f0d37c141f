// How the tests and benches of windows start the layers below them without a display: the platform
// on its headless backend, with the 1024 x 768 screen that the tests' window places assume, and the
// windows stepped either by hand (the caller runs each step as the tick thread would, on the
// headless clock, which stands until the caller moves it) or by the engine's own tick thread on the
// real clock. A fixture that ends the layer after each test (plat::Shutdown) starts it again for the
// next; the shell's and the games' fixtures start it once for the program (HeadlessProgram.h).
#pragma once
#include "engine/EngineLock.h"
#include "platform/Headless.h"
#include "platform/Platform.h"

enum class Ticks { ByHand, OnTickThread };

// False when the layer did not start: its backend failed, or it runs already.
inline bool StartHeadless(Ticks ticks) {
    if (!plat::Init(plat::Backend::Headless))
        return false;
    plat::headless::SetScreenSize(1024, 768);
    if (ticks == Ticks::OnTickThread)
        plat::headless::UseRealTime();
    EngineUseManualTicks(ticks == Ticks::ByHand);
    return true;
}
