/*
 * Puts a yes-or-no question over an open game and passes the answer to it. A click is queued by
 * the base window, whose Tick calls OnCommand on the tick thread after the delay. Yes and No both
 * unpause the owner and close the dialog, but Yes first sets leaveConfirmed. The more-games button
 * goes back to the window thread through deferredCommand, which KeyDown runs.
 */
#include "shell/OWndExit.h"

#include "engine/OButton.h"
#include "platform/Messages.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/DialogParts.h"
#include "shell/SharedTables.h"

bool OWndExit::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    line1Text = new AStringB(this, -1, 70, line1, 165, 11);
    line2Text = new AStringB(this, -1, 140, line2, 165, 11);
    yesButton = AddDialogButton(this, gButtonTemplates[BUTTON_CONFIRM], 30, 196, 0, 12);
    noButton = AddDialogButton(this, gButtonTemplates[BUTTON_CANCEL], 214, 196, 0, 11);
    moreGamesButton = AddDialogButton(this, gButtonTemplates[BUTTON_MORE_GAMES], 125, 196, 0, 13);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndExit::Stop() {
    delete line1Text;
    line1Text = nullptr;
    delete line2Text;
    line2Text = nullptr;
    return OKillWindowButton::Stop();
}

void OWndExit::KeyDown(int key, int x, int y) {
    if (deferredCommand != nullptr) {
        void (OWndExit::*command)() = deferredCommand;
        // Cleared before the call, so a KeyDown that arrives while the command runs can't start it
        // twice.
        deferredCommand = nullptr;
        (this->*command)();
    }
    // Enter answers Yes, after the same delay as a click.
    if (key == plat::VK_RETURN)
        ControlEvent(yesButton, CONTROL_EVENT_CLICK);
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndExit::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == yesButton) {
        // The game then saves if it should and hands itself to the screen loop.
        if (OKillWindowButton* game = LiveOwner(this))
            game->leaveConfirmed = 1;
        // leaveConfirmed is already set here, so the owner finds the answer once it resumes.
        UnpauseOwner(this);
        PostClose();
    } else if (control == noButton) {
        UnpauseOwner(this);
        PostClose();
    } else if (control == moreGamesButton) {
        deferredCommand = &OWndExit::OpenMoreGames;
        PostDeferredKey(this);
    }
}

void OWndExit::OpenMoreGames() {
    OpenWebPage(MoreGamesAddress(), this);
}
