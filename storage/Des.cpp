/*
 * Encrypts and decrypts single 8-byte blocks in place with the DES rounds, using tables prepared
 * in advance. DesInit allocates and fills the tables, DesSetKey then derives the sixteen subkeys,
 * and only after both can DesEncryptBlock or DesDecryptBlock run; DesRelease gives the tables up.
 * The two halves of a block take turns being XORed with a function of the other half and a subkey.
 * Tables and subkeys are globals, so one key is in force at a time.
 */
#include "storage/Des.h"

#include <cstring>
#include <new>

// Mode 0 permutes each block before and after the rounds; in other modes DesInit makes no
// permutation tables and the blocks skip that step.
int gDesMode = 0;
std::unique_ptr<uint32_t[][64]> gDesSpTable;
std::unique_ptr<uint8_t[][8]> gDesKeySchedule;
std::unique_ptr<DesNibblePerm> gDesInitialPerm;
std::unique_ptr<DesNibblePerm> gDesFinalPerm;

namespace {

// The tables of the standard, in its own numbering (bit 1 = most significant).
const uint8_t kInitialPerm[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                  62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                  57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                  61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

const uint8_t kFinalPerm[64] = {40, 8,  48, 16, 56, 24, 64, 32, 39, 7,  47, 15, 55, 23, 63, 31, 38, 6,  46, 14, 54, 22,
                                62, 30, 37, 5,  45, 13, 53, 21, 61, 29, 36, 4,  44, 12, 52, 20, 60, 28, 35, 3,  43, 11,
                                51, 19, 59, 27, 34, 2,  42, 10, 50, 18, 58, 26, 33, 1,  41, 9,  49, 17, 57, 25};

const uint8_t kPermP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                            2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

// Row by row: four rows of sixteen columns per S-box.
const uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2, 8, 4, 6,  15, 11, 1, 10, 9,  3,  14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7,  4,  12, 5, 6, 11, 0, 14, 9, 2, 7,
     11, 4, 1, 9, 12, 14, 2,  0, 6,  10, 13, 15, 3, 5, 8,  2, 1, 14, 7,  4, 10, 8, 13, 15, 12, 9, 0, 3,  5, 6,  11}};

const uint8_t kPermutedChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                      35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                      46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

const uint8_t kPermutedChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                      26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                      51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

const uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

bool BitOf(const uint8_t* bytes, int bit) { // bit 1 = most significant bit of byte 0
    return (bytes[(bit - 1) / 8] >> (7 - (bit - 1) % 8)) & 1;
}

void BuildSpTable() {
    // Where P puts each input bit, so that each entry moves only the four bits its S-box gives.
    uint32_t placeOfBit[32];
    // P names the source of each output bit; this turns it round. Output bit 1 comes from input
    // bit 16, so placeOfBit[15] is 0x80000000.
    for (int j = 0; j < 32; ++j)
        placeOfBit[kPermP[j] - 1] = 0x80000000u >> j;
    for (int s = 0; s < 8; ++s) {
        for (int i = 0; i < 64; ++i) {
            // The outer two of the six bits choose the row, the inner four the column. For s = 0
            // and i = 37 (binary 100101) that is row 3, column 2, value 8, whose one set bit P
            // moves to 0x00800000.
            int row = ((i >> 4) & 2) | (i & 1);
            int column = (i >> 1) & 15;
            int value = kSBoxes[s][row * 16 + column];
            uint32_t permuted = 0;
            for (int b = 0; b < 4; ++b) {
                if (value & (8 >> b))
                    permuted |= placeOfBit[4 * s + b];
            }
            gDesSpTable[s][i] = permuted;
        }
    }
}

// Collects, for each nibble position and each of its sixteen values, the output bits which that
// value sets. The first entry of kInitialPerm, 58, is source 57: position 14, value bit 4, so the
// values with that bit set get 0x80 in output byte 0.
void BuildNibblePerm(DesNibblePerm& perm, const uint8_t table[64]) {
    std::memset(&perm, 0, sizeof(perm));
    for (int j = 0; j < 64; ++j) {
        int source = table[j] - 1;
        int position = source / 4;
        int valueBit = 8 >> (source % 4);
        for (int v = 0; v < 16; ++v) {
            if (v & valueBit)
                perm.entry[position][v][j / 8] |= uint8_t(0x80 >> (j % 8));
        }
    }
}

void Permute(const DesNibblePerm& perm, uint8_t block[8]) {
    uint8_t out[8] = {};
    for (int p = 0; p < 16; ++p) {
        int nibble = p % 2 == 0 ? block[p / 2] >> 4 : block[p / 2] & 15;
        for (int k = 0; k < 8; ++k)
            out[k] |= perm.entry[p][nibble][k];
    }
    std::memcpy(block, out, 8);
}

// The reversal of this cipher: each half is taken least significant byte first.
uint32_t LoadHalf(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void StoreHalf(uint32_t half, uint8_t* bytes) {
    for (int k = 0; k < 4; ++k)
        bytes[k] = uint8_t(half >> (8 * k));
}

// The expansion to 48 bits is done by rotation, as neighbouring groups of six share two bits.
// Rotated right by one, r has bit 32 in front of bit 1, and the shifts 26, 22 down to 2 cut out
// groups 0 to 6.
uint32_t CipherFunction(uint32_t r, const uint8_t subkey[8]) {
    uint32_t rotatedRight = (r >> 1) | (r << 31);
    uint32_t rotatedLeft = (r << 1) | (r >> 31);
    uint32_t result = 0;
    for (int s = 0; s < 7; ++s) {
        result |= gDesSpTable[s][((rotatedRight >> (26 - 4 * s)) & 0x3F) ^ subkey[s]];
    }
    // The last group, bits 28 to 32 and then bit 1, wraps round the end, so it comes from the low
    // six bits of the left rotation.
    result |= gDesSpTable[7][(rotatedLeft & 0x3F) ^ subkey[7]];
    return result;
}

// Rounds in the form without a swap per round: an even round updates the left half, an odd one the right.
void Round(int i, uint32_t& left, uint32_t& right) {
    if (i % 2 == 0) {
        left ^= CipherFunction(right, gDesKeySchedule[i]);
    } else {
        right ^= CipherFunction(left, gDesKeySchedule[i]);
    }
}

void FreeTables() {
    gDesSpTable.reset();
    gDesKeySchedule.reset();
    gDesInitialPerm.reset();
    gDesFinalPerm.reset();
}

} // namespace

// Returns 0 when ready and -1 when memory ran out. While the tables exist a further call changes
// nothing, so DesRelease must come before a switch of mode.
int DesInit(int mode) {
    if (gDesSpTable)
        return 0;
    gDesMode = mode;
    gDesSpTable.reset(new (std::nothrow) uint32_t[8][64]);
    gDesKeySchedule.reset(new (std::nothrow) uint8_t[16][8]);
    if (mode == 0) {
        gDesInitialPerm.reset(new (std::nothrow) DesNibblePerm);
        gDesFinalPerm.reset(new (std::nothrow) DesNibblePerm);
    }
    bool permsMissing = mode == 0 && (!gDesInitialPerm || !gDesFinalPerm);
    // All or nothing: gDesSpTable alone tells a later call that the tables are ready, so it must
    // not outlive another table's failed allocation.
    if (!gDesSpTable || !gDesKeySchedule || permsMissing) {
        FreeTables();
        return -1;
    }
    BuildSpTable();
    if (mode == 0) {
        BuildNibblePerm(*gDesInitialPerm, kInitialPerm);
        BuildNibblePerm(*gDesFinalPerm, kFinalPerm);
    }
    return 0;
}

void DesRelease() {
    FreeTables();
}

void DesSetKey(const uint8_t key[8]) {
    // The key bits are ORed in below, so those of the previous key must go first.
    std::memset(gDesKeySchedule.get(), 0, 16 * 8);
    bool c[28], d[28];
    for (int i = 0; i < 28; ++i) {
        c[i] = BitOf(key, kPermutedChoice1[i]);
        d[i] = BitOf(key, kPermutedChoice1[28 + i]);
    }
    int rotation = 0;
    for (int k = 0; k < 16; ++k) {
        // C and D stay as they are; the summed shift moves the index instead. In round 0 the sum
        // is 1, so the first choice, 14, reads c[14] and, if that is set, puts 0x20 in the first
        // subkey byte.
        rotation += kKeyShifts[k];
        for (int j = 0; j < 48; ++j) {
            int bit = kPermutedChoice2[j] - 1; // 0 to 55 in C followed by D
            bool value = bit < 28 ? c[(bit + rotation) % 28] : d[(bit - 28 + rotation) % 28];
            if (value)
                gDesKeySchedule[k][j / 6] |= uint8_t(0x20 >> (j % 6));
        }
    }
}

void DesEncryptBlock(uint8_t block[8]) {
    if (gDesMode == 0)
        Permute(*gDesInitialPerm, block);
    uint32_t left = LoadHalf(block);
    uint32_t right = LoadHalf(block + 4);
    for (int i = 0; i < 16; ++i)
        Round(i, left, right);
    // The right half goes out first, which stands in for the swap that the rounds leave out.
    StoreHalf(right, block);
    StoreHalf(left, block + 4);
    if (gDesMode == 0)
        Permute(*gDesFinalPerm, block);
}

// Undoes DesEncryptBlock: the halves are loaded in the crossed order in which it stored them, and
// the rounds run from 15 to 0. A round is its own inverse, because the half it feeds to
// CipherFunction stays unchanged.
void DesDecryptBlock(uint8_t block[8]) {
    if (gDesMode == 0)
        Permute(*gDesInitialPerm, block);
    uint32_t right = LoadHalf(block);
    uint32_t left = LoadHalf(block + 4);
    for (int i = 15; i >= 0; --i)
        Round(i, left, right);
    StoreHalf(left, block);
    StoreHalf(right, block + 4);
    if (gDesMode == 0)
        Permute(*gDesFinalPerm, block);
}
