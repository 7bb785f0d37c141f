#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include "WindowBaseFixture.h"
#include "engine/OEdit.h"
#include "platform/Files.h"
#include "platform/Shell.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/OWndResult.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/TickPass.h"

namespace {

// The result window keeps "table.dat" beside the program, which every test program here shares:
// each test holds a lock on it and puts back what it found.
class Result : public WindowBaseTest {
protected:
    void SetUp() override {
        WindowBaseTest::SetUp();
        lockFd = ::open((plat::ProgramFolder() + "table.dat.lock").c_str(), O_CREAT | O_RDWR, 0644);
        ASSERT_GE(lockFd, 0);
        ASSERT_EQ(::flock(lockFd, LOCK_EX), 0);
        tablePath = DataFilePath("table.dat");
        std::ifstream in(tablePath, std::ios::binary);
        hadTable = in.good();
        if (hadTable) {
            std::ostringstream all;
            all << in.rdbuf();
            savedTable = all.str();
        }
        in.close();
        std::remove(tablePath.c_str());
        gPlayerName.clear();
        gCurrentGame = GAME_HEXAGONS;
        gEffectsOn = 0;
    }
    void TearDown() override {
        WindowBaseTest::TearDown();
        std::remove(tablePath.c_str());
        if (hadTable)
            std::ofstream(tablePath, std::ios::binary) << savedTable;
        if (lockFd >= 0) {
            ::flock(lockFd, LOCK_UN);
            ::close(lockFd);
        }
    }

    void StoreRecords(const std::vector<std::string>& lines) {
        TScoresTable table;
        for (const std::string& line : lines)
            table.Parse(line);
        table.Save(tablePath);
    }

    std::vector<std::string> StoredLines() {
        TScoresTable table;
        table.Load(tablePath);
        std::vector<std::string> lines;
        for (const auto& [score, rec] : table.scores)
            lines.push_back(rec.name + "|" + rec.code + "|" + std::to_string(score));
        return lines;
    }

    OWndResult* OpenResult(int32_t score, int32_t bonus, int32_t skill) {
        game = OpenGame();
        game->paused = 1;
        game->score = score;
        game->bonusTotal = bonus;
        game->skill = skill;
        game->OpenResultWindow();
        OWndResult* result = dynamic_cast<OWndResult*>(gAllWindows.back());
        EXPECT_NE(result, nullptr);
        return result;
    }

    // Clicks the button and lets its delayed command run (effects off: on the next later tick).
    void Choose(OWndResult* result, OControl* button) {
        result->ControlEvent(button, CONTROL_EVENT_CLICK);
        TickAsPass(result, 200000);
        TickAsPass(result, 200001);
    }

    static std::string Today() {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
               std::to_string(local.tm_mday);
    }

    int lockFd = -1;
    std::string tablePath;
    bool hadTable = false;
    std::string savedTable;
    TestGame* game = nullptr;
};

struct NameCase {
    const char* playerName;              // gPlayerName before the window opens
    std::vector<std::string> records;    // lines of "table.dat"; the open game is board 2x
    int32_t skill;
    const char* shown;
};

class DefaultName : public Result, public ::testing::WithParamInterface<NameCase> {};

TEST_P(DefaultName, EntryShowsIt) {
    const NameCase& c = GetParam();
    gPlayerName = c.playerName;
    if (!c.records.empty())
        StoreRecords(c.records);
    OWndResult* result = OpenResult(100, 0, c.skill);
    EXPECT_EQ(gPlayerName, c.shown);
    EXPECT_STREQ(result->nameEdit->GetText(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultName, ::testing::Values(
    NameCase{"", {}, 0, "Novice"},                                   // the first result ever
    NameCase{"Expert", {}, 2, "Master"},                             // a skill name follows the skill
    NameCase{"Ann", {"2024-1-1\tBob\t23\t900"}, 2, "Ann"},           // the name typed last stays
    NameCase{"", {"2024-1-1\tBob\t23\t500", "2024-1-1\tCid\t23\t800",
                  "2024-1-1\tDee\t22\t9000", "2024-1-1\tEve\t13\t9999"}, 2, "Cid"},
    NameCase{"", {"2024-1-1\t\t23\t800"}, 2, "Master"},              // the best name is empty
    NameCase{"", {"2024-1-1\tExpert\t21\t800"}, 0, "Novice"}));

TEST_F(Result, ShowsPointsBonusAndTotal) {
    OWndResult* result = OpenResult(1500, 300, 1);
    EXPECT_EQ(result->pointsText->text, "1200");
    EXPECT_EQ(result->bonusText->text, "300");
    EXPECT_EQ(result->totalText->text, "1500");
    EXPECT_LT(result->pointsText->y, result->bonusText->y);
    EXPECT_LT(result->bonusText->y, result->totalText->y);
    EXPECT_EQ(result->okButton->id, 12);
    EXPECT_EQ(result->cancelButton->id, 11);
    EXPECT_EQ(result->nameEdit->y, 358);
    EXPECT_EQ(result->nameEdit->x, (336 - result->nameEdit->width) / 2);
    EXPECT_EQ(result->dragRect.bottom, 80);
    EXPECT_EQ(result->tickRate, 50);
}

TEST_F(Result, OkAddsTheLineAndRestartsTheGame) {
    StoreRecords({"2024-1-1\tBob\t1\t700"});
    OWndResult* result = OpenResult(1500, 300, 1);
    result->nameEdit->SetText("Zed");
    Choose(result, result->okButton);
    EXPECT_EQ(gPlayerName, "Zed");
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Bob|1|700", "Zed|22|1500"}));
    TScoresTable table;
    table.Load(tablePath);
    EXPECT_EQ(table.scores.rbegin()->second.date, Today());
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->paused, 0);
    DispatchQueued();   // the posted close
    EXPECT_TRUE(std::find(gAllWindows.begin(), gAllWindows.end(), result) == gAllWindows.end());
}

TEST_F(Result, TabsAndLineFeedsNeverReachTheTable) {
    OWndResult* result = OpenResult(640, 0, 0);
    result->nameEdit->SetText("A\tB\nC\r");
    Choose(result, result->okButton);
    EXPECT_EQ(gPlayerName, "ABC");
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"ABC|21|640"}));
}

// Typing and pasting stop at the longest name kept; a longer name in the table is cut.
TEST_F(Result, NamesKeepToTheirLongestLength) {
    const std::string huge(50000, 'n');
    TScoresTable keyHolder;
    ASSERT_TRUE(WriteDataFile(keyHolder, tablePath, "2024-1-1\t" + huge + "\t21\t900\n"));
    OWndResult* result = OpenResult(640, 0, 0);
    EXPECT_EQ(gPlayerName, huge.substr(0, kPlayerNameMaxLength));
    EXPECT_EQ(std::string(result->nameEdit->GetText()), gPlayerName);
    EXPECT_EQ(result->nameEdit->maxLength, static_cast<int>(kPlayerNameMaxLength));

    result->nameEdit->SetText("");
    for (size_t i = 0; i < kPlayerNameMaxLength + 5; ++i)
        result->nameEdit->Char('a');
    ASSERT_TRUE(plat::SetClipboardText(huge));
    result->nameEdit->Paste();
    Choose(result, result->okButton);
    EXPECT_EQ(gPlayerName, std::string(kPlayerNameMaxLength, 'a'));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{gPlayerName + "|21|640",
                                                       huge.substr(0, kPlayerNameMaxLength) + "|21|900"}));
}

TEST_F(Result, EmptyNameIsStoredEmpty) {
    OWndResult* result = OpenResult(640, 0, 0);
    result->nameEdit->SetText("");
    Choose(result, result->okButton);
    EXPECT_EQ(gPlayerName, "");
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"|21|640"}));
}

TEST_F(Result, CancelStoresNothingAndStillRestarts) {
    StoreRecords({"2024-1-1\tBob\t1\t700"});
    std::ifstream before(tablePath, std::ios::binary);
    std::string original((std::istreambuf_iterator<char>(before)), {});
    gPlayerName = "Ann";
    OWndResult* result = OpenResult(1500, 0, 1);
    result->nameEdit->SetText("Zed");
    Choose(result, result->cancelButton);
    std::ifstream after(tablePath, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), original);
    EXPECT_EQ(gPlayerName, "Ann");
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(game->paused, 0);
}

TEST_F(Result, OneMotionFromTheNameOntoCancelAndAClickCancels) {
    OWndResult* result = OpenResult(1500, 0, 1);
    JumpAndClick(result, result->nameEdit, result->cancelButton);
    EXPECT_EQ(result->commandControl, result->cancelButton);
    TickAsPass(result, 200000);
    TickAsPass(result, 200001);
    EXPECT_TRUE(StoredLines().empty());
    EXPECT_EQ(game->restarts, 1);
}

TEST_F(Result, EnterIsOkAfterTheDelay) {
    gEffectsOn = 1;
    OWndResult* result = OpenResult(640, 0, 0);
    result->KeyDown(plat::VK_RETURN, 0, 0);
    TickAsPass(result, 300000);
    TickAsPass(result, 300500);
    EXPECT_EQ(game->restarts, 0);
    TickAsPass(result, 300501);
    EXPECT_EQ(game->restarts, 1);
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Novice|21|640"}));
}

} // namespace

TEST_F(Result, AnAnswerRunsOnceThoughEnterComesAgainBeforeTheWindowIsGone) {
    OWndResult* result = OpenResult(640, 0, 0);
    // Key repeat: the first Enter's OK has run, the window's close is still queued.
    result->KeyDown(plat::VK_RETURN, 0, 0);
    TickAsPass(result, 300000);
    TickAsPass(result, 300001);
    result->KeyDown(plat::VK_RETURN, 0, 0);
    TickAsPass(result, 300002);
    TickAsPass(result, 300003);
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Novice|21|640"}));
    EXPECT_EQ(game->restarts, 1);
    // Cancel after OK does not start another game either.
    result->ControlEvent(result->cancelButton, CONTROL_EVENT_CLICK);
    TickAsPass(result, 300004);
    TickAsPass(result, 300005);
    EXPECT_EQ(game->restarts, 1);
}
