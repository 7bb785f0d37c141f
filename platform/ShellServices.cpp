#include "platform/internal/ShellServices.h"

#include <atomic>
#include "platform/Headless.h"
#include "platform/headless/ShellHeadless.h"
#include "platform/headless/SoundHeadless.h"
#include "platform/internal/FontFace.h"
#include "platform/internal/Lifecycle.h"
#include "platform/internal/Notices.h"
#include "platform/internal/OpenerWatch.h"
#include "platform/sdl/SoundOutput.h"

namespace plat {
namespace {

// Shutdown runs each registered step once: register again after it ran.
std::atomic<bool> gRegistered{false};

void ShutdownStep() {
    gRegistered = false;
    CloseShellServices();
}

} // namespace

void CloseShellServices() {
    CloseFonts();
    CloseSoundOutput();
    StopOpenerWatch();
    ForgetNotices();
    headless::ResetHeadlessSound();
    headless::ResetWebOpener();
    headless::ClearRecords();
}

void CloseShellServicesAtShutdown() {
    if (!gRegistered.exchange(true)) AddShutdownStep(&ShutdownStep);
}

} // namespace plat
