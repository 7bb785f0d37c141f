/*
 * Follows a best score from the stored table to the web address that submits it. A test stores
 * records, opens a game and its scores window for one game and skill, then encodes a text directly
 * or submits and reads what the headless platform recorded. The address tests build the expected
 * digits with the window's own encoder, so they show which text is sent; the first three tests pin
 * the encoding itself.
 */
#include <gtest/gtest.h>
#include "DialogFixture.h"
#include "engine/OButton.h"
#include "shell/OWndScores.h"
#include "shell/SiteAddress.h"
#include "storage/TDataEnvelope.h"

namespace {

class Submit : public DialogTest {
protected:
    // The game id is set before either window is built and the skill before the scores window
    // opens, because the address and the board searched are expected to follow them.
    OWndScores* OpenScores(int8_t currentGame, int32_t skill) {
        gCurrentGame = currentGame;
        game = OpenGame();
        game->skill = skill;
        game->OpenScoresWindow();
        OWndScores* scores = Newest<OWndScores>();
        EXPECT_NE(scores, nullptr);
        return scores;
    }

    // The old content must be replaced: if the encoder appended to it, the letters would break the
    // size and digits-only checks.
    std::string Encode(OWndScores* scores, const std::string& text) {
        std::string out = "stale";
        scores->EncodeScoreSubmission(text, out);
        return out;
    }

    // Three decimal digits make one byte: "104007" gives 104 and 7. A leftover of one or two
    // digits is dropped, so the length needs its own check.
    static std::vector<int> Bytes(const std::string& digits) {
        std::vector<int> bytes;
        for (size_t i = 0; i + 3 <= digits.size(); i += 3)
            bytes.push_back(std::stoi(digits.substr(i, 3)));
        return bytes;
    }

    TestGame* game = nullptr;
};

const std::string kExample = "1500\t1\tBob\tkxa\texe";

TEST_F(Submit, ExampleGivesSixtyDigitsOfThreePerByte) {
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    ASSERT_EQ(kExample.size(), 18u);
    const std::string digits = Encode(scores, kExample);
    // Two check bytes join the 18 of the text: (18 + 2) * 3 = 60. The empty text below still has
    // both, 2 * 3 = 6.
    ASSERT_EQ(digits.size(), 60u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    for (int v : Bytes(digits))
        EXPECT_LE(v, 255);
    // Fixed constants: the same text always gives the same digits.
    EXPECT_EQ(Encode(scores, kExample), digits);
    EXPECT_EQ(Encode(scores, "").size(), 6u);
}

TEST_F(Submit, OneChangedByteChangesTheChecksItselfAndTheNextByteOnly) {
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    std::string changed = kExample;
    changed[8] = 'a';   // "Bob" becomes "Bab"
    const std::vector<int> a = Bytes(Encode(scores, kExample));
    const std::vector<int> b = Bytes(Encode(scores, changed));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Text byte i sits at i + 2, behind the two checks. Index 2 changes although its own
        // character does not, because the byte before it in the chain is the second check.
        const bool expected = i <= 2 || i == 8 + 2 || i == 8 + 3;
        EXPECT_EQ(a[i] != b[i], expected) << i;
    }
    // The chain uses the plain previous byte: past the checks each difference is that of the
    // byte and of the one before it.
    const int d = kExample[8] ^ changed[8];
    // 'o' ^ 'a' is 0x6F ^ 0x61 = 14 in both places. Chaining on the enciphered previous byte would
    // carry the difference on to all later bytes.
    EXPECT_EQ(a[10] ^ b[10], d);
    EXPECT_EQ(a[11] ^ b[11], d);
    // The first check byte is the plain sum of the bytes.
    int sumA = 0, sumB = 0;
    for (unsigned char c : kExample)
        sumA += c;
    for (unsigned char c : changed)
        sumB += c;
    // The sums are 1204 and 1190, or 180 and 166 modulo 256, so the bytes differ by 180 ^ 166 =
    // 18. Comparing two results cancels the constant both are combined with.
    EXPECT_EQ(a[0] ^ b[0], (sumA % 256) ^ (sumB % 256));
}

TEST_F(Submit, BytesAbove127AreSummedAsTheirByteValues) {
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    const std::string plain = "1500\t1\tJose\tkxa\texe";
    const std::string accented = "1500\t1\tJos\xE9\tkxa\texe";
    const std::vector<int> a = Bytes(Encode(scores, plain));
    const std::vector<int> b = Bytes(Encode(scores, accented));
    ASSERT_EQ(b.size(), accented.size() + 2);
    // 0xE9 counts as 233 (in 8 bits the same as -23): the first byte differs as the two sums do.
    int sum = 0;
    for (char c : plain)
        sum += c;
    // The sums are 1330 and 1462, or 50 and 182 modulo 256, which differ by 132.
    EXPECT_EQ(a[0] ^ b[0], (sum % 256) ^ ((sum - 'e' + 233) % 256));
}

TEST_F(Submit, OpensTheExactAddressOfTheBestRecord) {
    // The third field is the board and has to match whole: Zed's 9000 on 11 and Roy's on 2 must
    // not count for board 1, where Bob's 1500 beats Ann's 900.
    StoreRecords({"2024-1-1\tBob\t1\t1500", "2024-1-1\tAnn\t1\t900", "2024-1-1\tZed\t11\t9000",
                  "2024-1-1\tRoy\t2\t9000"});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    EXPECT_EQ(scores->submitAddress, SiteAddress("cgi-bin/gameres.pl?g=kxa&e="));
    EXPECT_EQ(scores->submitSuffix, "\tkxa\texe");
    Choose(scores, scores->submitButton);
    ASSERT_EQ(PageCount(), 1);
    const std::string page = plat::headless::OpenedPages()[0];
    EXPECT_EQ(page, SiteAddress("cgi-bin/gameres.pl?g=kxa&e=") + Encode(scores, kExample));
    // The site address, the fixed path and digits: nothing that would need escaping.
    const std::string digits = page.substr(SiteAddress("").size());
    EXPECT_EQ(digits.substr(0, 25), "cgi-bin/gameres.pl?g=kxa&");
    // The 25 characters above and "e=" make 27; the rest is the encoded text.
    EXPECT_EQ(digits.substr(27).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(Alive(scores));
}

TEST_F(Submit, WithoutAnOpenerTheAddressIsShownOverTheScores) {
    StoreRecords({"2024-1-1\tBob\t1\t1500"});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    plat::headless::SetWebOpener(plat::headless::WebOpener::CannotStart);
    ::testing::internal::CaptureStderr();
    Choose(scores, scores->submitButton);
    const std::string line = ::testing::internal::GetCapturedStderr();
    // The message may say more than the address, so the address is searched for in it, while the
    // line on standard error must repeat caption and text exactly.
    const std::string address = SiteAddress("cgi-bin/gameres.pl?g=kxa&e=") + Encode(scores, kExample);
    EXPECT_EQ(PageCount(), 0);
    const auto boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, scores->hwnd);
    EXPECT_NE(boxes[0].text.find(address), std::string::npos) << boxes[0].text;
    EXPECT_EQ(line, boxes[0].caption + ": " + boxes[0].text + "\n");
    EXPECT_TRUE(Alive(scores));
}

TEST_F(Submit, SkillFamilyAndWholeNameGoIntoTheText) {
    struct Case {
        int8_t game;
        int32_t skill;
        const char* code;     // the board
        const char* family;
    };
    // The last digit of the board is the skill plus 1: skill 2 gives "33". GAME_COLUMN and
    // GAME_TRIAD share a family code but not a board.
    const Case cases[] = {
        {GAME_BUBBLES, 2, "33", "kxc"},
        {GAME_COLUMN, 1, "42", "kxb"},
        {GAME_TRIAD, 0, "61", "kxb"},
    };
    const std::string name = "A name of nineteen.";
    for (const Case& c : cases) {
        StoreRecords({std::string("2024-1-1\t") + name + "\t" + c.code + "\t77"});
        plat::headless::ClearRecords();
        OWndScores* scores = OpenScores(c.game, c.skill);
        EXPECT_EQ(scores->submitAddress, SiteAddress(std::string("cgi-bin/gameres.pl?g=") + c.family + "&e="));
        scores->SubmitBestScore();
        ASSERT_EQ(PageCount(), 1) << c.code;
        const std::string text =
            "77\t" + std::to_string(c.skill + 1) + "\t" + name + "\t" + c.family + "\texe";
        EXPECT_EQ(plat::headless::OpenedPages()[0], scores->submitAddress + Encode(scores, text)) << c.code;
        scores->Destroy();
        game->Destroy();
    }
}

// The name goes into the submission as the table holds it, however long: an opener that cannot
// take so long an address fails as any other opening does.
TEST_F(Submit, NameFromTheTableIsSentWhole) {
    // The text is the name plus 15 characters, so 60 gives (75 + 2) * 3 = 231 digits and 50000
    // gives 150051.
    for (size_t length : {60u, 50000u}) {
        const std::string name(length, 'n');
        TScoresTable keyHolder;
        ASSERT_TRUE(WriteDataFile(keyHolder, tablePath, "2024-1-1\t" + name + "\t1\t1500\n"));
        plat::headless::ClearRecords();
        OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
        scores->SubmitBestScore();
        ASSERT_EQ(PageCount(), 1);
        EXPECT_EQ(plat::headless::OpenedPages()[0],
                  scores->submitAddress + Encode(scores, "1500\t1\t" + name + "\tkxa\texe"))
            << length;
        scores->Destroy();
        game->Destroy();
    }
}

// The only record is on board 2 while skill 0 looks on board 1, so no page may open.
TEST_F(Submit, NothingToSendWithoutARecord) {
    StoreRecords({"2024-1-1\tBob\t2\t1500"});
    OWndScores* scores = OpenScores(GAME_AIMZAP, 0);
    scores->SubmitBestScore();
    EXPECT_EQ(PageCount(), 0);
}

} // namespace
