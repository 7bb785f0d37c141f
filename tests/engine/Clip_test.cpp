// Clips and groups: frame timing without catching up, frame commands, releases from inside a
// frame change, clones of templates, and groups that tick all their children.
#include <gtest/gtest.h>
#include <vector>
#include "WindowFixture.h"
#include "engine/OBitmap.h"
#include "engine/OClip.h"
#include "engine/Ogroup.h"
#include "platform/Headless.h"

namespace {

constexpr uint32_t kStart = 100000;   // the fixture's clock when a clip is attached

class ClipTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        LockEngine();
        window = NewWindow(200, 100);
    }
    void TearDown() override {
        UnlockEngine();
        WindowTest::TearDown();
    }

    // A clip of n 4 x 4 frames, with the given commands on some frames.
    static OClip* NewClip(int n, int fps, std::vector<std::pair<int, std::vector<int32_t>>> cmds = {}) {
        OClip* clip = new OClip;
        for (int i = 0; i < n; ++i) {
            OBitmap* b = new OBitmap;
            b->Create(4, 4, 24, 0x010101u * uint32_t(i + 1));
            clip->AddFrame(b);
        }
        for (auto& [frame, list] : cmds) clip->frames[size_t(frame)]->commands = list;
        clip->fps = fps;
        return clip;
    }

    // Ticks the clip at start + step, start + 2 step, ... and records the frame shown each time.
    static std::vector<int> Frames(OClip* clip, uint32_t step, int ticks) {
        std::vector<int> seen;
        for (int i = 1; i <= ticks; ++i) {
            clip->Tick(kStart + step * uint32_t(i));
            seen.push_back(clip->currentFrame);
        }
        return seen;
    }

    OWindow* window = nullptr;
};

} // namespace

TEST_F(ClipTest, OneFrameChangePerTickWithoutCatchingUp) {
    OClip* clip = NewClip(4, 10);
    window->AddGraph(clip);
    // Every 20 ms: a change every 100 ms.
    EXPECT_EQ(Frames(clip, 20, 10), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));

    OClip* slow = NewClip(4, 10);
    window->AddGraph(slow);
    // Every 150 ms: a change on every tick, never two at once.
    EXPECT_EQ(Frames(slow, 150, 5), (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(ClipTest, ZeroRateNeverAdvancesAndTheSameNowTwiceChangesOnce) {
    OClip* still = NewClip(3, 0);
    window->AddGraph(still);
    EXPECT_EQ(Frames(still, 500, 3), (std::vector<int>{0, 0, 0}));

    OClip* clip = NewClip(3, 10);
    window->AddGraph(clip);
    clip->Tick(kStart + 100);
    clip->Tick(kStart + 100);
    EXPECT_EQ(clip->currentFrame, 1);
}

// A clip attached during a step reads the clock after the pass read its now: its frame time
// lies in the future, which must mean "not yet" rather than a wrapped, huge elapsed time.
TEST_F(ClipTest, FrameTimeAheadOfThePassIsNotYet) {
    plat::headless::SetTime(kStart + 5);
    OClip* clip = NewClip(3, 10);
    window->AddGraph(clip);
    clip->Tick(kStart);
    EXPECT_EQ(clip->currentFrame, 0);
    clip->Tick(kStart + 100);
    EXPECT_EQ(clip->currentFrame, 0);
    clip->Tick(kStart + 105);
    EXPECT_EQ(clip->currentFrame, 1);
}

TEST_F(ClipTest, PeriodElapsedAcrossTheCounterWrap) {
    EXPECT_TRUE(PeriodElapsed(10, 0xFFFFFFF0u, 50));    // 26 ms across the wrap
    EXPECT_FALSE(PeriodElapsed(0xFFFFFFF0u, 10, 50));   // since 26 ms ahead
    EXPECT_TRUE(PeriodElapsed(5000000, 0, 1));          // never set: long ago
    EXPECT_FALSE(PeriodElapsed(100, 0, 0));
}

TEST_F(ClipTest, GotoLoopsBackAndGotoStopStopsWithoutTheTargetsCommands) {
    OClip* loop = NewClip(4, 10, {{3, {CLIP_CMD_GOTO, 1}}});
    window->AddGraph(loop);
    EXPECT_EQ(Frames(loop, 100, 8), (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));

    OClip* clip = NewClip(4, 10, {{2, {CLIP_CMD_GOTO_STOP, 0}}, {0, {CLIP_CMD_GOTO, 3}}});
    window->AddGraph(clip);   // frame 0's own GOTO 3 runs on attaching
    EXPECT_EQ(clip->nextFrame, 3);
    clip->ShowFrame(1, false);
    EXPECT_EQ(Frames(clip, 100, 4), (std::vector<int>{1, 2, 0, 0}));
    EXPECT_TRUE(clip->stopped);
    EXPECT_EQ(clip->nextFrame, 1);   // frame 0's GOTO 3 did not run
    EXPECT_TRUE(clip->ShowFrame(1, true));
    EXPECT_FALSE(clip->stopped);
    EXPECT_EQ(clip->currentFrame, 1);
}

TEST_F(ClipTest, CommandListsWithoutArgumentsOrUnknownCodes) {
    OClip* bare = NewClip(2, 10, {{1, {CLIP_CMD_GOTO}}});
    window->AddGraph(bare);
    EXPECT_EQ(Frames(bare, 100, 3), (std::vector<int>{1, 0, 1}));

    OClip* unknown = NewClip(2, 10, {{1, {7, CLIP_CMD_STOP}}});
    window->AddGraph(unknown);
    EXPECT_EQ(Frames(unknown, 100, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(unknown->stopped);
}

TEST_F(ClipTest, ShowFrameOutOfRangeOnlyResumes) {
    OClip* clip = NewClip(4, 10, {{0, {CLIP_CMD_STOP}}});
    window->AddGraph(clip);
    ASSERT_TRUE(clip->stopped);
    clip->SetVelocity(0, 1, 0);
    clip->Tick(kStart + 100);
    EXPECT_EQ(clip->y, 0);   // a stopped clip does not move either
    EXPECT_TRUE(clip->ShowFrame(99, true));
    EXPECT_FALSE(clip->stopped);
    EXPECT_EQ(clip->currentFrame, 0);
    clip->Tick(kStart + 110);
    EXPECT_EQ(clip->y, 1);
}

// The clip is gone once a release command ran; the code that showed the frame must not touch it
// again (ASan reports any use of the freed clip).
TEST_F(ClipTest, ReleaseCommandEndsTheClipInsideTickShowFrameAndAttach) {
    OClip* ticked = NewClip(6, 10, {{5, {CLIP_CMD_RELEASE, CLIP_CMD_STOP}}});
    window->AddGraph(ticked);
    Frames(ticked, 100, 4);
    ASSERT_TRUE(IsGraphAlive(ticked));
    ticked->Tick(kStart + 500);
    EXPECT_FALSE(IsGraphAlive(ticked));

    OClip* shown = NewClip(3, 10, {{2, {CLIP_CMD_RELEASE}}});
    window->AddGraph(shown);
    EXPECT_FALSE(shown->ShowFrame(2, true));
    EXPECT_FALSE(IsGraphAlive(shown));

    OClip* attached = NewClip(2, 10, {{0, {CLIP_CMD_RELEASE}}});
    window->AddGraph(attached);
    EXPECT_FALSE(IsGraphAlive(attached));
    EXPECT_TRUE(window->graphs.empty() || window->graphs.back() != static_cast<OGraph*>(attached));
}

TEST_F(ClipTest, KeptOrSharedClipSurvivesItsReleaseCommandAndGoesOn) {
    OClip* kept = NewClip(3, 10, {{1, {CLIP_CMD_RELEASE, CLIP_CMD_STOP}}});
    kept->SetKeep(true);
    window->AddGraph(kept);
    EXPECT_EQ(Frames(kept, 100, 3), (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(kept->stopped);   // the rest of the list was not read

    OClip* shared = NewClip(3, 10, {{1, {CLIP_CMD_RELEASE}}});
    OGraph* clone = shared->Clone();
    window->AddGraph(shared);
    EXPECT_EQ(Frames(shared, 100, 2), (std::vector<int>{1, 2}));
    EXPECT_TRUE(IsGraphAlive(shared));
    clone->Release();
    kept->SetKeep(false);
}

TEST_F(ClipTest, ChildReleasedDuringAGroupTickDoesNotSkipTheNext) {
    OGroup* group = new OGroup;
    std::vector<OClip*> children;
    for (int i = 0; i < 3; ++i) {
        OClip* child = NewClip(2, 10, {{1, i == 0 ? std::vector<int32_t>{CLIP_CMD_RELEASE}
                                                   : std::vector<int32_t>{}}});
        children.push_back(child);
        group->AddFrame(child);
    }
    EXPECT_EQ(group->fps, 10);
    window->AddGraph(group);
    for (OClip* c : children) c->lastFrameTime = kStart;
    group->Tick(kStart + 100);
    EXPECT_FALSE(IsGraphAlive(children[0]));
    EXPECT_EQ(group->frameCount, 2);
    EXPECT_EQ(children[1]->currentFrame, 1);
    EXPECT_EQ(children[2]->currentFrame, 1);
}

TEST_F(ClipTest, AddFrameGrowsTheClipAndShowsOnlyTheFirst) {
    OClip* clip = new OClip;
    OBitmap* first = new OBitmap;
    first->Create(32, 32, 24, 0x404040);
    first->MoveTo(10, 5, 0);
    clip->AddFrame(first);
    EXPECT_EQ(clip->width, 42);
    EXPECT_EQ(clip->height, 37);
    OBitmap* second = new OBitmap;
    second->Create(8, 8, 24, 0x404040);
    clip->AddFrame(second);
    EXPECT_TRUE(first->visible);
    EXPECT_FALSE(second->visible);
    EXPECT_EQ(clip->frameCount, 2);

    OGroup* group = new OGroup;
    OBitmap* a = new OBitmap;
    OBitmap* b = new OBitmap;
    group->AddFrame(a);
    group->AddFrame(b);
    EXPECT_TRUE(a->visible && b->visible);
    clip->Release();
    group->Release();
}

TEST_F(ClipTest, CloneOfATemplateStartsAtItsFrameAndAdvancesOnceAttached) {
    OClip* templ = NewClip(3, 10);
    templ->SetKeep(true);
    templ->ShowFrame(2, true);
    auto* clone = static_cast<OClip*>(templ->Clone());
    EXPECT_EQ(clone->currentFrame, 2);
    EXPECT_EQ(clone->nextFrame, -1);
    EXPECT_EQ(clone->fps, 10);
    EXPECT_EQ(clone->frameCount, 3);
    window->AddGraph(clone);
    clone->Tick(kStart + 100);
    EXPECT_EQ(clone->currentFrame, 0);

    // Releasing the clone takes its frames; the kept template and its frames stay, each with one
    // share less.
    std::vector<OGraph*> cloneFrames = clone->frames;
    EXPECT_EQ(templ->shareCount, 1);
    EXPECT_EQ(templ->frames[0]->shareCount, 1);
    clone->Release();
    EXPECT_FALSE(IsGraphAlive(clone));
    for (OGraph* f : cloneFrames) EXPECT_FALSE(IsGraphAlive(f));
    EXPECT_TRUE(IsGraphAlive(templ));
    EXPECT_EQ(templ->shareCount, 0);
    for (OGraph* f : templ->frames) {
        EXPECT_TRUE(IsGraphAlive(f));
        EXPECT_EQ(f->shareCount, 0);
    }
    templ->SetKeep(false);
    templ->Release();
}
