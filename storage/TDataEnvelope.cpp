#include "storage/TDataEnvelope.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/Random.h"
#include "storage/Crc32.h"
#include "storage/Des.h"
#include "storage/TScoresTable.h"

namespace {

void XorBlock(uint8_t* block, const uint8_t* chain) {
    for (int k = 0; k < 8; ++k)
        block[k] ^= chain[k];
}

} // namespace

int EncryptBuffer(int mode, const uint8_t* input, int n, uint8_t* output, int capacity, const uint8_t* key,
                  int /*keyLength*/) {
    int r = n % 8;
    int length = n - r + 8;
    if (capacity < length)
        return length;
    if (DesInit(mode) != 0)
        return -1;
    DesSetKey(key);
    uint8_t chain[8] = {};
    auto encipherAt = [&](int offset, uint8_t* block) {
        XorBlock(block, chain);
        DesEncryptBlock(block);
        std::memcpy(chain, block, 8);
        std::memcpy(output + offset, block, 8);
    };
    for (int offset = 0; offset + 8 <= n; offset += 8) {
        uint8_t block[8];
        std::memcpy(block, input + offset, 8);
        encipherAt(offset, block);
    }
    uint8_t last[8] = {};
    if (r != 0) {
        std::memcpy(last, input + n - r, r);
    } else {
        // A text of whole blocks gets a block of its own for the count; random filler keeps equal
        // texts from giving equal files.
        for (int k = 0; k < 7; ++k)
            last[k] = uint8_t(plat::Rand15() & 0xFF);
    }
    last[7] = uint8_t(r);
    encipherAt(length - 8, last);
    DesRelease();
    return length;
}

int DecryptBuffer(int mode, const uint8_t* input, int m, uint8_t* output, int capacity, const uint8_t* key,
                  int /*keyLength*/) {
    int whole = m - m % 8;
    if (whole < 8)
        return 0;
    if (capacity < whole || capacity <= 0)
        return whole;
    if (DesInit(mode) != 0)
        return -1;
    DesSetKey(key);
    uint8_t chain[8] = {};
    for (int offset = 0; offset < whole; offset += 8) {
        uint8_t saved[8];
        std::memcpy(saved, input + offset, 8);
        std::memcpy(output + offset, saved, 8);
        DesDecryptBlock(output + offset);
        XorBlock(output + offset, chain);
        std::memcpy(chain, saved, 8);
    }
    DesRelease();
    return whole - 8 + int8_t(output[whole - 1]);
}

bool WriteDataFile(const TScoresTable& holder, const std::string& path, const std::string& text) {
    const uint8_t* plain = reinterpret_cast<const uint8_t*>(text.data());
    int n = int(text.size());
    std::vector<uint8_t> bytes;
    // A longer text would make a file that the reader refuses.
    bool ready = text.size() <= size_t(kDataTextMaxSize);
    if (!ready) {
        errno = EFBIG;
    } else if (holder.cipherOn) {
        uint32_t crc = ComputeCrc32(plain, n, kCrc32Polynomial);
        bytes.resize(n + 8);
        int length = EncryptBuffer(0, plain, n, bytes.data(), n + 8, holder.cipherKey, 8);
        // Without the cipher's tables there is nothing to write.
        ready = length >= 0;
        if (!ready)
            errno = ENOMEM;
        bytes.resize(ready ? length : 0);
        for (int k = 0; ready && k < kEnvelopeTrailerSize; ++k)
            bytes.push_back(uint8_t(crc >> (8 * k)));
    } else {
        bytes.assign(plain, plain + n);
    }
    // A file there that this user may not read (another user's, or one made unreadable) was read as
    // missing; it is not dropped for that: it may be a saved game that its owner can still resume.
    if (ready && plat::IsUnreadableFile(path)) {
        std::fprintf(stderr, "%s cannot be read (%s): it is not replaced\n", path.c_str(), std::strerror(EACCES));
        return false;
    }
    // The old file is replaced only once the new one is complete: an interrupted or failed write must
    // not cost the player the scores or the saved game already on disk.
    if (ready) {
        const plat::FileReplacement replacement = plat::ReplaceFile(path, bytes);
        if (replacement.replaced) {
            if (replacement.error != 0)
                std::fprintf(stderr, "%s is written, but its folder could not be flushed to the disk (%s)\n",
                             path.c_str(), std::strerror(replacement.error));
            return true;
        }
        errno = replacement.error;
    }
    // Said here, for every file: the callers go on with the data in memory.
    std::fprintf(stderr, "%s could not be written (%s)\n", path.c_str(), std::strerror(errno));
    return false;
}

bool ReadDataFile(const TScoresTable& holder, const std::string& path, std::string& text) {
    std::vector<uint8_t> raw;
    // Only a regular file is read, so that a named pipe or a device in its place reads at once as a
    // missing file instead of holding up the program.
    if (!plat::ReadRegularFile(path, raw, size_t(kDataFileMaxSize)))
        return false;
    if (!holder.cipherOn) {
        text.append(raw.begin(), raw.end());
        return true;
    }
    int length = int(raw.size());
    if (length < kEnvelopeTrailerSize) {
        text.clear();
        return false;
    }
    int cipherLength = length - kEnvelopeTrailerSize;
    int whole = cipherLength - cipherLength % 8;
    std::vector<uint8_t> plain(length + 8);
    int t = DecryptBuffer(0, raw.data(), cipherLength, plain.data(), length + 8, holder.cipherKey, 8);
    const int count = whole >= 8 ? int8_t(plain[whole - 1]) : 0;
    // Without the cipher's tables nothing was deciphered (-1).
    if (whole >= 8 && t != whole - 8 + count) {
        text.clear();
        return false;
    }
    // Only counts 0 to 7 are valid; anything else means the last block is damaged, most often a file
    // cut short, whose last whole block is one from its middle. The blocks before it are the text as
    // far as it is known: each is deciphered from its own bytes and the one before, and none of them
    // depends on the count. The file's bytes themselves are cipher text, no text at all.
    if (count < 0 || count > 7) {
        text.assign(plain.begin(), plain.begin() + (whole - 8));
        return false;
    }
    text.assign(plain.begin(), plain.begin() + t);
    uint32_t stored = 0;
    for (int k = 0; k < kEnvelopeTrailerSize; ++k)
        stored |= uint32_t(raw[cipherLength + k]) << (8 * k);
    uint32_t computed = ComputeCrc32(plain.data(), t, kCrc32Polynomial);
    if (stored != computed) {
        // The text is used all the same: every reader checks its fields and falls back to defaults.
        std::printf("CRC error! %" PRIu32 " != %" PRIu32 "\n", stored, computed);
        return false;
    }
    return true;
}
