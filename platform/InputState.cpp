#include "platform/internal/InputState.h"
#include <atomic>
#include <cstdint>
#include "platform/Window.h"

namespace plat {
namespace {

enum : uint8_t { kDown = 1, kPressedSinceAsked = 2 };

std::atomic<uint8_t> gKeys[256];
// Both coordinates in one word, so that a reader never sees half a move.
std::atomic<uint64_t> gCursor{0};
// Whether the pointer was seen over one of the program's windows since the layer started.
std::atomic<bool> gCursorKnown{false};

uint64_t Pack(int x, int y) { return (uint64_t(uint32_t(x)) << 32) | uint32_t(y); }

} // namespace

void NoteKey(int vk, bool down) {
    if (vk <= 0 || vk > 255)
        return;
    if (down)
        gKeys[vk].fetch_or(kDown | kPressedSinceAsked);
    else
        gKeys[vk].fetch_and(static_cast<uint8_t>(~kDown));
}

bool IsKeyDown(int vk) {
    return vk > 0 && vk < 256 && (gKeys[vk].load() & kDown);
}

void NoteCursor(int screenX, int screenY) {
    gCursor = Pack(screenX, screenY);
    gCursorKnown = true;
}

bool IsCursorKnown() {
    return gCursorKnown;
}

void ResetInputState() {
    for (auto& key : gKeys)
        key = 0;
    gCursor = 0;
    gCursorKnown = false;
}

int16_t GetAsyncKeyState(int vk) {
    if (vk <= 0 || vk > 255)
        return 0;
    const uint8_t state = gKeys[vk].fetch_and(static_cast<uint8_t>(~kPressedSinceAsked));
    return static_cast<int16_t>(((state & kDown) ? 0x8000 : 0) | ((state & kPressedSinceAsked) ? 1 : 0));
}

bool GetCursorPos(int& x, int& y) {
    const uint64_t packed = gCursor;
    x = static_cast<int32_t>(packed >> 32);
    y = static_cast<int32_t>(packed & 0xFFFFFFFFu);
    return true;
}

} // namespace plat
