#include "platform/Shell.h"

#include <SDL.h>
#include "platform/Platform.h"
#include "platform/headless/ShellHeadless.h"
#include "platform/internal/ShellCodePage.h"

namespace plat {

std::string GetClipboardText() {
    if (CurrentBackend() == Backend::Headless) return headless::ClipboardText();
    char* utf8 = SDL_GetClipboardText();
    if (!utf8) return std::string();
    std::string text = Cp1252FromUtf8(utf8);
    SDL_free(utf8);
    return text;
}

bool SetClipboardText(const std::string& text) {
    if (CurrentBackend() == Backend::Headless) {
        headless::SetClipboard(text);
        return true;
    }
    return SDL_SetClipboardText(Utf8FromCp1252(text).c_str()) == 0;
}

} // namespace plat
