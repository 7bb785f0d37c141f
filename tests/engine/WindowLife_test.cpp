// Engine windows from construction to destruction: registries, owners, placement, attach order
// and sizes.
#include <gtest/gtest.h>
#include "WindowFixture.h"
#include "platform/MessageQueue.h"
#include "platform/Window.h"

// Builds engine windows, takes them through use and teardown, and compares what the engine records
// with what the platform reports. The tests share global state, namely the registries of live and
// running windows and gWindowTemplate, which supplies the size of a window built without
// NewWindow. Some act through direct calls such as Destroy or Stop, others post messages and
// dispatch them. Since destruction ends the object, a serial or platform handle needed afterwards
// is copied out beforehand.
class WindowLifeTest : public WindowTest {};

TEST_F(WindowLifeTest, LivenessFollowsTheRegistryAndTheSerial) {
    EXPECT_FALSE(IsWindowAlive(nullptr));
    OWindow* w = NewWindow();
    uint64_t serial = w->serial;
    EXPECT_TRUE(IsWindowAlive(w));
    EXPECT_TRUE(IsWindowAlive(w, serial));
    // A pointer kept from another window at this address does not pass.
    EXPECT_FALSE(IsWindowAlive(w, serial + 1));
    EXPECT_EQ(gRunningWindows.count(w), 1u);
    w->Destroy();
    EXPECT_FALSE(IsWindowAlive(w));
    EXPECT_EQ(gRunningWindows.count(w), 0u);
    // The new window may land at the old address, so only a fresh serial tells the two apart.
    OWindow* next = NewWindow();
    EXPECT_NE(next->serial, serial);
}

TEST_F(WindowLifeTest, AnOwnerIsDisabledWhileItsDialogExists) {
    OWindow* owner = NewWindow(400, 300);
    OWindow* dialog = NewWindow(100, 50, 0, owner);
    EXPECT_EQ(owner->disabled, 1);
    EXPECT_FALSE(plat::IsWindowEnabled(owner->hwnd));
    // The pass skips the disabled owner, so its lastTick stays 0, while the pass still reports a
    // rate of 50.
    EXPECT_EQ(TickPass(200000), 50);
    EXPECT_EQ(owner->lastTick, 0u);
    // Centred on the owner, by its logical size.
    plat::Rect ownerRect, dialogRect;
    plat::GetWindowRect(owner->hwnd, ownerRect);
    plat::GetWindowRect(dialog->hwnd, dialogRect);
    // Half the spare room on each axis: (400 - 100) / 2 = 150 across and (300 - 50) / 2 = 125
    // down.
    EXPECT_EQ(dialogRect.left - ownerRect.left, 150);
    EXPECT_EQ(dialogRect.top - ownerRect.top, 125);
    // The platform window goes the ordinary way: WM_DESTROY ends the object and frees the owner.
    plat::DestroyWindow(dialog->hwnd);
    EXPECT_FALSE(IsWindowAlive(dialog));
    EXPECT_EQ(owner->disabled, 0);
    EXPECT_TRUE(plat::IsWindowEnabled(owner->hwnd));
}

TEST_F(WindowLifeTest, ADialogDestroyedDirectlyGivesItsOwnerBackItsInput) {
    OWindow* owner = NewWindow(400, 300);
    // The last argument leaves the dialog unstarted, yet it has already disabled its owner, so
    // Destroy must undo that.
    OWindow* dialog = NewWindow(100, 50, 0, owner, false);
    plat::Hwnd dialogHwnd = dialog->hwnd;
    dialog->Destroy();  // as a creator does when Start fails
    EXPECT_EQ(owner->disabled, 0);
    EXPECT_FALSE(plat::IsWindow(dialogHwnd));
}

TEST_F(WindowLifeTest, AZeroSizeMeansTheScreenAndIsNotPlaced) {
    gWindowTemplate.clientWidth = 0;
    gWindowTemplate.clientHeight = 0;
    OWindow* w = new OWindow(nullptr);
    ASSERT_EQ(w->createFailed, 0);
    EXPECT_EQ(w->logicalWidth, 1024);
    EXPECT_EQ(w->logicalHeight, 768);
    plat::Rect r;
    plat::GetWindowRect(w->hwnd, r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
}

TEST_F(WindowLifeTest, AWindowIsCentredOnTheScreen) {
    OWindow* w = NewWindow(200, 100);
    plat::Rect r;
    plat::GetWindowRect(w->hwnd, r);
    // On the 1024 by 768 screen: (1024 - 200) / 2 = 412 and (768 - 100) / 2 = 334.
    EXPECT_EQ(r.left, 412);
    EXPECT_EQ(r.top, 334);
}

TEST_F(WindowLifeTest, RemovingAGraphRenumbersTheOnesAfterIt) {
    OWindow* w = NewWindow();
    OBitmap* a = NewSheet(w, 0, 0, 4, 4, RED);
    OBitmap* b = NewSheet(w, 0, 0, 4, 4, RED);
    OBitmap* c = NewSheet(w, 0, 0, 4, 4, RED);
    // Orders count from 1 without gaps, so releasing the second sheet moves the third to 2 and the
    // next one added takes 3.
    EXPECT_EQ(c->order, 3);
    b->Release();
    EXPECT_EQ(a->order, 1);
    EXPECT_EQ(c->order, 2);
    OBitmap* d = NewSheet(w, 0, 0, 4, 4, RED);
    EXPECT_EQ(d->order, 3);
}

TEST_F(WindowLifeTest, AZoomedWindowKeepsItsLogicalSize) {
    OWindow* w = NewWindow(800, 600);
    EXPECT_FALSE(w->IsScaled());
    EXPECT_TRUE(w->SetClientSize(640, 480, 0));
    EXPECT_EQ(w->clientWidth, 640);
    EXPECT_EQ(w->clientHeight, 480);
    EXPECT_EQ(w->logicalWidth, 800);
    // Scale is client size over logical size, 640 / 800 = 0.8; returning to 800 by 600 makes it
    // unscaled again.
    EXPECT_DOUBLE_EQ(w->scaleX, 0.8);
    EXPECT_TRUE(w->IsScaled());
    w->SetClientSize(800, 600, 0);
    EXPECT_FALSE(w->IsScaled());
}

TEST_F(WindowLifeTest, StopReleasesTheGraphsButKeepsKeptOnes) {
    OWindow* w = NewWindow();
    OBitmap* plain = NewSheet(w, 0, 0, 4, 4, RED);
    OBitmap* kept = NewSheet(w, 0, 0, 4, 4, RED);
    kept->SetKeep(true);
    w->Stop();
    EXPECT_FALSE(IsGraphAlive(plain));
    EXPECT_TRUE(IsGraphAlive(kept));
    // Stop drops even the kept sheet from the window's list, which leaves the test to release it.
    EXPECT_TRUE(w->graphs.empty());
    kept->SetKeep(false);
    kept->Release();
}

TEST_F(WindowLifeTest, ClosingAsksQueryCloseUnlessAlreadyClosing) {
    class Refusing : public OWindow {
    public:
        Refusing() : OWindow(nullptr) {}
        void QueryClose(bool* allowed) override {
            ++asked;
            *allowed = false;
        }
        int asked = 0;
    };
    Refusing* w = new Refusing;
    plat::Hwnd hwnd = w->hwnd;
    w->PostClose();
    Pump();
    EXPECT_EQ(w->asked, 1);
    EXPECT_TRUE(IsWindowAlive(w));
    // With the closing bit set the window goes although QueryClose would still refuse. The object
    // is gone by then, so the check uses the saved handle.
    w->stateBits |= WINDOW_CLOSING;
    w->PostClose();
    Pump();
    EXPECT_FALSE(plat::IsWindow(hwnd));
}

TEST_F(WindowLifeTest, TheMainWindowEndsTheMessageLoop) {
    OWindow* w = NewWindow();
    w->quitOnDestroy = 1;
    w->PostClose();
    plat::Msg msg;
    // The limit of 100 stops the test from hanging if messages keep coming; msg outlives the loop
    // because its last value must be the quit message.
    for (int i = 0; i < 100 && plat::PeekMessage(msg); ++i) plat::DispatchMessage(msg);
    EXPECT_EQ(msg.message, plat::WM_QUIT);
    EXPECT_FALSE(IsWindowAlive(w));
}
