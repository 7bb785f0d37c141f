#pragma once
#include <cstdint>

namespace plat {
// Milliseconds from an arbitrary origin (not the program's start), monotonic, wrapping as uint32.
// Any thread.
uint32_t TimeGetTime();
}
