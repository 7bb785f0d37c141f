/*
 * Turns a soft-edged canvas into opaque pixels plus one key colour. A new Picture starts out
 * filled with the key; Flatten then overwrites just the pixels with enough coverage, blending each
 * over the colour its matte gives for that spot.
 */
#include "assetgen/Picture.h"

#include <cmath>
#include <cstdlib>

namespace art {

Picture::Picture(int w, int h) : width(w), height(h), rgb(size_t(w) * h * 3) {
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = kKeyR; rgb[i + 1] = kKeyG; rgb[i + 2] = kKeyB;
    }
}

bool Picture::IsKey(int x, int y) const {
    const uint8_t* p = At(x, y);
    return p[0] == kKeyR && p[1] == kKeyG && p[2] == kKeyB;
}

Matte PlainMatte(Rgb colour) {
    return [colour](int, int) { return colour; };
}

// The matte keeps a reference to backdrop, so the canvas must outlive it.
Matte BackdropMatte(const Canvas& backdrop, int x0, int y0, Rgb outside) {
    return [&backdrop, x0, y0, outside](int x, int y) {
        int bx = x0 + x, by = y0 + y;
        if (bx < 0 || by < 0 || bx >= backdrop.Width() || by >= backdrop.Height()) return outside;
        return Mix(outside, backdrop.Colour(bx, by), backdrop.Alpha(bx, by));
    };
}

bool NearKey(const uint8_t* px) {
    return std::abs(px[0] - kKeyR) <= kKeyTolerance && std::abs(px[1] - kKeyG) <= kKeyTolerance &&
           std::abs(px[2] - kKeyB) <= kKeyTolerance;
}

static uint8_t ToByte(double v) { return uint8_t(std::lround(std::min(255.0, std::max(0.0, v)))); }

Picture Flatten(const Canvas& c, const Matte& matte, double threshold) {
    Picture p(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            double a = c.Alpha(x, y);
            // Skipped pixels keep the key colour from the constructor.
            if (a < threshold) continue;
            Rgb pre = c.Premultiplied(x, y);
            Rgb under = matte(x, y);
            uint8_t* px = p.At(x, y);
            // The canvas colour is already multiplied by a, so only the matte is weighted here: at
            // a = 0.75 it adds a quarter of its colour.
            px[0] = ToByte(pre.r + under.r * (1 - a));
            px[1] = ToByte(pre.g + under.g * (1 - a));
            px[2] = ToByte(pre.b + under.b * (1 - a));
            // A visible pixel must never fade out like the key in a stretched copy.
            if (NearKey(px)) px[1] = uint8_t(kKeyG + kKeyTolerance + 15);
        }
    return p;
}

}  // namespace art
