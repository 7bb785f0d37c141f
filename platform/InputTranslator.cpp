#include "platform/internal/InputTranslator.h"
#include <string>
#include "platform/MessageQueue.h"
#include "platform/Window.h"
#include "platform/internal/Backend.h"
#include "platform/internal/Utf8.h"
#include "platform/internal/InputState.h"
#include "platform/internal/Queue.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/internal/WindowState.h"

namespace plat {
namespace {

enum : WParam { MK_LBUTTON = 1, MK_RBUTTON = 2, MK_SHIFT = 4, MK_CONTROL = 8, MK_MBUTTON = 0x10 };

// A window being moved by its caption area: it follows the pointer until the left button is up.
struct Drag {
    Hwnd hwnd = 0;
    int pointerX = 0, pointerY = 0;   // screen point of the press
    int windowX = 0, windowY = 0;     // client origin at the press
};
Drag gDrag;
// Windows changed under the resting pointer since the last move that told where it is.
bool gPointerMoveDue = false;


bool AcceptsInput(Hwnd hwnd) {
    return hwnd && IsWindowEnabled(hwnd);
}

WParam MouseKeyFlags() {
    WParam flags = 0;
    if (IsKeyDown(VK_LBUTTON)) flags |= MK_LBUTTON;
    if (IsKeyDown(VK_RBUTTON)) flags |= MK_RBUTTON;
    if (IsKeyDown(VK_MBUTTON)) flags |= MK_MBUTTON;
    if (IsKeyDown(VK_SHIFT)) flags |= MK_SHIFT;
    if (IsKeyDown(VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

// button: SDL's number; down/up messages by our button codes 1, 2, 4.
struct Button {
    int vk;
    uint32_t down, up;
};
bool ButtonOf(uint8_t sdlButton, Button& button) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: button = {VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP}; return true;
    case SDL_BUTTON_RIGHT: button = {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP}; return true;
    case SDL_BUTTON_MIDDLE: button = {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP}; return true;
    default: return false;
    }
}

void MoveDraggedWindow(int screenX, int screenY) {
    SetWindowPos(gDrag.hwnd, gDrag.windowX + screenX - gDrag.pointerX,
                 gDrag.windowY + screenY - gDrag.pointerY, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// Mouse events: x, y relative to the native window of the event.
void TranslateMouse(uint32_t windowId, int x, int y, const Button* button, bool down) {
    NativeBackend* backend = ActiveBackend();
    auto source = LookupWindow(backend->WindowOfEvent(windowId));
    if (!source) {
        // The window went before its input was read: the button still changes state, or a
        // release would leave it held for good.
        if (button)
            NoteKey(button->vk, down);
        return;
    }
    int screenX = source->x + source->native.left + x;
    int screenY = source->y + source->native.top + y;
    // While a window moves under the pointer, event coordinates lag behind the move.
    if (gDrag.hwnd)
        backend->GlobalMouse(screenX, screenY);
    NoteCursor(screenX, screenY);
    // A motion tells the window under the pointer where it is, fresher than a move made up for a
    // change of windows; a press or a release must come after that move.
    if (button) {
        QueuePointerMoveIfDue();
        NoteKey(button->vk, down);
    } else {
        gPointerMoveDue = false;
    }

    if (gDrag.hwnd) {
        MoveDraggedWindow(screenX, screenY);
        if (button && button->vk == VK_LBUTTON && !down)
            gDrag.hwnd = 0;
        return;   // no mouse messages while the window is being moved
    }

    // Where the desktop places the windows itself, the window of the event is the one under the pointer.
    const Hwnd capture = GetCapture();
    const Hwnd target = capture                    ? capture
                        : backend->PlacesWindows() ? WindowFromScreenPoint(screenX, screenY)
                                                   : source->hwnd;
    if (!AcceptsInput(target))
        return;
    if (button && down && !capture) {
        if (GetFocus() != target)
            SetFocus(target);   // a press activates the window, as on the desktop
        if (button->vk == VK_LBUTTON &&
            SendMessage(target, WM_NCHITTEST, 0, MakePointParam(screenX, screenY)) == HTCAPTION) {
            Rect r;
            GetWindowRect(target, r);
            gDrag = Drag{target, screenX, screenY, r.left, r.top};
            return;
        }
        if (!IsWindow(target))
            return;
    }
    int clientX = screenX, clientY = screenY;
    ScreenToClient(target, clientX, clientY);
    const uint32_t message = !button ? WM_MOUSEMOVE : down ? button->down : button->up;
    QueueMessage(Msg{target, message, MouseKeyFlags(), MakePointParam(clientX, clientY)});
}

// Keeps the generic Shift, Control and Alt states in step with their two variants.
void NoteModifier(int vk, int left, int right, bool isLeft, bool down) {
    const bool wasDown = IsKeyDown(vk);
    NoteKey(isLeft ? left : right, down);
    const bool nowDown = IsKeyDown(left) || IsKeyDown(right);
    if (nowDown != wasDown || down)
        NoteKey(vk, nowDown);
}

// The characters that the desktop's key translation makes of keys that type no text.
int CharacterOfKey(int vk) {
    switch (vk) {
    case VK_BACK: case VK_TAB: case VK_RETURN: case VK_ESCAPE:
        return vk;
    default:
        if (IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU) && vk >= 'A' && vk <= 'Z')
            return vk - 'A' + 1;
        return 0;
    }
}

void TranslateKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    const int vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.scancode, (key.keysym.mod & KMOD_NUM) != 0);
    if (!vk)
        return;
    const bool altBefore = IsKeyDown(VK_MENU);
    const bool repeat = down && (key.repeat || IsKeyDown(vk));
    switch (key.keysym.sym) {
    case SDLK_LSHIFT: case SDLK_RSHIFT:
        NoteModifier(VK_SHIFT, VK_LSHIFT, VK_RSHIFT, key.keysym.sym == SDLK_LSHIFT, down); break;
    case SDLK_LCTRL: case SDLK_RCTRL:
        NoteModifier(VK_CONTROL, VK_LCONTROL, VK_RCONTROL, key.keysym.sym == SDLK_LCTRL, down); break;
    case SDLK_LALT: case SDLK_RALT:
        NoteModifier(VK_MENU, VK_LMENU, VK_RMENU, key.keysym.sym == SDLK_LALT, down); break;
    default:
        NoteKey(vk, down);
    }

    const Hwnd target = GetFocus();
    if (!AcceptsInput(target))
        return;
    // Alt combinations (Alt itself included) and F10 are system keys; with Control held, Alt is
    // part of an ordinary combination (AltGr).
    const bool alt = altBefore || (down && vk == VK_MENU);
    const bool system = vk == VK_F10 || (alt && !IsKeyDown(VK_CONTROL));
    LParam flags = 1;                                  // repeat count
    if (alt) flags |= LParam(1) << 29;
    if (repeat || !down) flags |= LParam(1) << 30;     // the key was down before
    if (!down) flags |= LParam(1) << 31;
    const uint32_t message = system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    QueueMessage(Msg{target, message, static_cast<WParam>(vk), flags});
    if (down && !system)
        if (const int c = CharacterOfKey(vk))
            QueueMessage(Msg{target, WM_CHAR, static_cast<WParam>(c), flags});
}

void TranslateText(const char* utf8) {
    const Hwnd target = GetFocus();
    if (!AcceptsInput(target))
        return;
    // Typed with Alt (not AltGr), text is a system character, which the program does not use.
    if (IsKeyDown(VK_LMENU) && !IsKeyDown(VK_CONTROL))
        return;
    const std::string text(utf8);
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
        const std::string character = text.substr(i, length);
        i += length;
        const std::string converted = Cp1252FromUtf8(character);
        // Characters the code page cannot hold are not typed.
        if (converted.size() != 1 || (converted[0] == '?' && character != "?"))
            continue;
        QueueMessage(Msg{target, WM_CHAR, static_cast<unsigned char>(converted[0]), 1});
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& event) {
    const Hwnd hwnd = ActiveBackend()->WindowOfEvent(event.windowID);
    if (!IsWindow(hwnd))
        return;
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        if (IsWindowEnabled(hwnd))
            PostMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        NoteFocusGained(hwnd);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        NoteFocusLost(hwnd);
        break;
    // A window manager minimises a window by unmapping it, which SDL reports as hidden and
    // minimised, and restores it by mapping it again: restored and shown. Either report counts:
    // a window shown is no longer minimised for SDL, which then drops a restore that follows.
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
        NoteIconic(hwnd, true);
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
        NoteIconic(hwnd, false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (auto w = LookupWindow(hwnd)) {
            w->staging.MarkAllDirty();
            ActiveBackend()->PresentRequested(hwnd);
        }
        break;
    default:
        break;
    }
}

} // namespace

void TranslateNativeEvent(const SDL_Event& event) {
    if (!ActiveBackend())
        return;
    Button button;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        TranslateMouse(event.motion.windowID, event.motion.x, event.motion.y, nullptr, false);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (ButtonOf(event.button.button, button))
            TranslateMouse(event.button.windowID, event.button.x, event.button.y, &button,
                           event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        TranslateKey(event.key);
        break;
    case SDL_TEXTINPUT:
        TranslateText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window);
        break;
    default:
        break;
    }
}

void NoteWindowsChangedUnderPointer() {
    gPointerMoveDue = true;
}

void QueuePointerMoveIfDue() {
    if (!gPointerMoveDue)
        return;
    gPointerMoveDue = false;
    // Where the desktop places the windows itself, no point names the window under the pointer: the
    // desktop tells that window of the pointer when it enters it.
    NativeBackend* backend = ActiveBackend();
    int x, y;
    if (gDrag.hwnd || GetCapture() || !IsCursorKnown() || (backend && !backend->PlacesWindows()) ||
        !GetCursorPos(x, y))
        return;
    const Hwnd target = WindowFromScreenPoint(x, y);
    if (!AcceptsInput(target))
        return;
    ScreenToClient(target, x, y);
    QueueAheadOfPaints(Msg{target, WM_MOUSEMOVE, MouseKeyFlags(), MakePointParam(x, y)});
}

void ResetInput() {
    gDrag = Drag{};
    gPointerMoveDue = false;
    ResetInputState();
}

void EndDragOf(Hwnd hwnd) {
    if (gDrag.hwnd == hwnd)
        gDrag = Drag{};
}

} // namespace plat
