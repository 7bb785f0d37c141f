// The panel buttons' commands of a game of any family, run as the tick thread runs them (the
// delayed OnCommand), so that a command that calls a window-thread-only function fails the test.
#pragma once
#include <cstdint>
#include <vector>
#include <gtest/gtest.h>
#include "engine/Ocontrol.h"
#include "platform/MessageQueue.h"
#include "shell/AGameWindow.h"
#include "shell/ScreenLoop.h"
#include "tests/TickPass.h"

// The WM_KEYDOWN messages with key code 0 queued for the window, taken out of the queue; the
// other messages stay queued in their order.
inline int TakePostedKeyZeros(OWindow* window) {
    int count = 0;
    std::vector<plat::Msg> others;
    plat::Msg msg;
    while (plat::PeekMessage(msg)) {
        if (msg.hwnd == window->hwnd && msg.message == plat::WM_KEYDOWN && msg.wParam == 0)
            ++count;
        else
            others.push_back(msg);
    }
    for (const plat::Msg& m : others)
        plat::PostMessage(m.hwnd, m.message, m.wParam, m.lParam);
    return count;
}

inline void RunPanelCommand(AGameWindow* game, int slot) {
    RunAsTickPass([&] { game->OnCommand(static_cast<OControl*>(game->hud[slot]), CONTROL_EVENT_CLICK); });
}

// Every panel button's command in a game with a score: each leaves its request for the window
// thread with one posted key code 0 and pauses the game when the family's pausing slots say so.
// The requests are cleared before each command and afterwards.
inline void ExpectPanelCommandsAsTickPasses(AGameWindow* game, uint32_t pausingSlots) {
    const int32_t afterClose = gScreenAfterClose.load();
    auto clear = [&] {
        game->paused = 0;
        game->pendingCommand = nullptr;
        game->exitRequested = 0;
        game->minimizeRequested = 0;
        gScreenAfterClose = afterClose;
    };
    for (int slot = HUD_QUIT; slot <= HUD_MORE_GAMES; ++slot) {
        clear();
        game->score = 40;
        RunPanelCommand(game, slot);
        EXPECT_EQ(game->paused, (pausingSlots & PanelSlotBit(slot)) ? 1 : 0) << "slot " << slot;
        EXPECT_TRUE(game->pendingCommand != nullptr || game->exitRequested || game->minimizeRequested)
            << "slot " << slot;
        EXPECT_EQ(TakePostedKeyZeros(game), 1) << "slot " << slot;
    }
    clear();
}
