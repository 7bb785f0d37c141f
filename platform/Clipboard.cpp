/*
 * Passes clipboard text to and from the shell service of whichever backend is active.
 */
#include "platform/Shell.h"

#include "platform/internal/BackendServices.h"

namespace plat {

std::string GetClipboardText() { return ActiveServices().shell.ClipboardText(); }

bool SetClipboardText(const std::string& text) { return ActiveServices().shell.SetClipboardText(text); }

} // namespace plat
