// The ten sound effects, synthesized: short, soft-edged tones and noises.
#pragma once
#include <vector>

namespace art {

constexpr int kSoundEffectCount = 10;

// Samples (-1..1, mono, at kSampleRate) of effect n (0..9).
std::vector<double> SynthesizeEffect(int n);

}  // namespace art
