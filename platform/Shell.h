// Services of the desktop: message boxes, web pages, the clipboard.
#pragma once
#include <string>
#include "platform/Messages.h"

namespace plat {

// Modal box with one OK button; also written to standard error ("caption: text"), so that a
// headless run shows it.
void MessageBox(Hwnd owner, const std::string& text, const std::string& caption);

// Opens the address in the browser, started without a shell. False when it cannot be started.
bool OpenWebPage(const std::string& url);

// Clipboard text in the program's 8-bit code page (Windows-1252), converted from and to UTF-8.
std::string GetClipboardText();
bool SetClipboardText(const std::string& text);   // replaces the whole content

} // namespace plat
