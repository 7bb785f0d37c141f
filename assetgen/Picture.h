// A finished 24-bit picture: every pixel either a visible colour or the key colour.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "assetgen/Canvas.h"

namespace art {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, three bytes (red, green, blue) per pixel

    Picture() = default;
    Picture(int w, int h);
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
    uint8_t* At(int x, int y) { return &rgb[(size_t(y) * width + x) * 3]; }
    bool IsKey(int x, int y) const;
};

// What a picture's soft edges are blended toward: the colour it normally sits on, per pixel.
using Matte = std::function<Rgb(int x, int y)>;
Matte PlainMatte(Rgb colour);
// The matte of a picture placed at (x, y) over a larger backdrop canvas.
Matte BackdropMatte(const Canvas& backdrop, int x, int y, Rgb outside);

// Pixels covered less than this become the key; the others are blended over the matte. Keeping
// most of the soft edge puts the key a pixel away from the ink, so that stretched copies mix the
// key into the matte colour rather than into the ink.
constexpr double kCoverThreshold = 0.12;
Picture Flatten(const Canvas& c, const Matte& matte, double threshold = kCoverThreshold);

// True when a visible pixel would be taken for the key by a stretched copy.
bool NearKey(const uint8_t* px);

}  // namespace art
