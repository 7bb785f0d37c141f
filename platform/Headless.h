// Control of the headless backend, for tests: a settable clock and screen, input injected through
// the same translation as real input, and read-back of what the program showed and played.
// Injected input is queued as native events and becomes messages on the next GetMessage/PeekMessage.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/Messages.h"

namespace plat::headless {

// Clock: TimeGetTime returns this value until it is changed (it starts at a large arbitrary value).
void SetTime(uint32_t ms);
void AdvanceTime(uint32_t ms);
// Makes TimeGetTime follow the real clock again (for tests of the real tick thread).
void UseRealTime();

// The program's folder (ProgramFolder, where its settings, scores and saved games lie) in place of
// the program file's, so that test programs run side by side keep their files apart; empty: the
// program file's folder again. A trailing '/' is added when missing.
void SetProgramFolder(const std::string& folder);

void SetScreenSize(int width, int height);
// Whether the desktop has a window manager (it has at Init): without one, nothing minimises or
// restores a window when the program asks.
void SetWindowManager(bool present);
// The display goes: the window thread ends the program as when the X connection breaks
// (DisplayLost in platform/Ending.h), at its next look for events.
void LoseDisplay();

// Mouse, in the window's client coordinates (the screen point follows from the window position).
void MouseMove(Hwnd hwnd, int x, int y);
// button: 1 left, 2 right, 4 middle.
void MouseButton(Hwnd hwnd, int button, bool down, int x, int y);
// Keys by their key name as the keyboard reports them ("A", "Left", "F10", "Keypad 4", "Return",
// "Left Shift", "Tab", ...), to the window with the focus. Text is typed as UTF-8 characters.
// Keys and text reach the program only while the desktop's keyboard focus is on one of its
// windows: a window takes it when shown or focused, and it is nowhere once that window is gone.
void Key(const std::string& keyName, bool down);
void TypeText(const std::string& utf8);
void SetNumLock(bool on);
// The window manager's close button.
void CloseButton(Hwnd hwnd);
// The window manager moving the focus.
void FocusWindow(Hwnd hwnd);
// What SDL reports of the window manager minimising a window (it unmaps it: hidden, minimised) or
// restoring it (mapped again: restored, shown), in the order given.
enum class WindowChange { Hidden, Shown, Minimized, Restored };
void WindowManagerReports(Hwnd hwnd, const std::vector<WindowChange>& changes);
// Window thread: dispatches the messages waiting (input injected above among them) until none
// waits or WM_QUIT is taken, without waiting for more; how many were dispatched.
int DispatchWaiting();

// What a window last showed: its client area, top-down, three bytes per pixel (red, green, blue).
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t Pixel(int x, int y) const;   // 0x00RRGGBB
};
Image Presented(Hwnd hwnd);
// The part of it from (left, top) to (right, bottom), client pixels, within the client area.
Image Presented(Hwnd hwnd, int left, int top, int right, int bottom);
// What the desktop shows of a window: the part of what it last presented that its native window
// covers (the region's bounding box, as windows are not shaped here), and where that lies on the
// screen.
struct ShownWindow {
    int screenX = 0, screenY = 0;
    Image image;
};
ShownWindow Shown(Hwnd hwnd);
int PresentCount(Hwnd hwnd);

// Text metrics of the headless fonts are exact: every character advances by FontAdvance(height),
// and a glyph is a filled box of that width less one pixel, from 2 px below the cell top to 2 px
// above its bottom; a space draws nothing. The cell height is the font's height, its magnitude when
// negative, 16 when 0; a width above 0 replaces the advance. The underline is the row below the boxes.
int FontAdvance(int cellHeight);
// How many characters text extents were taken of so far (GetTextExtent, on either backend): for
// tests that text is measured only as far as it is shown.
uint64_t MeasuredCharacters();
// Once MeasuredCharacters would pass limit, GetTextExtent measures nothing and fails (it still
// counts what it was asked), so that a test of text measured too often fails soon instead of
// measuring on for minutes. Without a call there is no limit.
void LimitMeasuredCharacters(uint64_t limit);
// How many fonts CreateFont had to open itself so far, on either backend (one found open or
// prepared by PrepareFont counts not): for tests that a screen's text does not wait for its font.
uint64_t FontsOpenedOnFirstUse();

struct SoundEvent {
    enum Kind { WaveImage, BufferPlay } kind;
    const void* source;       // the wave image, or the SoundBuffer
    bool interrupted;         // a playing one-voice sound was stopped by it; for a buffer: it still
                              // played and restarted (a buffer plays as long as its bytes last)
    bool dropped;             // noStop and a sound was playing: not played
};
std::vector<SoundEvent> Sounds();
// How long a one-voice sound counts as playing, in ms of the headless clock (default 200).
void SetWaveDuration(uint32_t ms);
// Unavailable: SoundDevice::Create fails and the buffers made so far are lost until restored.
void SetSoundDeviceAvailable(bool available);
// How often the program asked for the sound output to be opened (OpenSoundOutput).
int SoundOutputOpenings();

// The desktop's opener of web pages: it opens them (the default), cannot be started, or starts
// and then ends with a failure (reported at once). Back to Opens when the layer ends.
enum class WebOpener { Opens, CannotStart, FailsLater };
void SetWebOpener(WebOpener opener);
// The pages given to an opener that started.
std::vector<std::string> OpenedPages();
struct Box { Hwnd owner; std::string text, caption; };
std::vector<Box> MessageBoxes();
// Window thread: the layer's notice box of a page that could not be opened that the window owns,
// on either backend: its window's size and the middle of its OK, in the box's coordinates. False
// when the window has none.
struct NoticeBoxShape {
    int width = 0, height = 0;
    int okX = 0, okY = 0;
};
bool NoticeBoxOf(Hwnd owner, NoticeBoxShape& shape);

void ClearRecords();   // forget sounds, pages and boxes recorded so far

} // namespace plat::headless
