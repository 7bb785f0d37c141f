#include "shell/ShellMain.h"

#include <string>

#include "engine/EngineLock.h"
#include "engine/EngineLockGuard.h"
#include "engine/OButton.h"
#include "engine/SoundEffects.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "shell/ClipHelpers.h"
#include "shell/DataFilePath.h"
#include "shell/GameTable.h"
#include "shell/LoadFileError.h"
#include "shell/OWndIntro.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

// A writer killed between the write and the move leaves its temporary behind, which nothing reads:
// those of writers no longer running go; a copy of the program still running finishes its own.
void RemoveLeftoverTemporaries() {
    for (const char* name : {kSettingsFileName, kScoresFileName})
        plat::RemoveLeftoverTemporaries(DataFilePath(name));
    for (int game = 0; game < kGameCount; ++game)
        plat::RemoveLeftoverTemporaries(SavedGamePath(game));
    plat::RemoveLeftoverTemporaries(DataFilePath(kKeysFileName));
}

// False (with the exit code) when the program must end.
bool OpenIntro(int& exitCode) {
    // The window registries are engine state like any other: the first window enters them under
    // the lock too.
    EngineLockGuard lock;
    gWindowTemplate.backColor = 0x52101E;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    gWindowTemplate.clientWidth = OWndIntro::kWidth;
    gWindowTemplate.clientHeight = OWndIntro::kHeight;
    auto* intro = new OWndIntro(nullptr);
    AttachSoundToWindow(intro->hwnd);
    plat::SetWindowRoundRegion(intro->hwnd, plat::Rect{0, 0, OWndIntro::kWidth, OWndIntro::kHeight}, 30, 30);
    intro->SetTitle("Orbalon");
    intro->quitOnDestroy = 0;
    intro->deleteOnDestroy = 1;
    CenterWindow(intro, 0);
    if (intro->createFailed) {
        intro->Destroy();
        exitCode = 2;
        return false;
    }
    if (!intro->Start()) {
        plat::MessageBox(0, "Could not read clip", "");
        exitCode = 1;
        return false;
    }
    return true;
}

// Ends the run at once after a failure: no settings are written and nothing is released, but the
// tick thread must be gone before the process ends.
int EndAtOnce(int exitCode) {
    EngineShutdown();
    return exitCode;
}

} // namespace

int ShellMain() {
    try {
        plat::SeedRandom(plat::ClockSeed());
        RemoveLeftoverTemporaries();
        ReadSettingsFile();
        // The sound output opens once, here: a machine without a sound device is told so once and
        // then hears nothing. It opens beside the intro, which does not wait for the audio probe.
        if (gSoundOn)
            plat::StartSoundOutput();
        // On failure StartDirectSound clears the setting, so it is written back as off.
        if (gUseDirectSound == 1)
            StartDirectSound();
        int exitCode = 0;
        if (!OpenIntro(exitCode))
            return EndAtOnce(exitCode);
        // The first text of the run, the labels of the first game's buttons, would hold the window
        // thread for the font lookup when that screen is built: the lookup runs beside the intro.
        const OFont labelFont = OButton::LabelFont();
        OWindow::PrepareFont(&labelFont);
        {
            // The intro stands still while the tables load.
            EngineLockGuard lock;
            LoadSharedTables();
            LoadSoundImages();
        }
        gGameTable.buildFigurePrototypes();
        gNextScreen = SCREEN_NONE;
        gScreenAfterClose = SCREEN_MENU;
        gCloseRequest = nullptr;
        ScreenLoopEnd end = RunScreenLoop();
        if (!end.quit)
            return EndAtOnce(end.exitCode);
        EngineShutdown();
        gGameTable.deleteFigurePrototypes();
        WriteSettingsFile();
        ReleaseSharedTables();
        FreeSoundImages();
        if (gUseDirectSound == 1)
            StopDirectSound();
        return end.exitCode;
    } catch (const LoadFileError& error) {
        plat::MessageBox(0, "Could not read clip: " + error.path, "ERROR");
        return EndAtOnce(1);
    }
}
