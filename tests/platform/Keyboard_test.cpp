// Keys as the keyboard names them become the virtual-key codes that "keys.dat" stores; typed
// text becomes characters of the program's code page.
#include "HeadlessWindows.h"

using namespace plat;
namespace hl = plat::headless;

namespace {

// Simulated keys and typed text are queued on the headless desktop, turned into messages by Pump
// and read back from the fixture's shared log. Each test starts with one open window and an empty
// log, then checks which message a key gave, its code and the window it went to. Press empties the
// log itself, so a test that needs earlier messages must read them before the next Press.
class KeyboardTest : public HeadlessWindows {
protected:
    void SetUp() override {
        HeadlessWindows::SetUp();
        window = Open();
        Pump();
        // Opening and painting the window leave messages of their own, which would upset the exact
        // counts in the tests.
        Log().clear();
    }
    // The message and code that pressing (and releasing) the key gives.
    Msg Press(const std::string& name) {
        Log().clear();
        hl::Key(name, true);
        hl::Key(name, false);
        Pump();
        // Both kinds of key-down are accepted because F10 arrives as WM_SYSKEYDOWN; the caller
        // checks which kind it was.
        const auto keys = Only({WM_KEYDOWN, WM_SYSKEYDOWN});
        // If no key-down was logged, an empty Msg comes back, so the caller's comparison fails
        // instead of front() being called on an empty vector.
        return keys.empty() ? Msg{} : keys.front();
    }
    Hwnd window = 0;
};

// Letters and digits use their ASCII codes, and the function keys run on without a gap: F1 is 112,
// so F24 is 112 + 23 = 135. Left and right Shift or Ctrl share one code, as do Return and Keypad
// Enter. Press releases each key again, so no Shift or Ctrl is held into the next case.
TEST_F(KeyboardTest, KeyNamesGiveTheirVirtualKeyCodes) {
    const struct {
        const char* name;
        int vk;
    } cases[] = {
        {"A", 65}, {"Z", 90}, {"M", 77}, {"0", 48}, {"9", 57},
        {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40},
        {"F1", 112}, {"F12", 123}, {"F13", 124}, {"F24", 135},
        {"Left Shift", 16}, {"Right Shift", 16}, {"Left Ctrl", 17}, {"Right Ctrl", 17},
        {"Backspace", 8}, {"Tab", 9}, {"Return", 13}, {"Escape", 27}, {"Space", 32},
        {"PageUp", 33}, {"PageDown", 34}, {"End", 35}, {"Home", 36},
        {"Insert", 45}, {"Delete", 46}, {"CapsLock", 20}, {"Pause", 19},
        {"Application", 93}, {"Numlock", 144}, {"ScrollLock", 145}, {"PrintScreen", 44},
        {"Keypad *", 106}, {"Keypad +", 107}, {"Keypad -", 109}, {"Keypad /", 111},
        {"Keypad Enter", 13},
        {";", 186}, {"=", 187}, {",", 188}, {"-", 189}, {".", 190}, {"/", 191}, {"`", 192},
        {"[", 219}, {"\\", 220}, {"]", 221}, {"'", 222},
    };
    for (const auto& c : cases) {
        const Msg m = Press(c.name);
        EXPECT_EQ(m.message, static_cast<uint32_t>(WM_KEYDOWN)) << c.name;
        EXPECT_EQ(m.wParam, static_cast<WParam>(c.vk)) << c.name;
        EXPECT_EQ(m.hwnd, window) << c.name;
    }
}

// With NumLock on, a digit gives 96 plus its value, so Keypad 7 gives 103. With it off, the same
// key gives the navigation code, here 36, which is Home. NumLock is set before each press, so no
// case depends on the one before.
TEST_F(KeyboardTest, KeypadDigitsFollowNumLock) {
    const struct {
        const char* name;
        int on, off;
    } cases[] = {
        {"Keypad 0", 96, 45}, {"Keypad 1", 97, 35}, {"Keypad 2", 98, 40}, {"Keypad 3", 99, 34},
        {"Keypad 4", 100, 37}, {"Keypad 5", 101, 12}, {"Keypad 6", 102, 39}, {"Keypad 7", 103, 36},
        {"Keypad 8", 104, 38}, {"Keypad 9", 105, 33}, {"Keypad .", 110, 46},
    };
    for (const auto& c : cases) {
        hl::SetNumLock(true);
        EXPECT_EQ(Press(c.name).wParam, static_cast<WParam>(c.on)) << c.name;
        hl::SetNumLock(false);
        EXPECT_EQ(Press(c.name).wParam, static_cast<WParam>(c.off)) << c.name;
    }
}

TEST_F(KeyboardTest, AltCombinationsAndF10AreSystemKeys) {
    EXPECT_EQ(Press("F10").message, static_cast<uint32_t>(WM_SYSKEYDOWN));
    EXPECT_EQ(Press("F10").wParam, static_cast<WParam>(VK_F10));
    // The F10 messages must go, or the count of four below would be wrong.
    Log().clear();
    hl::Key("Left Alt", true);
    hl::Key("X", true);
    hl::TypeText("x");   // what an Alt combination may type is not a character either
    hl::Key("X", false);
    hl::Key("Left Alt", false);
    Pump();
    // Neither the Alt key itself nor either release may show up as an ordinary key message.
    EXPECT_TRUE(Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
    const auto sys = Only({WM_SYSKEYDOWN, WM_SYSKEYUP});
    // The four are Alt down, X down, X up and Alt up, in that order.
    ASSERT_EQ(sys.size(), 4u);
    EXPECT_EQ(sys[0].wParam, static_cast<WParam>(VK_MENU));
    EXPECT_EQ(sys[1].wParam, static_cast<WParam>('X'));
    EXPECT_EQ(sys[3].message, static_cast<uint32_t>(WM_SYSKEYUP));
    // Without Alt the same key is an ordinary one again.
    EXPECT_EQ(Press("X").message, static_cast<uint32_t>(WM_KEYDOWN));
}

// In the result, 0x8000 means the key is down now and 0x0001 that it was pressed since the last
// query. Reading clears the low bit, so the order and number of the calls matter.
TEST_F(KeyboardTest, AsyncStatesHaveTheDownAndPressedSinceBits) {
    hl::Key("Left Shift", true);
    hl::Key("Left", true);
    Pump();
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_SHIFT)), 0x8001);
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_SHIFT)), 0x8000);
    // The low bit is kept for each key: two queries of Shift have not used up that of Left.
    EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState(VK_LEFT)), 0x8001);
    // Right Shift goes down before Left Shift is released, so VK_SHIFT stays held throughout.
    hl::Key("Right Shift", true);
    hl::Key("Left Shift", false);
    Pump();
    // The result is a signed 16-bit value, so a set 0x8000 bit makes it negative.
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);   // the other Shift still holds it
    hl::Key("Right Shift", false);
    hl::Key("Left", false);
    Pump();
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_LEFT), 0);
    // Auto-repeat arrives as further key-downs.
    Log().clear();
    hl::Key("Down", true);
    hl::Key("Down", true);
    hl::Key("Down", false);
    Pump();
    EXPECT_EQ(Only({WM_KEYDOWN}).size(), 2u);
    EXPECT_EQ(Only({WM_KEYUP}).size(), 1u);
}

// Ten bytes of UTF-8 hold five characters but give four messages. C3 A9 decodes to E9, which
// Windows-1252 shares, while the CJK character has no place there and is left out, with no
// substitute.
TEST_F(KeyboardTest, TextBecomesWindows1252Characters) {
    hl::TypeText("a\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD?");   // a, e acute, euro sign, a CJK character, '?'
    Pump();
    const auto chars = Only({WM_CHAR});
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].wParam, static_cast<WParam>('a'));
    EXPECT_EQ(chars[1].wParam, 0xE9u);
    EXPECT_EQ(chars[2].wParam, 0x80u);   // the euro sign's place in Windows-1252
    EXPECT_EQ(chars[3].wParam, static_cast<WParam>('?'));
}

TEST_F(KeyboardTest, KeysThatTypeNoTextStillGiveTheirCharacters) {
    // No key is released here, so V arrives while Ctrl is held and gives 86 - 64 = 22. The second
    // Ctrl down is a repeat and adds no character.
    for (const char* name : {"Backspace", "Tab", "Return", "Escape", "Left Ctrl", "V", "Left Ctrl"})
        hl::Key(name, true);
    // Ctrl has to be up before A, or the pair would be a control combination like Ctrl+V.
    hl::Key("Left Ctrl", false);
    hl::Key("A", true);   // a letter types text, which the desktop delivers on its own
    Pump();
    const auto chars = Only({WM_CHAR});
    const WParam expected[] = {8, 9, 13, 27, 22};   // the last is Ctrl+V
    ASSERT_EQ(chars.size(), 5u);
    for (size_t i = 0; i < chars.size(); ++i)
        EXPECT_EQ(chars[i].wParam, expected[i]);
}

TEST_F(KeyboardTest, KeysGoToTheFocusWindowOnly) {
    const Hwnd other = Open();
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(Press("A").hwnd, other);
    SetFocus(window);
    EXPECT_EQ(Press("A").hwnd, window);
    // With the focus nowhere, neither window may receive the key.
    SetFocus(0);
    EXPECT_EQ(Press("A").hwnd, 0u);
}

} // namespace
