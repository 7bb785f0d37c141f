// The headless sound backend (HeadlessSound in platform/internal/SoundBackend.h): nothing is heard,
// every play is recorded against the headless clock.
#pragma once

namespace plat::headless {

void ClearSoundRecords();
// Back to the start: no sound playing, the default duration, the device available.
void ResetHeadlessSound();

} // namespace plat::headless
