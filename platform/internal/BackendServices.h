// What a backend brings besides its native windows (Backend.h): the desktop's services, its fonts
// and its sound (SoundBackend.h), which the calls of Shell.h, Font.h and Sound.h forward to. Each
// backend has one object of each for the process, in its own folder: platform/sdl/ (the desktop,
// fonts and sound players get) and platform/headless/ (tests). Init chooses the backend; nothing
// else asks which one runs.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include "platform/Font.h"
#include "platform/Messages.h"

namespace plat {

class FontFace;
class NativeBackend;
class SoundBackend;

// Message boxes, the web-page opener and the clipboard. Any thread.
class ShellBackend {
public:
    virtual ~ShellBackend() = default;
    // The modal box of MessageBox, whose line is already on standard error; the window thread
    // waits for the answer.
    virtual void ShowMessageBox(Hwnd owner, const std::string& text, const std::string& caption) = 0;
    // The layer's own box of a page that could not be opened is about to open over owner.
    virtual void NoticeBoxOpens(Hwnd owner, const std::string& text, const std::string& caption) = 0;
    // Starts the desktop's opener with the address; failed runs when it ends with a failure (on
    // any thread). False when it could not be started.
    virtual bool StartOpener(const std::string& url, std::function<void()> failed) = 0;
    // In the program's code page.
    virtual std::string ClipboardText() = 0;
    virtual bool SetClipboardText(const std::string& text) = 0;
    // The layer's end: openers are no longer waited for, and what tests set goes back to its start.
    virtual void Close() = 0;
};

// Faces for the font registry (Font.cpp), called under its lock, so they keep no lock of their own.
class FontBackend {
public:
    virtual ~FontBackend() = default;
    virtual std::shared_ptr<FontFace> OpenFace(const FontRequest& wanted) = 0;   // null: none to be had
    virtual void CloseFaces() = 0;   // those kept open for reuse
};

struct BackendServices {
    NativeBackend* (*newNative)();
    SoundBackend& sound;
    ShellBackend& shell;
    FontBackend& fonts;
};

const BackendServices& SdlServices();
const BackendServices& HeadlessServices();
// Those of the backend Init chose last, the headless one's before any: sounds are asked for and
// buffers freed around the layer's start and end too.
const BackendServices& ActiveServices();
// Both backends', the one chosen or not: the layer's end closes them all.
std::array<const BackendServices*, 2> EveryBackendServices();

} // namespace plat
