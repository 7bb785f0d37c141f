#include "shell/OWndMenu.h"

#include "platform/Messages.h"
#include "shell/AStringBStop.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

const char* const gMenuLabels[kMenuItems] = {
    "Aimzap", "Squares", "Hexagons", "Bubbles", "Column", "DEUCE", "TRIAD",
};

const AMenuItemRect gMenuItemRects[kMenuItems] = {
    {10, 120, 392, 169},
    {1, 217, 392, 258},
    {1, 256, 392, 295},
    {1, 296, 392, 340},
    {1, 399, 392, 435},
    {1, 436, 392, 477},
    {1, 478, 392, 519},
};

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
    AddSharedClip(this, 10);
    for (int i = 0; i < kMenuItems; ++i)
        itemLabels[i] = new AStringBStop(this, -1, gMenuItemRects[i].top, gMenuLabels[i], 0);
    tickRate = 50;
    return OWindow::Start();
}

bool OWndMenu::Stop() {
    for (AStringBStop*& label : itemLabels) {
        delete label;
        label = nullptr;
    }
    return OWindow::Stop();
}

void OWndMenu::QueryClose(bool* closeAllowed) {
    // A close from outside (the window manager) must not leave the program running without a
    // window: the start-up menu takes it as its Esc and lets the loop end the program.
    if (owner == nullptr && !handedOver) {
        *closeAllowed = false;
        Quit();
        return;
    }
    OWindow::QueryClose(closeAllowed);
}

void OWndMenu::Quit() {
    gCurrentGame = GAME_NONE;
    handedOver = 1;
    RequestScreenClose(this, SCREEN_QUIT);
}

void OWndMenu::KeyDown(int key, int x, int y) {
    if (key == plat::VK_ESCAPE) {
        if (owner == nullptr) {
            Quit();
            return;
        }
        // In-game: comes with the game's window base.
        PostClose();
        return;
    }
    if (key == plat::VK_LBUTTON && owner == nullptr) {
        int item = MenuItemAt(x, y, true);
        if (item >= 0) {
            handedOver = 1;
            RequestScreenClose(this, item + SCREEN_AIMZAP);
        }
    }
    OWindow::KeyDown(key, x, y);
}
