// Services of the desktop: message boxes, web pages, the clipboard.
#pragma once
#include <string>
#include "platform/Messages.h"

namespace plat {

// Modal box with one OK button: the window thread waits for the answer. Also written to standard
// error ("caption: text"), so that a headless run shows it.
void MessageBox(Hwnd owner, const std::string& text, const std::string& caption);

// Opens the address in the browser: the desktop's opener is started without a shell, with the
// address as its one argument. When the opener cannot be started, or ends with a failure later,
// the player is told: "caption: failure" on standard error and a box over the asking window (later
// only while that window exists), which the windows behind go on drawing under and which goes with
// the asking window. The failure text ends with the address: the box shows it on lines of its own
// and puts it on the clipboard. False when the opener could not be started.
bool OpenWebPage(const std::string& url, Hwnd asker, const std::string& failure, const std::string& caption);

// Clipboard text in the program's 8-bit code page (Windows-1252), converted from and to UTF-8.
std::string GetClipboardText();
bool SetClipboardText(const std::string& text);   // replaces the whole content

} // namespace plat
