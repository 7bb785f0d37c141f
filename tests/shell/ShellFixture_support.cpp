/*
 * Builds and clears the shell state around each test. The suite starts the headless program; SetUp
 * then resets the globals, takes the engine lock and fills the shared tables, and the test body
 * runs with that lock held. TearDown undoes this in reverse and finally drains the message queue,
 * so no message is left for the next test.
 */
#include "ShellFixture.h"

#include "engine/EngineLock.h"
#include "engine/OBitmap.h"
#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/floatrix/AFloatrixBall.h"
#include "platform/Headless.h"
#include "platform/Random.h"
#include "shell/ABallStr.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "tests/FreshShell.h"
#include "tests/HeadlessProgram.h"
#include "tests/SilentWave.h"

namespace {

// One silent wave for every effect, so that effect 9 can be heard by the headless recorder.
std::vector<uint8_t> gTestWave;

void MakeTestTables() {
    gGlyphTemplates[0] = MakeTestTemplate(new ABallStr(), 38, 25, 30);
    gGlyphTemplates[1] = MakeTestTemplate(new ABallStr(), 10, 25, 30);
    for (int i = 0; i < kClpClips; ++i)
        gClpClips[i] = MakeTestTemplate(new OClip(), 1, 400, 550);
    for (int i = 0; i < kAllWndClips; ++i)
        gAllWndClips[i] = MakeTestTemplate(new OClip(), 1, 20, 20);
    // Buttons without a picture, as a missing button file gives them.
    for (OButton*& button : gButtonTemplates) {
        button = new OButton("", "", 0, 1, 4, false);
        button->SetKeep(true);
    }
    for (OButton*& control : gControlTemplates) {
        control = new OButton("", "", 0, 1, 1, false);
        control->SetKeep(true);
    }
    for (int i = 0; i < kKillBallColors; ++i)
        gKillBallTemplates[i] = MakeTestTemplate(new OKillBall(nullptr, i, 0, 1), 10, 32, 32);
    // The rising-figures screens clone their balls from the start.
    for (int i = 0; i < kBallColors; ++i)
        gFloatrixBallTemplates[i] = MakeTestTemplate(AFloatrixBall::NewTemplate(i), 10, 32, 32);
    gTestWave = SilentWave();
    for (int i = 0; i < kSoundEffectCount; ++i) {
        // Every entry points into the one vector, so gTestWave must not be resized or reassigned
        // while the entries are in use.
        gSoundImages[i] = gTestWave.data();
        gSoundImageSizes[i] = gTestWave.size();
    }
}

void FreeTestTables() {
    ReleaseSharedTables();
    for (int i = 0; i < kSoundEffectCount; ++i) {
        // Only cleared, not freed: the bytes belong to gTestWave.
        gSoundImages[i] = nullptr;
        gSoundImageSizes[i] = 0;
    }
}

} // namespace

void ShellTest::SetUpTestSuite() {
    ASSERT_TRUE(StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Leave));
}

void ShellTest::SetUp() {
    ResetShellGlobals();
    plat::headless::ClearRecords();
    plat::headless::SetWebOpener(plat::headless::WebOpener::Opens);
    LockEngine();
    MakeTestTables();
}

void ShellTest::TearDown() {
    // Windows go before the templates, since their clips may still refer to a template as master.
    DestroyLiveWindows();
    FreeTestTables();
    UnlockEngine();
    DispatchQueued();
}

OWindow* ShellTest::OpenWindow(int width, int height) {
    // The constructor is given no size, so the template has to be filled in before the window is
    // made.
    gWindowTemplate.clientWidth = width;
    gWindowTemplate.clientHeight = height;
    gWindowTemplate.styleFlags = 3;
    auto* window = new OWindow(nullptr);
    // A fatal check cannot be used in a function that returns a value, so a failed creation is
    // recorded and the code goes on.
    EXPECT_EQ(window->createFailed, 0);
    window->Start();
    return window;
}

int ShellTest::DispatchQueued() {
    return plat::headless::DispatchWaiting();
}

std::vector<int> ShellTest::NextDraws(uint32_t seed, int count) {
    plat::SeedRandom(seed);
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(plat::Rand15());
    // Seeding again rewinds the sequence, so the next Rand15 returns draws[0]. The generator is
    // left at this seed, not in the state it had before the call.
    plat::SeedRandom(seed);
    return draws;
}
