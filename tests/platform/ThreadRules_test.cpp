// Code marked as running off the window thread (the engine's tick pass) may not use the
// window-thread-only operations: in the program they do nothing there, so debug builds stop at
// such a call with one line naming it, also where a test runs the marked code on the window thread.
#include <functional>
#include <gtest/gtest.h>
#include "HeadlessWindows.h"
#include "platform/Shell.h"

namespace {

using ThreadRules = HeadlessWindows;

struct Call {
    const char* name;
    std::function<void(plat::Hwnd)> run;
};

// The name must be spelled as the call's stop line prints it, since the death test builds its
// expected pattern from it; a new window-thread operation is covered by adding a row here.
const Call kWindowThreadCalls[] = {
    {"CreateWindow", [](plat::Hwnd) { plat::CreateWindow(plat::WindowDesc{}); }},
    {"DestroyWindow", [](plat::Hwnd w) { plat::DestroyWindow(w); }},
    {"ShowWindow", [](plat::Hwnd w) { plat::ShowWindow(w, plat::SW_HIDE); }},
    {"SetWindowPos", [](plat::Hwnd w) { plat::SetWindowPos(w, 1, 2, 0, 0, plat::SWP_NOSIZE); }},
    {"SetWindowText", [](plat::Hwnd w) { plat::SetWindowText(w, "title"); }},
    {"SetWindowRoundRegion", [](plat::Hwnd w) { plat::SetWindowRoundRegion(w, plat::Rect{0, 0, 10, 10}, 4, 4); }},
    {"EnableWindow", [](plat::Hwnd w) { plat::EnableWindow(w, false); }},
    {"SetFocus", [](plat::Hwnd w) { plat::SetFocus(w); }},
    {"SetCapture", [](plat::Hwnd w) { plat::SetCapture(w); }},
    {"ReleaseCapture", [](plat::Hwnd) { plat::ReleaseCapture(); }},
    {"MessageBox", [](plat::Hwnd w) { plat::MessageBox(w, "text", "caption"); }},
};

#ifndef NDEBUG
// The threadsafe style runs each death statement in a freshly started copy of the test program,
// which goes through the test again up to that statement, Open included. The mark is made inside
// the statement, so the parent process stays unmarked and the loop can go on to the next call.
TEST_F(ThreadRules, EachWindowThreadCallFromMarkedCodeStopsWithALineNamingIt) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const plat::Hwnd hwnd = Open();
    for (const Call& c : kWindowThreadCalls) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                plat::OffWindowThread mark;
                c.run(hwnd);
            },
            std::string("window-thread call ") + c.name + " from a tick pass");
    }
}

TEST_F(ThreadRules, TheMarksNestAndEndWithTheirScope) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const plat::Hwnd hwnd = Open();
    {
        // The inner mark ends first and must leave the outer one in force, so the call below still
        // stops; a plain flag cleared by the inner destructor would let it through.
        plat::OffWindowThread outer;
        { plat::OffWindowThread inner; }
        EXPECT_DEATH(plat::SetWindowText(hwnd, "inside"), "SetWindowText from a tick pass");
    }
    EXPECT_TRUE(plat::SetWindowText(hwnd, "outside"));
}
#endif

TEST_F(ThreadRules, MarkedCodeKnowsItIsOffTheWindowThread) {
    Open();
    EXPECT_FALSE(plat::IsOffWindowThread());
    {
        plat::OffWindowThread mark;
        EXPECT_TRUE(plat::IsOffWindowThread());
    }
    EXPECT_FALSE(plat::IsOffWindowThread());
}

// With no mark in scope the new position and the disabled state are read back, so a call that
// quietly did nothing would fail here.
TEST_F(ThreadRules, UnmarkedTheCallsActOnTheWindowThread) {
    const plat::Hwnd hwnd = Open();
    EXPECT_TRUE(plat::SetWindowPos(hwnd, 7, 8, 0, 0, plat::SWP_NOSIZE));
    plat::Rect rect;
    ASSERT_TRUE(plat::GetWindowRect(hwnd, rect));
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.top, 8);
    EXPECT_TRUE(plat::EnableWindow(hwnd, false));
    EXPECT_FALSE(plat::IsWindowEnabled(hwnd));
}

} // namespace
