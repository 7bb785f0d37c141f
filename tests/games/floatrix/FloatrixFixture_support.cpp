/*
 * Builds the surroundings a game window needs without picture files and takes them down again
 * after each test. SetUp moves into a temporary folder, resets the globals, takes the engine lock
 * and fills the shared template tables; OpenGame then creates the window and its two figures from
 * them. ClearBoard, PutBall and FinishAppearing write straight into the game's state, so they need
 * OpenGame first. Step drives the game on a clock of the fixture's own, and TearDown undoes the
 * setup, windows first.
 */
#include "FloatrixFixture.h"

#include <cstdlib>
#include <vector>
#include <filesystem>
#include <unistd.h>
#include "engine/EngineLock.h"
#include "engine/OBitmap.h"
#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "games/BallFrames.h"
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
#include "tests/TestClips.h"
#include "tests/TickPass.h"

namespace {

// Taking the array by reference lets N be deduced, and the loop variable is a reference to the
// pointer so that the new clip lands in the table itself.
template <size_t N>
void ClipTable(OClip* (&table)[N], int width, int height) {
    for (OClip*& clip : table)
        clip = MakeTestTemplate(new OClip(), 1, width, height);
}

// Ten silent canonical wave images, one buffer each, so that a played effect is known by its image.
std::vector<uint8_t> gWaves[kSoundEffectCount];

void MakeWaves() {
    for (int i = 0; i < kSoundEffectCount; ++i) {
        gWaves[i] = SilentWave();
        // The table points into the vector's storage, so gWaves must stay unchanged while a test
        // may play effects. TearDown clears these pointers.
        gSoundImages[i] = gWaves[i].data();
        gSoundImageSizes[i] = gWaves[i].size();
    }
}

void MakeTables() {
    MakeWaves();
    gGlyphTemplates[0] = MakeTestTemplate(new ABallStr(), 38, 25, 30);
    gGlyphTemplates[1] = MakeTestTemplate(new ABallStr(), 10, 25, 30);
    ClipTable(gClpClips, 20, 20);
    ClipTable(gAllWndClips, 20, 20);
    ClipTable(gMainWndClips, 20, 20);
    ClipTable(gWndFloatrixClips, 20, 20);
    for (OButton*& button : gButtonTemplates) {
        button = new OButton("", nullptr, 0, 1, 4, false);
        button->SetKeep(true);
    }
    for (OButton*& control : gControlTemplates) {
        control = new OButton("", nullptr, 0, 1, 1, false);
        control->SetKeep(true);
    }
    for (int i = 0; i < kKillBallColors; ++i)
        gKillBallTemplates[i] = MakeTestTemplate(new OKillBall(nullptr, i, 0, 1), 10, 32, 32);
    for (int i = 0; i < kBallColors; ++i) {
        gFloatrixBallTemplates[i] = MakeTestTemplate(AFloatrixBall::NewTemplate(i), 10, 32, 32);
        // The options window's speed marks show the first of the aim-and-shoot balls.
        gBallTemplates[i] = MakeTestTemplate(new OClip(), 10, 32, 32);
    }
}

} // namespace

void FloatrixTest::SetUpTestSuite() {
    // The shell's dialogs know the open game by its entry in the game table, as in the program.
    ASSERT_TRUE(StartHeadlessProgram(Ticks::ByHand, GeneratedFiles::Leave));
}

void FloatrixTest::SetUp() {
    oldFolder = std::filesystem::current_path().string();
    // mkdtemp writes the generated name over the X characters, so this has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/floatrix-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
    ResetShellGlobals();
    plat::headless::SetWaveDuration(0);
    // These settings come after ResetShellGlobals so that the test's values are the ones that
    // stand.
    gSaveGameOn = 0;
    gFloatrixCombo = 1;
    // A fixed seed gives each test the same random sequence on every run.
    plat::SeedRandom(1234);
    plat::headless::ClearRecords();
    // The lock is held from here through the whole test body, until TearDown releases it.
    LockEngine();
    MakeTables();
}

void FloatrixTest::TearDown() {
    // Windows go first, while the figures the game was given and the shared templates still exist.
    DestroyLiveWindows();
    current.reset();
    next.reset();
    ReleaseSharedTables();
    for (int i = 0; i < kSoundEffectCount; ++i) {
        gSoundImages[i] = nullptr;
        gSoundImageSizes[i] = 0;
    }
    UnlockEngine();
    DispatchQueued();
    // The process leaves the temporary folder before it is deleted. With the error_code overload a
    // failed removal does not throw, and the result is ignored.
    std::filesystem::current_path(oldFolder);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

AGameFloatrix* FloatrixTest::OpenGame(int8_t gameId) {
    // The window template and gCurrentGame are filled in before the window is constructed.
    gWindowTemplate.clientWidth = 800;
    gWindowTemplate.clientHeight = 600;
    gWindowTemplate.styleFlags = 3;
    gCurrentGame = gameId;
    AFloatrixFigureKind kind = FIGURE_COLUMN;
    if (gameId == GAME_COLUMN) {
        current = std::make_unique<AFloatrixFigureColumn>();
        next = std::make_unique<AFloatrixFigureColumn>();
        game = new AGameFloatrix(nullptr);
    } else if (gameId == GAME_DEUCE) {
        current = std::make_unique<AFloatrixFigureDeuce>();
        next = std::make_unique<AFloatrixFigureDeuce>();
        game = new AGameFloatrix(nullptr);
        kind = FIGURE_DEUCE;
    } else {
        current = std::make_unique<AFloatrixFigureTriad>();
        next = std::make_unique<AFloatrixFigureTriad>();
        game = new AGameFloatrixTriad(nullptr);
        kind = FIGURE_TRIAD;
    }
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a pointer.
    EXPECT_EQ(game->createFailed, 0);
    game->deleteOnDestroy = 1;
    // The game receives plain pointers; the fixture's unique_ptrs keep ownership, so both figures
    // must outlive the game's use of them.
    EXPECT_TRUE(game->StartWithFigures(current.get(), next.get(), kind));
    return game;
}

void FloatrixTest::ClearBoard() {
    current->ReleaseBalls();
    next->ReleaseBalls();
    // The loop variable is a reference, so setting it to null empties the cell itself and leaves
    // no pointer to a released ball.
    for (AFloatrixBall*& ball : game->cells) {
        if (ball != nullptr)
            ball->Release();
        ball = nullptr;
    }
    // Starting the game may have queued work and set flags; clearing them keeps later steps from
    // acting on a board that is gone.
    game->fillQueue.clear();
    game->colorQueue.clear();
    game->removalQueue.clear();
    game->shiftList.clear();
    game->figureDone = 0;
    game->firstFill = 0;
    game->matchPasses = 0;
    game->pushPending = 0;
}

// The cell should be empty beforehand, since its pointer is overwritten without a release. On the
// square board cell 165, row 16 and column 5, gives the point 415, 525.
AFloatrixBall* FloatrixTest::PutBall(int32_t cell, int32_t slot) {
    AFloatrixBall* ball = AFloatrixBall::CloneFor(game->colorSlots[slot], game);
    Point p = game->CellToPoint(cell);
    ball->MoveTo(p.x, p.y, 0);
    ball->ShowFrame(BALL_REST_FRAME, true);
    ball->motion = MOTION_IDLE;
    ball->SetVisible(true);
    game->AddGraph(ball);
    game->cells[cell] = ball;
    return ball;
}

void FloatrixTest::Step(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the tick, so the first step of a test runs at 1040 and the second
        // at 1080.
        now += 40;
        TickAsPass(game, now);
    }
}

int32_t FloatrixTest::BallCount() const {
    int32_t count = 0;
    for (int32_t i = 0; i < FLOATRIX_BOARD_CELLS; ++i)
        if (game->cells[i] != nullptr)
            ++count;
    return count;
}

void FloatrixTest::FinishAppearing() {
    // Only balls the current figure holds at this moment are changed, so call this after Create.
    // The next figure is left alone.
    for (AFloatrixBall* ball : current->balls) {
        ball->ShowFrame(BALL_REST_FRAME, true);
        ball->fps = 0;
        ball->motion = MOTION_IDLE;
    }
}

int FloatrixTest::DispatchQueued() {
    return plat::headless::DispatchWaiting();
}
