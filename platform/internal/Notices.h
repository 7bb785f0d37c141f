// Messages for the player that another thread found: the line on the error stream at once, the
// box over a window on the window thread, through a message the default handling shows.
#pragma once
#include <string>
#include "platform/Messages.h"

namespace plat {

// Our own message to a window: show the notice numbered wParam. No program message uses it.
constexpr uint32_t WM_PLAYER_NOTICE = 0x7F00;

// Any thread. Without the window (or when it is gone before the message arrives) only the line.
// address: the page's address, with which the text ends (the box shows it apart), or empty.
void TellOverWindow(Hwnd window, const std::string& text, const std::string& caption, const std::string& address);
// Window thread, from DefWindowProc: shows the box of the notice and forgets it.
void ShowNotice(Hwnd window, WParam notice);
// At the end of the layer: notices whose window went first.
void ForgetNotices();

} // namespace plat
