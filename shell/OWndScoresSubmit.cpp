// The best-score submission of the scores window: the board's best result as a short text, two
// check bytes and a chained byte scramble, written as decimal digits into the query of the
// best-score page, which the browser opens. The receiving service undoes it with the same constants.
#include <cstdio>
#include "shell/ClipHelpers.h"
#include "shell/OWndScores.h"
#include "shell/Settings.h"
#include "shell/SiteAddress.h"

namespace {

constexpr uint8_t kCheckMask = 0xA5;
constexpr uint8_t kStartByte = 0x5C;
constexpr int kTableLength = 10;

struct Family {
    const char* code;
    uint8_t table[kTableLength];
};

const Family kAimzapFamily = {"kxa", {0x3B, 0x91, 0x0E, 0xC4, 0x57, 0x2A, 0xE8, 0x73, 0x1D, 0xB6}};
const Family kClumpetFamily = {"kxc", {0x64, 0x0F, 0xD2, 0x39, 0xAB, 0x85, 0x17, 0xFC, 0x4E, 0x20}};
const Family kFloatrixFamily = {"kxb", {0x9D, 0x42, 0x7A, 0x06, 0xE1, 0x58, 0xC3, 0x2F, 0xB0, 0x6B}};

// The family of the open game; null when no game is open.
const Family* FamilyOf(int game) {
    switch (game) {
    case GAME_AIMZAP:
        return &kAimzapFamily;
    case GAME_SQUARES:
    case GAME_HEXAGONS:
    case GAME_BUBBLES:
        return &kClumpetFamily;
    case GAME_COLUMN:
    case GAME_DEUCE:
    case GAME_TRIAD:
        return &kFloatrixFamily;
    default:
        return nullptr;
    }
}

} // namespace

void OWndScores::SetSubmitFamily() {
    submitAddress.clear();
    submitSuffix.clear();
    const Family* family = FamilyOf(gCurrentGame);
    if (family == nullptr)
        return;
    submitAddress = SiteAddress(std::string("cgi-bin/gameres.pl?g=") + family->code + "&e=");
    submitSuffix = std::string("\t") + family->code + "\texe";
}

void OWndScores::SubmitBestScore() {
    // Without a family there is no page that would take the result.
    if (submitAddress.empty())
        return;
    for (auto it = table.scores.rbegin(); it != table.scores.rend(); ++it) {
        if (it->second.code != boardCode)
            continue;
        const std::string text = std::to_string(it->first) + "\t" + std::to_string(skill + 1) + "\t" +
                                 it->second.name + submitSuffix;
        std::string digits;
        EncodeScoreSubmission(text, digits);
        OpenWebPage(submitAddress + digits, this);
        return;
    }
}

void OWndScores::EncodeScoreSubmission(const std::string& text, std::string& out) const {
    out.clear();
    const Family* family = FamilyOf(gCurrentGame);
    if (family == nullptr)
        return;
    // Only the low 8 bits of the sums count, so signed and unsigned bytes give the same checks.
    uint8_t sum = 0, maskedSum = 0;
    for (unsigned char c : text) {
        sum = static_cast<uint8_t>(sum + c);
        maskedSum = static_cast<uint8_t>(maskedSum + (c ^ kCheckMask));
    }
    std::string buffer;
    buffer += static_cast<char>(sum);
    buffer += static_cast<char>(maskedSum);
    buffer += text;
    uint8_t prev = kStartByte;
    for (size_t i = 0; i < buffer.size(); ++i) {
        const auto plain = static_cast<uint8_t>(buffer[i]);
        const auto v = static_cast<uint8_t>(prev ^ plain ^ family->table[i % kTableLength]);
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(v));
        out += digits;
        // The chain uses the plain byte, so the service can undo it from the front.
        prev = plain;
    }
}
