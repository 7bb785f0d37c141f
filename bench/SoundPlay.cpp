// Plays the program's effects through the engine's sound effects as a busy game does, for
// bench/sound-gaps to record: the fanfare (effect 3, 1.1 s) on its buffer, started again every
// second, so that sound never stops, and the short effects on the one voice and on their buffers
// every 100 to 400 ms. It loads the effects from wav/ beside itself (the build's bin/) as the
// program does; run it beside a sound server:
// bench/with-pulseaudio build-release/bin/bench_sound_play 60.
// Usage: bench_sound_play [seconds]; prints when the sound began and ended, in ms of the steady clock.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ASoundBuffer.h"
#include "engine/AssetNames.h"
#include "engine/SoundEffects.h"
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

// Plays for the given seconds; 0, or 1 when the sound output or an effect cannot be had.
int PlayEffects(int seconds) {
    if (!plat::OpenSoundOutput()) return 1;
    // The whole wave files of the one voice, read as the program reads them at its start.
    std::vector<std::vector<uint8_t>> images(kSoundEffectCount);
    for (int n = 0; n < kSoundEffectCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, kSoundEffectFile, n);
        const std::string path = plat::ProgramFilePath(name);
        if (!plat::ReadWaveFile(path, images[n])) {
            std::fprintf(stderr, "no effect %s\n", path.c_str());
            return 1;
        }
    }
    // The buffers as the program makes them when the player chooses them; every effect must have one.
    if (!StartDirectSound())
        return 1;
    for (const ASoundBuffer* buffer : gSoundBuffers)
        if (!buffer)
            return 1;
    const int shorts[] = {SOUND_NEW_BALLS, SOUND_PILE_DOWN, SOUND_SHOT,  SOUND_BUTTON,
                          SOUND_BURST,     SOUND_LANDING,   SOUND_BOUNCE};
    std::mt19937 random(7);
    const double begin = Now();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    Clock::time_point nextBed = Clock::now(), nextShort = nextBed;
    while (Clock::now() < end) {
        std::this_thread::sleep_until(std::min(nextBed, nextShort));
        const Clock::time_point now = Clock::now();
        if (now >= nextBed) {
            gSoundBuffers[SOUND_BOARD_CLEARED]->Play();
            nextBed += std::chrono::seconds(1);
        }
        if (now >= nextShort) {
            const int n = shorts[random() % 7];
            if (random() % 2)
                plat::PlayWaveImage(images[n].data(), images[n].size(), false);
            else
                gSoundBuffers[n]->Play();
            nextShort = now + std::chrono::milliseconds(100 + random() % 300);
        }
    }
    // The last bed plays out.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    std::printf("sound from %.0f to %.0f ms\n", begin, Now());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!plat::Init(plat::Backend::Sdl)) return 1;
    const int result = PlayEffects(seconds);
    // After a failure too: the buffers and their device go, then the layer with its sound output.
    StopDirectSound();
    plat::Shutdown();
    return result;
}
