/*
 * Shows one board's best results and runs the window's buttons. Start loads the whole score file,
 * and FillRows picks out the records whose code equals boardCode, so the opener has to set that
 * before Start. Clear and Submit only note a member function in pendingAction and post a key; the
 * next KeyDown runs it. After a clearing, ForgetBoard empties the rows and the loaded table
 * together.
 */
#include "shell/OWndScores.h"

#include <cstdio>
#include "engine/OButton.h"
#include "engine/Otext.h"
#include "platform/Window.h"
#include "shell/AStringB.h"
#include "shell/DataFilePath.h"
#include "shell/DialogParts.h"
#include "shell/OWndScoresClear.h"
#include "shell/SharedTables.h"

namespace {

// Longer names are cut to this many bytes for display only; the table keeps them whole.
constexpr int kNameLength = 13;
constexpr int kScoreRight = 318;

OText* NewCell(OWindow* window, double x, double y) {
    auto* cell = new OText("");
    cell->SetFont(0xBA3131, 25, 1000, "Courier New");
    cell->MoveTo(x, y, -2);
    window->AddGraph(cell);
    return cell;
}

} // namespace

bool OWndScores::Start() {
    SetSubmitFamily();
    SetDragRect(0, 0, static_cast<int>(logicalWidth), 80);
    OKillWindowButton* game = LiveOwner(this);
    // Without a live owner the window's own skill picks the heading; a skill out of range gives an
    // empty one.
    const int32_t ownerSkill = game ? game->skill : skill;
    skillText = new AStringB(this, -1, 68,
                             ownerSkill >= 0 && ownerSkill < kSkillLevels ? gSkillNames[ownerSkill] : "",
                             165, 11);
    AddDialogPicture(this, gClpClips[CLP_SCORES_TITLE], -1, 10, 12);
    closeButton = AddDialogButton(this, gButtonTemplates[BUTTON_CLOSE], 125, 432, 0, 14);
    clearButton = AddDialogButton(this, gButtonTemplates[BUTTON_CLEAR], 233, 435, 0, 15);
    // Clear and Submit stay hidden until FillRows has found at least one record.
    clearButton->SetVisible(false);
    submitButton = AddDialogButton(this, gButtonTemplates[BUTTON_SUBMIT], 24, 435, 0, 13);
    submitButton->SetVisible(false);

    // All cells must exist before FillRows, which indexes both vectors by row.
    for (int i = 0; i < kScoreRows; ++i) {
        AddDialogPicture(this, gClpClips[CLP_SCORE_ROW], 10, 112 + 31 * i, 0);
        nameTexts.push_back(NewCell(this, 22, 115 + 31 * i));
        OText* score = NewCell(this, 210, 115 + 31 * i);
        score->SetVisible(false);
        scoreTexts.push_back(score);
    }
    Present(false);
    table.Load(DataFilePath(kScoresFileName));
    FillRows();
    tickRate = 50;
    return OKillWindowButton::Start();
}

void OWndScores::FillRows() {
    int row = 0;
    // The scores run upwards, so the walk goes backwards to put the best first. Records of other
    // boards are passed over without using up a row.
    for (auto it = table.scores.rbegin(); it != table.scores.rend() && row < kScoreRows; ++it) {
        if (it->second.code != boardCode)
            continue;
        nameTexts[row]->SetText(it->second.name.substr(0, kNameLength).c_str());
        char digits[16];
        std::snprintf(digits, sizeof digits, "%8d", it->first);
        OText* score = scoreTexts[row];
        score->SetText(digits);
        // Right-aligned, so the text has to be set first: a cell 120 wide starts at 318 - 120 =
        // 198.
        score->MoveTo(kScoreRight - score->width, score->y, score->z);
        score->SetVisible(true);
        ++row;
    }
    if (row > 0) {
        clearButton->SetVisible(true);
        submitButton->SetVisible(true);
    }
}

bool OWndScores::Stop() {
    delete skillText;
    skillText = nullptr;
    // The cells are attached to the window and go with it.
    nameTexts.clear();
    scoreTexts.clear();
    return OKillWindowButton::Stop();
}

void OWndScores::KeyDown(int key, int x, int y) {
    if (pendingAction != nullptr) {
        void (OWndScores::*action)() = pendingAction;
        // Cleared before the call, so that a key handled while the action runs does not start it a
        // second time.
        pendingAction = nullptr;
        (this->*action)();
    }
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndScores::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == closeButton) {
        UnpauseOwner(this);
        PostClose();
    } else if (control == submitButton) {
        pendingAction = &OWndScores::SubmitBestScore;
        PostDeferredKey(this);
    } else if (control == clearButton && !table.scores.empty()) {
        pendingAction = &OWndScores::OpenScoresClearWindow;
        PostDeferredKey(this);
    }
}

void OWndScores::OpenScoresClearWindow() {
    gWindowTemplate.clientWidth = 340;
    gWindowTemplate.clientHeight = 300;
    gWindowTemplate.backColor = 0xFFCCCC;
    auto* clear = new OWndScoresClear(this);
    if (clear->createFailed) {
        clear->Destroy();
        return;
    }
    // Yes in the new window deletes by this code, so it is handed over before Start.
    clear->boardCode = boardCode;
    plat::SetWindowRoundRegion(clear->hwnd, plat::Rect{0, 0, 340, 300}, 30, 30);
    if (!clear->Start())
        clear->Destroy();
}

void OWndScores::ForgetBoard() {
    for (int i = 0; i < kScoreRows; ++i) {
        nameTexts[i]->SetText("");
        scoreTexts[i]->SetText("");
    }
    // The loaded copy has to lose the records too, since SubmitBestScore searches it and not the
    // file.
    table.RemoveRecords(boardCode);
    clearButton->SetVisible(false);
    submitButton->SetVisible(false);
}
