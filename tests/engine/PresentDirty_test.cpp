// Dirty rectangles: the difference and merge rules, the merging of repaint records per graph,
// drawing order, clearing, and what reaches the screen 1:1 and zoomed.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>
#include "WindowFixture.h"
#include "engine/Nearest.h"
#include "engine/Ocontrol.h"

namespace {


std::string Text(const std::vector<plat::Rect>& rects) {
    std::string s;
    for (const plat::Rect& r : rects)
        s += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
             std::to_string(r.bottom) + ")";
    return s;
}

// A graph that only notes the clip areas it was asked to draw.
class Probe : public OGraph {
public:
    void Draw(ORect& area) override { drawn.push_back(NearestRect(area)); }
    std::vector<plat::Rect> drawn;
};

} // namespace

TEST(RectDifference, CutsTopRightBottomLeftBandsInThatOrder) {
    const struct { plat::Rect p, d; const char* expected; } cases[] = {
        {{0, 0, 10, 10}, {20, 20, 30, 30}, "(0,0,10,10)"},                       // apart: whole
        {{0, 0, 10, 10}, {10, 0, 20, 10}, "(0,0,10,10)"},                        // touching edges
        {{0, 0, 10, 10}, {0, 0, 10, 10}, ""},                                    // covered
        {{0, 0, 10, 10}, {3, 3, 6, 6}, "(0,0,10,3)(6,3,10,10)(0,6,6,10)(0,3,3,6)"}, // hole: four
        {{50, 50, 150, 150}, {0, 0, 100, 100}, "(100,50,150,150)(50,100,100,150)"},
        {{0, 0, 10, 10}, {-5, 5, 15, 20}, "(0,0,10,5)"},
    };
    for (const auto& c : cases) {
        std::vector<plat::Rect> out;
        OWindow::RectDifference(c.p, c.d, out);
        EXPECT_EQ(Text(out), c.expected) << Text({c.p}) << " - " << Text({c.d});
    }
}

class PresentTest : public WindowTest {};

TEST_F(PresentTest, InvalidateKeepsTheListFreeOfOverlaps) {
    OWindow* w = NewWindow(400, 400, 0, nullptr, false);
    w->dirtyRects.clear();
    w->Invalidate(ORect{0, 0, 100, 100});
    w->Invalidate(ORect{50, 50, 150, 150});
    EXPECT_EQ(Text(w->dirtyRects), "(0,0,100,100)(100,50,150,150)(50,100,100,150)");
    w->Invalidate(ORect{10, 10, 20, 20});  // inside: nothing changes
    w->Invalidate(ORect{5, 5, 5.4, 60});   // empty once whole
    EXPECT_EQ(w->dirtyRects.size(), 3u);
    w->dirtyRects.clear();
    w->Invalidate(ORect{10.5, 20.5, 30.5, 40.5});
    EXPECT_EQ(Text(w->dirtyRects), "(10,20,30,40)");
}

TEST_F(PresentTest, NothingQueuedPresentsNothing) {
    OWindow* w = NewWindow();
    int before = plat::headless::PresentCount(w->hwnd);
    w->Present(false);
    EXPECT_EQ(plat::headless::PresentCount(w->hwnd), before);
}

TEST_F(PresentTest, AWindowPresentsNothingBeforeStartAndItsFirstFrameIsWhole) {
    OWindow* w = NewWindow(200, 100, 0x0000FF, nullptr, false);   // COLORREF: red
    NewSheet(w, 10, 10, 20, 20, GREEN);
    w->Present(true);                                              // as on WM_SIZE and WM_PAINT
    Pump();
    EXPECT_EQ(plat::headless::PresentCount(w->hwnd), 0);
    ASSERT_TRUE(w->Start());
    EXPECT_EQ(plat::headless::PresentCount(w->hwnd), 1);
    EXPECT_EQ(Shown(w, 15, 15), GREEN);
    EXPECT_EQ(Shown(w, 199, 99), RED);
    EXPECT_EQ(Shown(w, 0, 0), RED);
}

TEST_F(PresentTest, MergesTheRecordsOfEachGraphByFirstAndLast) {
    OWindow* w = NewWindow();
    Probe* probe = new Probe;
    const ORect a{0, 0, 10, 10}, b{50, 50, 60, 60};
    struct Step { ORect area; int mode; };
    const struct {
        const char* name;
        bool shownBefore;
        std::vector<Step> records;
        bool shownAfter;
        const char* drawnAt;  // areas the probe is asked to draw, in order
    } cases[] = {
        {"moved A to B", true, {{a, 1}, {b, 0}}, true, "(50,50,60,60)"},
        {"shown then hidden", false, {{b, 0}, {b, 1}}, false, ""},
        {"shown, moved, shown", false, {{a, 0}, {b, 0}}, true, "(50,50,60,60)"},
        {"hidden twice", true, {{a, 1}, {b, 1}}, false, ""},
        {"same area twice", false, {{a, 0}, {a, 0}}, true, "(0,0,10,10)"},
    };
    for (const auto& c : cases) {
        w->shownGraphs.clear();
        if (c.shownBefore) {
            OGraphNotify n;
            n.graph = probe;
            n.area = a;
            w->shownGraphs[probe] = n;
        }
        probe->drawn.clear();
        for (const Step& s : c.records) w->QueueNotify(nullptr, probe, s.area, s.mode);
        w->Present(false);
        EXPECT_EQ(w->shownGraphs.count(probe) == 1, c.shownAfter) << c.name;
        EXPECT_EQ(Text(probe->drawn), c.drawnAt) << c.name;
        EXPECT_TRUE(w->pendingNotifies.empty());
        EXPECT_TRUE(w->dirtyRects.empty());
    }
    w->shownGraphs.clear();
    probe->Release();
}

TEST_F(PresentTest, ShownAndHiddenBeforeAFrameInvalidatesNothing) {
    OWindow* w = NewWindow();
    OBitmap* sheet = NewSheet(nullptr, 10, 10, 20, 20, RED);
    int before = plat::headless::PresentCount(w->hwnd);
    w->AddGraph(sheet);
    sheet->SetVisible(false);
    // The sheet's records cancel out; leaving the window later still clears nothing it never drew.
    w->Present(false);
    EXPECT_EQ(plat::headless::PresentCount(w->hwnd), before);
}

TEST_F(PresentTest, AMovedSpriteIsSeenOnlyWhereItWent) {
    OWindow* w = NewWindow(200, 100, GREY);
    OBitmap* sheet = NewSheet(w, 10, 10, 20, 20, RED);
    w->Present(false);
    EXPECT_EQ(Shown(w, 15, 15), RED);
    sheet->MoveTo(100, 50, 0);
    w->Present(false);
    EXPECT_EQ(Shown(w, 15, 15), GREY);
    EXPECT_EQ(Shown(w, 105, 55), RED);
    EXPECT_EQ(Shown(w, 99, 49), GREY);
    EXPECT_EQ(Shown(w, 119, 69), RED);
    EXPECT_EQ(Shown(w, 120, 70), GREY);
}

TEST_F(PresentTest, DrawsByDepthThenAttachOrderWithControlsOnTop) {
    OWindow* w = NewWindow(200, 100, 0);
    // Same place: the far one (larger z) first, so the near one shows whatever the attach order.
    NewSheet(w, 0, 0, 10, 10, GREEN, 0);
    NewSheet(w, 0, 0, 10, 10, RED, 5);
    // Same depth: the later attached is on top.
    NewSheet(w, 20, 0, 10, 10, RED, 0);
    NewSheet(w, 20, 0, 10, 10, BLUE, 0);
    // A control at the same depth is on top of a plain graph attached after it.
    OControl* control = new OControl;
    control->AddFrame(NewSheet(nullptr, 0, 0, 10, 10, WHITE));
    control->MoveTo(40, 0, 0);
    w->AddGraph(control);
    NewSheet(w, 40, 0, 10, 10, RED, 0);
    w->Present(false);
    EXPECT_EQ(Shown(w, 5, 5), GREEN);
    EXPECT_EQ(Shown(w, 25, 5), BLUE);
    EXPECT_EQ(Shown(w, 45, 5), WHITE);
}

TEST_F(PresentTest, AGraphAndTheFramesOfAClipAreNotDrawnInTheirHiddenArea) {
    OWindow* w = NewWindow(200, 100, GREY);
    NewSheet(w, 0, 0, 200, 100, GREEN, 1);
    OBitmap* sheet = NewSheet(w, 10, 10, 40, 20, RED);
    sheet->hiddenArea = ORect{20, 0, 30, 100};
    OClip* clip = new OClip;
    clip->AddFrame(NewSheet(nullptr, 0, 0, 40, 20, BLUE));
    clip->MoveTo(100, 10, 0);
    w->AddGraph(clip);
    clip->hiddenArea = ORect{0, 15, 200, 25};
    w->Present(false);
    // What lies behind shows through the hidden areas, which stay put on the window as the
    // graphs move.
    const struct { int x, y; uint32_t before, moved; } points[] = {
        {15, 15, RED, GREEN},  {19, 15, RED, RED},     {20, 15, GREEN, GREEN}, {29, 15, GREEN, GREEN},
        {30, 15, RED, RED},    {49, 29, RED, RED},     {55, 15, GREEN, RED},   {110, 14, BLUE, GREEN},
        {110, 15, GREEN, GREEN}, {110, 24, GREEN, GREEN}, {110, 25, BLUE, BLUE}, {110, 29, BLUE, BLUE},
    };
    for (const auto& p : points)
        EXPECT_EQ(Shown(w, p.x, p.y), p.before) << p.x << ", " << p.y;
    sheet->MoveTo(16, 10, 0);
    clip->MoveTo(100, 20, 0);
    w->Present(false);
    for (const auto& p : points)
        EXPECT_EQ(Shown(w, p.x, p.y), p.moved) << p.x << ", " << p.y << " moved";
}

TEST_F(PresentTest, LeavingTheWindowClearsWhereTheGraphWas) {
    OWindow* w = NewWindow(200, 100, GREY);
    OBitmap* sheet = NewSheet(w, 10, 10, 20, 20, RED);
    w->Present(false);
    sheet->Release();
    EXPECT_EQ(w->shownGraphs.count(sheet), 0u);
    w->Present(false);
    EXPECT_EQ(Shown(w, 15, 15), GREY);
}

TEST_F(PresentTest, AZoomedWindowClearsAndPresentsScaledRectangles) {
    OWindow* w = NewWindow(800, 600, GREY);
    w->SetClientSize(640, 480, 0);
    ASSERT_EQ(w->clientWidth, 640);
    EXPECT_EQ(w->logicalWidth, 800);
    EXPECT_TRUE(w->IsScaled());
    OBitmap* sheet = NewSheet(w, 10, 10, 10, 10, RED);
    w->Present(false);
    // (10, 10, 20, 20) at scale 0.8 is (8, 8, 16, 16).
    EXPECT_EQ(Shown(w, 7, 7), GREY);
    EXPECT_EQ(Shown(w, 8, 8), RED);
    EXPECT_EQ(Shown(w, 15, 15), RED);
    EXPECT_EQ(Shown(w, 16, 16), GREY);
    sheet->SetVisible(false);
    w->Present(false);
    EXPECT_EQ(Shown(w, 8, 8), GREY);
    EXPECT_EQ(Shown(w, 639, 479), GREY);
}

TEST_F(PresentTest, AtScale064ABallIsDrawnFromItsStretchedCopy) {
    OWindow* w = NewWindow(800, 600, 0);
    w->SetClientSize(512, 384, 0);
    NewSheet(w, 100, 100, 32, 32, RED);
    w->Present(false);
    EXPECT_EQ(Shown(w, 63, 63), 0u);
    EXPECT_EQ(Shown(w, 64, 64), RED);
    EXPECT_EQ(Shown(w, 83, 83), RED);
    EXPECT_EQ(Shown(w, 84, 84), 0u);
}

// A ball as the games draw one: a red disc in a square of blue key.
OBitmap* NewBall(OWindow* w, double x, double y) {
    OBitmap* ball = new OBitmap;
    ball->Create(32, 32, 24, BLUE);
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 32; ++px)
            if ((2 * px - 31) * (2 * px - 31) + (2 * py - 31) * (2 * py - 31) <= 30 * 30) ball->SetPixel(px, py, RED);
    ball->MoveTo(x, y, 0);
    w->AddGraph(ball);
    return ball;
}

TEST_F(PresentTest, ZoomedKeyedPicturesShowNoKeyColourAndFramePiecesStillMeet) {
    for (int clientWidth : {640, 512}) {
        SCOPED_TRACE(clientWidth);
        OWindow* w = NewWindow(800, 600, WHITE);
        // The left side of a field frame: an edge, and below it a corner whose right part is key.
        NewSheet(w, 0, 24, 13, 453, GREEN);
        OBitmap* corner = NewSheet(w, 0, 477, 24, 107, GREEN);
        corner->keyColor = BLUE;
        for (int py = 0; py < 107; ++py)
            for (int px = 13; px < 24; ++px) corner->SetPixel(px, py, BLUE);
        // Balls at places whose scaled edges fall between client pixels.
        for (int i = 0; i < 12; ++i) NewBall(w, 13 + 37 * i, 13 + 29 * i + (i % 3) * 7);
        w->SetClientSize(clientWidth, clientWidth * 3 / 4, 0);
        Pump();
        w->Present(true);
        const plat::headless::Image shot = plat::headless::Presented(w->hwnd);
        ASSERT_EQ(shot.width, clientWidth);
        // Every pixel is the background or a colour of the pictures, never one mixed with the key.
        int mixed = 0;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const uint32_t v = shot.Pixel(x, y);
                if (v != WHITE && v != RED && v != GREEN) ++mixed;
            }
        EXPECT_EQ(mixed, 0);
        // The side runs unbroken from the top of the edge to the bottom of the corner.
        const double s = clientWidth / 800.0;
        for (int y = Nearest(24 * s); y < Nearest(584 * s); ++y) ASSERT_EQ(shot.Pixel(0, y), GREEN) << y;
        EXPECT_EQ(shot.Pixel(0, Nearest(24 * s) - 1), WHITE);
    }
}

TEST_F(PresentTest, WithoutAScaledBufferTheWindowDrawsUnscaled) {
    OWindow* w = NewWindow(200, 100, GREY);
    // A zero client size leaves no scaled buffer to draw into.
    w->SetClientSize(0, 0, 0);
    EXPECT_FALSE(w->IsScaled());
    NewSheet(w, 10, 10, 20, 20, RED);
    w->Present(true);
    int sx = 0, sy = 0;
    w->KeepAspect(&sx, &sy);
    EXPECT_EQ(sx, 100);
    EXPECT_EQ(sy, 100);
    EXPECT_EQ(w->LogicalX(50), 50);
}

TEST_F(PresentTest, PastItsBoundsTheDirtyListIsOneRectangleAroundAll) {
    OWindow* w = NewWindow(800, 600, 0, nullptr, false);
    // Many small rectangles apart from each other: past 64 they become the one around them all,
    // and later ones widen it.
    w->dirtyRects.clear();
    for (int i = 0; i < 64; ++i) w->Invalidate(ORect{double(i % 32) * 20, double(i / 32) * 20 + 100, double(i % 32) * 20 + 5, double(i / 32) * 20 + 105});
    EXPECT_EQ(w->dirtyRects.size(), 64u);
    w->Invalidate(ORect{700, 400, 701, 401});
    EXPECT_EQ(Text(w->dirtyRects), "(0,100,701,401)");
    w->Invalidate(ORect{790, 590, 800, 600});
    EXPECT_EQ(Text(w->dirtyRects), "(0,100,800,600)");
    // More than 40 % of the window dirty: the rectangle around it.
    w->dirtyRects.clear();
    w->Invalidate(ORect{0, 0, 400, 400});
    w->Invalidate(ORect{500, 450, 800, 550});
    EXPECT_EQ(Text(w->dirtyRects), "(0,0,400,400)(500,450,800,550)");   // 160000 + 30000 of 480000
    w->Invalidate(ORect{0, 590, 10, 600});
    EXPECT_EQ(w->dirtyRects.size(), 3u);
    w->Invalidate(ORect{0, 400, 200, 500});
    EXPECT_EQ(Text(w->dirtyRects), "(0,0,800,600)");
    // A fresh list follows the splitting rule again.
    w->dirtyRects.clear();
    w->Invalidate(ORect{0, 0, 100, 100});
    w->Invalidate(ORect{50, 50, 150, 150});
    EXPECT_EQ(Text(w->dirtyRects), "(0,0,100,100)(100,50,150,150)(50,100,100,150)");
}

// Frames composed from their dirty rectangles are the very pictures a whole redraw of the same
// scene gives: with a few sprites moving (many rectangles, met through the bucket index) and with
// all of them moving (past the bounds: one rectangle), 1:1 and zoomed. Overlapping keyed balls at
// two depths, some blended, some with soft edges, a clip changing frames, positions on half pixels.
TEST_F(PresentTest, DirtyFramesAreByteIdenticalToWholeRedraws) {
    auto ball = [](uint32_t colour, int tolerance) {
        OBitmap* b = new OBitmap;
        b->Create(24, 24, 24, 0xFF00FF);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const int dx = 2 * x - 23, dy = 2 * y - 23;
                if (dx * dx + dy * dy <= 23 * 23) b->SetPixel(x, y, colour + uint32_t(x * 5 + y * 0x300));
                else if (dx * dx + dy * dy <= 25 * 25) b->SetPixel(x, y, 0xF010F0);   // near the key
            }
        b->keyTolerance = tolerance;
        b->SetKeep(true);
        return b;
    };
    for (auto [everyNth, zoomed] : {std::pair{9, false}, {1, false}, {9, true}, {1, true}}) {
        OWindow* w = NewWindow(340, 200, GREY);
        if (zoomed) w->SetClientSize(272, 160, 0);
        ASSERT_EQ(w->IsScaled(), zoomed);
        Probe* back = new Probe;
        back->SetSize(340, 200, 0);
        back->MoveTo(0, 0, 50);
        w->AddGraph(back);
        OBitmap* plain = ball(0x2060A0, 0);
        OBitmap* soft = ball(0xA02020, 30);
        OBitmap* green = ball(0x20A020, 0);
        std::vector<OGraph*> sprites;
        for (int i = 0; i < 120; ++i) {
            OGraph* g = (i % 5 == 0 ? soft : plain)->Clone();
            g->MoveTo(10 + (i % 15) * 21.5, 12 + (i / 15) * 19.5, i % 3 == 0 ? 1 : 0);
            if (i % 7 == 0) g->SetTransparency(128);
            w->AddGraph(g);
            sprites.push_back(g);
        }
        OClip* clip = new OClip;
        clip->AddFrame(green->Clone());
        clip->AddFrame(soft->Clone());
        clip->MoveTo(150.5, 100.5, -1);
        w->AddGraph(clip);
        w->Present(true);
        for (int step = 0; step < 6; ++step) {
            const double d = step % 2 ? -1.5 : 1.5;
            for (size_t i = size_t(step) % size_t(everyNth); i < sprites.size(); i += size_t(everyNth))
                sprites[i]->MoveBy(d, d / 3, 0);
            sprites[size_t(step) * 7]->SetVisible(false);
            if (step > 0) sprites[size_t(step - 1) * 7]->SetVisible(true);
            clip->ShowFrame(step % 2, true);
            back->drawn.clear();
            w->Present(false);
            const plat::headless::Image dirty = plat::headless::Presented(w->hwnd);
            EXPECT_EQ(back->drawn.size() == 1, everyNth == 1) << "drawn as " << back->drawn.size() << " rectangles";
            w->Present(true);
            const plat::headless::Image whole = plat::headless::Presented(w->hwnd);
            ASSERT_EQ(dirty.rgb.size(), whole.rgb.size());
            EXPECT_TRUE(dirty.rgb == whole.rgb) << "every " << everyNth << "th moving, step " << step
                                                << (zoomed ? ", zoomed" : "");
        }
        w->Destroy();
        for (OBitmap* b : {plain, soft, green}) {
            b->SetKeep(false);
            b->Release();
        }
    }
}

// Thin rectangles that cross many graphs cost more to compose one by one than the one rectangle
// around them all: from some number of graphs crossed on, that rectangle is composed instead, and
// either way the frame is the very picture a whole redraw gives, 1:1 and zoomed.
TEST_F(PresentTest, ThinRectanglesOverManyGraphsGiveWayToTheOneAroundThemAndLookTheSame) {
    for (bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "1:1");
        std::vector<bool> aroundFrom; // by the number of graphs the rectangles cross
        for (int crossed = 0; crossed <= 32; crossed += 4) {
            OWindow* w = NewWindow(400, 300, GREY);
            if (zoomed)
                w->SetClientSize(320, 240, 0);
            Probe* back = new Probe;
            back->SetSize(400, 300, 0);
            back->MoveTo(0, 0, 50);
            w->AddGraph(back);
            for (int i = 0; i < crossed; ++i)
                NewSheet(w, 6 + i * 12, 10, 8, 280, 0x2060A0 + uint32_t(i), 5);
            // Bars at half pixels moving a pixel down: two thin rectangles each.
            std::vector<OGraph*> bars;
            for (int i = 0; i < 14; ++i)
                bars.push_back(NewSheet(w, 5.5, 15.5 + i * 19, 390, 3, RED + uint32_t(i) * 16));
            w->Present(true);
            for (OGraph* bar : bars)
                bar->MoveBy(0, 1, 0);
            back->drawn.clear();
            w->Present(false);
            const plat::headless::Image dirty = plat::headless::Presented(w->hwnd);
            aroundFrom.push_back(back->drawn.size() == 1);
            w->Present(true);
            const plat::headless::Image whole = plat::headless::Presented(w->hwnd);
            ASSERT_EQ(dirty.rgb.size(), whole.rgb.size());
            EXPECT_TRUE(dirty.rgb == whole.rgb) << crossed << " graphs crossed";
            w->Destroy();
        }
        EXPECT_FALSE(aroundFrom.front()) << "few graphs crossed: the rectangles one by one";
        EXPECT_TRUE(aroundFrom.back()) << "many crossed: the one rectangle around them";
        // Once it pays, it pays for more graphs crossed too.
        EXPECT_TRUE(std::is_sorted(aroundFrom.begin(), aroundFrom.end()));
    }
}
