// What the headless backend keeps in place of the desktop's services (see Headless.h).
#pragma once
#include <string>
#include "platform/Headless.h"
#include "platform/Messages.h"

namespace plat::headless {

void RecordMessageBox(Hwnd owner, const std::string& text, const std::string& caption);
void RecordOpenedPage(const std::string& url);
WebOpener CurrentWebOpener();
void ResetWebOpener();
// The headless clipboard, in the program's code page.
std::string ClipboardText();
void SetClipboard(const std::string& text);

} // namespace plat::headless
