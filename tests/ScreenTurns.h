// The screen loop's turns, as RunScreenLoop takes them, for the messages waiting in the queue.
#pragma once
#include "platform/MessageQueue.h"
#include "shell/ScreenLoop.h"

// Each waiting message dispatched, then the screen requests served, without waiting for more.
// False as soon as the program would end (exitCode then holds its code).
inline bool RunScreenTurns(int& exitCode) {
    plat::Msg msg;
    while (plat::PeekMessage(msg)) {
        plat::DispatchMessage(msg);
        if (!ServeScreenRequests(exitCode))
            return false;
    }
    return true;
}
