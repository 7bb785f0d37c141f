// A second thread (the engine's tick thread) posts and presents while the window thread waits.
#include <atomic>
#include <thread>
#include "HeadlessWindows.h"
#include "platform/Pixels.h"

using namespace plat;

namespace {

// The fixture's own thread creates and pumps the windows, while a second one plays the tick
// thread. Posting, presenting and state queries work from both; changes to windows, capture and
// focus are refused on the second. Each test joins that thread before its final checks.
class QueueThreadsTest : public HeadlessWindows {};

TEST_F(QueueThreadsTest, PostsFromAnotherThreadWakeTheWaitingWindowThreadInOrder) {
    const Hwnd hwnd = Open();
    Pump();
    Log().clear();
    std::thread tick([hwnd] {
        for (int i = 0; i < 200; ++i) {
            PostMessage(hwnd, WM_TIMER, static_cast<WParam>(i), 0);
            // Pauses come at 0, 50, 100 and 150, giving the reader time to empty the queue and
            // block.
            if (i % 50 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));   // let GetMessage wait
        }
        // Sent from a thread that is not the window thread, a message is posted.
        SendMessage(hwnd, WM_USER, 0, 0);
        // Posted last, so the loop below ends after everything else has been read.
        PostQuitMessage(3);
    });
    Msg msg;
    std::vector<WParam> got;
    bool sentArrived = false;
    while (GetMessage(msg)) {
        if (msg.message == WM_TIMER)
            got.push_back(msg.wParam);
        // A message seen by GetMessage was queued; a direct send would have bypassed this loop.
        sentArrived = sentArrived || msg.message == WM_USER;
        DispatchMessage(msg);
    }
    tick.join();
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_TRUE(sentArrived);
    ASSERT_EQ(got.size(), 200u);
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], i);
}

TEST_F(QueueThreadsTest, PresentsAndQueriesFromAnotherThreadWhileWindowsChange) {
    const Hwnd hwnd = Open(0, 0, 64, 48);
    std::atomic<bool> stop{false};
    std::thread tick([&] {
        const int stride = DibStride(64, 24);
        // A row is 64 * 3 = 192 bytes, and every byte is 0x40, hence the pixel 0x404040 expected
        // at the end.
        std::vector<uint8_t> bits(size_t(stride) * 48, 0x40);
        const Rect all{0, 0, 64, 48};
        while (!stop) {
            PresentPixels(hwnd, bits.data(), 64, 48, stride, &all, 1);
            Rect r;
            GetClientRect(hwnd, r);
            int x, y;
            GetCursorPos(x, y);
            GetAsyncKeyState(VK_LEFT);
            IsWindowEnabled(hwnd);
            GetCapture();
        }
    });
    for (int i = 0; i < 200; ++i) {
        // The width switches between 32 and 64, so the 64-pixel image is at times wider than the
        // window.
        SetWindowPos(hwnd, i, i, i % 2 ? 64 : 32, 48, SWP_NOZORDER);
        headless::MouseMove(hwnd, i % 10, 3);
        EnableWindow(hwnd, i % 3 != 0);
        Open(0, 0, 10, 10, hwnd, false);
        Pump();
    }
    SetWindowPos(hwnd, 0, 0, 64, 48, SWP_NOZORDER);
    // Counted after the final resize; the wait makes sure that the tick thread has presented again
    // since.
    const int presents = headless::PresentCount(hwnd);
    while (headless::PresentCount(hwnd) == presents)
        std::this_thread::yield();
    stop = true;
    tick.join();
    // The last corner pixel exists only at the full width of 64.
    EXPECT_EQ(headless::Presented(hwnd).Pixel(63, 47), 0x404040u);
}

TEST_F(QueueThreadsTest, WindowThreadOperationsDoNothingOnAnotherThread) {
    const Hwnd hwnd = Open();
    SetCapture(hwnd);
    Pump();
    Log().clear();
    std::thread tick([hwnd] {
        // As on the desktop, capture and focus belong to the thread of the windows.
        EXPECT_FALSE(ReleaseCapture());
        EXPECT_EQ(SetFocus(0), 0u);
        EXPECT_FALSE(ShowWindow(hwnd, SW_HIDE));
        EXPECT_FALSE(SetWindowPos(hwnd, 1, 2, 3, 4, 0));
        EXPECT_EQ(CreateWindow(WindowDesc{}), 0u);
        EXPECT_FALSE(DestroyWindow(hwnd));
    });
    tick.join();
    // Capture and focus are as they were before the thread ran.
    EXPECT_EQ(GetCapture(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    Rect r;
    GetWindowRect(hwnd, r);
    // Still where Open put it, not at the 1 asked for by the refused SetWindowPos.
    EXPECT_EQ(r.left, 100);
    EXPECT_TRUE(Log().empty());
}

} // namespace
