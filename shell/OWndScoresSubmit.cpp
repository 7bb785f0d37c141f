// The best-score submission of the scores window: the board's best result as a short text, two
// check bytes and a chained byte scramble, written as decimal digits into the query of the
// best-score page, which the browser opens. The receiving service undoes it with the same constants.
#include <cstdio>
#include "shell/ClipHelpers.h"
#include "shell/GameTable.h"
#include "shell/OWndScores.h"
#include "shell/Settings.h"
#include "shell/SiteAddress.h"

namespace {

constexpr uint8_t kCheckMask = 0xA5;
constexpr uint8_t kStartByte = 0x5C;

} // namespace

void OWndScores::SetSubmitFamily() {
    submitAddress.clear();
    submitSuffix.clear();
    const AGameFamily* family = FamilyOf(gCurrentGame);
    if (family == nullptr)
        return;
    submitAddress = SiteAddress(std::string("cgi-bin/gameres.pl?g=") + family->scoreCode + "&e=");
    submitSuffix = std::string("\t") + family->scoreCode + "\texe";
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
    const AGameFamily* family = FamilyOf(gCurrentGame);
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
        const auto v = static_cast<uint8_t>(prev ^ plain ^ family->scoreTable[i % kScoreTableLength]);
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(v));
        out += digits;
        // The chain uses the plain byte, so the service can undo it from the front.
        prev = plain;
    }
}
