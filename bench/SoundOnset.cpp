// How long the first sound after a quiet spell takes to reach the audio device: from the play
// request to the callback that hands the device the sound's first samples, and until the device
// has taken its first 50 ms (as fast as the sound server asks), with the device closed for its
// rest (it opens again on the sound thread), and for comparison with the device open.
// Run it beside a sound server as on a desktop: bench/with-pulseaudio build-release/bin/bench_sound_onset.
// A bare null sink lets a new stream wait for its own timer, up to two seconds; it serves new
// streams at once, as a sink of a sound card does, while a client records its monitor, e.g.
//   bench/with-pulseaudio sh -c 'parec -d orbalon_null.monitor --latency-msec=10 >/dev/null &
//                                build-release/bin/bench_sound_onset; kill $!'
// The output is the program's over SDL's audio device, but for its rest delay, cut to 300 ms so
// that the rounds come quickly; a closed device is closed alike.
// Usage: bench_sound_onset [rounds]; prints min / median / max in ms.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>
#include "platform/sdl/SoundOutput.h"

namespace {

using Clock = std::chrono::steady_clock;

void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 100 ms of a 440 Hz tone, 22050 Hz 16-bit mono, as the program's effects are stored.
std::vector<uint8_t> ToneImage() {
    const uint32_t rate = 22050, frames = rate / 10;
    std::vector<uint8_t> image;
    for (char c : {'R', 'I', 'F', 'F'}) image.push_back(static_cast<uint8_t>(c));
    Put(image, 36 + frames * 2, 4);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) image.push_back(static_cast<uint8_t>(c));
    Put(image, 16, 4);
    Put(image, 1, 2);
    Put(image, 1, 2);
    Put(image, rate, 4);
    Put(image, rate * 2, 4);
    Put(image, 2, 2);
    Put(image, 16, 2);
    for (char c : {'d', 'a', 't', 'a'}) image.push_back(static_cast<uint8_t>(c));
    Put(image, frames * 2, 4);
    for (uint32_t i = 0; i < frames; ++i)
        Put(image, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate))), 2);
    return image;
}

template <typename Condition>
bool Within(std::chrono::milliseconds limit, Condition condition) {
    const Clock::time_point end = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

struct Timing {
    double onset = -1;     // ms from the request to the first samples handed to the device
    double fifty = -1;     // ms from the request until the device has taken 50 ms of the sound
};

Timing Play(plat::SoundOutput& output, const std::vector<uint8_t>& image) {
    Timing timing;
    const uint64_t framesBefore = output.FramesPlayed();
    const Clock::time_point asked = Clock::now();
    if (!output.PlayWaveImage(image.data(), image.size(), false)) return timing;
    const auto since = [&](Clock::time_point t) { return std::chrono::duration<double, std::milli>(t - asked).count(); };
    if (!Within(std::chrono::milliseconds(5000), [&] { return output.LastOnset() >= asked; })) return timing;
    timing.onset = since(output.LastOnset());
    // The device takes samples as fast as the sound server asks for them: a server that lets a new
    // stream wait shows here, not in the onset.
    if (Within(std::chrono::milliseconds(5000), [&] { return output.FramesPlayed() - framesBefore >= 2205; }))
        timing.fifty = since(Clock::now());
    return timing;
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty() || ms.front() < 0) {
        std::printf("%s: a sound did not reach the device\n", what);
        return;
    }
    std::printf("%s: min %.2f ms, median %.2f ms, max %.2f ms (%zu rounds)\n", what, ms.front(), ms[ms.size() / 2],
                ms.back(), ms.size());
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    plat::SoundOutput output(plat::NewSdlAudioDevice(), std::chrono::milliseconds(300));
    if (!output.Open()) return 1;
    const std::vector<uint8_t> image = ToneImage();
    std::vector<double> restedOnset, restedFifty, openOnset, openFifty;
    for (int i = 0; i < rounds; ++i) {
        if (!Within(std::chrono::milliseconds(5000), [&] { return output.Resting(); })) {
            std::printf("the device did not rest\n");
            return 1;
        }
        const Timing rested = Play(output, image);
        restedOnset.push_back(rested.onset);
        restedFifty.push_back(rested.fifty);
        // The next sound while the device is still open: 150 to 200 ms after the end of this one,
        // within the rest delay, and at another point of the device's period in every round (it
        // waits for the next one).
        const int jitter = (i * 37) % 50;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(250 + jitter - static_cast<int>(std::max(0.0, rested.fifty))));
        const Timing open = Play(output, image);
        openOnset.push_back(open.onset);
        openFifty.push_back(open.fifty);
    }
    Report("after a rest (device closed), first samples to the device", restedOnset);
    Report("after a rest (device closed), 50 ms of it taken          ", restedFifty);
    Report("device open, first samples to the device                 ", openOnset);
    Report("device open, 50 ms of it taken                           ", openFifty);
    return 0;
}
