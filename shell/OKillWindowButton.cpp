#include "shell/OKillWindowButton.h"

#include "engine/Nearest.h"
#include "engine/OBitmap.h"
#include "engine/Ocontrol.h"
#include "engine/SoundEffects.h"
#include "platform/Window.h"
#include "shell/AStringBStop.h"
#include "shell/ClipHelpers.h"
#include "shell/GameTable.h"
#include "shell/OKillBall.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"
#include "shell/SiteAddress.h"

namespace {

// Messages of the borderless window that would move, maximise or open the system menu.
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr plat::WParam SC_MOVE = 0xF010;
constexpr plat::WParam SC_MAXIMIZE = 0xF030;
constexpr plat::WParam SC_KEYMENU = 0xF100;

constexpr int32_t kFirstCommandId = 10;
constexpr int32_t kFirstSmallBurstId = 20;

struct FramePiece {
    bool fromRight, fromBottom;   // the coordinate counts back from the right or bottom edge
    int32_t x, y, z;
};

// The eight frame pieces, clockwise from the top-left corner.
const FramePiece kFramePieces[kAllWndClips] = {
    {false, false, 0, 0, 0},    // top-left corner
    {false, false, 19, 0, 1},   // top edge
    {true, false, 20, 0, 0},    // top-right corner
    {true, false, 10, 19, 1},   // right edge
    {true, true, 20, 20, 0},    // bottom-right corner
    {false, true, 19, 10, 1},   // bottom edge
    {false, true, 0, 20, 0},    // bottom-left corner
    {false, false, 0, 19, 1},   // left edge
};

// The client width steps through 512, 640 and 800 and stays at either end.
struct ZoomStep {
    bool larger;
    int32_t fromWidth;
    int32_t width, height;
};

const ZoomStep kZoomSteps[] = {
    {true, 512, 640, 480},  {true, 640, 800, 600},  {true, 800, 800, 600},
    {false, 800, 640, 480}, {false, 640, 512, 384}, {false, 512, 512, 384},
};

const ZoomStep* FindZoomStep(bool larger, int32_t fromWidth) {
    for (const ZoomStep& step : kZoomSteps)
        if (step.larger == larger && step.fromWidth == fromWidth)
            return &step;
    return nullptr;
}

bool InLinkArea(int x, int y) { return x > 590 && x < 690 && y > 100 && y < 180; }

} // namespace

const char* const gSkillNames[kSkillLevels] = {"Novice", "Expert", "Master"};

std::string MoreGamesAddress() {
    return SiteAddress("games.html?r=obn");
}

OKillWindowButton::OKillWindowButton(OWindow* owner) : OWindow(owner) {
    pendingSkill = 0;
    leaveConfirmed = 0;
    exitRequested = 0;
    commandPending = 0;
    commandTime = 0;
    ownerWindow = dynamic_cast<OKillWindowButton*>(this->owner);
    decorated = 1;
}

bool OKillWindowButton::Start() {
    if (decorated) {
        const int32_t w = static_cast<int32_t>(logicalWidth);
        const int32_t h = static_cast<int32_t>(logicalHeight);
        for (int i = 0; i < kAllWndClips; ++i) {
            const FramePiece& p = kFramePieces[i];
            AddClipCopy(this, gAllWndClips[i], p.fromRight ? w - p.x : p.x,
                        p.fromBottom ? h - p.y : p.y, p.z);
        }
    }
    pauseText = new AStringBStop();
    pauseHintText = new AStringBStop();
    closeAllowed = 0;
    paused = 0;
    pauseShown = 0;

    pauseOverlay = new OBitmap();
    pauseOverlay->Create(logicalWidth, logicalHeight, 24, 0x090909);
    pauseOverlay->MoveTo(0, 0, -100);
    pauseOverlay->SetTransparency(150);
    pauseOverlay->SetVisible(false);
    // Create made the fill colour the key; the sheet must show it, so no pixel of it is keyed.
    pauseOverlay->keyColor = 0xFFFFFF;
    pauseOverlay->keyTolerance = 0;
    AddGraph(pauseOverlay);
    return OWindow::Start();
}

bool OKillWindowButton::Stop() {
    delete pauseText;
    pauseText = nullptr;
    delete pauseHintText;
    pauseHintText = nullptr;
    return OWindow::Stop();
}

plat::LResult OKillWindowButton::HandleMessage(plat::Hwnd hwnd, uint32_t message, plat::WParam wParam,
                                               plat::LParam lParam) {
    if (message == WM_NCLBUTTONDBLCLK)
        return 1;
    // The whole value is compared: a drag arrives as SC_MOVE plus a hit-test code and still moves.
    if (message == plat::WM_SYSCOMMAND && (wParam == SC_MOVE || wParam == SC_MAXIMIZE || wParam == SC_KEYMENU))
        return 1;
    return OWindow::HandleMessage(hwnd, message, wParam, lParam);
}

void OKillWindowButton::ShowPause() {
    if (paused) {
        if (pauseText)
            pauseText->Set(this, 440, 230, "PAUSE", -12);
        if (pauseHintText)
            pauseHintText->Set(this, 350, 300, "P - CONTINUE", -12);
        if (IsGraphAlive(pauseOverlay))
            pauseOverlay->SetVisible(true);
    } else {
        if (pauseText)
            pauseText->Clear();
        if (pauseHintText)
            pauseHintText->Clear();
        if (IsGraphAlive(pauseOverlay))
            pauseOverlay->SetVisible(false);
    }
    Present(false);
    pauseShown = paused;
}

void OKillWindowButton::Tick(uint32_t now) {
    if (paused != pauseShown)
        ShowPause();
    if (paused)
        return;
    if (commandPending) {
        // With effects off the delay is already over: the command runs on the next pass.
        commandTime = gEffectsOn ? now : now - kCommandDelay;
        commandPending = 0;
    }
    if (commandTime != 0 && now - commandTime > kCommandDelay) {
        commandTime = 0;
        // A control released while its command waited has no command left to run.
        if (IsGraphAlive(commandControl, commandSerial)) {
            commandControl->SetTransparency(0);
            OnCommand(commandControl, commandCode);
        }
    }
    // The owner is disabled while this window lives and the tick thread skips it.
    if (IsWindowAlive(owner, ownerSerial))
        owner->Tick(now);
    OWindow::Tick(now);
}

void OKillWindowButton::ControlEvent(OControl* control, int code) {
    if (paused)
        return;
    if (code == CONTROL_EVENT_CLICK && control->id >= kFirstCommandId) {
        // A later click replaces one whose command has not run yet.
        commandPending = 1;
        commandControl = control;
        commandSerial = control->Serial();
        commandCode = static_cast<int16_t>(code);
    }
    if (code == CONTROL_EVENT_MOUSE_LEAVE)
        control->SetTransparency(0);
    if (code == CONTROL_EVENT_PRESS && control->id >= kFirstCommandId && control->transparency != 255) {
        control->SetTransparency(255);
        if (gEffectsOn) {
            const bool small = control->id >= kFirstSmallBurstId;
            const int32_t size = small ? 6 : 9;
            const int32_t color = control->id - (small ? kFirstSmallBurstId : kFirstCommandId);
            PlaySoundEffectNoInterrupt(SOUND_BUTTON);
            // The particles start centred on the button.
            SpawnKillBalls(this, static_cast<int32_t>(control->x + (control->width - 32) * 0.5),
                           static_cast<int32_t>(control->y + (control->height - 32) * 0.5), size, color, 0, 8);
        }
    }
}

void OKillWindowButton::Restart() {}

void OKillWindowButton::AddLinkButton(OControl* control) {
    linkButtons.push_back(LinkButton{control, control->Serial()});
}

bool OKillWindowButton::LinkButtonTakesPress() const {
    // The press goes to the control that holds the capture.
    for (const LinkButton& b : linkButtons)
        if (captureControl != nullptr && captureControl == b.control && IsGraphAlive(b.control, b.serial))
            return true;
    return false;
}

void OKillWindowButton::KeyDown(int key, int x, int y) {
    if (key == plat::VK_LBUTTON) {
        if (InLinkArea(x, y) && !LinkButtonTakesPress())
            OpenWebPage(MoreGamesAddress(), this);
        if (x > 750 && x < 800) {
            if (y > 40 && y < 80)
                Zoom(true);
            else if (y > 230 && y < 270)
                Zoom(false);
        }
    }
    OWindow::KeyDown(key, x, y);
}

void OKillWindowButton::Zoom(bool larger) {
    const ZoomStep* step = FindZoomStep(larger, clientWidth);
    if (step == nullptr)
        return;
    const int32_t w = step->width, h = step->height;
    // The logical size stays: the engine scales the output.
    SetClientSize(w, h, logicalDepth);
    // The open game's visible part, its left edge rounded as the engine rounds where it draws the
    // frame there, so that the region's first column is the frame's outline; and the centring it
    // opened with, so that each step back puts the window where it stood. With no game open the
    // whole window shows.
    const AGameEntry* game = FindGame(gCurrentGame);
    const int32_t left = game != nullptr ? Nearest(game->screen.visibleLeft * scaleX) : 0;
    plat::SetWindowRoundRegion(hwnd, plat::Rect{left, 0, w, h}, w / 26, w / 26);
    CenterWindow(this, game != nullptr ? game->screen.centring : 0);
    Present(false);
}
