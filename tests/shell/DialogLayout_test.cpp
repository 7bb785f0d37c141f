// The dialogs as the generated pictures make them look: buttons side by side line up and keep
// apart, nothing touches the frame, captions stand clear of the fields below them, and no dialog
// leaves a wide empty band.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "DialogFixture.h"
#include "engine/Nearest.h"
#include "engine/OButton.h"
#include "engine/Ogroup.h"
#include "engine/Otext.h"
#include "shell/AStringBStop.h"
#include "shell/OWndExit.h"
#include "shell/OWndHelp.h"
#include "shell/OWndKeys.h"
#include "shell/OWndOptions.h"
#include "shell/OWndRest.h"
#include "shell/OWndResult.h"
#include "shell/OWndScores.h"
#include "shell/OWndScoresClear.h"

namespace {

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;   // right and bottom inclusive
    void Add(int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    bool Empty() const { return left > right; }
};

// Calls fn(x, y, pixel) for every window pixel that the graph's current picture covers with a
// pixel that is not its key: a group's children, a clip's current frame, a bitmap's own pixels.
void ForEachInk(OGraph* g, const std::function<void(int, int, uint32_t)>& fn) {
    if (g == nullptr || !g->visible)
        return;
    if (auto* group = dynamic_cast<OGroup*>(g)) {
        for (OGraph* child : group->frames)
            ForEachInk(child, fn);
        return;
    }
    if (auto* clip = dynamic_cast<OClip*>(g)) {
        ForEachInk(clip->FrameAt(clip->currentFrame), fn);
        return;
    }
    auto* b = dynamic_cast<OBitmap*>(g);
    if (b == nullptr || b->pixels == nullptr || dynamic_cast<OText*>(b) != nullptr)
        return;
    const int x0 = Nearest(b->absX), y0 = Nearest(b->absY), rows = b->Rows();
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < Nearest(b->width); ++x) {
            const uint32_t p = b->GetPixel(x, rows - 1 - y);
            if (p != b->keyColor)
                fn(x0 + x, y0 + y, p);
        }
}

Box InkBox(OGraph* g) {
    Box box;
    ForEachInk(g, [&](int x, int y, uint32_t) { box.Add(x, y); });
    return box;
}

bool IsFramePiece(const OGraph* g) {
    for (OGraph* piece : gAllWndClips)
        if (piece != nullptr && g->master == piece)
            return true;
    return false;
}

// A pixel of the window's logical back buffer as 0xRRGGBB.
uint32_t BackPixel(const OWindow* w, int x, int y) {
    const uint8_t* p = w->backPixels + static_cast<size_t>(w->backInfo.height - 1 - y) * w->stride + x * 3;
    return p[0] | p[1] << 8 | p[2] << 16;
}

// The window's logical back buffer after a full redraw, row by row.
std::vector<uint32_t> Composed(OWindow* w) {
    w->Present(true);
    const int width = static_cast<int>(w->logicalWidth), height = static_cast<int>(w->logicalHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = BackPixel(w, x, y);
    return pixels;
}

// The same at the given pixels only (y * width + x each).
std::vector<uint32_t> ComposedAt(OWindow* w, const std::vector<size_t>& at) {
    w->Present(true);
    const size_t width = static_cast<size_t>(w->logicalWidth);
    std::vector<uint32_t> pixels;
    pixels.reserve(at.size());
    for (size_t i : at)
        pixels.push_back(BackPixel(w, static_cast<int>(i % width), static_cast<int>(i / width)));
    return pixels;
}

class DialogLayout : public DialogTest {
protected:
    struct Dialog {
        std::string name;
        OKillWindowButton* window;
    };

    // Every dialog of a game, each over a game of its own, as a player opens them.
    std::vector<Dialog> OpenEveryDialog() {
        std::vector<Dialog> dialogs;
        auto game = [&](int8_t currentGame) {
            gCurrentGame = currentGame;
            TestGame* g = OpenGame();
            g->paused = 1;
            return g;
        };
        game(GAME_AIMZAP)->OpenHelpWindow();
        dialogs.push_back({"help", Newest<OWndHelp>()});
        game(GAME_COLUMN)->OpenOptionsWindow();
        auto* options = Newest<OWndOptions>();
        dialogs.push_back({"options", options});
        options->OpenKeysWindow();
        dialogs.push_back({"keys", Newest<OWndKeys>()});
        StoreRecords({"2024-5-6\tAnna\t1\t1500"});   // Aimzap, Novice: Submit and Clear shown
        game(GAME_AIMZAP)->OpenScoresWindow();
        auto* scores = Newest<OWndScores>();
        dialogs.push_back({"best scores", scores});
        scores->OpenScoresClearWindow();
        dialogs.push_back({"clear records", Newest<OWndScoresClear>()});
        game(GAME_AIMZAP)->OpenExitWindow("QUIT THE", "GAME ?");
        dialogs.push_back({"exit", Newest<OWndExit>()});
        game(GAME_AIMZAP)->OpenRestWindow();
        dialogs.push_back({"new game", Newest<OWndRest>()});
        TestGame* played = game(GAME_AIMZAP);
        played->score = 1200;
        played->OpenResultWindow();
        dialogs.push_back({"result", Newest<OWndResult>()});
        for (const Dialog& d : dialogs)
            EXPECT_NE(d.window, nullptr) << d.name;
        return dialogs;
    }
};

TEST_F(DialogLayout, ButtonsSideBySideLineUpWithRoomBetween) {
    for (const Dialog& d : OpenEveryDialog()) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.window, nullptr);
        std::vector<Box> buttons;
        for (OControl* c : d.window->controls)
            if (dynamic_cast<OButton*>(c) != nullptr && c->visible && c->id >= 10)
                buttons.push_back(InkBox(c));
        EXPECT_GE(buttons.size(), 2u);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                const Box& a = buttons[i];
                const Box& b = buttons[j];
                if (a.bottom < b.top || b.bottom < a.top)
                    continue;   // on different rows
                EXPECT_LE(std::abs((a.top + a.bottom) - (b.top + b.bottom)), 2)
                    << "buttons at x " << a.left << " and " << b.left << " are not level";
                const int gap = std::max(a.left, b.left) - std::min(a.right, b.right) - 1;
                EXPECT_GE(gap, 8) << "buttons at x " << a.left << " and " << b.left << " nearly touch";
            }
    }
}

TEST_F(DialogLayout, NothingComesWithinTwoPixelsOfTheFrame) {
    for (const Dialog& d : OpenEveryDialog()) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.window, nullptr);
        const int w = static_cast<int>(d.window->logicalWidth), h = static_cast<int>(d.window->logicalHeight);
        // The frame's pixels, grown by two on every side.
        std::vector<uint8_t> nearFrame(static_cast<size_t>(w) * h, 0);
        for (OGraph* g : d.window->graphs)
            if (IsFramePiece(g))
                ForEachInk(g, [&](int x, int y, uint32_t) {
                    for (int ny = std::max(0, y - 2); ny <= std::min(h - 1, y + 2); ++ny)
                        for (int nx = std::max(0, x - 2); nx <= std::min(w - 1, x + 2); ++nx)
                            nearFrame[static_cast<size_t>(ny) * w + nx] = 1;
                });
        for (OGraph* g : d.window->graphs) {
            if (IsFramePiece(g))
                continue;
            Box touching;
            ForEachInk(g, [&](int x, int y, uint32_t) {
                if (x >= 0 && y >= 0 && x < w && y < h && nearFrame[static_cast<size_t>(y) * w + x])
                    touching.Add(x, y);
            });
            EXPECT_TRUE(touching.Empty()) << "a picture at (" << g->x << ", " << g->y << ") reaches the frame at ("
                                          << touching.left << ", " << touching.top << ")";
        }
        // Texts: what the window shows differently without them, near the frame. All of them are
        // hidden at once; only when that changes a pixel there is each one hidden alone, to name it.
        std::vector<size_t> near;
        for (size_t i = 0; i < nearFrame.size(); ++i)
            if (nearFrame[i])
                near.push_back(i);
        std::vector<OText*> texts;
        for (OGraph* g : d.window->graphs)
            if (auto* text = dynamic_cast<OText*>(g); text != nullptr && text->visible)
                texts.push_back(text);
        const auto firstChange = [&](const std::vector<OText*>& hidden) {
            const std::vector<uint32_t> all = ComposedAt(d.window, near);
            for (OText* text : hidden)
                text->SetVisible(false);
            const std::vector<uint32_t> without = ComposedAt(d.window, near);
            for (OText* text : hidden)
                text->SetVisible(true);
            const auto at = std::mismatch(all.begin(), all.end(), without.begin()).first - all.begin();
            return at < static_cast<ptrdiff_t>(near.size()) ? near[at] : SIZE_MAX;
        };
        if (const size_t at = firstChange(texts); at != SIZE_MAX) {
            bool named = false;
            for (OText* text : texts)
                if (const size_t its = firstChange({text}); its != SIZE_MAX) {
                    ADD_FAILURE() << "the text \"" << text->text << "\" reaches the frame at (" << its % w << ", "
                                  << its / w << ")";
                    named = true;
                }
            if (!named)
                ADD_FAILURE() << "texts reach the frame at (" << at % w << ", " << at / w << ")";
        }
    }
}

TEST_F(DialogLayout, KeyCaptionsStandClearOfTheKeyFields) {
    gCurrentGame = GAME_COLUMN;
    TestGame* game = OpenGame();
    game->OpenOptionsWindow();
    Newest<OWndOptions>()->OpenKeysWindow();
    OWndKeys* keys = Newest<OWndKeys>();
    ASSERT_NE(keys, nullptr);
    std::vector<OGraph*> rows;
    for (OGraph* g : keys->graphs)
        if (g->master == gClpClips[7])
            rows.push_back(g);
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The row's picture: its plain colour (the commonest) and its light field, where the key's
        // name is shown.
        const int w = static_cast<int>(keys->logicalWidth), h = static_cast<int>(keys->logicalHeight);
        std::vector<int64_t> row(static_cast<size_t>(w) * h, -1);
        std::map<uint32_t, int> uses;
        Box field;
        ForEachInk(rows[i], [&](int x, int y, uint32_t p) {
            row[static_cast<size_t>(y) * w + x] = p;
            ++uses[p];
            if ((p & 0xFF) >= 235 && ((p >> 8) & 0xFF) >= 235 && ((p >> 16) & 0xFF) >= 235)
                field.Add(x, y);
        });
        ASSERT_FALSE(field.Empty());
        const uint32_t plain =
            std::max_element(uses.begin(), uses.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        // The caption's letters, and two pixels around them, lie on the plain colour only.
        int onField = 0;
        for (OClip* letter : keys->rowCaptions[i]->letters)
            ForEachInk(letter, [&](int x, int y, uint32_t) {
                for (int ny = std::max(0, y - 2); ny <= std::min(h - 1, y + 2); ++ny)
                    for (int nx = std::max(0, x - 2); nx <= std::min(w - 1, x + 2); ++nx) {
                        const int64_t under = row[static_cast<size_t>(ny) * w + nx];
                        onField += under >= 0 && uint32_t(under) != plain;
                    }
            });
        EXPECT_EQ(onField, 0);
        // The key's name lies in the field: what the window shows differently without it.
        const std::vector<uint32_t> all = Composed(keys);
        keys->keyTexts[i]->SetVisible(false);
        const std::vector<uint32_t> without = Composed(keys);
        keys->keyTexts[i]->SetVisible(true);
        Box name;
        for (size_t p = 0; p < all.size(); ++p)
            if (all[p] != without[p])
                name.Add(static_cast<int>(p % w), static_cast<int>(p / w));
        ASSERT_FALSE(name.Empty());
        EXPECT_GE(name.top, field.top);
        EXPECT_LE(name.bottom, field.bottom);
        EXPECT_GE(name.left, field.left);
    }
}

TEST_F(DialogLayout, NoDialogLeavesAWideEmptyBand) {
    for (const Dialog& d : OpenEveryDialog()) {
        SCOPED_TRACE(d.name);
        ASSERT_NE(d.window, nullptr);
        const int w = static_cast<int>(d.window->logicalWidth), h = static_cast<int>(d.window->logicalHeight);
        const std::vector<uint32_t> shown = Composed(d.window);
        const uint32_t background = 0xCCCCFF;   // the dialogs' colour 0xFFCCCC, red in its low byte
        // Rows inside the frame that hold nothing but the background.
        int run = 0, longest = 0;
        for (int y = 12; y < h - 12; ++y) {
            bool empty = true;
            for (int x = 12; x < w - 12 && empty; ++x)
                empty = shown[static_cast<size_t>(y) * w + x] == background;
            run = empty ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LE(longest, 64);
    }
}

} // namespace
