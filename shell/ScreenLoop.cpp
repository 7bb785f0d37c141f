/*
 * Runs the message loop and swaps one screen for the next. After each dispatched message
 * ServeScreenRequests takes a pending close request, posts the close to that window and copies the
 * screen wanted next into gNextScreen; if that names a buildable screen, BuildScreen makes its
 * window and starts it. The three atomics carry the requests, so a tick can ask for a change that
 * the loop carries out. A build or start that fails ends the loop with its exit code.
 */
#include "shell/ScreenLoop.h"

#include "engine/OWindow.h"
#include "engine/SoundEffects.h"
#include "platform/MessageQueue.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "shell/AGameWindow.h"
#include "shell/ClipHelpers.h"
#include "engine/EngineLockGuard.h"
#include "shell/GameTable.h"
#include "shell/OKillWindowButton.h"
#include "shell/OWndMenu.h"
#include "shell/Settings.h"

std::atomic<int32_t> gNextScreen{SCREEN_NONE};
std::atomic<int32_t> gScreenAfterClose{SCREEN_MENU};
std::atomic<OKillWindowButton*> gCloseRequest{nullptr};

namespace {

constexpr uint32_t kScreenBackColor = 0xFFCCCC;

const AScreenLayout kMenuScreen = {400, 550, 0, "Orbalon", 0};

} // namespace

void RequestScreenClose(OKillWindowButton* window, int32_t screenAfterClose) {
    // The id is stored before the window: the loop takes the window first and then reads the id,
    // so in the other order it could pair the request with an older id.
    gScreenAfterClose = screenAfterClose;
    gCloseRequest = window;
    // One more turn of the loop follows at once.
    plat::PostMessage(window->hwnd, plat::WM_TIMER, 0, 0);
}

bool BuildScreen(int32_t screen, int& exitCode) {
    const bool isMenu = screen == SCREEN_MENU;
    const AGameEntry* game = isMenu ? nullptr : FindGameScreen(screen);
    if (!isMenu && game == nullptr)
        return true;
    const AScreenLayout* layout = isMenu ? &kMenuScreen : &game->screen;
    // Marked idle before the build, or the next message would build the same screen again.
    gNextScreen = SCREEN_IDLE;
    // The tick thread never ticks a half-built window.
    EngineLockGuard lock;
    gWindowTemplate.backColor = kScreenBackColor;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    gWindowTemplate.clientWidth = layout->width;
    gWindowTemplate.clientHeight = layout->height;
    AGameWindow* gameWindow = isMenu ? nullptr : game->construct();
    OWindow* window = isMenu ? static_cast<OWindow*>(new OWndMenu(nullptr)) : gameWindow;
    AttachSoundToWindow(window->hwnd);
    if (isMenu)
        gCurrentGame = GAME_NONE;
    plat::SetWindowRoundRegion(window->hwnd, plat::Rect{layout->visibleLeft, 0, layout->width, layout->height},
                               30, 30);
    window->SetTitle(layout->title);
    if (window->createFailed) {
        window->Destroy();
        exitCode = 2;
        return false;
    }
    window->quitOnDestroy = 0;
    window->deleteOnDestroy = 1;
    if (layout->centring != 0)
        CenterWindow(window, layout->centring);
    // The ids run in step: SCREEN_BUBBLES, 6, gives game 3.
    if (!isMenu)
        gCurrentGame = static_cast<int8_t>(screen - SCREEN_AIMZAP);
    bool started = isMenu ? window->Start() : game->start(gameWindow);
    if (window->createFailed || !started) {
        plat::MessageBox(0, "Could not read clip", "");
        exitCode = 1;
        return false;
    }
    return true;
}

bool ServeScreenRequests(int& exitCode) {
    // The exchange takes the request and clears it in one step, so it is served once.
    if (OKillWindowButton* request = gCloseRequest.exchange(nullptr)) {
        if (gScreenAfterClose == SCREEN_QUIT)
            request->quitOnDestroy = 1;
        // Posted, not sent: the next screen is up before the old one goes.
        request->PostClose();
        gNextScreen = gScreenAfterClose.load();
    }
    int32_t next = gNextScreen;
    if (next == SCREEN_MENU || FindGameScreen(next) != nullptr)
        return BuildScreen(next, exitCode);
    return true;
}

ScreenLoopEnd RunScreenLoop() {
    ScreenLoopEnd end;
    plat::Msg msg;
    while (plat::GetMessage(msg)) {
        plat::DispatchMessage(msg);
        if (!ServeScreenRequests(end.exitCode))
            return end;
    }
    // GetMessage ended on WM_QUIT, whose wParam is the exit code.
    end.exitCode = static_cast<int>(msg.wParam);
    end.quit = true;
    return end;
}
