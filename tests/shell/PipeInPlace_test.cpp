// A named pipe in place of each kind of file the program reads: the reading returns at once and the
// file counts as damaged of its kind, with that kind's fallback.
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "ShellFixture.h"
#include "engine/CMappedWave.h"
#include "engine/OClip.h"
#include "engine/SoundEffects.h"
#include "games/floatrix/AGameFloatrix.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "shell/DataFilePath.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "storage/TScoresTable.h"
#include "tests/FileFaults.h"

namespace {

namespace fs = std::filesystem;

// The settings, Column's saved game, the key bindings, the table and the sounds lie beside the
// program, here in a program folder with a wav/ of its own in place of the link to the build's
// sounds, which the pipe must not replace.
class PipeInPlace : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        folder = fs::temp_directory_path() / ("orbalon-pipes-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "wav");
        previous = fs::current_path();
        fs::current_path(folder);
        previousProgramFolder = plat::ProgramFolder();
        plat::headless::SetProgramFolder(folder.string());
    }
    void TearDown() override {
        if (!previousProgramFolder.empty())
            plat::headless::SetProgramFolder(previousProgramFolder);
        if (!previous.empty())
            fs::current_path(previous);
        fs::remove_all(folder);
        ShellTest::TearDown();
    }

    // Puts a pipe at path for the reading, then what was there back.
    bool ReadsAtOnce(const std::string& path, const std::function<void()>& read) {
        const std::string aside = path + ".aside";
        const bool had = fs::exists(path);
        if (had)
            fs::rename(path, aside);
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
        const bool returned = ReturnsWithoutWaiting(path, read);
        fs::remove(path);
        if (had)
            fs::rename(aside, path);
        return returned;
    }

    fs::path folder, previous;
    std::string previousProgramFolder;
};

TEST_F(PipeInPlace, EachKindReadsAsDamagedAtOnce) {
    auto* game = new AGameFloatrix(nullptr);
    auto* clip = new OClip();
    struct Kind {
        std::string path;                  // where the program looks for the file
        std::function<bool()> fallsBack;   // the program's reading of it: true when it fell back
    };
    const Kind kinds[] = {
        {DataFilePath("state0.dat"),
         [] {
             gCurrentGame = GAME_BUBBLES;
             gSoundOn = gSaveGameOn = gEffectsOn = 0;
             gUseDirectSound = 1;
             ReadSettingsFile();
             return gCurrentGame == GAME_NONE && gSoundOn == 1 && gSaveGameOn == 1 && gEffectsOn == 1 &&
                    gUseDirectSound == 0;
         }},
        {DataFilePath("save4.dat"),
         [game] {
             gCurrentGame = GAME_COLUMN;
             gSaveGameOn = 1;
             return !game->LoadGame();
         }},
        {DataFilePath("keys.dat"),
         [game] {
             return !game->LoadKeys() &&
                    std::vector<int32_t>(game->keyCodes, game->keyCodes + 4) == std::vector<int32_t>{37, 39, 40, 38};
         }},
        // The table opens empty, and a result is not stored over it: a pipe cannot be kept.
        {DataFilePath("table.dat"),
         [] {
             TScoresTable table;
             table.Load(DataFilePath("table.dat"));
             const bool empty = table.scores.empty();
             table.Parse("2024-1-1\tAnn\t1\t100");
             testing::internal::CaptureStderr();
             const bool saved = table.Save(DataFilePath("table.dat"));
             testing::internal::GetCapturedStderr();
             return empty && !saved;
         }},
        {(folder / "ball0.clp").string(), [clip, this] { return !clip->LoadFile((folder / "ball0.clp").c_str()); }},
        {(folder / "wav" / "0.wav").string(),
         [] {
             LoadSoundImages();
             CMappedWave wave;
             return gSoundImages[0] == nullptr && !wave.Open(plat::ProgramFilePath("wav\\0.wav").c_str());
         }},
    };
    for (const Kind& kind : kinds) {
        bool fellBack = false;
        EXPECT_TRUE(ReadsAtOnce(kind.path, [&] { fellBack = kind.fallsBack(); })) << kind.path;
        EXPECT_TRUE(fellBack) << kind.path;
    }
    FreeSoundImages();
    clip->Release();
    game->Destroy();
}

} // namespace
