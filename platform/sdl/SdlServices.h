// The parts of the SDL backend (SdlServices in platform/internal/BackendServices.h).
#pragma once
#include "platform/internal/BackendServices.h"

namespace plat {

NativeBackend* NewSdlBackend();
// SDL's message boxes and clipboard, and the desktop's opener of web pages.
ShellBackend& SdlShell();
// Desktop fonts: fontconfig finds the files, SDL_ttf renders them.
FontBackend& SdlFonts();
// The sound is ProgramSoundOutput (SoundOutput.h).

} // namespace plat
