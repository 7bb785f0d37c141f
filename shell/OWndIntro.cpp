/*
 * Plays the splash and hands over to the menu. Tick drives it: the first picture fades in, the
 * second then appears with its sound, and the window closes when its time is up. A key press
 * closes it early, and Stop selects the menu either way.
 */
#include "shell/OWndIntro.h"

#include "engine/AssetNames.h"
#include "engine/OClip.h"
#include "engine/SoundEffects.h"
#include "shell/ClipHelpers.h"
#include "shell/ScreenLoop.h"

namespace {

OClip* AddIntroClip(OWindow* window, const char* path, double x, double y, double z, int32_t fps,
                    int32_t transparency) {
    OClip* clip = NewClipFromFile(path);
    clip->MoveTo(x, y, z);
    clip->fps = fps;
    clip->SetVisible(true);
    clip->SetTransparency(transparency);
    window->AddGraph(clip);
    return clip;
}

} // namespace

bool OWndIntro::Start() {
    startTime = 0;
    AddIntroClip(this, kIntroBackgroundFile, 0, 0, 10, 0, 0);
    // All but invisible at first (254 of 255).
    fireClip = AddIntroClip(this, kIntroSparksFile, 136, 239, 9, 3, 254);
    textClip = AddIntroClip(this, kIntroWordsFile, 134, 276, 9, 3, 254);
    tickRate = 30;
    return OWindow::Start();
}

bool OWndIntro::Stop() {
    gNextScreen = SCREEN_MENU;
    return OWindow::Stop();
}

void OWndIntro::Tick(uint32_t now) {
    int32_t fade = fireClip->transparency;
    // Steps of 5 take 254 down to 4 in 50 ticks; the 51st would go below zero and is held at 0.
    if (fade != 0)
        fireClip->SetTransparency(fade - 5 > 0 ? fade - 5 : 0);
    if (fireClip->transparency == 0 && textClip->transparency != 0) {
        textClip->SetTransparency(0);
        PlaySoundEffectNoInterrupt(SOUND_LANDING);
    }
    // The clock starts at the first tick, so time spent loading the clips isn't counted.
    if (startTime == 0)
        startTime = now;
    else if (now - startTime >= kShowTime)
        PostClose();
    OWindow::Tick(now);
}

void OWndIntro::KeyDown(int, int, int) {
    PostClose();
}
