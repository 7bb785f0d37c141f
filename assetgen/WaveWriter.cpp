/*
 * Serializes samples into a WAVE image in memory. The helpers only append, so the order of calls
 * in EncodeWave is the file's layout.
 */
#include "assetgen/WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

namespace {
// Shifting writes the low byte first, as RIFF requires, whatever the host's byte order.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
}  // namespace

std::vector<uint8_t> EncodeWave(const std::vector<double>& samples, uint32_t sampleRate) {
    const uint16_t channels = 1, bits = 16, blockAlign = channels * bits / 8;
    uint32_t dataSize = uint32_t(samples.size()) * blockAlign;
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // This size leaves out the first eight bytes: 100 samples make 200 data bytes, 236 here and
    // 244 in total.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, sampleRate);
    Put32(out, sampleRate * blockAlign);
    Put16(out, blockAlign);
    Put16(out, bits);
    PutTag(out, "data");
    Put32(out, dataSize);
    for (double s : samples) {
        // Clamping comes before the scaling, so loud samples flatten at 32767 or -32767 instead of
        // wrapping around.
        long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put16(out, uint16_t(int16_t(v)));
    }
    return out;
}

}  // namespace art
