#include "assetgen/SoundSynth.h"

#include <cmath>
#include <cstdint>

#include "assetgen/WaveWriter.h"

namespace art {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A reproducible noise source (the same samples on every run).
class Noise {
public:
    double Next() {
        state_ = state_ * 1103515245u + 12345u;
        return double((state_ >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }

private:
    uint32_t state_ = 0x5EED;
};

struct Track {
    explicit Track(double seconds) : s(size_t(seconds * kSampleRate)) {}
    std::vector<double> s;
};

// A tone gliding from f0 to f1 Hz, with overtones of the given weights, an attack of `attack`
// seconds and an exponential decay of `decay` seconds, added at `start` seconds.
void Tone(Track& t, double start, double length, double f0, double f1, double level, double attack,
          double decay, std::vector<double> overtones = {}) {
    double phase = 0;
    size_t first = size_t(start * kSampleRate), n = size_t(length * kSampleRate);
    for (size_t i = 0; i < n && first + i < t.s.size(); ++i) {
        double time = double(i) / kSampleRate;
        double f = f0 * std::pow(f1 / f0, time / length);
        phase += kTwoPi * f / kSampleRate;
        double env = std::min(1.0, time / attack) * std::exp(-time / decay);
        double tail = std::min(1.0, (length - time) * 200.0);  // no click at the end
        double v = std::sin(phase);
        for (size_t k = 0; k < overtones.size(); ++k) v += overtones[k] * std::sin(phase * (k + 2));
        t.s[first + i] += v * env * tail * level;
    }
}

// Filtered noise (a one-pole low-pass of cutoff 0..1) with the same envelope rules.
void Hiss(Track& t, double start, double length, double level, double cutoff, double attack, double decay) {
    Noise noise;
    double y = 0;
    size_t first = size_t(start * kSampleRate), n = size_t(length * kSampleRate);
    for (size_t i = 0; i < n && first + i < t.s.size(); ++i) {
        double time = double(i) / kSampleRate;
        y += cutoff * (noise.Next() - y);
        double env = std::min(1.0, time / attack) * std::exp(-time / decay);
        double tail = std::min(1.0, (length - time) * 200.0);
        t.s[first + i] += y * env * tail * level;
    }
}

std::vector<double> Finish(Track& t) {
    double peak = 0;
    for (double v : t.s) peak = std::max(peak, std::fabs(v));
    double gain = peak > 0 ? 0.6 / peak : 0;  // every effect peaks at the same moderate level
    for (double& v : t.s) v *= gain;
    return t.s;
}

}  // namespace

std::vector<double> SynthesizeEffect(int n) {
    switch (n) {
    case SOUND_NEW_BALLS: {  // two quick rising plops
        Track t(0.22);
        Tone(t, 0.00, 0.09, 520, 780, 1.0, 0.004, 0.035, {0.2});
        Tone(t, 0.08, 0.12, 700, 1040, 0.8, 0.004, 0.045, {0.2});
        return Finish(t);
    }
    case SOUND_SPARE_1: {  // never played: a soft neutral blip
        Track t(0.12);
        Tone(t, 0, 0.12, 660, 660, 1.0, 0.005, 0.04);
        return Finish(t);
    }
    case SOUND_PILE_DOWN: {  // a low sliding thump
        Track t(0.35);
        Tone(t, 0, 0.35, 200, 90, 1.0, 0.01, 0.12, {0.35, 0.1});
        Hiss(t, 0, 0.2, 0.25, 0.08, 0.01, 0.06);
        return Finish(t);
    }
    case SOUND_BOARD_CLEARED: {  // a short bright fanfare, C E G and the octave
        Track t(1.1);
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        for (int i = 0; i < 4; ++i)
            Tone(t, 0.11 * i, i == 3 ? 0.75 : 0.3, notes[i], notes[i], i == 3 ? 1.0 : 0.8, 0.008,
                 i == 3 ? 0.3 : 0.14, {0.45, 0.25, 0.12});
        Tone(t, 0.33, 0.75, 783.99, 783.99, 0.45, 0.01, 0.3, {0.3});
        Tone(t, 0.33, 0.75, 659.25, 659.25, 0.4, 0.01, 0.3, {0.3});
        return Finish(t);
    }
    case SOUND_SHOT: {  // a quick falling swish
        Track t(0.18);
        Tone(t, 0, 0.16, 1300, 380, 0.8, 0.003, 0.06, {0.15});
        Hiss(t, 0, 0.14, 0.5, 0.35, 0.002, 0.04);
        return Finish(t);
    }
    case SOUND_BUTTON: {  // a soft click
        Track t(0.07);
        Tone(t, 0, 0.07, 1500, 1100, 1.0, 0.001, 0.015, {0.3});
        Hiss(t, 0, 0.02, 0.3, 0.6, 0.001, 0.005);
        return Finish(t);
    }
    case SOUND_BURST: {  // a round, gentle pop that does not tire
        Track t(0.13);
        Tone(t, 0, 0.12, 880, 520, 1.0, 0.002, 0.03, {0.18, 0.05});
        Hiss(t, 0, 0.03, 0.18, 0.25, 0.001, 0.008);
        return Finish(t);
    }
    case SOUND_SPARE_7: {  // never played: a small chime
        Track t(0.3);
        Tone(t, 0, 0.3, 1175, 1175, 1.0, 0.004, 0.09, {0.2});
        return Finish(t);
    }
    case SOUND_LANDING: {  // a ball sticking or a figure locking: a wooden tock
        Track t(0.12);
        Tone(t, 0, 0.11, 420, 340, 1.0, 0.001, 0.025, {0.5, 0.2});
        Hiss(t, 0, 0.015, 0.3, 0.5, 0.0005, 0.004);
        return Finish(t);
    }
    default: {  // SOUND_BOUNCE, a wall bounce or a letter landing: a light tick
        Track t(0.06);
        Tone(t, 0, 0.06, 1900, 1500, 1.0, 0.001, 0.012, {0.2});
        return Finish(t);
    }
    }
}

}  // namespace art
