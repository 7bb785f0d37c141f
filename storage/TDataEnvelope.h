// The stored form of every data file: the text enciphered in CBC mode (zero initial chaining value,
// the last block ending in a count byte), then the CRC-32 of the text, least significant byte first.
// No header, magic number or length field: a text of n bytes takes n - n % 8 + 8 + 4 bytes.
// Not for two threads at once: the CRC table and, during a call, the cipher's tables are process-wide.
#pragma once
#include <cstdint>
#include <string>

class TScoresTable;

constexpr int kEnvelopeTrailerSize = 4;
// The size of the envelope of a text of n bytes.
constexpr long EnvelopeSize(long n) {
    return n - n % 8 + 8 + kEnvelopeTrailerSize;
}
// Data files are a few kilobytes; a larger file than this is read as damaged, and not read whole.
constexpr long kDataFileMaxSize = 1L << 20;
// The longest text that is written: its envelope is the largest within kDataFileMaxSize, so that
// every file the program writes is read back.
constexpr long kDataTextMaxSize = kDataFileMaxSize - 9;
static_assert(EnvelopeSize(kDataTextMaxSize) <= kDataFileMaxSize &&
                  EnvelopeSize(kDataTextMaxSize + 1) > kDataFileMaxSize,
              "the longest text has the largest envelope that is read");

// Writes the envelope of text (the text itself with the holder's cipher off) to a temporary file of
// its own beside path, flushes it to the disk and moves it over path (plat::ReplaceFile), so that a
// failed write, or a crash of the machine, leaves the old file or the new one and a reader sees the
// whole old or the whole new file. A file at path that this user may not read is not replaced.
// False on any failure, a text above kDataTextMaxSize and such a file included, which is said on
// standard error with the file and the reason, so that no caller needs to; a folder that could not
// be flushed after the move is said too, but the file is written.
bool WriteDataFile(const TScoresTable& holder, const std::string& path, const std::string& text);
// Adds the file's text to text (which the caller passes empty). True when it was read and, with the
// cipher on, deciphered with a valid count and a matching CRC. On a CRC mismatch the text is kept;
// with a damaged count byte (a file cut short, most often) the text is what the blocks before the
// last one hold, never the file's enciphered bytes. Anything but a regular file (a named pipe, a
// device, a folder) and a file above kDataFileMaxSize give no text, as a missing one does.
bool ReadDataFile(const TScoresTable& holder, const std::string& path, std::string& text);

// Enciphers n bytes into output and returns L = n - n % 8 + 8; does nothing when capacity < L.
// -1 when the cipher's tables cannot be had. keyLength is ignored (the key is 8 bytes).
int EncryptBuffer(int mode, const uint8_t* input, int n, uint8_t* output, int capacity, const uint8_t* key,
                  int keyLength);
// Deciphers the B = m - m % 8 bytes of whole blocks and returns B - 8 + the signed count byte;
// 0 when B < 8, B (doing nothing) when capacity < B, -1 when the cipher's tables cannot be had.
int DecryptBuffer(int mode, const uint8_t* input, int m, uint8_t* output, int capacity, const uint8_t* key,
                  int keyLength);
