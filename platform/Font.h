// GDI-like fonts and clipped text output into 24-bit buffers. Any thread (the callers serialise).
#pragma once
#include <cstdint>
#include <string>
#include "platform/Window.h"

namespace plat {

struct FontRequest {
    std::string face;     // "Arial", "Courier New", ...: found through fontconfig
    int height = 0;       // > 0: cell height in pixels; < 0: character (em) height; 0: a default size
    int width = 0;        // average character width, 0 = the face's own
    int weight = 400;     // 700 and above is bold
    bool italic = false;
    bool underline = false;
};

using FontId = uint32_t;  // 0 = none

// Fonts are cached: creating the same font again is cheap. A face that cannot be found falls back
// to the default sans face; 0 only when no font at all can be loaded.
FontId CreateFont(const FontRequest& wanted);
void DeleteFont(FontId font);

// Opens the font on a thread of its own ahead of its first use: the first window with text need
// not wait for the font lookup, which takes milliseconds. Returns at once; the first CreateFont of
// the font waits for the opening under way instead of doing it again. A font that cannot be opened
// leaves nothing behind (CreateFont then tries itself). The layer's shut-down waits for the thread.
void PrepareFont(const FontRequest& wanted);

// Extent of the text as the sum of its advances (no kerning), and the cell height.
bool GetTextExtent(FontId font, const char* text, int length, int& cx, int& cy);

// A 24-bit buffer to draw into (DIB layout, see Pixels.h).
struct PixelTarget {
    uint8_t* bits = nullptr;
    int width = 0, height = 0, stride = 0;
    bool bottomUp = true;
};

// Draws the text with the top-left of its cell at (x, y) in top-down target coordinates, clipped to
// clip and to the target. Text is in the program's 8-bit code page (Windows-1252). Colours are
// COLORREF values (0x00BBGGRR). With opaque, the text's cell rectangle is filled with backColor first.
bool DrawText(FontId font, const PixelTarget& target, int x, int y, const char* text, int length,
              uint32_t color, bool opaque, uint32_t backColor, const Rect& clip);

} // namespace plat
