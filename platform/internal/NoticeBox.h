// The box that tells the player of a web page that could not be opened. It waits for nobody: a
// window of the layer's own, owned by the asking window (so it stays above it and goes with it),
// placed on the screen, drawn with the layer's fonts, and gone at OK, Enter, Escape or Space. The
// address it exists to show stands on lines of its own, and goes onto the clipboard as well. A
// window has one such box at a time: asked again while it is up, the box comes to the front.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Font.h"
#include "platform/Messages.h"
#include "platform/Window.h"

namespace plat {

// Window thread. address: the part of the text that is the address (it ends the text), or empty.
// Returns the box's window, 0 when it could not be made (the line on the error stream then stands
// for it). A box that the owner has already is brought to the front and given the focus, and says
// the new text where it differs.
Hwnd OpenNoticeBox(Hwnd owner, const std::string& text, const std::string& caption, const std::string& address);

// The lines of a text no wider than width in the font: broken between words, and inside a word
// only where a word alone is wider.
std::vector<std::string> WrapWords(FontId font, const std::string& text, int width);
// The first lines of an address (no more than maxLines) no wider than width: broken after a '/',
// '?', '&', '=' or '.' where one falls in the later part of a line, elsewhere wherever the line is
// full. The work grows with the lines made, not with the address: what follows is never measured.
std::vector<std::string> WrapAddress(FontId font, const std::string& address, int width,
                                     size_t maxLines = SIZE_MAX);

struct NoticeLine {
    std::string text;
    bool address = false;    // drawn in the fixed-pitch face
    int y = 0;               // top of the line in the box
};
struct NoticeLayout {
    int width = 0, height = 0;
    std::vector<NoticeLine> lines;
    Rect ok;                 // the button, in box coordinates
};
// The box for the text on a screen of the given size: at most kNoticeWidth wide, narrower on a
// narrow screen, and never taller than the screen (lines beyond that are cut, the last with "...").
// onClipboard: the address is on the clipboard, and the box says so.
NoticeLayout LayOutNotice(const std::string& text, const std::string& address, bool onClipboard, int screenWidth,
                          int screenHeight);
constexpr int kNoticeWidth = 520;
constexpr int kNoticeCaptionHeight = 26;

} // namespace plat
