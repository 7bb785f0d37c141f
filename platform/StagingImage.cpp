/*
 * Holds a window's pixels between the code that draws and the code that shows them, as top-down
 * rows of three bytes a pixel without padding. Reset sets the size, Copy takes changed rectangles
 * of exactly that size, and TakeDirty hands out the area changed since the last call. The public
 * methods lock mutex_, so they may run on different threads; AddDirty expects it to be held.
 */
#include "platform/internal/StagingImage.h"
#include <algorithm>
#include <cstring>

namespace plat {

void StagingImage::Reset(int width, int height, uint32_t colorRef) {
    std::lock_guard<std::mutex> hold(mutex_);
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // A colour has red in its low byte while pixels start with blue: 0x112233 is stored as 11 22
    // 33, with 0x33 as red.
    const uint8_t bgr[3] = {static_cast<uint8_t>(colorRef >> 16), static_cast<uint8_t>(colorRef >> 8),
                            static_cast<uint8_t>(colorRef)};
    pixels_.resize(static_cast<size_t>(width_) * height_ * 3);
    for (size_t i = 0; i < pixels_.size(); i += 3)
        std::memcpy(&pixels_[i], bgr, 3);
    dirty_ = Rect{0, 0, width_, height_};
}

bool StagingImage::Copy(const uint8_t* bits, int width, int height, int stride, const Rect* rects,
                        int count) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!bits || width != width_ || height != height_ || stride < width * 3)
        return false;
    for (int i = 0; i < count; ++i) {
        // Rectangles are clipped to the image, so one that reaches outside cannot make the copy
        // leave either buffer.
        const int left = std::max(rects[i].left, 0), right = std::min(rects[i].right, width_);
        const int top = std::max(rects[i].top, 0), bottom = std::min(rects[i].bottom, height_);
        if (left >= right || top >= bottom)
            continue;
        // The buffer is bottom-up.
        for (int y = top; y < bottom; ++y)
            std::memcpy(pixels_.data() + (static_cast<size_t>(y) * width_ + left) * 3,
                        bits + static_cast<size_t>(height_ - 1 - y) * stride + left * 3,
                        static_cast<size_t>(right - left) * 3);
        AddDirty(Rect{left, top, right, bottom});
    }
    ++presentCount_;
    return true;
}

void StagingImage::AddDirty(const Rect& r) {
    // An empty area is replaced, as joining with it would pull the corner to 0,0. Otherwise one
    // bounding rectangle grows: 0,0,10,10 and 50,50,60,60 give 0,0,60,60.
    if (dirty_.left >= dirty_.right || dirty_.top >= dirty_.bottom) {
        dirty_ = r;
        return;
    }
    dirty_.left = std::min(dirty_.left, r.left);
    dirty_.top = std::min(dirty_.top, r.top);
    dirty_.right = std::max(dirty_.right, r.right);
    dirty_.bottom = std::max(dirty_.bottom, r.bottom);
}

Rect StagingImage::TakeDirty() {
    std::lock_guard<std::mutex> hold(mutex_);
    // Read and cleared under one lock, so an area added by a Copy on another thread is not lost.
    Rect taken = dirty_;
    dirty_ = Rect{};
    return taken;
}

void StagingImage::MarkAllDirty() {
    std::lock_guard<std::mutex> hold(mutex_);
    dirty_ = Rect{0, 0, width_, height_};
}

int StagingImage::PresentCount() {
    std::lock_guard<std::mutex> hold(mutex_);
    return presentCount_;
}

} // namespace plat
