#include <gtest/gtest.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include "WindowBaseFixture.h"
#include "engine/OEdit.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/Shell.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/OWndResult.h"
#include "shell/Settings.h"
#include "storage/TDataEnvelope.h"
#include "storage/TScoresTable.h"
#include "tests/FileFaults.h"
#include "tests/ReadAll.h"
#include "tests/StoredRecords.h"
#include "tests/TickPass.h"

namespace {

// The result window keeps "table.dat" beside the program: in the test's own program folder.
class Result : public WindowBaseTest, protected StoredTable {
protected:
    void SetUp() override {
        WindowBaseTest::SetUp();
        tablePath = DataFilePath("table.dat");
        gPlayerName.clear();
        gCurrentGame = GAME_HEXAGONS;
        gEffectsOn = 0;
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

// A name from the table longer than the entry takes is its default only as far as the entry goes:
// the entry takes what is typed, and the name typed is the name stored. The table keeps the long
// name's own lines whole.
TEST_F(Result, ALongTableNameIsCutToTheEntryAndTheNameTypedIsStored) {
    struct Case {
        std::string stored;
        int backSpaces;
        std::string kept;   // the name OK stores
    };
    const std::string huge(10000, 'A');
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1", 3, "ABCDEFGHIJKLMNOPQZed"},
        {huge, 30, "Zed"},
    };
    for (const Case& c : cases) {
        gPlayerName.clear();
        std::filesystem::remove(tablePath);
        TScoresTable keyHolder;
        ASSERT_TRUE(WriteDataFile(keyHolder, tablePath, "2024-1-1\t" + c.stored + "\t21\t900\n"));
        OWndResult* result = OpenResult(640, 0, 0);
        EXPECT_EQ(gPlayerName, c.stored.substr(0, kPlayerNameMaxLength));
        EXPECT_EQ(std::string(result->nameEdit->GetText()), gPlayerName);
        result->nameEdit->KeyDown(plat::VK_END, 0, 0);
        for (int i = 0; i < c.backSpaces; ++i)
            result->nameEdit->KeyDown(plat::VK_BACK, 0, 0);
        for (char typed : std::string("Zed"))
            result->nameEdit->Char(typed);
        Choose(result, result->okButton);
        EXPECT_EQ(gPlayerName, c.kept);
        EXPECT_EQ(StoredLines(), (std::vector<std::string>{c.kept + "|21|640", c.stored + "|21|900"}));
        DispatchQueued();
    }
}

// Typing and pasting stop at the entry's longest name.
TEST_F(Result, TheEntryTakesItsLongestName) {
    OWndResult* result = OpenResult(700, 0, 0);
    EXPECT_EQ(result->nameEdit->maxLength, static_cast<int>(kPlayerNameMaxLength));
    result->nameEdit->SetText("");
    for (size_t i = 0; i < kPlayerNameMaxLength + 5; ++i)
        result->nameEdit->Char('a');
    ASSERT_TRUE(plat::SetClipboardText(std::string(50000, 'p')));
    result->nameEdit->Paste();
    Choose(result, result->okButton);
    EXPECT_EQ(gPlayerName, std::string(kPlayerNameMaxLength, 'a'));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{gPlayerName + "|21|700"}));
}

// Another copy of the program stores its result at the same moment: OK waits for it, and the table
// keeps both lines.
TEST_F(Result, OkWaitsForAnotherCopyStoringAtOnceAndBothLinesAreKept) {
    StoreRecords({"2024-1-1\tBob\t21\t700"});
    OWndResult* result = OpenResult(640, 0, 0);
    result->nameEdit->SetText("Zed");
    {
        AnotherCopyStoring otherCopy(tablePath, "2024-1-1\tCy\t13\t900");
        Choose(result, result->okButton);
    }
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"Zed|21|640", "Bob|21|700", "Cy|13|900"}));
}

// A result that cannot be stored is told to the player once, over the game; the table keeps what
// it held.
TEST_F(Result, AScoreThatCannotBeStoredIsToldOnce) {
    StoreRecords({"2024-1-1\tBob\t21\t700"});
    const std::vector<std::string> stored = StoredLines();
    OWndResult* result = OpenResult(640, 0, 0);
    plat::headless::ClearRecords();
    ErrorStreamCapture capture;
    {
        // The disk is full: no file can be written.
        FileSizeLimit full(0);
        Choose(result, result->okButton);
    }
    DispatchQueued();
    const std::string said = capture.Stop();
    const std::vector<plat::headless::Box> boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Could not store the best score.");
    EXPECT_EQ(boxes[0].caption, "Orbalon");
    EXPECT_EQ(boxes[0].owner, game->hwnd);
    EXPECT_NE(said.find(tablePath + " could not be written (" + std::strerror(EFBIG) + ")\n"), std::string::npos)
        << said;
    EXPECT_EQ(StoredLines(), stored);
    EXPECT_EQ(game->restarts, 1);
    // A result that is stored says nothing.
    result = OpenResult(800, 0, 0);
    Choose(result, result->okButton);
    DispatchQueued();
    EXPECT_EQ(plat::headless::MessageBoxes().size(), 1u);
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
    const std::string original = ReadAll(tablePath);
    gPlayerName = "Ann";
    OWndResult* result = OpenResult(1500, 0, 1);
    result->nameEdit->SetText("Zed");
    Choose(result, result->cancelButton);
    EXPECT_EQ(ReadAll(tablePath), original);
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
