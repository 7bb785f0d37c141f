#include "shell/OWndOptions.h"

#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/OClip.h"
#include "engine/SoundEffects.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "shell/AGameWindow.h"
#include "shell/ClipHelpers.h"
#include "shell/DialogParts.h"
#include "shell/GameTable.h"
#include "shell/OWndKeys.h"
#include "shell/Settings.h"
#include "shell/SharedTables.h"

namespace {

constexpr int32_t kSpeedBallFrame = 6;

void Toggle(std::atomic<uint8_t>& setting) {
    setting = setting ? 0 : 1;
}

} // namespace

AGameWindow* OWndOptions::OwnerGame() {
    return dynamic_cast<AGameWindow*>(LiveOwner(this));
}

OClip* OWndOptions::NewSpeedBall(double x, double y, double z) {
    // A mark only shows the picture: the clone's game state is never read here.
    auto* ball = static_cast<OClip*>(gBallTemplates[BALL_RED]->Clone());
    ball->MoveTo(x, y, z);
    ball->SetVisible(false);
    ball->ShowFrame(kSpeedBallFrame, true);
    ball->fps = 0;
    AddGraph(ball);
    return ball;
}

bool OWndOptions::Start() {
    const double w = logicalWidth;
    SetDragRect(0, 0, static_cast<int>(w), 80);
    skillChangePending = 0;
    OKillWindowButton* game = LiveOwner(this);
    savedSkill = game ? game->skill : 0;
    savedSound = gSoundOn;
    savedSaveGame = gSaveGameOn;
    savedEffects = gEffectsOn;

    AddDialogPicture(this, gClpClips[CLP_OPTIONS_TITLE], -1, 15, 0);
    // The labels lie behind the boxes.
    AddDialogPicture(this, gClpClips[CLP_OPTIONS_LABELS], 39, 66, 1);
    okButton = AddDialogButton(this, gButtonTemplates[BUTTON_CONFIRM], 40, 435, 0, 12);
    cancelButton = AddDialogButton(this, gButtonTemplates[BUTTON_CANCEL], 230, 435, 0, 11);
    const AGameFamily* family = FamilyOf(gCurrentGame);
    if (family != nullptr && family->keyBindings)
        keysButton = AddDialogButton(this, gButtonTemplates[BUTTON_KEYS], 127, 435, 0, 13);

    struct Setting {
        OCheckbox** box;
        bool on;
    };
    const Setting settings[] = {
        {&soundBox, gSoundOn != 0},
        {&directSoundBox, gUseDirectSound != 0},
        {&saveGameBox, gSaveGameOn != 0},
        {&effectsBox, gEffectsOn != 0},
    };
    double y = 65;
    for (const Setting& s : settings) {
        OCheckbox* box = AddDialogCheckbox(this, CHECKBOX_OFF, CHECKBOX_ON, 70, y);
        box->SetState(s.on ? 1 : 0);
        *s.box = box;
        y = box->y + box->height + 5;
    }

    for (int i = 0; i < kSpeedLevels; ++i) {
        AddDialogPicture(this, gClpClips[CLP_BALL_SLOT], kSpeedLeft + kSpeedStep * i - 2, 218, 1);
        speedBalls[i] = NewSpeedBall(kSpeedLeft + kSpeedStep * i, kSpeedTop, 0);
    }
    speedCursor = NewSpeedBall(0, 0, -1);
    SetSpeedMarks(speedAtOpening);

    for (int i = 0; i < kSkillLevels; ++i)
        skillChoices[i] = AddDialogCheckbox(this, SKILL_CHOICE_OFF, SKILL_CHOICE_ON, 70, 308 + 40 * i);
    if (game && game->skill >= 0 && game->skill < kSkillLevels)
        skillChoices[game->skill]->SetState(1);

    Present(false);
    tickRate = 50;
    return OKillWindowButton::Start();
}

bool OWndOptions::Stop() {
    // A skill changed during a game is confirmed by the game's new-game question once this closes.
    if (skillChangePending) {
        if (OKillWindowButton* game = LiveOwner(this)) {
            game->pendingSkill = savedSkill + 1;
            PostDeferredKey(game);
        }
    }
    return OKillWindowButton::Stop();
}

void OWndOptions::SetSpeedMarks(int level) {
    for (int i = 0; i < kSpeedLevels; ++i)
        speedBalls[i]->SetVisible(i < level);
    speedCursor->MoveTo(kSpeedLeft + kSpeedStep * level, kSpeedTop, 0);
    speedCursor->SetVisible(true);
    // The game's next step takes its step rate from the new level.
    if (level >= 0 && level < kSpeedLevels)
        if (AGameWindow* game = OwnerGame())
            game->speedLevel = level;
}

void OWndOptions::SwitchDirectSound() {
    if (!gDirectSoundUnavailable) {
        if (gUseDirectSound) {
            StopDirectSound();
        } else {
            // Turned on: a sound output that could not be opened before is tried again.
            plat::OpenSoundOutput();
            StartDirectSound();
        }
        if (gDirectSound != nullptr)
            if (OKillWindowButton* game = LiveOwner(this))
                AttachSoundToWindow(game->hwnd);
    }
    // The box advances itself after this; set it so that it then shows whether the path runs, also
    // when starting failed (no device, or no sound that would load).
    directSoundBox->SetState(gUseDirectSound ? 0 : 1);
}

void OWndOptions::ControlEvent(OControl* control, int code) {
    OKillWindowButton::ControlEvent(control, code);
    if (code != CONTROL_EVENT_CLICK)
        return;
    if (control == soundBox) {
        Toggle(gSoundOn);
        // Turned on: a sound output that could not be opened before is tried again.
        if (gSoundOn)
            plat::OpenSoundOutput();
    } else if (control == saveGameBox) {
        Toggle(gSaveGameOn);
    } else if (control == effectsBox) {
        Toggle(gEffectsOn);
    } else if (control == directSoundBox) {
        SwitchDirectSound();
    } else {
        OKillWindowButton* game = LiveOwner(this);
        for (int i = 0; i < kSkillLevels; ++i) {
            if (control != skillChoices[i] || game == nullptr)
                continue;
            // The clicked choice advances itself to state 1: the choices act as radio buttons.
            if (game->skill >= 0 && game->skill < kSkillLevels)
                skillChoices[game->skill]->SetState(0);
            game->skill = i;
        }
    }
}

void OWndOptions::KeyDown(int key, int x, int y) {
    if (deferredCommand != nullptr) {
        void (OWndOptions::*command)() = deferredCommand;
        deferredCommand = nullptr;
        (this->*command)();
    }
    // Any key, a mouse button or a keyboard key, sets the speed under the pointer.
    if (x > kSpeedLeft && x < kSpeedLeft + kSpeedStep * kSpeedLevels && y > kSpeedTop &&
        y < kSpeedTop + kSpeedStep)
        SetSpeedMarks((x - kSpeedLeft) / kSpeedStep);
    OKillWindowButton::KeyDown(key, x, y);
}

void OWndOptions::OnCommand(OControl* control, int code) {
    if (code != CONTROL_EVENT_CLICK)
        return;
    OKillWindowButton* game = LiveOwner(this);
    if (control == okButton) {
        if (game && game->skill != savedSkill) {
            // A game in progress asks first, once this window has closed (see Stop).
            if (game->score != 0)
                skillChangePending = 1;
            else
                game->Restart();
        }
        UnpauseOwner(this);
        PostClose();
    } else if (control == cancelButton) {
        gSoundOn = savedSound;
        gSaveGameOn = savedSaveGame;
        gEffectsOn = savedEffects;
        if (game)
            game->skill = savedSkill;
        if (AGameWindow* owner = OwnerGame())
            owner->speedLevel = speedAtOpening;
        UnpauseOwner(this);
        PostClose();
    } else if (control == keysButton && keysButton != nullptr) {
        deferredCommand = &OWndOptions::OpenKeysWindow;
        PostDeferredKey(this);
    }
}

void OWndOptions::OpenKeysWindow() {
    gWindowTemplate.clientWidth = 336;
    gWindowTemplate.clientHeight = 540;
    gWindowTemplate.styleFlags = WINDOW_STYLE_NO_CAPTION | WINDOW_STYLE_NO_SIZING;
    auto* keys = new OWndKeys(this);
    if (keys->createFailed) {
        keys->Destroy();
        return;
    }
    keys->keyCodes = keyCodes;
    plat::SetWindowRoundRegion(keys->hwnd, plat::Rect{0, 0, 336, 540}, 30, 30);
    CenterWindow(keys, 0);
    if (!keys->Start())
        keys->Destroy();
}
