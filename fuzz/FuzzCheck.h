// What every fuzz target checks with: a failed condition stops the run where it failed.
#pragma once

namespace fuzz {

inline void Check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace fuzz
