// The copy of a window's client area that the window thread shows: filled by presents on any
// thread, read by the window thread (and by tests). Pixels are three bytes, blue, green, red, as
// in the windows' own buffers, with rows top-down and no padding: a copy costs no conversion, and
// the window thread converts once, into the surface it shows.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>
#include "platform/Window.h"

namespace plat {

class StagingImage {
public:
    // Discards the content: the whole image becomes the colour (COLORREF) and counts as dirty.
    void Reset(int width, int height, uint32_t colorRef);
    // Copies rectangles (top-down client coordinates) of a 24-bit bottom-up buffer of the image's
    // size; false when the buffer has another size.
    bool Copy(const uint8_t* bits, int width, int height, int stride, const Rect* rects, int count);
    // The area changed since the last call (empty when none), and marks everything clean.
    Rect TakeDirty();
    void MarkAllDirty();

    // Calls use(pixels, width, height) with the lock held; a row is width * 3 bytes.
    template <class Use> void Read(Use use) {
        std::lock_guard<std::mutex> hold(mutex_);
        use(pixels_.data(), width_, height_);
    }
    int PresentCount();

private:
    void AddDirty(const Rect& r);

    std::mutex mutex_;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    Rect dirty_;
    int presentCount_ = 0;
};

} // namespace plat
