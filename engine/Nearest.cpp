/*
 * Turns doubles into ints, holding them within 2^30 either way first, because casting a double
 * that does not fit an int is undefined.
 */
#include "engine/Nearest.h"
#include <cmath>

namespace {
double Held(double v) {
    const double limit = 1073741824.0;
    if (std::isnan(v)) return 0;
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}
} // namespace

int Nearest(double v) {
    v = Held(v);
    int whole = static_cast<int>(v);
    // The cast has already cut toward zero: 2.6 leaves 0.6 and moves on to 3, 2.5 leaves exactly
    // 0.5 and stays 2.
    if (v >= 0 && v - whole > 0.5) return whole + 1;
    if (v < 0 && whole - v > 0.5) return whole - 1;
    return whole;
}

int TruncateToInt(double v) { return static_cast<int>(Held(v)); }
