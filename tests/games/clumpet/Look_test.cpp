// The click-to-burst windows as the player sees them, with the generated pictures: the outline
// along the window's edges and the look of a hovered group, read back from what was presented.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include "ClumpetFixture.h"
#include "engine/Nearest.h"
#include "games/clumpet/AGameClumpetBubbles.h"
#include "games/clumpet/AGameClumpetHexagons.h"
#include "platform/Headless.h"
#include "shell/ABallStr.h"
#include "shell/AStringB.h"

namespace {

using Look = ClumpetTest;

uint8_t Lowest(uint32_t rgb) {
    return static_cast<uint8_t>(std::min({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF}));
}

// The share of 36 rays from a ball's centre that meet a near-white pixel between 0.6 and 1.0 of
// its radius (all in client pixels).
double BrightRimShare(const plat::headless::Image& shot, double cx, double cy, double radius) {
    int bright = 0;
    for (int k = 0; k < 36; ++k) {
        const double a = k * 2 * M_PI / 36;
        bool found = false;
        for (double d = radius * 0.6; d <= radius && !found; d += 0.25)
            found = Lowest(shot.Pixel(int(std::floor(cx + d * std::cos(a))), int(std::floor(cy + d * std::sin(a))))) >= 215;
        bright += found;
    }
    return bright / 36.0;
}

TEST_F(Look, TheFirstColumnOfTheRegionCarriesTheOutlineOfTheOtherEdges) {
    // The top row of the board's frame shows the outline; the window's first visible column
    // (16 on Squares and Hexagons, whose region starts there, 0 on Bubbles), the panel's right
    // column and the bottom row show the same colour from top to bottom.
    for (int8_t id : {GAME_SQUARES, GAME_HEXAGONS, GAME_BUBBLES}) {
        SCOPED_TRACE(int(id));
        AGameClumpet* game = nullptr;
        if (id == GAME_SQUARES)
            game = Open<AGameClumpet>(id);
        else if (id == GAME_HEXAGONS)
            game = Open<AGameClumpetHexagons>(id);
        else
            game = Open<AGameClumpetBubbles>(id);
        game->Present(true);
        const plat::headless::Image shot = plat::headless::Presented(game->hwnd);
        ASSERT_EQ(shot.width, 800);
        const int left = id == GAME_BUBBLES ? 0 : 16;
        const uint32_t outline = shot.Pixel(300, 0);
        EXPECT_NE(outline, 0xCCCCFFu);
        int off = 0;
        for (int y = 16; y < 584; ++y)
            off += (shot.Pixel(left, y) != outline) + (shot.Pixel(799, y) != outline);
        for (int x = left + 16; x < 784; ++x)
            off += (shot.Pixel(x, 0) != outline) + (shot.Pixel(x, 599) != outline);
        EXPECT_EQ(off, 0);
        game->Destroy();
    }
}

// The units digit's box of the score (755..777 x 286..318) after a full redraw, as 0xRRGGBB row
// by row: what the window presents there.
std::vector<uint32_t> UnitsDigitBox(AGameClumpet* game) {
    game->Present(true);
    std::vector<uint32_t> box;
    for (int y = 286; y < 318; ++y)
        for (int x = 755; x < 777; ++x) {
            const uint8_t* p = game->backPixels + static_cast<size_t>(game->backInfo.height - 1 - y) * game->stride + x * 3;
            box.push_back(p[0] | p[1] << 8 | p[2] << 16);
        }
    return box;
}

TEST_F(Look, TheSkillLabelNeverCoversTheScoreDigits) {
    // A new game drops the skill label in from 500 px above its row at 327: its letters cross the
    // score box and bounce back up into it, over the units digit (755..777 x 286..318).
    AGameClumpet* game = Open<AGameClumpet>(GAME_SQUARES);
    auto* units = static_cast<ABallStr*>(game->hud[HUD_DIGITS]);
    auto settled = [&] {
        bool resting = units->state == BALLSTR_RESTING;
        for (OClip* letter : game->skillLabel->letters)
            resting = resting && static_cast<ABallStr*>(letter)->state == BALLSTR_RESTING;
        return resting;
    };
    for (int i = 0; i < 5000 && !settled(); ++i)
        Steps(game, 1);
    ASSERT_TRUE(settled());
    const std::vector<uint32_t> before = UnitsDigitBox(game);

    game->Restart();
    ASSERT_EQ(game->skillLabel->letters.size(), 6u);
    const OClip* last = game->skillLabel->letters.back();
    int crossings = 0, covered = 0;
    for (int i = 0; i < 5000 && !settled(); ++i) {
        Steps(game, 1);
        if (last->y + last->height <= 286 || last->y >= 318)
            continue;
        ++crossings;
        const std::vector<uint32_t> shot = UnitsDigitBox(game);
        // The digit's own light pixels, as they showed with the label at rest below the box.
        for (size_t i = 0; i < before.size(); ++i)
            if (Lowest(before[i]) >= 150)
                covered += shot[i] != before[i];
    }
    EXPECT_GT(crossings, 0);
    EXPECT_EQ(covered, 0);
}

TEST_F(Look, AHoveredGroupIsRingedInWhiteAtEveryZoom) {
    AGameClumpet* game = OpenEmpty<AGameClumpet>(GAME_SQUARES);
    PutRows(game, {"0001", "0111"});
    game->inputReady = 1;
    for (int width : {800, 640, 512}) {
        SCOPED_TRACE(width);
        if (width != 800)
            game->KeyDown(1, 775, 250);   // the smaller zoom area, with nothing hovered
        ASSERT_EQ(game->clientWidth, width);
        const Point hovered = game->CellToPixel(1);
        game->MouseMove(static_cast<int>(hovered.x) + 10, static_cast<int>(hovered.y) + 10);
        ASSERT_EQ(game->hoverGroup.size(), 4u);
        game->Present(true);
        const plat::headless::Image shot = plat::headless::Presented(game->hwnd);
        const double s = width / 800.0;
        // Cell 1 is hovered; cell 18 rests beside the group.
        for (int32_t cell : {1, 18}) {
            const Point p = game->CellToPixel(cell);
            const double share = BrightRimShare(shot, (p.x + 16) * s, (p.y + 16) * s, 12 * s);
            if (cell == 1)
                EXPECT_GE(share, 0.9);
            else
                EXPECT_LT(share, 0.5);
        }
        game->MouseMove(600, 20);
    }
}

} // namespace
