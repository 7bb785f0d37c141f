// The block cipher of the data files: DES with the standard tables and key schedule, but with the
// byte order reversed inside each 32-bit half around the rounds. That reversal is part of the stored
// format: a standard DES does not read our files, and this cipher does not read standard ones.
//
// The state is process-wide and unlocked; it exists only between DesInit and DesRelease.
#pragma once
#include <cstdint>
#include <memory>

// For nibble position p of a block (two per byte, high nibble first) and nibble value v, the block
// holding v's bits where the permutation moves them; a permuted block ORs the 16 entries it selects.
struct DesNibblePerm {
    uint8_t entry[16][16][8];
};

extern int gDesMode;                                   // 0: the full cipher, with IP and IP-1
extern std::unique_ptr<uint32_t[][64]> gDesSpTable;    // S-box then P, per S-box and 6-bit input
extern std::unique_ptr<uint8_t[][8]> gDesKeySchedule;  // 16 subkeys, eight 6-bit groups each
extern std::unique_ptr<DesNibblePerm> gDesInitialPerm; // IP by nibble position and value
extern std::unique_ptr<DesNibblePerm> gDesFinalPerm;   // IP-1 likewise

// Sets up the tables; keeps an earlier set-up as it is. 0, or -1 when memory runs out.
int DesInit(int mode);
// Frees the tables; gDesMode keeps its value.
void DesRelease();
// The 16 subkeys of the standard key schedule; the low bit of each key byte is parity.
void DesSetKey(const uint8_t key[8]);
void DesEncryptBlock(uint8_t block[8]);
void DesDecryptBlock(uint8_t block[8]);
