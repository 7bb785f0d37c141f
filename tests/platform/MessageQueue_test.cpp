// The queue's order, the quit message, sends inside sends, and what happens to messages of
// windows that are gone.
#include "HeadlessWindows.h"

using namespace plat;

namespace {

// Messages reach a window either through the queue, by PostMessage and Pump or GetMessage, or
// directly inside a call such as SendMessage or ShowWindow. The tests tell the two apart by
// reading the shared log before or after pumping. Opening a window logs and queues messages of its
// own, so the log is cleared before the part under test. Hook lets a test act from inside a
// window's message handling.
class MessageQueueTest : public HeadlessWindows {};

TEST_F(MessageQueueTest, PostedMessagesArriveInOrderThenQuitCarriesTheExitCode) {
    const Hwnd a = Open(), b = Open();
    Log().clear();
    EXPECT_TRUE(PostMessage(a, WM_TIMER, 0, 0));
    EXPECT_TRUE(PostMessage(b, WM_KEYDOWN, 0, 0));
    EXPECT_TRUE(PostMessage(a, WM_USER + 1, 7, -3));
    // The quit keeps its place in the queue: the loop below ends at it, before the message posted
    // next is read.
    PostQuitMessage(5);
    EXPECT_TRUE(PostMessage(a, WM_USER + 2, 0, 0));

    // The paints posted by showing came first; everything then keeps its order.
    std::vector<Msg> got;
    Msg msg;
    // GetMessage returns false for the quit but still fills msg, which is why msg can be checked
    // after the loop.
    while (GetMessage(msg)) {
        if (msg.message != WM_PAINT)
            got.push_back(msg);
    }
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].hwnd, a);
    EXPECT_EQ(got[0].message, static_cast<uint32_t>(WM_TIMER));
    EXPECT_EQ(got[1].hwnd, b);
    EXPECT_EQ(got[1].wParam, 0u);
    EXPECT_EQ(got[2].wParam, 7u);
    EXPECT_EQ(got[2].lParam, -3);
    ASSERT_TRUE(PeekMessage(msg));   // what was posted after the quit is still there
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_USER + 2));
    // An empty queue also returns false, but with WM_NULL in msg.
    EXPECT_FALSE(PeekMessage(msg));
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_NULL));
}

TEST_F(MessageQueueTest, PeekReportsQuitAsFalseWithTheMessage) {
    PostQuitMessage(2);
    Msg msg;
    EXPECT_FALSE(PeekMessage(msg));
    EXPECT_EQ(msg.message, static_cast<uint32_t>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 2u);
}

TEST_F(MessageQueueTest, MessagesOfDestroyedWindowsAreDropped) {
    const Hwnd a = Open(), b = Open();
    Pump();
    PostMessage(a, WM_TIMER, 0, 0);
    PostMessage(b, WM_TIMER, 0, 0);
    // One timer message for this window is still queued; Pump below must not deliver it.
    DestroyWindow(a);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_FALSE(PostMessage(a, WM_TIMER, 0, 0));
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
    EXPECT_EQ(DispatchMessage(Msg{a, WM_TIMER, 0, 0}), 0);
    // Destroying a window logs messages too, so the log is cleared after it.
    Log().clear();
    Pump();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].hwnd, b);
    // Handles are not handed out again.
    EXPECT_GT(Open(), b);
}

TEST_F(MessageQueueTest, SendsRunAtOnceAndNest) {
    const Hwnd a = Open(), b = Open();
    Pump();
    Log().clear();
    // Returning false lets the normal handling go on after the hook.
    Hook() = [&](const Msg& m) {
        // The hook also runs for the inner WM_USER + 1. Without this test it would send again from
        // there without end.
        if (m.message == WM_USER) {
            EXPECT_EQ(SendMessage(b, WM_USER + 1, 0, 0), 0);
        }
        return false;
    };
    SendMessage(a, WM_USER, 0, 0);
    // Both are logged without a Pump, the outer one first, since it is logged before the hook
    // sends the inner one.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].message, static_cast<uint32_t>(WM_USER));
    EXPECT_EQ(Log()[1].message, static_cast<uint32_t>(WM_USER + 1));
    EXPECT_EQ(Log()[1].hwnd, b);
}

TEST_F(MessageQueueTest, FirstShowSendsSizeAndFocusAndPostsPaint) {
    const Hwnd first = Open();
    // The last argument leaves the window hidden, so that the ShowWindow below is its first show.
    const Hwnd hwnd = Open(0, 0, 320, 240, 0, false);
    Log().clear();
    ShowWindow(hwnd, SW_SHOW);
    // A copy, taken before any Pump, so these messages were sent inside ShowWindow itself.
    const std::vector<Msg> sent = Log();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0].message, static_cast<uint32_t>(WM_SHOWWINDOW));
    EXPECT_EQ(sent[1].message, static_cast<uint32_t>(WM_SIZE));
    EXPECT_EQ(sent[1].wParam, static_cast<WParam>(SIZE_RESTORED));
    // Width is in the low word of lParam and height in the high word: 320 by 240 is 0x00F00140.
    EXPECT_EQ(PointParamX(sent[1].lParam), 320);
    EXPECT_EQ(PointParamY(sent[1].lParam), 240);
    // The window losing the focus is told before the one gaining it.
    EXPECT_EQ(sent[2].hwnd, first);
    EXPECT_EQ(sent[2].message, static_cast<uint32_t>(WM_KILLFOCUS));
    EXPECT_EQ(sent[3].hwnd, hwnd);
    EXPECT_EQ(sent[3].message, static_cast<uint32_t>(WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), hwnd);
    Log().clear();
    Pump();
    EXPECT_EQ(Kinds(hwnd), std::vector<uint32_t>{WM_PAINT});
    // A second show of a visible window sends nothing.
    Log().clear();
    ShowWindow(hwnd, SW_SHOW);
    EXPECT_TRUE(Log().empty());
}

TEST_F(MessageQueueTest, MinimiseAndRestoreSendTheirSizesWhenTheDesktopHasDoneIt) {
    const Hwnd hwnd = Open(0, 0, 64, 48);
    Pump();
    Log().clear();
    // This only places a request: IsIconic and WM_SIZE change when Pump handles the desktop's
    // event.
    ShowWindow(hwnd, SW_MINIMIZE);
    EXPECT_FALSE(IsIconic(hwnd));   // asked for; the desktop answers with its own event
    EXPECT_TRUE(Only({WM_SIZE}).empty());
    Pump();
    EXPECT_TRUE(IsIconic(hwnd));
    ShowWindow(hwnd, SW_RESTORE);
    Pump();
    EXPECT_FALSE(IsIconic(hwnd));
    const auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].wParam, static_cast<WParam>(SIZE_MINIMIZED));
    EXPECT_EQ(sizes[1].wParam, static_cast<WParam>(SIZE_RESTORED));
    EXPECT_EQ(PointParamX(sizes[1].lParam), 64);
    // The restored window is painted after its size.
    const std::vector<uint32_t> kinds = Kinds(hwnd);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.back(), static_cast<uint32_t>(WM_PAINT));
    EXPECT_EQ(GetFocus(), hwnd);
}

TEST_F(MessageQueueTest, SizeChangeSendsSizeInsideSetWindowPos) {
    const Hwnd hwnd = Open(10, 20, 800, 600);
    Log().clear();
    // SWP_NOMOVE makes the call ignore the position 0, 0, so left stays 10. No Pump follows, so
    // the WM_SIZE must have come from inside the call.
    SetWindowPos(hwnd, 0, 0, 640, 480, SWP_NOMOVE);
    const auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(PointParamX(sizes[0].lParam), 640);
    Rect r;
    GetWindowRect(hwnd, r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.Width(), 640);
    Log().clear();
    SetWindowPos(hwnd, 5, 6, 0, 0, SWP_NOSIZE);   // a move alone sends no size
    EXPECT_TRUE(Only({WM_SIZE}).empty());
    GetWindowRect(hwnd, r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.bottom, 6 + 480);
}

TEST_F(MessageQueueTest, CloseDestroysOwnedWindowsFirstThenSendsDestroy) {
    const Hwnd owner = Open();
    const Hwnd dialog = Open(0, 0, 50, 50, owner);
    Pump();
    Log().clear();
    // The default handling of WM_CLOSE destroys; a close sent again from inside WM_DESTROY
    // (as a window object ending itself does) finds the destruction under way.
    Hook() = [&](const Msg& m) {
        if (m.message == WM_DESTROY) {
            // The handle stays valid while WM_DESTROY is being handled.
            EXPECT_TRUE(IsWindow(m.hwnd));
            SendMessage(m.hwnd, WM_CLOSE, 0, 0);
        }
        return false;
    };
    PostMessage(owner, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(dialog));
    const auto destroys = Only({WM_DESTROY});
    // Each window gets one WM_DESTROY, although the hook sends a WM_CLOSE from inside both.
    ASSERT_EQ(destroys.size(), 2u);
    // The dialog goes first, though only its owner was asked to close.
    EXPECT_EQ(destroys[0].hwnd, dialog);
    EXPECT_EQ(destroys[1].hwnd, owner);
}

TEST_F(MessageQueueTest, DestroyingTheFocusWindowGivesTheFocusBackToItsOwner) {
    const Hwnd owner = Open();
    const Hwnd dialog = Open(0, 0, 50, 50, owner);
    EXPECT_EQ(GetFocus(), dialog);
    Log().clear();
    DestroyWindow(dialog);
    EXPECT_EQ(GetFocus(), owner);
    const auto focus = Only({WM_KILLFOCUS, WM_SETFOCUS});
    // The dialog still receives WM_KILLFOCUS while it is being destroyed, then the owner gets
    // WM_SETFOCUS.
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, dialog);
    EXPECT_EQ(focus[1].hwnd, owner);
}

TEST_F(MessageQueueTest, SetTextThroughTheDefaultHandler) {
    const Hwnd hwnd = Open();
    // The text travels as a pointer in lParam and so must stay valid during the send, as a literal
    // does.
    EXPECT_EQ(SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LParam>("Orbalon")), 1);
    EXPECT_EQ(DefWindowProc(hwnd, WM_NCHITTEST, 0, 0), HTCLIENT);
}

} // namespace
