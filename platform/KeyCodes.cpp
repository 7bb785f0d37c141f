/*
 * Turns an SDL key press into a Windows virtual-key code. The key code, which follows the keyboard
 * layout, is tried first: letters, digits and function keys by arithmetic, the rest through two
 * tables. Only when none of these knows the key does its physical position decide. The tables are
 * constant and nothing is stored between calls.
 */
#include <SDL.h>
#include "platform/Messages.h"
#include "platform/internal/InputTranslator.h"

namespace plat {
namespace {

struct KeyPair {
    SDL_Keycode key;
    // Several keys may share one code: left and right Shift both give VK_SHIFT, so the side is
    // lost here.
    int vk;
};

// Keys whose code does not follow from a character.
constexpr KeyPair kSpecialKeys[] = {
    {SDLK_BACKSPACE, VK_BACK}, {SDLK_TAB, VK_TAB}, {SDLK_CLEAR, VK_CLEAR}, {SDLK_RETURN, VK_RETURN},
    {SDLK_RETURN2, VK_RETURN}, {SDLK_LSHIFT, VK_SHIFT}, {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL}, {SDLK_RCTRL, VK_CONTROL}, {SDLK_LALT, VK_MENU}, {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE}, {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE}, {SDLK_PAGEUP, VK_PRIOR}, {SDLK_PAGEDOWN, VK_NEXT}, {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME}, {SDLK_LEFT, VK_LEFT}, {SDLK_UP, VK_UP}, {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN}, {SDLK_SELECT, VK_SELECT}, {SDLK_EXECUTE, VK_EXECUTE},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT}, {SDLK_INSERT, VK_INSERT}, {SDLK_DELETE, VK_DELETE},
    {SDLK_HELP, VK_HELP}, {SDLK_LGUI, VK_LWIN}, {SDLK_RGUI, VK_RWIN}, {SDLK_APPLICATION, VK_APPS},
    {SDLK_MENU, VK_APPS}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK}, {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY}, {SDLK_KP_PLUS, VK_ADD}, {SDLK_KP_COMMA, VK_SEPARATOR},
    {SDLK_KP_MINUS, VK_SUBTRACT}, {SDLK_KP_DIVIDE, VK_DIVIDE}, {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_SEMICOLON, VK_OEM_1}, {SDLK_EQUALS, VK_OEM_PLUS}, {SDLK_PLUS, VK_OEM_PLUS},
    {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_MINUS, VK_OEM_MINUS}, {SDLK_PERIOD, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2}, {SDLK_BACKQUOTE, VK_OEM_3}, {SDLK_LEFTBRACKET, VK_OEM_4},
    {SDLK_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, VK_OEM_6}, {SDLK_QUOTE, VK_OEM_7},
};

// The keypad's digit keys and its decimal point: with Num Lock on, the numpad codes; with it off,
// the navigation keys printed under the digits (5 is Clear).
struct KeypadKey {
    SDL_Keycode key;
    int numLockOn, numLockOff;
};
// The other keypad keys stand in kSpecialKeys, as Num Lock does not change them.
constexpr KeypadKey kKeypadKeys[] = {
    {SDLK_KP_0, VK_NUMPAD0, VK_INSERT},     {SDLK_KP_1, VK_NUMPAD0 + 1, VK_END},
    {SDLK_KP_2, VK_NUMPAD0 + 2, VK_DOWN},   {SDLK_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
    {SDLK_KP_4, VK_NUMPAD0 + 4, VK_LEFT},   {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
    {SDLK_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},  {SDLK_KP_7, VK_NUMPAD0 + 7, VK_HOME},
    {SDLK_KP_8, VK_NUMPAD0 + 8, VK_UP},     {SDLK_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
    {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE}, {SDLK_KP_DECIMAL, VK_DECIMAL, VK_DELETE},
};

// Letters and digits by key position, for layouts whose letters are not Latin.
int VirtualKeyFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    // SDL numbers the digit row 1 to 9 and then 0, so zero needs its own test below.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return '1' + (scancode - SDL_SCANCODE_1);
    if (scancode == SDL_SCANCODE_0)
        return '0';
    return 0;
}

} // namespace

// Returns 0 when neither the key code nor the position is known. On a French layout the key at Q's
// position yields 'A', because the key code wins; a Cyrillic letter matches no range or table and
// falls through to its position.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode scancode, bool numLock) {
    // SDL's letter codes are lower-case ASCII: 'a' (0x61) must become 'A' (0x41), since 0x61 as a
    // virtual key is keypad 1.
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // SDL's F13 does not follow its F12, hence a second range; F24 gives 0x7C + 11 = 0x87.
    if (key >= SDLK_F13 && key <= SDLK_F24)
        return VK_F13 + (key - SDLK_F13);
    for (const KeypadKey& k : kKeypadKeys)
        if (k.key == key)
            return numLock ? k.numLockOn : k.numLockOff;
    for (const KeyPair& k : kSpecialKeys)
        if (k.key == key)
            return k.vk;
    return VirtualKeyFromScancode(scancode);
}

} // namespace plat
