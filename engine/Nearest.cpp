#include "engine/Nearest.h"
#include <cmath>

int Nearest(double v) {
    const double limit = 1073741824.0;
    if (std::isnan(v)) return 0;
    if (v > limit) v = limit;
    if (v < -limit) v = -limit;
    int whole = static_cast<int>(v);
    if (v >= 0 && v - whole > 0.5) return whole + 1;
    if (v < 0 && whole - v > 0.5) return whole - 1;
    return whole;
}
