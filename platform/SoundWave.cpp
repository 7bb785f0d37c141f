/*
 * Checks wave files and finds the samples in them. Only the plain layout is accepted, a 44-byte
 * header directly followed by PCM data. ParseWaveImage copies no samples: the result points into
 * the caller's bytes and is valid only as long as they are. ReadWaveFile uses the same check, so a
 * file it returns is one that parses.
 */
#include "platform/internal/SoundWave.h"

#include <cerrno>
#include <cstring>
#include <string>
#include "platform/Files.h"

namespace plat {
namespace {

constexpr size_t kHeaderBytes = 44;

// Numbers are put together byte by byte, so neither alignment nor the machine's byte order
// matters.
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Tag(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

} // namespace

// Stereo at 16 bits must have a block size of 4. A format that passes has a block size and rate
// above zero, so both can be divided by.
bool IsPlayableFormat(const WaveFormat& f) {
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec > 0;
}

bool IsPlayableBuffer(const WaveFormat& format, uint32_t bytes) {
    return IsPlayableFormat(format) && bytes >= 4 && bytes <= 0x0FFFFFFF;
}

bool ParseWaveImage(const uint8_t* image, size_t size, WaveImage& wave) {
    if (!image || size < kHeaderBytes) return false;
    // The fixed offsets below hold only with a 16-byte format block and the data block right
    // behind it; a file with another block between them is refused.
    if (!Tag(image, "RIFF") || !Tag(image + 8, "WAVE") || !Tag(image + 12, "fmt ") ||
        Le32(image + 16) != 16 || !Tag(image + 36, "data"))
        return false;
    WaveFormat format;
    format.formatTag = Le16(image + 20);
    format.channels = Le16(image + 22);
    format.samplesPerSec = Le32(image + 24);
    format.avgBytesPerSec = Le32(image + 28);
    format.blockAlign = Le16(image + 32);
    format.bitsPerSample = Le16(image + 34);
    if (!IsPlayableFormat(format)) return false;
    // In 64 bits, so that a huge data size cannot wrap round to a small one.
    const uint64_t dataBytes = Le32(image + 40);
    if (kHeaderBytes + dataBytes > static_cast<uint64_t>(size)) return false;
    wave.format = format;
    wave.samples = image + kHeaderBytes;
    // Rounded down to whole frames: 1001 bytes at 4 a frame become 1000. The result is written
    // only on success.
    wave.bytes = static_cast<uint32_t>(dataBytes - dataBytes % format.blockAlign);
    return true;
}

bool ReadWaveFile(const std::string& path, std::vector<uint8_t>& bytes) {
    const bool read = ReadRegularFile(path, bytes, kWaveFileMaxSize);
    // Saved at once, before a later call can overwrite errno; it counts only when the read failed.
    const int error = errno;
    WaveImage wave;
    if (read && ParseWaveImage(bytes.data(), bytes.size(), wave))
        return true;
    bytes.clear();
    if (PathExists(path)) {
        // OpenRegularFile's EINVAL is anything but a regular file.
        const std::string why = read              ? "not a wave file that can be played"
                                : error == EINVAL ? "not a regular file"
                                : error == EFBIG  ? "larger than " + std::to_string(kWaveFileMaxSize >> 20) + " MiB"
                                                  : std::strerror(error);
        SayUnusableFile(path, path + " cannot be used as a sound (" + why + "): it stays silent");
    }
    return false;
}

uint32_t WaveDurationMs(const WaveFormat& format, uint32_t bytes) {
    // At 22050 Hz and 2 bytes a frame, 44100 bytes last a second, so 11025 bytes give 250 ms.
    const uint64_t perSecond = static_cast<uint64_t>(format.samplesPerSec) * format.blockAlign;
    return perSecond == 0 ? 0 : static_cast<uint32_t>(static_cast<uint64_t>(bytes) * 1000 / perSecond);
}

} // namespace plat
