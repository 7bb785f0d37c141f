/*
 * Keeps a private heap copy of a wave file and hands its samples out in order. Open fills the
 * buffer, the format and the data size together, Read moves the position on, Rewind sets it back
 * to the first sample, and Close returns to the empty state. A null view marks that state. No lock
 * is taken here, so calls from several threads must be serialised by the caller.
 */
#include "engine/CMappedWave.h"

#include <cstring>
#include <vector>
#include "platform/Files.h"

namespace {

constexpr uint32_t kHeaderSize = 44;

uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

CMappedWave::~CMappedWave() { Close(); }

bool CMappedWave::Open(const char* path) {
    // Closing first means that a failed Open leaves the object empty, not holding the earlier
    // file.
    Close();
    if (!path) return false;
    std::vector<uint8_t> file;
    // Only a whole canonical wave file that the output plays is taken (a named pipe or a device in
    // its place fails at once); one that cannot be used is said there.
    if (!plat::ReadWaveFile(plat::ResolvePath(path), file)) return false;
    plat::WaveFormat f;
    f.formatTag = ReadU16(&file[20]);
    f.channels = ReadU16(&file[22]);
    f.samplesPerSec = ReadU32(&file[24]);
    f.avgBytesPerSec = ReadU32(&file[28]);
    f.blockAlign = ReadU16(&file[32]);
    f.bitsPerSample = ReadU16(&file[34]);
    view = new uint8_t[file.size()];
    std::memcpy(view, file.data(), file.size());
    format = f;
    dataSize = ReadU32(&file[40]);
    position = kHeaderSize;
    return true;
}

void CMappedWave::Rewind() {
    if (view) position = kHeaderSize;
}

uint32_t CMappedWave::Read(void* dst, uint32_t len) {
    // Summed in 64 bits, because a data size near 2^32 plus the header would wrap in 32.
    uint64_t end = uint64_t(kHeaderSize) + dataSize;
    if (!view || uint64_t(position) >= end) return 0;
    uint32_t left = static_cast<uint32_t>(end - uint64_t(position));
    uint8_t* out = static_cast<uint8_t*>(dst);
    uint32_t counted = len;
    // With 100 bytes left and len 160, 100 are copied, 60 filled with silence and 100 returned;
    // the next call returns 0 and leaves dst unwritten.
    if (left < len) {
        std::memcpy(out, view + position, left);
        uint8_t silence = format.bitsPerSample == 8 ? 128 : 0;  // 8-bit samples are unsigned
        std::memset(out + left, silence, len - left);
        counted = left;
    } else {
        std::memcpy(out, view + position, len);
    }
    position += static_cast<int32_t>(counted);
    return counted;
}

uint32_t CMappedWave::DataSize() const { return view ? dataSize : 0; }

void CMappedWave::Close() {
    delete[] view;
    view = nullptr;
    format = plat::WaveFormat();
    position = 0;
    dataSize = 0;
}
