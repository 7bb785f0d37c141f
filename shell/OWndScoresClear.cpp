/*
 * Asks before a board's records are deleted and carries out the answer. Yes first has the records
 * with boardCode taken out of the score file, then lets the owning scores window empty its rows
 * through ForgetBoard. Either answer closes just this question, and the scores window stays open.
 */
#include "shell/OWndScoresClear.h"

#include "engine/OButton.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/DialogParts.h"
#include "shell/OWndScores.h"
#include "shell/SharedTables.h"
#include "storage/TScoresTable.h"

bool OWndScoresClear::Start() {
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    deleteText = new AStringB(this, -1, 70, "DELETE ALL", 165, 11);
    recordsText = new AStringB(this, -1, 140, " RECORDS ?", 165, 11);
    yesButton = AddDialogButton(this, gButtonTemplates[BUTTON_CONFIRM], 65, 200, 0, 12);
    noButton = AddDialogButton(this, gButtonTemplates[BUTTON_CANCEL], 205, 200, 0, 11);
    Present(false);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndScoresClear::Stop() {
    delete deleteText;
    deleteText = nullptr;
    delete recordsText;
    recordsText = nullptr;
    return OKillWindowButton::Stop();
}

void OWndScoresClear::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == yesButton) {
        // A fresh table from the file keeps what other windows, and other copies of the program,
        // stored meanwhile.
        UpdateScoresFile(DataFilePath(kScoresFileName), [this](TScoresTable& file) { file.RemoveRecords(boardCode); });
        // The cast gives null when the owner is gone or is another kind of window; the file update
        // has run by then, and only the emptying of the rows is left out.
        if (auto* scores = dynamic_cast<OWndScores*>(LiveOwner(this)))
            scores->ForgetBoard();
        PostClose();
    } else if (control == noButton) {
        PostClose();
    }
}
