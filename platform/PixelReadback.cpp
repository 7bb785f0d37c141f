// What windows showed, for tests: read from the staging image that either backend shows from.
#include "platform/Headless.h"

#include <algorithm>
#include <cstdint>
#include "platform/internal/WindowTable.h"

namespace plat::headless {

// Packs a pixel as 0xRRGGBB: bytes 0x10, 0x20, 0x30 give 0x102030. A point outside the image gives
// 0, the same as a black pixel, so check width and height where the difference matters.
uint32_t Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

Image Presented(Hwnd hwnd) {
    // The huge right and bottom are cut to the image size by the overload below, so this gives the
    // whole image.
    return Presented(hwnd, 0, 0, INT32_MAX, INT32_MAX);
}

Image Presented(Hwnd hwnd, int left, int top, int right, int bottom) {
    Image image;
    auto w = LookupWindow(hwnd);
    if (!w)
        return image;
    w->staging.Read([&](const uint8_t* pixels, int width, int height) {
        // Right and bottom are clamped after left and top, with those as their lower bounds, so
        // the size never goes negative: 700 to 900 on an image 640 wide becomes 640 to 640, an
        // empty picture.
        left = std::clamp(left, 0, width);
        right = std::clamp(right, left, width);
        top = std::clamp(top, 0, height);
        bottom = std::clamp(bottom, top, height);
        image.width = right - left;
        image.height = bottom - top;
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        uint8_t* out = image.rgb.data();
        for (int y = top; y < bottom; ++y) {
            const uint8_t* in = pixels + (static_cast<size_t>(y) * width + left) * 3;
            for (int x = left; x < right; ++x, in += 3, out += 3) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
        }
    });
    return image;
}

ShownWindow Shown(Hwnd hwnd) {
    ShownWindow shown;
    auto w = LookupWindow(hwnd);
    if (!w)
        return shown;
    Rect native;
    {
        std::lock_guard<std::mutex> hold(Windows().mutex);
        native = w->native;
        // The native rectangle is relative to the window's position: x 100 with native.left 20 is
        // screen column 120.
        shown.screenX = w->x + native.left;
        shown.screenY = w->y + native.top;
    }
    shown.image = Presented(hwnd, native.left, native.top, native.right, native.bottom);
    return shown;
}

int PresentCount(Hwnd hwnd) {
    auto w = LookupWindow(hwnd);
    return w ? w->staging.PresentCount() : 0;
}

} // namespace plat::headless
