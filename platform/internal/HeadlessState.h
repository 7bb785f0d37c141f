// Settings of the headless backend that tests change through Headless.h.
#pragma once

namespace plat::headless {

void ResetClock();           // back to the settable clock at its start value
void ResetKeyboard();

} // namespace plat::headless
