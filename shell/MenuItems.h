// The menu's items: one per game, the item index being the game's id. The labels are the games'
// names; the rectangles are where a click chooses each item and where its caption stands.
// Constants only, so that the generator's review screen of the menu (assetgen/) lays out the same
// items.
#pragma once
#include <array>
#include <cstdint>
#include "engine/GameNames.h"

constexpr int kMenuItems = kGameCount;

struct AMenuItemRect {
    int32_t left, top, right, bottom;   // bounds included
};

constexpr std::array<const char*, kMenuItems> MenuLabels() {
    std::array<const char*, kMenuItems> labels{};
    for (int i = 0; i < kMenuItems; ++i)
        labels[i] = kGameNames[i].name;
    return labels;
}

inline constexpr std::array<const char*, kMenuItems> gMenuLabels = MenuLabels();

inline constexpr AMenuItemRect gMenuItemRects[kMenuItems] = {
    {10, 120, 392, 169},
    {1, 217, 392, 258},
    {1, 256, 392, 295},
    {1, 296, 392, 340},
    {1, 399, 392, 435},
    {1, 436, 392, 477},
    {1, 478, 392, 519},
};

// The middle of the part of the item's rectangle, top to bottom, that no other item's holds: a click
// there chooses the item in the start-up menu and in the in-game menu alike.
constexpr int32_t MenuItemMiddleY(int item) {
    int32_t top = gMenuItemRects[item].top, bottom = gMenuItemRects[item].bottom;
    for (int other = 0; other < kMenuItems; ++other) {
        const AMenuItemRect& r = gMenuItemRects[other];
        if (other == item || r.bottom < top || r.top > bottom)
            continue;
        if (r.top <= top)
            top = r.bottom + 1;
        else
            bottom = r.top - 1;
    }
    return (top + bottom) / 2;
}
