// What the SDL sound output is doing (tests of that backend).
#pragma once

namespace plat {

// The output is open and its device rests: nothing plays and SDL calls no mixing.
bool MixerOutputResting();
// While held, an opening waits on the opener thread before it begins.
void HoldSoundOpeningsForTest(bool hold);

} // namespace plat
