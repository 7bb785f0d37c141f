#include "shell/OWndMenu.h"

#include "engine/AssetNames.h"
#include "platform/Messages.h"
#include "shell/AStringBStop.h"
#include "shell/ClipHelpers.h"
#include "shell/DialogParts.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

int MenuItemAt(int x, int y, bool lastMatchWins) {
    int found = -1;
    for (int i = 0; i < kMenuItems; ++i) {
        const AMenuItemRect& r = gMenuItemRects[i];
        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) {
            found = i;
            if (!lastMatchWins)
                break;
        }
    }
    return found;
}

bool OWndMenu::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    AddSharedClip(this, CLP_MENU_BACKDROP);
    for (int i = 0; i < kMenuItems; ++i)
        itemLabels[i] = new AStringBStop(this, -1, gMenuItemRects[i].top, gMenuLabels[i], 0);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndMenu::Stop() {
    for (AStringBStop*& label : itemLabels) {
        delete label;
        label = nullptr;
    }
    return OKillWindowButton::Stop();
}

void OWndMenu::QueryClose(bool* closeAllowed) {
    // A close from outside (the window manager) must not leave the program running without a
    // window: the start-up menu takes it as its Esc and lets the loop end the program.
    if (ownerWindow == nullptr && !closed) {
        *closeAllowed = false;
        Quit();
        return;
    }
    OWindow::QueryClose(closeAllowed);
}

void OWndMenu::Quit() {
    gCurrentGame = GAME_NONE;
    closed = 1;
    RequestScreenClose(this, SCREEN_QUIT);
}

void OWndMenu::CloseOverGame(int chosenItem) {
    if (chosenItem >= 0 && chosenItem != gCurrentGame) {
        gScreenAfterClose = chosenItem + SCREEN_AIMZAP;
        ownerWindow->exitRequested = 1;
        // The game's pending-work message: it confirms or leaves for the chosen game.
        PostDeferredKey(ownerWindow);
    }
    ownerWindow->paused = 0;
    PostClose();
}

void OWndMenu::KeyDown(int key, int x, int y) {
    if (key == plat::VK_ESCAPE) {
        if (ownerWindow != nullptr)
            CloseOverGame(-1);
        else
            Quit();
        return;
    }
    if (key == plat::VK_LBUTTON) {
        if (ownerWindow == nullptr) {
            // Where two items overlap, the later one counts.
            int item = MenuItemAt(x, y, true);
            if (item >= 0) {
                closed = 1;
                RequestScreenClose(this, item + SCREEN_AIMZAP);
            }
        } else {
            int item = MenuItemAt(x, y, false);
            if (item >= 0) {
                CloseOverGame(item);
                return;
            }
        }
    }
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndMenu::ControlEvent(OControl* control, int code) {
    OKillWindowButton::ControlEvent(control, code);
}
