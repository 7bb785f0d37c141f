// The program's 8-bit text is Windows-1252; the desktop speaks UTF-8 and fonts want code points.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// The code point of one Windows-1252 byte. The five bytes that code page leaves undefined map to
// the C1 controls of the same value, so that every byte survives a round trip.
uint32_t UnicodeFromCp1252(uint8_t byte);
std::string Utf8FromCp1252(const std::string& text);
// Characters that Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string Cp1252FromUtf8(const std::string& utf8);

} // namespace plat
