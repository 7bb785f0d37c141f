/*
 * Puts the new-game question on screen and acts on the answer: Start builds the two text lines and
 * the buttons, and OnCommand restarts the owner or leaves it running, then unpauses it and closes.
 */
#include "shell/OWndRest.h"

#include "engine/OButton.h"
#include "shell/AStringB.h"
#include "shell/DialogParts.h"
#include "shell/SharedTables.h"

bool OWndRest::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    line1Text = new AStringB(this, -1, 70, "START NEW", 165, 11);
    line2Text = new AStringB(this, -1, 140, "GAME ?", 165, 11);
    yesButton = AddDialogButton(this, gButtonTemplates[BUTTON_CONFIRM], 65, 200, 0, 12);
    noButton = AddDialogButton(this, gButtonTemplates[BUTTON_CANCEL], 205, 200, 0, 11);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndRest::Stop() {
    delete line1Text;
    line1Text = nullptr;
    delete line2Text;
    line2Text = nullptr;
    return OKillWindowButton::Stop();
}

void OWndRest::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    OKillWindowButton* game = LiveOwner(this);
    if (control == yesButton) {
        // The game families clear pendingSkill when they restart.
        if (game)
            game->Restart();
    } else if (control == noButton) {
        // pendingSkill holds the old skill plus one, so that 0 can mean no skill change: an old
        // skill of 2 arrives as 3 and goes back as 2.
        if (game && game->pendingSkill != 0) {
            game->skill = game->pendingSkill - 1;
            game->pendingSkill = 0;
        }
    } else {
        // A click on another control must neither resume the game nor close the question.
        return;
    }
    UnpauseOwner(this);
    PostClose();
}
