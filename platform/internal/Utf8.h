#pragma once
#include <cstddef>

namespace plat {

// Bytes of the UTF-8 sequence that starts with this byte (1 for stray continuation bytes).
inline size_t Utf8SequenceLength(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace plat
