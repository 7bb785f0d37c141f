/*
 * Checks how the shell gets its pictures and sounds: loading a clip or raising an error, attaching
 * copies of shared templates to a window, and filling the global tables from files. The
 * ClipHelpers tests work with small templates the fixture builds in memory, while GeneratedTables
 * drops those and reads the files in the program's folder. Several checks compare pixel pointers
 * as well as bytes, because one read shared between clips is what they have to prove. Tables,
 * sound images and sound buffers are globals, so the tests that load them also release them.
 */
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include <unistd.h>
#include <gtest/gtest.h>
#include "engine/OBitmap.h"
#include "ShellFixture.h"
#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "engine/Ogroup.h"
#include "engine/SoundEffects.h"
#include "games/clumpet/AClumpetBall.h"
#include "games/floatrix/AFloatrixBall.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "shell/ABallStr.h"
#include "shell/ClipHelpers.h"
#include "shell/LoadFileError.h"
#include "shell/OKillBall.h"
#include "shell/SharedTables.h"
#include "tests/FileFaults.h"

namespace {

namespace fs = std::filesystem;

using ClipHelpers = ShellTest;

TEST_F(ClipHelpers, MissingClipIsReleasedAndRaisesItsPathAsGiven) {
    auto* clip = new OClip();
    // The serial is read before the load, because the failed load releases the clip and the object
    // cannot be asked afterwards.
    uint64_t serial = clip->Serial();
    try {
        LoadClipOrThrow(clip, "clp\\Nowhere\\%d.clp 3");
        FAIL() << "no error raised";
    } catch (const LoadFileError& error) {
        // The backslashes, the %d and the trailing 3 come back untouched: the path is neither
        // converted nor used as a format string on its way into the error.
        EXPECT_EQ(error.path, "clp\\Nowhere\\%d.clp 3");
    }
    EXPECT_FALSE(IsGraphAlive(clip, serial));
    EXPECT_THROW(NewClipFromFile("clp\\none.clp"), LoadFileError);
}

TEST_F(ClipHelpers, CopiesAreStillShownAndAttached) {
    OWindow* window = OpenWindow(400, 550);
    AddSharedClip(window, 10);
    AddClipCopy(window, gAllWndClips[3], 390, 19, 1);
    AddClipCopy(window, gButtonTemplates[2], 720, 2, 0);
    ASSERT_EQ(window->graphs.size(), 2u);
    ASSERT_EQ(window->controls.size(), 1u);
    auto* background = static_cast<OClip*>(window->graphs[0]);
    EXPECT_EQ(background->master, gClpClips[10]);
    EXPECT_DOUBLE_EQ(background->z, 10);
    EXPECT_TRUE(background->visible);
    auto* edge = static_cast<OClip*>(window->graphs[1]);
    EXPECT_DOUBLE_EQ(edge->x, 390);
    EXPECT_DOUBLE_EQ(edge->y, 19);
    EXPECT_DOUBLE_EQ(edge->z, 1);
    EXPECT_EQ(edge->fps, 0);
    EXPECT_TRUE(edge->visible);
    // The templates stay hidden and survive the window's release of their clones.
    EXPECT_FALSE(gClpClips[10]->visible);
    window->Destroy();
    EXPECT_TRUE(IsGraphAlive(gClpClips[10]));
    // The background pointed at this template as its master; with the window gone, no copy counts
    // as a holder any more.
    EXPECT_EQ(gClpClips[10]->shareCount, 0);
}

TEST_F(ClipHelpers, WebPageGoesToTheBrowser) {
    OpenWebPage("https://orbalon.example/games.html?r=obn", nullptr);
    ASSERT_EQ(plat::headless::OpenedPages().size(), 1u);
    EXPECT_EQ(plat::headless::OpenedPages()[0], "https://orbalon.example/games.html?r=obn");
}

class GeneratedTables : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A skip returns from SetUp at once, so the in-memory tables stay in place for TearDown to
        // free.
        if (!fs::exists(plat::ProgramFolder() + "clp"))
            GTEST_SKIP() << "needs the generated pictures in " << plat::ProgramFolder() << "clp";
        ReleaseSharedTables();   // the fixture's in-memory ones
    }
};

TEST_F(GeneratedTables, LoadEveryEntryKeptAndStill) {
    LoadSharedTables();
    for (ABallStr* glyphs : gGlyphTemplates) {
        ASSERT_NE(glyphs, nullptr);
        EXPECT_TRUE(glyphs->keep);
        EXPECT_FALSE(glyphs->visible);
        EXPECT_EQ(glyphs->fps, 0);
    }
    EXPECT_GE(gGlyphTemplates[0]->frameCount, 38);
    EXPECT_GE(gGlyphTemplates[1]->frameCount, 10);
    for (OClip* clip : gClpClips)
        ASSERT_NE(clip, nullptr);
    for (OButton* button : gButtonTemplates)
        EXPECT_EQ(button->fps, 6);
    for (int i = 0; i < kBallColors; ++i) {
        for (OClip* ball : {static_cast<OClip*>(gBallTemplates[i]), static_cast<OClip*>(gFloatrixBallTemplates[i]), static_cast<OClip*>(gClumpetBallTemplates[i])}) {
            ASSERT_NE(ball, nullptr);
            EXPECT_TRUE(ball->keep);
            // Catches one template filling several entries: colour 0 is compared with entry 1, and
            // every other colour, say 3, with entry 0. For the other two tables it also shows that
            // they hold clips of their own.
            EXPECT_NE(ball, gBallTemplates[i == 0 ? 1 : 0]);
        }
    }
    for (int i = 0; i < kKillBallColors; ++i) {
        ASSERT_NE(gKillBallTemplates[i], nullptr);
        EXPECT_EQ(gKillBallTemplates[i]->color, i);
        EXPECT_EQ(gKillBallTemplates[i]->flag, 1);
    }
    // Each ball file was read once: the tables that load it share its pixels frame by frame.
    for (int i = 0; i < kBallColors; ++i) {
        // The plain ball is the reference for its colour. Pixel addresses are compared, not
        // contents, since two separate reads of one file would give equal bytes too.
        std::vector<OClip*> balls{gBallTemplates[i], gFloatrixBallTemplates[i], gClumpetBallTemplates[i]};
        if (i < kKillBallColors) balls.push_back(gKillBallTemplates[i]);
        for (OClip* ball : balls) {
            ASSERT_EQ(ball->frames.size(), balls[0]->frames.size());
            for (size_t f = 0; f < ball->frames.size(); ++f)
                EXPECT_EQ(static_cast<OBitmap*>(ball->frames[f])->pixels, static_cast<OBitmap*>(balls[0]->frames[f])->pixels)
                    << "ball " << i << " frame " << f;
        }
    }
    // TearDown releases the tables a second time, so this release has to leave null entries
    // behind, not pointers to freed clips.
    ReleaseSharedTables();
    EXPECT_EQ(gClpClips[0], nullptr);
}

// What a clip takes from a file read before is what reading the file gives, down to the bytes, in
// a clip or a group, whatever the first reader did with its copy since; the pixels are shared and
// outlive the cache and each other holder.
TEST_F(GeneratedTables, ACacheReadsEachClipFileOnceAndSharesWhatItRead) {
    const std::string path = "clp\\Balls\\ball3.clp";
    // These two are read without the cache and serve as the reference for what the file holds.
    OClip* direct = new OClip();
    OGroup* directGroup = new OGroup();
    ASSERT_TRUE(direct->LoadFile(path.c_str()));
    ASSERT_TRUE(directGroup->LoadFile(path.c_str()));
    ASSERT_GT(direct->frameCount, 1);
    OClip* first = new OClip();
    OClip* second = new OClip();
    OGroup* group = new OGroup();
    {
        // The cache is not passed to the loads; it serves those made while this object lives. The
        // block ends before the comparisons, so they also show that the clips do not depend on it.
        ClipFileCache cache;
        LoadClipOrThrow(first, path);
        // The first reader's rate, shown frame and position are changed before the next load, so a
        // cache that handed out this clip's present state would fail the checks below.
        first->fps = 0;
        first->ShowFrame(1, true);
        first->MoveTo(40, 30, 2);
        LoadClipOrThrow(second, path);
        LoadClipOrThrow(group, path);
        EXPECT_THROW(LoadClipOrThrow(new OClip(), "clp\\none.clp"), LoadFileError);
    }
    for (auto [clip, like] : {std::pair<OClip*, OClip*>{first, direct}, {second, direct}, {group, directGroup}}) {
        ASSERT_EQ(clip->frames.size(), like->frames.size());
        EXPECT_EQ(clip->width, like->width);
        EXPECT_EQ(clip->height, like->height);
        for (size_t f = 0; f < clip->frames.size(); ++f) {
            auto* got = static_cast<OBitmap*>(clip->frames[f]);
            auto* want = static_cast<OBitmap*>(like->frames[f]);
            EXPECT_EQ(got->x, want->x);
            EXPECT_EQ(got->y, want->y);
            EXPECT_EQ(got->z, want->z);
            EXPECT_EQ(got->commands, want->commands);
            EXPECT_EQ(got->keyColor, want->keyColor);
            // ShowFrame(1) changed which frame of the first clip is visible, so only the other two
            // can match the file here.
            if (clip != first) {
                EXPECT_EQ(got->visible, want->visible) << f;
            }
            // A fatal check, because memcmp below takes its length from one bitmap and would read
            // past the end of a smaller one.
            ASSERT_EQ(got->stride * got->Rows(), want->stride * want->Rows());
            EXPECT_EQ(0, std::memcmp(got->pixels, want->pixels, size_t(got->stride) * got->Rows()));
            EXPECT_EQ(got->pixels, static_cast<OBitmap*>(first->frames[f])->pixels);
            EXPECT_NE(got->pixels, want->pixels);
        }
    }
    EXPECT_EQ(second->fps, direct->fps);   // the file's rate, though the first reader stopped its own
    // With two of the three holders gone, the pixels must still be there for the second clip.
    first->Release();
    group->Release();
    auto* kept = static_cast<OBitmap*>(second->frames[0]);
    EXPECT_EQ(0, std::memcmp(kept->pixels, static_cast<OBitmap*>(direct->frames[0])->pixels, size_t(kept->stride) * kept->Rows()));
    for (OClip* clip : {second, direct, static_cast<OClip*>(directGroup)}) clip->Release();
}

// The sounds lie in the program's folder, beside "clp", and are found there from any current
// folder: on both sound paths.
TEST_F(GeneratedTables, SoundImagesComeFromTheProgramsFolderWhateverTheCurrentOne) {
    const fs::path here = fs::current_path();
    char elsewhere[] = "/tmp/orbalon-elsewhere-XXXXXX";
    ASSERT_NE(::mkdtemp(elsewhere), nullptr);
    fs::current_path(elsewhere);
    LoadSoundImages();
    plat::headless::SetSoundDeviceAvailable(true);
    const bool started = StartDirectSound();
    fs::current_path(here);
    for (int i = 0; i < kSoundEffectCount; ++i) {
        EXPECT_NE(gSoundImages[i], nullptr) << i;
        // A plain wave header takes 44 bytes, so a larger image has samples after it.
        EXPECT_GT(gSoundImageSizes[i], 44u) << i;
        EXPECT_NE(gSoundBuffers[i], nullptr) << i;
    }
    EXPECT_TRUE(started);
    StopDirectSound();
    FreeSoundImages();
    EXPECT_TRUE(fs::is_empty(elsewhere)) << "nothing is written where the program was started";
    fs::remove_all(elsewhere);
}

// A sound file that is there but cannot be played (a picture, an empty file, one this user may not
// read, a wave of 100 MB, which is not read) stays silent, as a missing one does, and is said once
// for the whole run, by whichever of the sound paths reads it first. A missing file is not said (a
// missing picture ends the program).
TEST_F(GeneratedTables, SoundFilesThatCannotBePlayedAreSaidOnce) {
    const fs::path here = plat::ProgramFolder();
    const fs::path folder = fs::temp_directory_path() / ("orbalon-sounds-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "wav");
    // Effect 7 is left out as the missing file; 3, 5, 8 and 9 are copied and then spoiled one by
    // one below.
    for (int i = 0; i < kSoundEffectCount; ++i) {
        if (i != 7)
            fs::copy_file(here / "wav" / (std::to_string(i) + ".wav"), folder / "wav" / (std::to_string(i) + ".wav"));
    }
    const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    // The text holds null bytes, so its length comes from sizeof, less the closing null: 16 bytes.
    // A string length would stop after the first 8.
    std::ofstream(folder / "wav" / "3.wav", std::ios::binary).write(png, sizeof png - 1);
    std::ofstream(folder / "wav" / "5.wav", std::ios::binary);
    fs::permissions(folder / "wav" / "8.wav", fs::perms::none);
    // Whole from its header on: sparse, so nothing of it is on the disk.
    {
        // The real header must be read before the file is opened for writing, which empties it.
        // The data size at offset 40 becomes 100,000,000 - 44 = 99,999,956, which agrees with the
        // resized file, so its size is the only reason to refuse it.
        std::vector<char> header(44);
        std::ifstream(folder / "wav" / "9.wav", std::ios::binary).read(header.data(), 44);
        const uint32_t dataBytes = 100u * 1000 * 1000 - 44;
        std::memcpy(header.data() + 40, &dataBytes, 4);
        std::ofstream(folder / "wav" / "9.wav", std::ios::binary).write(header.data(), 44);
        fs::resize_file(folder / "wav" / "9.wav", 100u * 1000 * 1000);
    }
    plat::headless::SetProgramFolder(folder.string());
    testing::internal::CaptureStderr();
    {
        // Lives to the end of the block, so that the permissions taken from 8.wav count while the
        // sounds load; a privileged user could otherwise read it.
        WithoutFileModeOverride asAnyUser;
        LoadSoundImages();
        FreeSoundImages();
        // The second load and the DirectSound start meet the same bad files again and must add
        // nothing to the captured text.
        LoadSoundImages();
        plat::headless::SetSoundDeviceAvailable(true);
        EXPECT_TRUE(StartDirectSound());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    plat::headless::SetProgramFolder(here.string());
    for (int i = 0; i < kSoundEffectCount; ++i) {
        const bool unusable = i == 3 || i == 5 || i == 7 || i == 8 || i == 9;
        EXPECT_EQ(gSoundImages[i] == nullptr, unusable) << i;
        EXPECT_EQ(gSoundBuffers[i] == nullptr, unusable) << i;
    }
    StopDirectSound();
    FreeSoundImages();
    fs::remove_all(folder);
    const std::string cannotPlay = "not a wave file that can be played";
    const std::string wav = (folder / "wav").string();
    // The whole text is compared, so a repeated line, a changed order or any word about the
    // missing 7.wav fails the test.
    EXPECT_EQ(said, wav + "/3.wav cannot be used as a sound (" + cannotPlay + "): it stays silent\n" +
                    wav + "/5.wav cannot be used as a sound (" + cannotPlay + "): it stays silent\n" +
                    wav + "/8.wav cannot be used as a sound (" + std::strerror(EACCES) + "): it stays silent\n" +
                    wav + "/9.wav cannot be used as a sound (larger than 16 MiB): it stays silent\n");
}

} // namespace
