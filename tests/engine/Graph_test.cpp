// The graph base: liveness, the release rule with keep flags and shares, master chains,
// anchors, bounds clipping and the velocity step.
#include <gtest/gtest.h>
#include <vector>
#include "WindowFixture.h"
#include "engine/EngineLockGuard.h"
#include "engine/OBitmap.h"
#include "engine/OClip.h"
#include "engine/OGraph.h"

namespace {

// A 24-bit bitmap of one colour, in no window. The caller owns it and must release it, unless a
// parent or a last clone takes it along.
OBitmap* NewBitmap(int w = 4, int h = 4, uint32_t color = 0x123456) {
    OBitmap* b = new OBitmap;
    b->Create(w, h, 24, color);
    return b;
}

// A plain graph with a size but no picture, enough for tests of position and clipping.
OGraph* NewBox(double w, double h) {
    OGraph* g = new OGraph;
    g->SetSize(w, h, 0);
    return g;
}

} // namespace

// Release does nothing to a kept graph, and clearing the flag does not free it either: a second
// Release is needed. IsGraphAlive is asked about freed pointers here, so it must answer without
// reading the graph.
TEST(Graph, LivenessFollowsReleaseAndKeep) {
    EXPECT_FALSE(IsGraphAlive(nullptr));
    OGraph* plain = new OGraph;
    EXPECT_TRUE(IsGraphAlive(plain));
    plain->Release();
    EXPECT_FALSE(IsGraphAlive(plain));

    OGraph* kept = new OGraph;
    kept->SetKeep(true);
    kept->Release();
    EXPECT_TRUE(IsGraphAlive(kept));
    kept->SetKeep(false);
    kept->Release();
    EXPECT_FALSE(IsGraphAlive(kept));
}

// An address alone cannot identify a graph, since a new one may be given the storage of an old
// one. A link that must survive a release has to store the serial number with the pointer.
TEST(Graph, SerialNumbersTellAGraphFromAnotherAtTheSameAddress) {
    OGraph* a = new OGraph;
    OGraph* b = new OGraph;
    EXPECT_NE(a->Serial(), b->Serial());
    EXPECT_TRUE(IsGraphAlive(a, a->Serial()));
    EXPECT_FALSE(IsGraphAlive(a, b->Serial()));
    // Taken before the release, because a cannot be read afterwards.
    const uint64_t old = a->Serial();
    a->Release();
    EXPECT_FALSE(IsGraphAlive(a, old));
    // The next graphs take the freed storage and the freed slot: the old link still fails, theirs hold.
    std::vector<OGraph*> later;
    // Several graphs make reuse of the freed storage likely, but the checks hold whether or not it
    // happens.
    for (int i = 0; i < 4; ++i) later.push_back(new OGraph);
    for (OGraph* g : later) {
        EXPECT_NE(g->Serial(), old);
        EXPECT_FALSE(IsGraphAlive(g, old));
        EXPECT_TRUE(IsGraphAlive(g, g->Serial()));
    }
    // Zero is no graph's serial, so a link that was never filled in does not match a live graph.
    EXPECT_FALSE(IsGraphAlive(b, 0));
    EXPECT_FALSE(IsGraphAlive(b, ~uint64_t(0)));   // a slot that never existed
    for (OGraph* g : later) g->Release();
    b->Release();
}

// A kept frame outlives the clip that held it; its parent link then names freed storage, and
// nothing may follow it (ASan reports any read of the freed clip).
TEST(Graph, StaleParentIsNeverFollowed) {
    OClip* clip = new OClip;
    OBitmap* frame = NewBitmap();
    clip->AddFrame(frame);
    // Without the flag, ReleaseContent would free the frame along with the rest of the clip's
    // content.
    frame->SetKeep(true);
    clip->ReleaseContent();      // the frame stays, still naming the clip as parent
    ASSERT_EQ(frame->GetParent(), clip);
    clip->Release();
    ASSERT_FALSE(IsGraphAlive(clip));

    // GetParent returns the bare link even when it is stale, while LiveParent checks it first.
    // Code that wants to use the parent must go through LiveParent.
    EXPECT_EQ(frame->LiveParent(), nullptr);
    frame->FollowParent(1, 1, 1);
    // The area lies inside the frame's own 4 x 4 box, so with no live parent to clip against it
    // must come back unchanged.
    ORect area{0, 0, 2, 2};
    frame->ClipToBounds(area);
    EXPECT_EQ(area.right, 2);
    double x = 0, y = 0, z = 0;
    frame->AccumulatePosition(x, y, z);
    // Anchoring to the right needs the parent's width, so this would read the freed clip if the
    // link were followed.
    frame->anchor = ANCHOR_RIGHT;
    frame->ApplyAnchors();
    // Only the link may be cleared here; the old parent no longer exists to be told.
    frame->SetParent(nullptr);
    EXPECT_EQ(frame->GetParent(), nullptr);
    frame->SetKeep(false);
    frame->Release();
}

// Releasing the clip directly detaches and hides a kept frame, unlike ReleaseContent on a living
// clip, which leaves the parent link in place.
TEST(Graph, KeptFrameSurvivesItsClipHiddenAndUnparented) {
    OClip* clip = new OClip;
    OBitmap* frame = NewBitmap();
    clip->AddFrame(frame);
    frame->SetKeep(true);
    ASSERT_TRUE(frame->visible);
    clip->Release();
    EXPECT_FALSE(IsGraphAlive(clip));
    ASSERT_TRUE(IsGraphAlive(frame));
    EXPECT_FALSE(frame->visible);
    EXPECT_EQ(frame->GetParent(), nullptr);
    frame->SetKeep(false);
    frame->Release();
}

// shareCount on the master counts its clones, and a clone of a clone counts there too, so it
// reaches 2. When the last clone goes, the master is freed unless it is kept. A kept master
// remains with count 0 and its pixels, and must then be released by hand.
TEST(Graph, MasterGoesWithItsLastCloneUnlessKept) {
    for (bool keepMaster : {false, true}) {
        OBitmap* master = NewBitmap();
        master->SetKeep(keepMaster);
        OGraph* first = master->Clone();
        OGraph* second = first->Clone();   // a clone of a clone shares the first master
        EXPECT_EQ(second->master, master);
        EXPECT_EQ(master->shareCount, 2);
        master->Release();                  // shared: survives
        EXPECT_TRUE(IsGraphAlive(master));
        first->Release();
        EXPECT_EQ(master->shareCount, 1);
        second->Release();
        EXPECT_FALSE(IsGraphAlive(second));
        EXPECT_EQ(IsGraphAlive(master), keepMaster) << "kept master " << keepMaster;
        if (keepMaster) {
            EXPECT_EQ(master->shareCount, 0);
            EXPECT_NE(master->pixels, nullptr);
            master->SetKeep(false);
            master->Release();
        }
    }
}

// A graph that others share cannot take over another's content, so CopyFrom fails and adds no
// share to the source. Releasing the clone frees target as well, so a further target->Release()
// would touch freed memory.
TEST(Graph, CopyFromIntoASharedGraphFailsWithItsContentReleased) {
    OBitmap* source = NewBitmap(4, 4, 0x111111);
    OBitmap* target = NewBitmap(8, 8, 0x222222);
    OGraph* clone = target->Clone();
    ASSERT_EQ(target->shareCount, 1);
    EXPECT_FALSE(target->CopyFrom(source));
    EXPECT_EQ(source->shareCount, 0);
    clone->Release();
    EXPECT_FALSE(IsGraphAlive(target));   // its last share went and it was not kept
    source->Release();
}

TEST(Graph, AnchorsPlaceTheGraphInItsParent) {
    OGraph* parent = NewBox(100, 40);
    OGraph* g = NewBox(30, 10);
    // Opposite anchors centre the graph: (100 - 30) / 2 = 35. MoveTo then has no say over x,
    // though y stays free, and a new width of 50 centres it again at 25.
    g->anchor = ANCHOR_LEFT | ANCHOR_RIGHT;
    g->SetParent(parent);
    EXPECT_EQ(g->x, 35);
    g->MoveTo(3, 4, 0);
    EXPECT_EQ(g->x, 35);
    EXPECT_EQ(g->y, 4);
    g->SetSize(50, 10, 0);
    EXPECT_EQ(g->x, 25);

    OGraph* h = NewBox(30, 10);
    // The same on the other axis: (40 - 10) / 2 = 15, while x is left to MoveTo.
    h->anchor = ANCHOR_TOP | ANCHOR_BOTTOM;
    h->SetParent(parent);
    h->MoveTo(7, 0, 0);
    EXPECT_EQ(h->x, 7);
    EXPECT_EQ(h->y, 15);

    OGraph* r = NewBox(30, 10);
    // A single anchor puts the far edges together: 100 - 30 = 70 and 40 - 10 = 30.
    r->anchor = ANCHOR_RIGHT | ANCHOR_BOTTOM;
    r->SetParent(parent);
    EXPECT_EQ(r->x, 70);
    EXPECT_EQ(r->y, 30);
    EXPECT_EQ(r->absX, parent->absX + 70);
    for (OGraph* each : {g, h, r, parent}) each->Release();
}

// ClipToBounds narrows the area it is given to the graph's box. The corner (2.5, -2.5) becomes (2,
// -2), and the far edges 12 and 8 lie exactly 10 further on, so rounding does not change the size.
// In the last case the larger of the near edges and the smaller of the far ones win: 25, 10, 30,
// 15.
TEST(Graph, ClipToBoundsRoundsAndIntersects) {
    struct Case {
        const char* what;
        double x, y, w, h;
        ORect area, expected;
    } cases[] = {
        {"inside", 10, 10, 20, 20, {0, 0, 100, 100}, {10, 10, 30, 30}},
        {"halves round toward zero", 2.5, -2.5, 10, 10, {0, -10, 100, 100}, {2, -2, 12, 8}},
        {"partly over", 10, 10, 20, 20, {25, 5, 50, 15}, {25, 10, 30, 15}},
    };
    for (const Case& c : cases) {
        OGraph* g = NewBox(c.w, c.h);
        g->MoveTo(c.x, c.y, 0);
        ORect a = c.area;
        g->ClipToBounds(a);
        EXPECT_EQ(a.left, c.expected.left) << c.what;
        EXPECT_EQ(a.top, c.expected.top) << c.what;
        EXPECT_EQ(a.right, c.expected.right) << c.what;
        EXPECT_EQ(a.bottom, c.expected.bottom) << c.what;
        g->Release();
    }
    // The box ends at 10 and the area starts at 50, so nothing is left, and the result must count
    // as empty.
    OGraph* g = NewBox(10, 10);
    ORect apart{50, 50, 60, 60};
    g->ClipToBounds(apart);
    EXPECT_TRUE(apart.IsEmpty());
    g->Release();
}

// Velocity is added once per Tick, whatever time has passed: two ticks at 2e-6 give 4e-6. A speed
// of 1e-7 is treated as standing still.
TEST(Graph, VelocityBelowTheThresholdMovesNothing) {
    OGraph* g = new OGraph;
    g->SetVelocity(0, 1e-7, 0);
    g->Tick(10);
    g->Tick(20);
    EXPECT_EQ(g->y, 0);
    g->SetVelocity(0, 2e-6, 0);
    g->Tick(30);
    g->Tick(40);
    EXPECT_DOUBLE_EQ(g->y, 4e-6);
    EXPECT_EQ(g->lastTick, 40u);
    g->Release();
}

// These setters would normally ask a window to repaint. Without one they must still update the
// graph itself, as absX shows.
TEST(Graph, WithoutAWindowMovesAndVisibilityQueueNothing) {
    OBitmap* b = NewBitmap();
    b->MoveTo(5, 5, 0);
    b->SetVisible(false);
    b->SetVisible(true);
    b->SetTransparency(100);
    EXPECT_EQ(b->absX, 5);
    b->Release();
}

class GraphWindowTest : public WindowTest {};

// The window serves as the parent for anchoring: 800 - 50 = 750. Being directly in the window, the
// graph has the same absolute x.
TEST_F(GraphWindowTest, AnchoredRightInAWindow) {
    OWindow* w = NewWindow(800, 600);
    EngineLockGuard lock;
    OBitmap* b = NewBitmap(50, 20);
    b->anchor = ANCHOR_RIGHT;
    w->AddGraph(b);
    EXPECT_EQ(b->x, 750);
    EXPECT_EQ(b->absX, 750);
}

// A graph kept past the end of its window still names the freed window: moving or showing it
// must not reach that window.
TEST_F(GraphWindowTest, KeptGraphOutlivesItsWindow) {
    OWindow* w = NewWindow(100, 100);
    EngineLockGuard lock;
    OBitmap* b = NewBitmap(10, 10);
    b->SetKeep(true);
    w->AddGraph(b);
    w->Destroy();
    Pump();
    EXPECT_TRUE(IsGraphAlive(b));
    EXPECT_EQ(b->LiveWindow(), nullptr);
    b->MoveTo(20, 20, 0);
    b->SetVisible(false);
    b->SetVisible(true);
    // Attaching to a new window must replace the stale link, even if the new window happens to get
    // the old one's storage.
    OWindow* next = NewWindow(100, 100);
    next->AddGraph(b);
    EXPECT_EQ(b->LiveWindow(), next);
    // The flag has to be cleared first, or Release would leave the bitmap alive.
    b->SetKeep(false);
    b->Release();
}
