// A headless platform with windows whose procedure records every message it gets.
#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Platform.h"
#include "platform/Window.h"

// Tests derive from this fixture, open windows, inject input, pump the queue and then compare the
// log with what they expect.
class HeadlessWindows : public ::testing::Test {
public:
    static std::vector<plat::Msg>& Log() {
        // The window procedure is a plain function without access to the test object, so the log
        // and the hook are static and shared by all tests. SetUp must therefore empty both.
        static std::vector<plat::Msg> log;
        return log;
    }
    // Runs for every message before the default handling; returning true ends the handling with 0.
    static std::function<bool(const plat::Msg&)>& Hook() {
        static std::function<bool(const plat::Msg&)> hook;
        return hook;
    }
    static plat::LResult Proc(plat::Hwnd hwnd, uint32_t message, plat::WParam w, plat::LParam l) {
        const plat::Msg msg{hwnd, message, w, l};
        // Logged before the hook runs, so a message the hook swallows is still recorded, and ahead
        // of messages sent from within the hook.
        Log().push_back(msg);
        if (Hook() && Hook()(msg))
            return 0;
        return plat::DefWindowProc(hwnd, message, w, l);
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        Log().clear();
        Hook() = nullptr;
    }
    void TearDown() override {
        plat::Shutdown();
        // The hook stays set during the shutdown, when the test body's locals are already gone, so
        // it should capture them by value.
        Hook() = nullptr;
    }

    plat::Hwnd Open(int x = 100, int y = 50, int width = 200, int height = 100, plat::Hwnd owner = 0,
                    bool show = true) {
        plat::WindowDesc desc;
        desc.title = "test";
        desc.x = x;
        desc.y = y;
        desc.clientWidth = width;
        desc.clientHeight = height;
        desc.owner = owner;
        desc.proc = &Proc;
        const plat::Hwnd hwnd = plat::CreateWindow(desc);
        EXPECT_NE(hwnd, 0u);
        // Messages caused by opening land in the log too, so tests often clear it afterwards.
        if (show)
            plat::ShowWindow(hwnd, plat::SW_SHOW);
        return hwnd;
    }

    // Dispatches everything queued.
    void Pump() { plat::headless::DispatchWaiting(); }

    // The messages of the given kinds that the log holds, in order.
    static std::vector<plat::Msg> Only(std::initializer_list<uint32_t> kinds) {
        std::vector<plat::Msg> found;
        // The log is the outer loop, which keeps the order of arrival whatever the order of the
        // kinds.
        for (const plat::Msg& m : Log())
            for (uint32_t kind : kinds)
                if (m.message == kind)
                    found.push_back(m);
        return found;
    }
    static std::vector<uint32_t> Kinds(plat::Hwnd hwnd) {
        std::vector<uint32_t> kinds;
        for (const plat::Msg& m : Log())
            if (m.hwnd == hwnd)
                kinds.push_back(m.message);
        return kinds;
    }
};
