/*
 * Builds dialog content by cloning shared templates, placing the clones and attaching them to the
 * window, so the templates themselves stay unattached here. The remaining helpers reach the window
 * that opened a dialog and post it work for later.
 */
#include "shell/DialogParts.h"

#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/OClip.h"
#include "platform/MessageQueue.h"
#include "platform/Messages.h"
#include "shell/OKillWindowButton.h"
#include "shell/SharedTables.h"

OButton* AddDialogButton(OWindow* window, OButton* buttonTemplate, double x, double y, double z, int32_t id) {
    auto* button = static_cast<OButton*>(buttonTemplate->Clone());
    button->MoveTo(x, y, z);
    button->id = id;
    window->AddGraph(button);
    return button;
}

OClip* AddDialogPicture(OWindow* window, OClip* picture, double x, double y, double z) {
    auto* copy = static_cast<OClip*>(picture->Clone());
    // Centring waits for the clone because it needs its width: a 100 wide picture on a 300 wide
    // window goes to x 100.
    if (x == -1)
        x = (window->logicalWidth - copy->width) * 0.5;
    copy->MoveTo(x, y, z);
    copy->SetVisible(true);
    copy->fps = 0;
    window->AddGraph(copy);
    return copy;
}

OCheckbox* AddDialogCheckbox(OWindow* window, int state0Template, int state1Template, double x, double y) {
    auto* box = new OCheckbox(gControlTemplates[state0Template]->Clone(),
                              gControlTemplates[state1Template]->Clone(), true, kDefaultCheckboxFile);
    box->MoveTo(x, y, 0);
    box->id = 0;
    window->AddGraph(box);
    return box;
}

OKillWindowButton* LiveOwner(OKillWindowButton* dialog) {
    // The engine drops the owner link before Stop runs; ownerWindow stays for the dialogs that
    // hand their result over while they close.
    return IsWindowAlive(dialog->ownerWindow, dialog->ownerSerial) ? dialog->ownerWindow : nullptr;
}

// Does nothing when the owner is gone or its serial no longer matches.
void UnpauseOwner(OKillWindowButton* dialog) {
    if (OKillWindowButton* owner = LiveOwner(dialog))
        owner->paused = 0;
}

// Posting returns at once; the window handles the key when its message loop reaches it.
void PostDeferredKey(OWindow* window) {
    plat::PostMessage(window->hwnd, plat::WM_KEYDOWN, 0, 0);
}
