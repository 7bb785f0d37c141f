// A rectangle in logical window units, and the engine's rule for turning a logical double into
// a whole pixel.
#pragma once

struct ORect {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool IsEmpty() const { return !(left < right) || !(top < bottom); }
};

// Nearest integer with exact halves toward zero: 2.5 gives 2, -2.5 gives -2, 2.6 gives 3.
// Positions come from files and arithmetic on doubles, so a NaN gives 0 and anything beyond
// +-1e9 is held there: the conversion to int is never undefined.
inline int Nearest(double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    int t = static_cast<int>(v);
    if (v >= 0) {
        if (v - t > 0.5) ++t;
    } else if (t - v > 0.5) {
        --t;
    }
    return t;
}
