// The parts of the headless backend (HeadlessServices in platform/internal/BackendServices.h).
#pragma once
#include "platform/internal/BackendServices.h"

namespace plat {

NativeBackend* NewHeadlessBackend();
// Nothing is heard: every play is recorded against the headless clock.
SoundBackend& HeadlessSound();
// Boxes and pages are recorded, the clipboard is the process's own.
ShellBackend& HeadlessShell();
// Synthetic faces of exact metrics.
FontBackend& HeadlessFonts();

namespace headless {
void ClearSoundRecords();
} // namespace headless

} // namespace plat
