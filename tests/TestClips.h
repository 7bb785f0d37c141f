// Clips made in memory, for the fixtures whose shared tables stand in for the picture files.
#pragma once
#include <cstdint>
#include "engine/OBitmap.h"
#include "engine/OClip.h"

// A clip of frames solid-coloured bitmaps of the size, standing still: black, each frame told from
// the others by its first pixel.
inline OClip* MakeTestClip(OClip* clip, int frames, int width, int height) {
    for (int i = 0; i < frames; ++i) {
        auto* frame = new OBitmap();
        frame->Create(width, height, 24, 0x000000);
        frame->SetPixel(0, 0, 0x102030 + static_cast<uint32_t>(i));
        clip->AddFrame(frame);
    }
    clip->fps = 0;
    return clip;
}

// Such a clip hidden and kept, as a shared table's template is.
template <class Clip>
Clip* MakeTestTemplate(Clip* clip, int frames, int width, int height) {
    MakeTestClip(clip, frames, width, height);
    clip->SetVisible(false);
    clip->SetKeep(true);
    return clip;
}
