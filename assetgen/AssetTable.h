// Every file the program loads, with its role: the list the generator writes and the tests check.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "assetgen/Clip.h"
#include "engine/AssetNames.h"

namespace art {

struct AssetFile {
    std::string name;   // as the program spells it, e.g. "clp\Balls\ball0.clp"
    std::string path;   // where it is written below the program's folder, e.g. "clp/Balls/ball0.clp"
    std::string role;
    // Clips: the number of frames and the size of each frame (exact, or an upper bound).
    int frames = 0;
    int width = 0, height = 0;
    bool exactSize = true;
    std::function<Clip()> makeClip;  // empty for sound effects
    int soundEffect = -1;            // an ASoundEffect, for kSoundEffectFile
};

const std::vector<AssetFile>& AssetFiles();

// The encoded file.
std::vector<uint8_t> BuildFile(const AssetFile& file);

}  // namespace art
