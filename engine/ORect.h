// A rectangle in logical window units: the clip area handed to Draw and the area of a repaint
// request. Operations that clip an ORect change it in place.
#pragma once

struct ORect {
    double left = 0, top = 0, right = 0, bottom = 0;

    bool IsEmpty() const { return !(left < right) || !(top < bottom); }
};
