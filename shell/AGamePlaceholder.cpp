/*
 * Turns panel clicks and the close request into flags or a pending action, then posts a key so
 * that KeyDown serves them. An exit request becomes a confirmed leave in the same KeyDown, which
 * hands the window to the screen loop and returns. Other requests fall through to
 * AGameWindow::KeyDown, which runs the pending action and the minimise flag.
 */
#include "shell/AGamePlaceholder.h"

#include "engine/Ocontrol.h"
#include "platform/MessageQueue.h"
#include "platform/Messages.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"

void AGamePlaceholder::QueryClose(bool* allowed) {
    // The close box asks the game to quit; the window goes only through the screen loop.
    if (!closed) {
        // Written before the key is posted, since KeyDown passes it on to RequestScreenClose.
        gScreenAfterClose = SCREEN_QUIT;
        RequestExit();
    }
    *allowed = closeAllowed != 0;
}

void AGamePlaceholder::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK || control == nullptr)
        return;
    const OClip* clicked = control;
    if (clicked == hud[HUD_QUIT]) {
        exitRequested = 1;
        gScreenAfterClose = SCREEN_QUIT;
    } else if (clicked == hud[HUD_MINIMIZE]) {
        minimizeRequested = 1;
    } else if (clicked == hud[HUD_HELP]) {
        pendingCommand = &AGameWindow::OpenHelpWindow;
    } else if (clicked == hud[HUD_MENU]) {
        pendingCommand = &AGameWindow::OpenMenuWindow;
    } else if (clicked == hud[HUD_OPTIONS]) {
        pendingCommand = &AGameWindow::OpenOptionsWindow;
    } else if (clicked == hud[HUD_SCORES]) {
        pendingCommand = &AGameWindow::OpenScoresWindow;
    } else if (clicked == hud[HUD_MORE_GAMES]) {
        pendingCommand = &AGameWindow::OpenMoreGamesPage;
    } else if (clicked == hud[HUD_NEW_GAME]) {
        if (score == 0) {
            Restart();
            return;
        }
        // A click during the end sequence is dropped, not kept for later.
        if (endPhase != 0)
            return;
        pendingCommand = &AGameWindow::OpenRestWindow;
    } else {
        return;
    }
    PostPendingWork();
}

void AGamePlaceholder::KeyDown(int key, int x, int y) {
    if (!createFailed && !closed) {
        // An empty field has nothing to lose, so leaving needs no confirmation.
        if (exitRequested) {
            exitRequested = 0;
            leaveConfirmed = 1;
        }
        if (pendingSkill != 0 && endPhase == 0)
            OpenRestWindow();
        if (leaveConfirmed) {
            // Both flags are set before the handover: QueryClose now allows the close and no
            // longer changes gScreenAfterClose. The return skips the base, so no pending dialog
            // opens over a leaving window.
            closeAllowed = 1;
            closed = 1;
            RequestScreenClose(this, gScreenAfterClose);
            return;
        }
        if (key == plat::VK_F1)
            OpenHelpWindow();
        else if (key == plat::VK_RETURN)
            minimizeRequested = 1;
    }
    AGameWindow::KeyDown(key, x, y);
}

void AGamePlaceholder::RequestExit() {
    exitRequested = 1;
    PostPendingWork();
}

void AGamePlaceholder::PostPendingWork() {
    // Key code 0 is neither F1 nor Return, so it serves requests without causing a key action.
    plat::PostMessage(hwnd, plat::WM_KEYDOWN, 0, 0);
}
