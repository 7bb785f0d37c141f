// The creation parameters of the next engine window.
#pragma once
#include <cstdint>

enum OWindowStyle : int32_t {
    WINDOW_STYLE_NO_CAPTION = 1,
    WINDOW_STYLE_NO_SIZING = 2,
    WINDOW_STYLE_FRAME = 4,
};

// Every creator writes the fields it needs just before constructing a window; values persist from
// one creation to the next.
struct OWindowTemplate {
    uint32_t backColor = 0;     // COLORREF: the background of the window's buffers
    int32_t styleFlags = 4;     // OWindowStyle bits
    int32_t clientWidth = 800;  // becomes the logical width (0: the screen's)
    int32_t clientHeight = 600; // becomes the logical height (0: the screen's)
    int32_t placement = 15;     // 1 and 2 centre horizontally, 4 and 8 vertically; 0 leaves (0, 0)
};

extern OWindowTemplate gWindowTemplate;
