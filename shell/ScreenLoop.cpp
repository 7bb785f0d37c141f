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

struct ScreenSpec {
    int32_t screen;
    int32_t width, height;
    int32_t regionLeft;      // the part of the window left of it is not shown
    const char* title;
    int32_t extraCentring;   // CenterWindow's extra width, 0 = none
};

constexpr uint32_t kScreenBackColor = 0xFFCCCC;

const ScreenSpec kScreens[] = {
    {SCREEN_MENU, 400, 550, 0, "Orbalon", 0},
    {SCREEN_AIMZAP, 800, 600, 0, "Orbalon", 0},
    {SCREEN_SQUARES, 800, 600, 16, "Orbalon", 0},
    {SCREEN_HEXAGONS, 800, 600, 16, "Orbalon", 0},
    {SCREEN_BUBBLES, 800, 600, 0, "Orbalon", 0},
    {SCREEN_COLUMN, 800, 600, 240, "Orbalon", 240},
    {SCREEN_DEUCE, 800, 600, 240, "Orbalux", 240},
    {SCREEN_TRIAD, 800, 600, 224, "Orbalux", 240},
};

const ScreenSpec* FindScreen(int32_t screen) {
    for (const ScreenSpec& entry : kScreens)
        if (entry.screen == screen)
            return &entry;
    return nullptr;
}

} // namespace

void RequestScreenClose(OKillWindowButton* window, int32_t screenAfterClose) {
    gScreenAfterClose = screenAfterClose;
    gCloseRequest = window;
    // One more turn of the loop follows at once.
    plat::PostMessage(window->hwnd, plat::WM_TIMER, 0, 0);
}

bool BuildScreen(int32_t screen, int& exitCode) {
    const ScreenSpec* entry = FindScreen(screen);
    if (entry == nullptr)
        return true;
    gNextScreen = SCREEN_IDLE;
    const bool isMenu = screen == SCREEN_MENU;
    const AGameScreenEntry* game = isMenu ? nullptr : FindGameScreen(screen);
    // The tick thread never ticks a half-built window.
    EngineLockGuard lock;
    gWindowTemplate.backColor = kScreenBackColor;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    gWindowTemplate.clientWidth = entry->width;
    gWindowTemplate.clientHeight = entry->height;
    AGameWindow* gameWindow = isMenu ? nullptr : game->construct();
    OWindow* window = isMenu ? static_cast<OWindow*>(new OWndMenu(nullptr)) : gameWindow;
    AttachSoundToWindow(window->hwnd);
    if (isMenu)
        gCurrentGame = GAME_NONE;
    plat::SetWindowRoundRegion(window->hwnd, plat::Rect{entry->regionLeft, 0, entry->width, entry->height},
                               30, 30);
    window->SetTitle(entry->title);
    if (window->createFailed) {
        window->Destroy();
        exitCode = 2;
        return false;
    }
    window->quitOnDestroy = 0;
    window->deleteOnDestroy = 1;
    if (entry->extraCentring != 0)
        CenterWindow(window, entry->extraCentring);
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
    if (OKillWindowButton* request = gCloseRequest.exchange(nullptr)) {
        if (gScreenAfterClose == SCREEN_QUIT)
            request->quitOnDestroy = 1;
        // Posted, not sent: the next screen is up before the old one goes.
        request->PostClose();
        gNextScreen = gScreenAfterClose.load();
    }
    int32_t next = gNextScreen;
    if (next == SCREEN_MENU || (next >= SCREEN_AIMZAP && next <= SCREEN_TRIAD))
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
    end.exitCode = static_cast<int>(msg.wParam);
    end.quit = true;
    return end;
}
