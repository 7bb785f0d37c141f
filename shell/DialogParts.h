// The pieces every dialog builds its content from: copies of the shared buttons, pictures and
// check boxes placed and attached, and the hand-over of deferred work to the window thread.
#pragma once
#include <cstdint>

class OButton;
class OCheckbox;
class OClip;
class OKillWindowButton;
class OWindow;

// A clone of the button template at (x, y, z) with the id, attached to the window.
OButton* AddDialogButton(OWindow* window, OButton* buttonTemplate, double x, double y, double z, int32_t id);
// A still, shown clone of the picture at (x, y, z), attached; x -1 centres it on the window.
OClip* AddDialogPicture(OWindow* window, OClip* picture, double x, double y, double z);
// A focusable check box of clones of two control templates, in state 0, attached at (x, y, 0).
OCheckbox* AddDialogCheckbox(OWindow* window, int state0Template, int state1Template, double x, double y);
// The dialog's owner while it is still the window that opened the dialog, else null.
OKillWindowButton* LiveOwner(OKillWindowButton* dialog);
// Clears the pause of the owner, as every OK, Cancel, Yes and No does.
void UnpauseOwner(OKillWindowButton* dialog);
// Posts WM_KEYDOWN with key code 0 to the window, whose KeyDown then runs the deferred work.
void PostDeferredKey(OWindow* window);
