// Plays the program's effects through the SDL sound output as a busy game does, for bench/sound-gaps
// to record: effect 3 (1.1 s) on a buffer of its own, started again every second, so that sound
// never stops, and the short effects on the one voice and on their buffers every 100 to 400 ms. A
// stretch of silence in a recording of it is the stream running dry. It reads the effects from
// wav/ beside itself (the build's bin/); run it beside a sound server:
// bench/with-pulseaudio build-release/bin/bench_sound_play 60.
// Usage: bench_sound_play [seconds]; prints when the sound began and ended, in ms of the steady clock.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>
#include "platform/Files.h"
#include "platform/Platform.h"
#include "platform/Sound.h"

namespace {

using Clock = std::chrono::steady_clock;

double Now() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

uint32_t Le(const std::vector<uint8_t>& image, size_t at, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | image[at + static_cast<size_t>(i)];
    return value;
}

// The generated waves have the canonical 44-byte header, which the output checks again.
plat::WaveFormat FormatOf(const std::vector<uint8_t>& image) {
    plat::WaveFormat format;
    format.formatTag = static_cast<uint16_t>(Le(image, 20, 2));
    format.channels = static_cast<uint16_t>(Le(image, 22, 2));
    format.samplesPerSec = Le(image, 24, 4);
    format.avgBytesPerSec = Le(image, 28, 4);
    format.blockAlign = static_cast<uint16_t>(Le(image, 32, 2));
    format.bitsPerSample = static_cast<uint16_t>(Le(image, 34, 2));
    return format;
}

struct Effect {
    std::vector<uint8_t> image;
    std::unique_ptr<plat::SoundBuffer> buffer;
};

// Plays for the given seconds; 0, or 1 when the sound output or an effect cannot be had.
int PlayEffects(int seconds) {
    if (!plat::OpenSoundOutput()) return 1;
    std::unique_ptr<plat::SoundDevice> device(plat::SoundDevice::Create());
    if (!device) return 1;
    std::vector<Effect> effects(10);
    for (int n = 0; n < 10; ++n) {
        const std::string path = plat::ProgramFilePath("wav\\" + std::to_string(n) + ".wav");
        std::vector<uint8_t>& image = effects[n].image;
        if (!plat::ReadWaveFile(path, image)) {
            std::fprintf(stderr, "no effect %s\n", path.c_str());
            return 1;
        }
        effects[n].buffer.reset(device->CreateBuffer(FormatOf(image), Le(image, 40, 4)));
        uint32_t bytes = 0;
        uint8_t* content = effects[n].buffer ? effects[n].buffer->Lock(bytes) : nullptr;
        if (!content) return 1;
        std::copy(image.begin() + 44, image.begin() + 44 + bytes, content);
        effects[n].buffer->Unlock();
    }
    const int shorts[] = {0, 2, 4, 5, 6, 8, 9};
    std::mt19937 random(7);
    const double begin = Now();
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    Clock::time_point nextBed = Clock::now(), nextShort = nextBed;
    while (Clock::now() < end) {
        std::this_thread::sleep_until(std::min(nextBed, nextShort));
        const Clock::time_point now = Clock::now();
        if (now >= nextBed) {
            effects[3].buffer->Play();
            nextBed += std::chrono::seconds(1);
        }
        if (now >= nextShort) {
            const Effect& effect = effects[shorts[random() % 7]];
            if (random() % 2) plat::PlayWaveImage(effect.image.data(), effect.image.size(), false);
            else effect.buffer->Play();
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
    // After a failure too: the layer ends with its sound output.
    plat::Shutdown();
    return result;
}
