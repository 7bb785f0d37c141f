/*
 * Shows one page of help text at a time under three tabs, with a fixed tip below it. Start opens
 * the page that belongs to the current game, and a click on a tab makes ControlEvent rebuild the
 * text through ShowPage. The two buttons take the slower way: the base window delays their click
 * and then calls OnCommand, which closes the window or leaves the web page to KeyDown. The window
 * owns both text objects and deletes them in Stop.
 */
#include "shell/OWndHelp.h"

#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/Otext.h"
#include "shell/ClipHelpers.h"
#include "shell/DialogParts.h"
#include "shell/GameTable.h"
#include "shell/HelpPages.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

// A COLORREF keeps red in its low byte, so this is a blue: red 0x31, green 0x31, blue 0xBA.
constexpr COLORREF kTextColor = 0xBA3131;
constexpr int kPageTop = 100;
constexpr int kTipTop = 340;

struct Tab {
    int state0, state1;   // gControlTemplates
    double x;
};
const Tab kTabs[3] = {{HELP_TAB_AIM_OFF, HELP_TAB_AIM_ON, 25},
                      {HELP_TAB_BURST_OFF, HELP_TAB_BURST_ON, 250},
                      {HELP_TAB_FIGURES_OFF, HELP_TAB_FIGURES_ON, 430}};

// The open game's family's page; the first with no game open.
int PageOfGame(int game) {
    // The result indexes both the tabs and the page texts, so a family's helpPage must be 0 to 2.
    const AGameFamily* family = FamilyOf(game);
    return family != nullptr ? family->helpPage : 0;
}

} // namespace

bool OWndHelp::Start() {
    const int w = static_cast<int>(logicalWidth);
    const int h = static_cast<int>(logicalHeight);
    // ShowPage deletes the old page before it builds the new one, so the pointer must be null
    // before the first call.
    page = nullptr;
    tip = nullptr;
    SetDragRect(0, 0, w, 80);

    auto* version = new OText("V2.0");
    version->SetFont(version->font.color, 12, version->font.weight, version->font.face);
    version->MoveTo(w - 30, h - 20, -1);
    AddGraph(version);

    AddDialogPicture(this, gClpClips[CLP_HELP_TITLE], -1, 12, 0);
    closeButton = AddDialogButton(this, gButtonTemplates[BUTTON_CLOSE], 415, 404, 0, 14);
    moreGamesButton = AddDialogButton(this, gButtonTemplates[BUTTON_MORE_GAMES], 336, 435, 0, 13);
    for (int i = 0; i < 3; ++i)
        tabs[i] = AddDialogCheckbox(this, kTabs[i].state0, kTabs[i].state1, kTabs[i].x, 65);

    const int first = PageOfGame(gCurrentGame);
    // No click has advanced a tab yet, so the first one is checked by hand.
    tabs[first]->SetState(1);
    ShowPage(first);
    Present(false);

    tip = NewText(kTipTop);
    tip->SetText(kHelpTip[0]);
    tip->cursorY += 1;
    tip->SetText(kHelpTip[1]);

    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndHelp::Stop() {
    delete page;
    page = nullptr;
    delete tip;
    tip = nullptr;
    return OKillWindowButton::Stop();
}

// Builds an empty text block in the style that the page and the tip share. The caller owns it and
// must delete it.
OLongText* OWndHelp::NewText(int top) const {
    auto* text = new OLongText(const_cast<OWndHelp*>(this));
    text->SetMargins(20, static_cast<int>(logicalWidth - 30));
    text->color = kTextColor;
    text->fontHeight = 17;
    text->fontWeight = 500;
    text->align = 1;
    text->cursorY += top;
    return text;
}

void OWndHelp::ShowPage(int index) {
    delete page;
    const HelpPage& texts = kHelpPageTexts[index];
    page = NewText(kPageTop);
    // The gap goes between paragraphs only, so the first one starts right at the top of the page.
    for (int i = 0; i < kHelpParagraphs; ++i) {
        if (i > 0)
            page->cursorY += texts.gap;
        page->SetText(texts.paragraphs[i]);
    }
}

void OWndHelp::ControlEvent(OControl* control, int code) {
    OKillWindowButton::ControlEvent(control, code);
    if (code != CONTROL_EVENT_CLICK)
        return;
    for (int i = 0; i < 3; ++i)
        if (control == tabs[i])
            ShowPage(i);
    // The clicked tab advances itself to state 1 once this returns, so it alone stays checked.
    for (OCheckbox* tab : tabs)
        tab->SetState(0);
}

void OWndHelp::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == closeButton) {
        UnpauseOwner(this);
        PostClose();
    } else if (control == moreGamesButton) {
        deferredCommand = &OWndHelp::OpenMoreGames;
        PostDeferredKey(this);
    }
}

void OWndHelp::KeyDown(int key, int x, int y) {
    if (deferredCommand != nullptr) {
        void (OWndHelp::*command)() = deferredCommand;
        // Reset before the call, so that each posted command runs once.
        deferredCommand = nullptr;
        (this->*command)();
    }
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndHelp::OpenMoreGames() {
    OpenWebPage(MoreGamesAddress(), this);
}
