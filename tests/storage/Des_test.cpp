/*
 * Checks the 8-byte block cipher against fixed results, for round trips and for the life of its
 * global tables. The tables and the key schedule are shared state: DesInit must come before any
 * key or block, and DesRelease ends each test. The cipher differs from the standard one in byte
 * order, so published answers are compared through Conjugate, while the cipher's own results are
 * compared directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>

#include "storage/Des.h"

namespace {

using Block = std::array<uint8_t, 8>;

class DesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DesInit(0), 0); }
    void TearDown() override { DesRelease(); }

    // The block is a copy because the cipher works in place. The key is set on every call, since
    // the one global schedule holds whichever key came last.
    static Block Encrypt(const Block& key, Block block) {
        DesSetKey(key.data());
        DesEncryptBlock(block.data());
        return block;
    }
    static Block Decrypt(const Block& key, Block block) {
        DesSetKey(key.data());
        DesDecryptBlock(block.data());
        return block;
    }

    // Each of the 16 nibbles, high one first, selects an 8-byte contribution, and these are ORed
    // together: a first byte of 0x4E looks up 4 at position 0 and 14 at position 1.
    static Block Permute(const DesNibblePerm& perm, const Block& in) {
        Block out{};
        for (int p = 0; p < 16; ++p) {
            int nibble = p % 2 == 0 ? in[p / 2] >> 4 : in[p / 2] & 15;
            for (int k = 0; k < 8; ++k)
                out[k] |= perm.entry[p][nibble][k];
        }
        return out;
    }
    // IP-1 . rev . IP: conjugating this cipher with it gives the standard one, since the two differ
    // only by the byte reversal inside each half around the rounds.
    static Block Conjugate(const Block& in) {
        Block y = Permute(*gDesInitialPerm, in);
        Block reversed = {y[3], y[2], y[1], y[0], y[7], y[6], y[5], y[4]};
        return Permute(*gDesFinalPerm, reversed);
    }
    static Block StandardEncrypt(const Block& key, const Block& block) {
        // Conjugate undoes itself, as the final permutation inverts the initial one and reversing
        // twice restores the order, so the same function serves before and after the cipher.
        return Conjugate(Encrypt(key, Conjugate(block)));
    }
};

const Block kFips81Key = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
const Block kFips81Plain = {0x4E, 0x6F, 0x77, 0x20, 0x69, 0x73, 0x20, 0x74}; // "Now is t"

TEST_F(DesTest, Fips81ExampleUnderTheStandardAndUnderThisCipher) {
    EXPECT_EQ(StandardEncrypt(kFips81Key, kFips81Plain), (Block{0x3F, 0xA4, 0x0E, 0x8A, 0x98, 0x4D, 0x48, 0x15}));
    Block cipher = Encrypt(kFips81Key, kFips81Plain);
    EXPECT_EQ(cipher, (Block{0x87, 0x98, 0xDA, 0x0D, 0x26, 0x56, 0xB5, 0x53}));
    EXPECT_EQ(Decrypt(kFips81Key, cipher), kFips81Plain);
}

TEST_F(DesTest, KnownAnswersOfTheStandardCipher) {
    struct Case {
        Block key, plain, cipher;
    };
    const Case cases[] = {
        {{0x79, 0x42, 0xbd, 0xf2, 0x21, 0x06, 0xf0, 0x84},
         {0x77, 0x62, 0xf0, 0xf3, 0xcb, 0x4d, 0x76, 0x4d},
         {0x46, 0x6a, 0x08, 0x0d, 0x04, 0xa5, 0x45, 0xf5}},
        {{0xc7, 0x07, 0x20, 0x51, 0x15, 0x9a, 0x0f, 0x89},
         {0xf2, 0xc6, 0xda, 0xca, 0xe3, 0x44, 0xbb, 0x31},
         {0xeb, 0xef, 0x62, 0x56, 0x89, 0x6f, 0x33, 0x5a}},
        {{0x12, 0x45, 0xfd, 0x6f, 0x84, 0xdf, 0x9a, 0xd7},
         {0xc5, 0xb3, 0xd0, 0x76, 0xac, 0x0e, 0x8f, 0x53},
         {0xd1, 0x36, 0x5c, 0x7c, 0xf9, 0x25, 0x0d, 0x1a}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StandardEncrypt(c.key, c.plain), c.cipher);
}

TEST_F(DesTest, RandomKeysAndBlocksRoundTrip) {
    // The fixed seed gives the same keys and blocks on every run, so a failure can be repeated.
    std::mt19937 random(46);
    for (int n = 0; n < 2000; ++n) {
        Block key, block;
        for (auto& b : key)
            b = uint8_t(random());
        for (auto& b : block)
            b = uint8_t(random());
        Block cipher = Encrypt(key, block);
        EXPECT_NE(cipher, block);
        EXPECT_EQ(Decrypt(key, cipher), block);
    }
}

TEST_F(DesTest, ParityBitsOfTheKeyAreIgnored) {
    std::mt19937 random(3);
    for (int n = 0; n < 50; ++n) {
        Block key = kFips81Key;
        // Only the lowest bit of each key byte may flip: 0x01 stays or becomes 0x00.
        for (auto& b : key)
            b ^= uint8_t(random() & 1);
        EXPECT_EQ(Encrypt(key, kFips81Plain), (Block{0x87, 0x98, 0xDA, 0x0D, 0x26, 0x56, 0xB5, 0x53}));
    }
    Block otherKey = kFips81Key;
    // The counter-check: the next bit up does belong to the key, so 0x03 in place of 0x01 must
    // change the result.
    otherKey[0] ^= 0x02;
    EXPECT_NE(Encrypt(otherKey, kFips81Plain), Encrypt(kFips81Key, kFips81Plain));
}

TEST_F(DesTest, SecondInitKeepsTheFirstSetUpAndItsKey) {
    DesSetKey(kFips81Key.data());
    auto* table = gDesSpTable.get();
    EXPECT_EQ(DesInit(5), 0);
    EXPECT_EQ(gDesMode, 0);
    EXPECT_EQ(gDesSpTable.get(), table);
    Block block = kFips81Plain;
    // Called directly, because the Encrypt helper would set the key again and hide a schedule lost
    // in the second DesInit.
    DesEncryptBlock(block.data());
    EXPECT_EQ(block, (Block{0x87, 0x98, 0xDA, 0x0D, 0x26, 0x56, 0xB5, 0x53}));
}

TEST_F(DesTest, ReleaseFreesEveryTable) {
    DesRelease();
    EXPECT_FALSE(gDesSpTable);
    EXPECT_FALSE(gDesKeySchedule);
    EXPECT_FALSE(gDesInitialPerm);
    EXPECT_FALSE(gDesFinalPerm);
    DesRelease(); // nothing set up: does nothing
    // After a release the tables can be set up afresh; TearDown frees these.
    EXPECT_EQ(DesInit(0), 0);
    EXPECT_TRUE(gDesSpTable);
}

} // namespace
