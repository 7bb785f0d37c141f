// What the SDL sound output is doing (tests and benchmarks of that backend).
#pragma once
#include <chrono>
#include <cstdint>

namespace plat {

// The output is open and rests: nothing plays or waits to play, and no audio device is open (SDL
// runs no audio thread).
bool SoundOutputResting();
// While held, an opening of the device (the output's first, or one after a rest) waits on the sound
// thread once it has begun, before SDL is asked for the device.
void HoldSoundOpeningsForTest(bool hold);
// While held, a closing of the device for a rest waits on the sound thread once it has begun.
void HoldSoundClosingsForTest(bool hold);
// How many openings and closings wait on a hold now.
int SoundStepsHeldForTest();
// How long the device stays open after the last sound ended; a negative value puts back the
// program's own.
void SetSoundRestDelayForTest(std::chrono::milliseconds delay);
// Sample frames of sounds handed to the device since the program started.
uint64_t SoundFramesPlayed();
// When the device was last handed the first samples of a sound (the epoch before any).
std::chrono::steady_clock::time_point LastSoundOnset();

} // namespace plat
