// The ten sound effects, synthesized: short, soft-edged tones and noises.
#pragma once
#include <vector>

#include "engine/AssetNames.h"

namespace art {

// Samples (-1..1, mono, at kSampleRate) of effect n, an ASoundEffect.
std::vector<double> SynthesizeEffect(int n);

}  // namespace art
