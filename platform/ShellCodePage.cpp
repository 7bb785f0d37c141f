/*
 * Converts text between Windows-1252 and UTF-8 by way of Unicode code points. Towards UTF-8 every
 * byte has a code point, so nothing is lost. The other way, a character without a Windows-1252
 * byte and a malformed sequence both become a question mark, and decoding goes on behind it.
 */
#include "platform/internal/ShellCodePage.h"

namespace plat {
namespace {

// 0x80..0x9F: where Windows-1252 differs from Latin-1.
const uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are enough, since the code points come from UnicodeFromCp1252 and stay below
// 0x10000. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char Cp1252FromUnicode(uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    // The table is searched backwards: 0x20AC stands at index 0 and gives byte 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 sequence at text[i], advancing i; false for a malformed one (i then moves
// past its first byte only).
bool DecodeUtf8(const std::string& text, size_t& i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i++);
    int extra;
    uint32_t min;
    if (lead < 0x80) { cp = lead; return true; }
    // min is the smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and
    // is refused as overlong.
    if ((lead & 0xE0) == 0xC0) { cp = lead & 0x1F; extra = 1; min = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { cp = lead & 0x0F; extra = 2; min = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { cp = lead & 0x07; extra = 3; min = 0x10000; }
    else return false;
    if (i + extra > text.size()) return false;
    // All continuation bytes are checked before i moves on, so a character that follows a broken
    // lead byte is still decoded.
    for (int k = 0; k < extra; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return false;
    for (int k = 0; k < extra; ++k) cp = (cp << 6) | (byte(i++) & 0x3F);
    return cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

} // namespace

uint32_t UnicodeFromCp1252(uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte;
}

std::string Utf8FromCp1252(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendUtf8(out, UnicodeFromCp1252(static_cast<uint8_t>(c)));
    return out;
}

std::string Cp1252FromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        uint32_t cp = 0;
        out += DecodeUtf8(utf8, i, cp) ? Cp1252FromUnicode(cp) : '?';
    }
    return out;
}

} // namespace plat
