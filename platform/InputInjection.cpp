// Input for tests: made into the events the desktop would deliver, so that it takes the same
// translation as real input.
#include <atomic>
#include <cstdio>
#include <cstring>
#include "platform/Headless.h"
#include "platform/internal/Backend.h"
#include "platform/internal/Utf8.h"
#include "platform/internal/HeadlessState.h"

namespace plat::headless {
namespace {

// Copied into each injected key event; on until a test changes it, and on again after
// ResetKeyboard.
std::atomic<bool> gNumLock{true};


void Inject(const SDL_Event& event) {
    // Without an active backend the event is dropped silently.
    if (NativeBackend* backend = ActiveBackend())
        backend->Inject(event);
}

// Client coordinates become coordinates of the native window, which may cover only a part.
bool NativePoint(Hwnd hwnd, int x, int y, uint32_t& windowId, int& nx, int& ny) {
    NativeBackend* backend = ActiveBackend();
    auto w = LookupWindow(hwnd);
    if (!backend || !w)
        return false;
    // The native rectangle is read under the window table's lock. With native.left = 20, client x
    // 50 becomes 30; the translator adds the 20 again.
    std::lock_guard<std::mutex> hold(Windows().mutex);
    windowId = backend->EventWindowId(hwnd);
    nx = x - w->native.left;
    ny = y - w->native.top;
    return true;
}

// Does not check that the window exists: the translator ignores events whose window is gone by the
// time they are read.
void InjectWindowEvent(Hwnd hwnd, SDL_WindowEventID id) {
    NativeBackend* backend = ActiveBackend();
    if (!backend)
        return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    event.window.windowID = backend->EventWindowId(hwnd);
    Inject(event);
}

} // namespace

void ResetKeyboard() {
    gNumLock = true;
}

void SetNumLock(bool on) {
    gNumLock = on;
}

void MouseMove(Hwnd hwnd, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // Fills in the event's own fields; for an unknown window it fails and nothing is injected.
    if (NativePoint(hwnd, x, y, event.motion.windowID, event.motion.x, event.motion.y))
        Inject(event);
}

void MouseButton(Hwnd hwnd, int button, bool down, int x, int y) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    // Other codes, 3 for example, become 0, and the test below then injects nothing.
    event.button.button = button == 1 ? SDL_BUTTON_LEFT : button == 2 ? SDL_BUTTON_RIGHT
                        : button == 4 ? SDL_BUTTON_MIDDLE : 0;
    if (event.button.button &&
        NativePoint(hwnd, x, y, event.button.windowID, event.button.x, event.button.y))
        Inject(event);
}

// A press types no text: letters come through TypeText. The translator itself makes the characters
// of Return, Tab, Backspace, Escape and of Control with a letter.
void Key(const std::string& keyName, bool down) {
    const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
    if (key == SDLK_UNKNOWN) {
        // Reported, since a misspelt name would otherwise look like a key the program ignored.
        std::fprintf(stderr, "headless: no key is named \"%s\"\n", keyName.c_str());
        return;
    }
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromName(keyName.c_str());
    // Only Num Lock travels in the modifiers, where the translator looks for it to choose the
    // virtual key. Shift, Control and Alt count through key events of their own, so a test must
    // press and release them.
    event.key.keysym.mod = gNumLock ? KMOD_NUM : KMOD_NONE;
    Inject(event);
}

void TypeText(const std::string& utf8) {
    // One event per character, as the desktop delivers typed text.
    for (size_t i = 0; i < utf8.size();) {
        // The first byte tells the length of the character: "aé" is three bytes and makes two
        // events, of one and two bytes.
        const size_t length = Utf8SequenceLength(static_cast<unsigned char>(utf8[i]));
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // The minimum keeps a sequence cut off at the end of the string from being read past it;
        // the zeroed event supplies the terminator.
        std::memcpy(event.text.text, utf8.data() + i, std::min(length, utf8.size() - i));
        Inject(event);
        i += length;
    }
}

void CloseButton(Hwnd hwnd) {
    // The translator posts WM_CLOSE for this only if the window is enabled.
    InjectWindowEvent(hwnd, SDL_WINDOWEVENT_CLOSE);
}

void FocusWindow(Hwnd hwnd) {
    InjectWindowEvent(hwnd, SDL_WINDOWEVENT_FOCUS_GAINED);
}

void WindowManagerReports(Hwnd hwnd, const std::vector<WindowChange>& changes) {
    // Order matters, as the last report decides: Hidden and Minimized both mark the window as
    // minimised, and Shown or Restored clears that.
    for (const WindowChange change : changes) {
        switch (change) {
        case WindowChange::Hidden: InjectWindowEvent(hwnd, SDL_WINDOWEVENT_HIDDEN); break;
        case WindowChange::Shown: InjectWindowEvent(hwnd, SDL_WINDOWEVENT_SHOWN); break;
        case WindowChange::Minimized: InjectWindowEvent(hwnd, SDL_WINDOWEVENT_MINIMIZED); break;
        case WindowChange::Restored: InjectWindowEvent(hwnd, SDL_WINDOWEVENT_RESTORED); break;
        }
    }
}

} // namespace plat::headless
