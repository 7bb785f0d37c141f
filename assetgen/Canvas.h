// A picture being painted: premultiplied colour and coverage per pixel, painted source-over.
#pragma once
#include <vector>

#include "assetgen/Colour.h"

namespace art {

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints colour c over pixel (x, y) with the given opacity (0..1); outside pixels are ignored.
    void Blend(int x, int y, Rgb c, double opacity);

    double Alpha(int x, int y) const { return a_[Index(x, y)]; }
    // The premultiplied colour of a pixel.
    Rgb Premultiplied(int x, int y) const;
    // The straight colour of a pixel (black where nothing was painted).
    Rgb Colour(int x, int y) const;
    // A copy of the rectangle (x, y, w, h); outside parts stay empty.
    Canvas Crop(int x, int y, int w, int h) const;
    // Multiplies the coverage of every pixel by mask(x, y).
    template <class F> void MaskBy(F mask) {
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                double m = mask(x, y);
                size_t i = Index(x, y);
                r_[i] *= m; g_[i] *= m; b_[i] *= m; a_[i] *= m;
            }
    }

private:
    size_t Index(int x, int y) const { return size_t(y) * width_ + x; }
    int width_ = 0, height_ = 0;
    std::vector<double> r_, g_, b_, a_;
};

}  // namespace art
