/*
 * Builds the game panel and carries clicks on it from the tick thread to the window thread.
 * PanelCommand stores a click as a flag or a pending member action and posts a key; GameKeyDown
 * then serves the game's requests in a fixed order, and KeyDown runs the stored action, which
 * opens a dialog or a web page. Each dialog opener fills the shared gWindowTemplate before it
 * constructs its window. A game over comes first: ServeGameOver parks exit requests in two flags,
 * and Tick puts them back once a new game runs.
 */
#include "shell/AGameWindow.h"

#include "engine/OButton.h"
#include "engine/OClip.h"
#include "engine/Ocontrol.h"
#include "platform/MessageQueue.h"
#include "platform/Messages.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "shell/ABallStr.h"
#include "shell/AStringB.h"
#include "shell/ClipHelpers.h"
#include "shell/DialogParts.h"
#include "shell/OWndExit.h"
#include "shell/OWndHelp.h"
#include "shell/OWndMenu.h"
#include "shell/OWndOptions.h"
#include "shell/OWndRest.h"
#include "shell/OWndResult.h"
#include "shell/OWndScores.h"
#include "shell/ScreenLoop.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

struct PanelButton {
    int slot;
    int templateIndex;   // into gButtonTemplates
    double x, y;
    int32_t id;          // sets the press effect and the delayed command
};

// In the order they are attached: the order breaks ties of the drawing order.
const PanelButton kPanelButtons[] = {
    {HUD_HELP, BUTTON_HELP, 685, 2, 21},
    {HUD_MINIMIZE, BUTTON_MINIMIZE, 720, 2, 21},
    {HUD_QUIT, BUTTON_QUIT, 755, 2, 21},
    {HUD_NEW_GAME, BUTTON_NEW_GAME, 582, 23, 15},
    {HUD_OPTIONS, BUTTON_OPTIONS, 669, 42, 10},
    {HUD_SCORES, BUTTON_SCORES, 715, 112, 14},
    {HUD_MORE_GAMES, BUTTON_MORE_GAMES, 591, 191, 13},
    {HUD_MENU, BUTTON_MENU, 669, 176, 12},
    {HUD_ZOOM_IN, BUTTON_ZOOM_IN, 773, 45, 0},
    {HUD_ZOOM_OUT, BUTTON_ZOOM_OUT, 773, 243, 0},
};

// Start sets this rate on the rows with id 0, which are the two zoom images, and leaves the rate
// of the others alone.
constexpr int32_t kZoomImageFps = 6;
constexpr uint32_t kDialogBackColor = 0xFFCCCC;
constexpr int32_t kDialogStyle = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;

OButton* NewLinkButton(const char* clipPath, int hoverStart, int pressedStart, double x, double y, double z) {
    auto* button = new OButton("", clipPath, 0, hoverStart, pressedStart, false);
    button->MoveTo(x, y, z);
    button->id = 0;
    return button;
}

// The template is shared between the openers, so each must call this before constructing its
// dialog. With ownColor false, as for options and scores, backColor stays as it was last written.
void SetDialogTemplate(int32_t width, int32_t height, bool ownColor) {
    if (ownColor)
        gWindowTemplate.backColor = kDialogBackColor;
    gWindowTemplate.styleFlags = kDialogStyle;
    gWindowTemplate.clientWidth = width;
    gWindowTemplate.clientHeight = height;
}

// Needs a window that was created, as it uses the hwnd; the callers test createFailed first.
void SetDialogRegion(OWindow* dialog) {
    plat::SetWindowRoundRegion(dialog->hwnd,
                               plat::Rect{0, 0, static_cast<int>(dialog->logicalWidth),
                                          static_cast<int>(dialog->logicalHeight)},
                               30, 30);
}

} // namespace

AGameWindow::AGameWindow(OWindow* owner) : OKillWindowButton(owner) {
    closed = 0;
    speedLevel = 1;
    pendingCommand = nullptr;
    skill = 0;
}

bool AGameWindow::Start() {
    for (const PanelButton& b : kPanelButtons) {
        auto* image = static_cast<OClip*>(gButtonTemplates[b.templateIndex]->Clone());
        image->MoveTo(b.x, b.y, 0);
        image->id = b.id;
        if (b.id == 0)
            image->fps = kZoomImageFps;
        hud[b.slot] = image;
        AddGraph(image);
    }
    OButton* bottom = NewLinkButton(kLinkWordmarkFile, 1, 1, 600, 550, 0);
    hud[HUD_LINK_BOTTOM] = bottom;
    AddGraph(bottom);
    AddLinkButton(bottom);
    OButton* top = NewLinkButton(kLinkOrbFile, 0, 0, 612, 107, 5);
    hud[HUD_LINK_TOP] = top;
    AddGraph(top);
    AddLinkButton(top);

    for (int i = 0; i < kHudDigits; ++i) {
        OClip* digit = ABallStr::CloneGlyph(gGlyphTemplates[GLYPHS_SCORE_DIGITS]);
        // The cast is unchecked: the score glyph template must be an ABallStr, here and in
        // ShowScoreDigits.
        static_cast<ABallStr*>(digit)->state = BALLSTR_RESTING;
        hud[HUD_DIGITS + i] = digit;
        AddGraph(digit);
    }
    hud[21] = nullptr;
    hud[HUD_SKILL_LABEL] = nullptr;
    skillLabel = new AStringB();
    skillLabel->hiddenArea = SCORE_WELL;

    // A press on the panel that no control takes drags the window.
    SetDragRect(580, 0, static_cast<int>(logicalWidth), static_cast<int>(logicalHeight));
    decorated = 0;
    return OKillWindowButton::Start();
}

bool AGameWindow::Stop() {
    // The window owns the label. Clearing the pointer makes a second Stop harmless, because
    // deleting null does nothing.
    delete skillLabel;
    skillLabel = nullptr;
    return OKillWindowButton::Stop();
}

void AGameWindow::ControlEvent(OControl* control, int code) {
    // The link buttons act at once, also while the game is paused.
    if (code == CONTROL_EVENT_CLICK && control != nullptr &&
        (control == hud[HUD_LINK_BOTTOM] || control == hud[HUD_LINK_TOP]))
        OpenWebPage(MoreGamesAddress(), this);
    // The base gets the click of a link button too.
    OKillWindowButton::ControlEvent(control, code);
}

void AGameWindow::Tick(uint32_t now) {
    // The result has been answered and a new game runs: what waited for it is served now.
    if (!gameOver && (exitAfterResult || leaveAfterResult)) {
        // Merged, not assigned, so that a request made since the game over is not lost. The exit
        // request needs a posted key to be served; a confirmed leave waits for the game's step
        // that calls LeaveAtRest.
        exitRequested |= exitAfterResult;
        leaveConfirmed |= leaveAfterResult;
        exitAfterResult = 0;
        leaveAfterResult = 0;
        if (exitRequested)
            PostDeferredKey(this);
    }
    OKillWindowButton::Tick(now);
}

bool AGameWindow::ServeGameOver() {
    if (!gameOver)
        return false;
    // Several keys can arrive during one game over, and the later ones find the requests already
    // cleared. A plain assignment would then wipe what the first key parked.
    exitAfterResult |= exitRequested;
    leaveAfterResult |= leaveConfirmed;
    exitRequested = 0;
    leaveConfirmed = 0;
    OpenResultWindow();
    // Read again because OpenResultWindow restarts a game that ended with a score of 0; if that
    // cleared gameOver, the remaining requests go on within this same key.
    return gameOver != 0;
}

void AGameWindow::GameKeyDown(int key, int x, int y, const AGameRules& rules) {
    if (!createFailed && !closed) {
        const bool over = ServeGameOver();
        if (exitRequested) {
            // Quitting asks even at a score of 0, while leaving for another screen asks only with
            // points on the board and saving off. Every branch ends with exitRequested cleared, in
            // the asking ones by OpenExitWindow, so the next key does not ask again.
            if (gScreenAfterClose == SCREEN_QUIT) {
                OpenExitWindow("QUIT THE", "GAME ?");
            } else if (score == 0 || gSaveGameOn) {
                // Nothing would be lost: no question.
                leaveConfirmed = 1;
                exitRequested = 0;
            } else {
                OpenExitWindow("START NEW", "GAME ?");
            }
        }
        // An unanswered result holds the question back in every game; the end sequence does so
        // only where the rules say it must.
        if (pendingSkill != 0 && (endPhase == 0 || rules.newGameDuringEnd) && !over)
            OpenRestWindow();
        if (leaveNow) {
            leaveNow = 0;
            // Saving comes first, while gCurrentGame still names this game. The return below keeps
            // the game's keys and any pending dialog from running in a window that has been handed
            // over.
            SaveForLeaving();
            if (score == 0 && rules.leavingUnscoredForgetsGame)
                gCurrentGame = GAME_NONE;
            closed = 1;
            RequestScreenClose(this, gScreenAfterClose);
            return;
        }
        GameKey(key, x, y);
    }
    // The qualified call matters: a game's KeyDown override leads here, and a virtual call would
    // enter it again without end.
    AGameWindow::KeyDown(key, x, y);
}

void AGameWindow::AskBeforeClosing(bool* allowed) {
    if (!closed) {
        paused = 1;
        exitRequested = 1;
        PostDeferredKey(this);
        gScreenAfterClose = SCREEN_QUIT;
    }
    *allowed = closeAllowed != 0;
}

void AGameWindow::LeaveAtRest() {
    leaveConfirmed = 0;
    leaveNow = 1;
    closeAllowed = 1;
    PostDeferredKey(this);
}

void AGameWindow::GameKey(int, int, int) {}

// Empty by default, so a game that does not override it leaves without writing anything.
void AGameWindow::SaveForLeaving() {}

void AGameWindow::KeyDown(int key, int x, int y) {
    // A command whose window had not opened when the game ended opens none: the result window is
    // the answer to a game over, and a window over it would take the clicks meant for it.
    if (gameOver)
        pendingCommand = nullptr;
    // Whichever key comes first runs the action; the games post key code 0 to get here at once.
    if (pendingCommand != nullptr) {
        // Copied and cleared before the call, so that a key arriving while the action runs does
        // not run it twice, and an action stored meanwhile is not wiped afterwards.
        void (AGameWindow::*command)() = pendingCommand;
        pendingCommand = nullptr;
        (this->*command)();
    }
    if (minimizeRequested) {
        minimizeRequested = 0;
        Minimize(false);
    }
    OKillWindowButton::KeyDown(key, x, y);
}

// Takes a newly constructed dialog whose fields are already set, since Start runs in here. After
// false the dialog has been destroyed and the caller must not keep its pointer.
bool AGameWindow::StartDialog(OKillWindowButton* dialog) {
    if (dialog->createFailed) {
        dialog->Destroy();
        return false;
    }
    SetDialogRegion(dialog);
    CenterWindow(dialog, 0);
    if (!dialog->Start()) {
        dialog->Destroy();
        return false;
    }
    return true;
}

void AGameWindow::OpenHelpWindow() {
    SetDialogTemplate(600, 520, true);
    StartDialog(new OWndHelp(this));
}

void AGameWindow::OpenExitWindow(const char* line1, const char* line2) {
    exitRequested = 0;
    SetDialogTemplate(340, 300, true);
    auto* exit = new OWndExit(this);
    exit->line1 = line1;
    exit->line2 = line2;
    StartDialog(exit);
}

void AGameWindow::OpenRestWindow() {
    SetDialogTemplate(340, 300, true);
    StartDialog(new OWndRest(this));
}

void AGameWindow::OpenMenuWindow() {
    SetDialogTemplate(400, 550, true);
    // This opener does without StartDialog, which would destroy a menu whose Start fails; here
    // only a failed construction does that.
    auto* menu = new OWndMenu(this);
    if (menu->createFailed) {
        menu->Destroy();
        plat::MessageBox(0, "Could not read clip", "");
        return;
    }
    SetDialogRegion(menu);
    CenterWindow(menu, 0);
    menu->SetTitle("Orbalux");
    // A menu whose start failed stays open, so that the player can still leave through it.
    if (!menu->Start())
        plat::MessageBox(0, "Could not read clip", "");
    menu->Present(false);
}

void AGameWindow::OpenResultWindow() {
    // Every key message of a game over asks again (the menu's choice posts one): the open window
    // is the answer.
    if (IsWindowAlive(resultWindow, resultSerial))
        return;
    // Without points no result window opens and the next game begins directly.
    if (score == 0) {
        Restart();
        return;
    }
    SetDialogTemplate(336, 510, true);
    auto* result = new OWndResult(this);
    result->resultScore = score;
    result->resultBonus = bonusTotal;
    result->resultSkill = skill;
    if (StartDialog(result)) {
        // Recorded only after a successful start. The serial goes with the pointer so that the
        // check above does not rest on an address alone.
        resultWindow = result;
        resultSerial = result->serial;
    }
}

void AGameWindow::OpenOptionsWindow() {
    SetDialogTemplate(351, 530, false);
    auto* options = new OWndOptions(this);
    options->keyCodes = keyCodes;
    options->speedAtOpening = speedLevel;
    // Set before StartDialog, which may already call Destroy when the start fails.
    options->deleteOnDestroy = 1;
    StartDialog(options);
}

void AGameWindow::OpenScoresWindow() {
    SetDialogTemplate(336, 540, false);
    auto* scores = new OWndScores(this);
    // Game 3 at skill 2 gives 3 * 10 + 2 + 1, the code "33". The tens stay the game's own for
    // skills 0 to 8.
    scores->boardCode = std::to_string(gCurrentGame * 10 + skill + 1);
    scores->skill = skill;
    StartDialog(scores);
}

void AGameWindow::OpenMoreGamesPage() {
    OpenWebPage(MoreGamesAddress(), this);
}

void AGameWindow::PanelCommand(OControl* control, int code, const AGameRules& rules) {
    if (code != CONTROL_EVENT_CLICK || control == nullptr)
        return;
    int slot = -1;
    // The range covers slots 9 to 16; zoom images, link buttons and digits lie outside it and are
    // ignored here.
    for (int s = HUD_QUIT; s <= HUD_MORE_GAMES; ++s)
        if (control == hud[s])
            slot = s;
    if (slot < 0)
        return;
    if (slot == HUD_NEW_GAME) {
        if (score == 0) {
            Restart();
            return;
        }
        // Refused before the pause below, or the game would stand paused with no dialog to answer.
        if (endPhase != 0 && !rules.newGameDuringEnd)
            return;
    }
    // Help is slot 11, so its bit is 1 << 11 = 2048.
    if (rules.pausingSlots & PanelSlotBit(slot))
        paused = 1;
    // There is room for one pending action: a second dialog click before the key is served
    // replaces the first. Quit and minimise have flags of their own and leave it alone.
    switch (slot) {
    case HUD_QUIT:
        exitRequested = 1;
        gScreenAfterClose = SCREEN_QUIT;
        break;
    case HUD_MINIMIZE: minimizeRequested = 1; break;
    case HUD_HELP: pendingCommand = &AGameWindow::OpenHelpWindow; break;
    case HUD_MENU: pendingCommand = &AGameWindow::OpenMenuWindow; break;
    case HUD_NEW_GAME: pendingCommand = &AGameWindow::OpenRestWindow; break;
    case HUD_OPTIONS: pendingCommand = &AGameWindow::OpenOptionsWindow; break;
    case HUD_SCORES: pendingCommand = &AGameWindow::OpenScoresWindow; break;
    case HUD_MORE_GAMES: pendingCommand = &AGameWindow::OpenMoreGamesPage; break;
    }
    PostDeferredKey(this);
}

void AGameWindow::ShowScoreDigits() {
    // A score of 305 puts 5, 0 and 3 into slots 0 to 2 and hides slots 3 to 8. The loop tests at
    // its end, so a score of 0 still shows one digit; above 999999999 only the lowest nine digits
    // appear.
    int32_t value = score > 0 ? score : 0;
    int i = 0;
    do {
        auto* digit = static_cast<ABallStr*>(hud[HUD_DIGITS + i]);
        if (digit != nullptr) {
            digit->ShowFrame(value % 10, true);
            if (!digit->visible) {
                // The units digit starts at x 579 + 8 * 22 = 755 and y 286 - 400 = -114. A digit
                // already visible changes its frame only, even in the middle of a fall.
                digit->MoveTo(SCORE_DIGITS_X + (8 - i) * SCORE_DIGIT_PITCH, SCORE_DIGITS_Y - 400, SCORE_DIGITS_Z - i);
                digit->fallSpeed = 10.0;
                digit->floorY = SCORE_DIGITS_Y;
                digit->state = BALLSTR_START;
                digit->SetVisible(true);
            }
        }
        value /= 10;
        ++i;
    } while (i < kHudDigits && value != 0);
    // Hiding a digit also readies it to drop in again when the score next reaches its place.
    for (; i < kHudDigits; ++i)
        if (hud[HUD_DIGITS + i] != nullptr)
            hud[HUD_DIGITS + i]->SetVisible(false);
}
