// A read-only view of one wave file in the canonical 44-byte-header layout: the format block at
// byte 20, the size of the sample data at byte 40, the samples from byte 44 on.
#pragma once
#include <cstdint>
#include "platform/Sound.h"

class CMappedWave {
public:
    CMappedWave() = default;
    ~CMappedWave();
    CMappedWave(const CMappedWave&) = delete;
    CMappedWave& operator=(const CMappedWave&) = delete;

    // False (and closed) for a missing file and for anything but a whole canonical PCM wave file
    // that the sound output plays (plat::ReadWaveFile, which says a file that cannot be used).
    bool Open(const char* path);
    void Rewind();
    // Copies up to len bytes of sample data; past the end of the data the rest of the len bytes
    // is silence. Returns the number of data bytes consumed.
    uint32_t Read(void* dst, uint32_t len);
    uint32_t DataSize() const;
    const plat::WaveFormat* Format() const { return view ? &format : nullptr; }
    void Close();

private:
    uint8_t* view = nullptr;       // the whole file; null when closed
    plat::WaveFormat format;       // the format block of bytes 20..35
    int32_t position = 0;          // read offset into the file; 44 after Open and Rewind
    uint32_t dataSize = 0;         // the value at byte 40
};
