// What windows showed, for tests: read from the staging image that either backend shows from.
#include "platform/Headless.h"
#include <algorithm>
#include "platform/internal/WindowTable.h"

namespace plat::headless {

uint32_t Image::Pixel(int x, int y) const {
    // Outside the image the result is 0, the same as a black pixel, so check the size where the
    // difference matters.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

Image Presented(Hwnd hwnd) {
    Image image;
    auto w = LookupWindow(hwnd);
    // An unknown window gives an empty image, 0 by 0.
    if (!w)
        return image;
    w->staging.Read([&](const uint8_t* pixels, int width, int height) {
        image.width = width;
        image.height = height;
        image.rgb.resize(static_cast<size_t>(width) * height * 3);
        uint8_t* out = image.rgb.data();
        // Swaps blue, green, red into red, green, blue. One running index serves both sides, as
        // neither has padding between rows.
        for (size_t i = 0, n = image.rgb.size(); i < n; i += 3) {
            out[i] = pixels[i + 2];
            out[i + 1] = pixels[i + 1];
            out[i + 2] = pixels[i];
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
        // Position and native rectangle are copied in one hold of the lock, so that they belong
        // together; it is released before the picture is read.
        std::lock_guard<std::mutex> hold(Windows().mutex);
        native = w->native;
        shown.screenX = w->x + native.left;
        shown.screenY = w->y + native.top;
    }
    const Image client = Presented(hwnd);
    // The native window may reach past what was last presented: a rectangle from 10 to 110 over an
    // image 100 wide is cut to 10 to 100, so 90 columns remain.
    native.right = std::min(native.right, client.width);
    native.bottom = std::min(native.bottom, client.height);
    Image& image = shown.image;
    // A native window that begins beyond the image would give a negative width; it becomes an
    // empty picture.
    image.width = std::max(native.Width(), 0);
    image.height = std::max(native.Height(), 0);
    image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
    // Source rows are a client width apart, the copied ones only the cut width, so each row is
    // copied by itself.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(client.rgb.data() + (static_cast<size_t>(native.top + y) * client.width + native.left) * 3,
                    static_cast<size_t>(image.width) * 3, image.rgb.data() + static_cast<size_t>(y) * image.width * 3);
    return shown;
}

int PresentCount(Hwnd hwnd) {
    auto w = LookupWindow(hwnd);
    // 0 stands for an unknown window as well as for one without a present.
    return w ? w->staging.PresentCount() : 0;
}

} // namespace plat::headless
