/*
 * Lays out every clip's frames with captions on one wide image. RenderContactSheet works in
 * passes: it scales the frames and measures a block per clip, packs the blocks to learn the
 * sheet's height, and only then allocates the sheet and draws. Key-coloured pixels are left out of
 * the averages in StretchPicture and skipped by BlitPicture, so the sheet's background shows
 * through them.
 */
#include "assetgen/ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assetgen/Colour.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {
const uint8_t kBackground[3] = {204, 204, 255};
constexpr int kSheetWidth = 2000, kGap = 8, kCaptionHeight = 16;
}  // namespace

// Copies a picture with the key colour transparent. With t = 0 all other pixels are copied
// unchanged; with t above 0, pixels within t of the key on every channel are blended with what is
// already there. Parts outside dst are clipped.
void BlitPicture(RgbImage& dst, const Picture& p, int x0, int y0, int t) {
    const int key[3] = {kKeyR, kKeyG, kKeyB};
    int fade = t ? 255 / (3 * t) : 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const uint8_t* s = p.At(x, y);
            if (s[0] == key[0] && s[1] == key[1] && s[2] == key[2]) continue;
            int w = 0;
            if (t) {
                bool near = true;
                int sum = 0;
                for (int c = 0; c < 3; ++c) {
                    int diff = std::abs(s[c] - key[c]);
                    near = near && diff <= t;
                    sum += diff;
                }
                // w is the background's share out of 256. For t = 25 fade is 3, so a pixel 10 away
                // on each channel gets 255 - 3 * 30 = 165, and one at the full tolerance gets 30.
                if (near) w = 255 - fade * sum;
            }
            uint8_t* d = dst.At(dx, dy);
            if (w >= 240) continue;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] + int(std::floor((d[c] - s[c]) * w / 256.0)));
        }
}

// Averages the source area under each output pixel, weighting source pixels by their overlap.
// Shrinking 100 columns to 40 makes fx 2.5, so output column 1 covers 2.5 to 5 and takes half of
// column 2 and all of columns 3 and 4.
Picture StretchPicture(const Picture& p, int w, int h) {
    Picture out(std::max(1, w), std::max(1, h));
    double fx = double(p.width) / out.width, fy = double(p.height) / out.height;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            double sum[3] = {0, 0, 0}, kept = 0, area = 0;
            double ax = x * fx, bx = (x + 1) * fx, ay = y * fy, by = (y + 1) * fy;
            for (int sy = int(ay); sy < int(std::ceil(by)) && sy < p.height; ++sy)
                for (int sx = int(ax); sx < int(std::ceil(bx)) && sx < p.width; ++sx) {
                    double wgt = (std::min(bx, sx + 1.0) - std::max(ax, double(sx))) *
                                 (std::min(by, sy + 1.0) - std::max(ay, double(sy)));
                    area += wgt;
                    if (p.IsKey(sx, sy)) continue;
                    const uint8_t* s = p.At(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += s[c] * wgt;
                    kept += wgt;
                }
            // This also keeps the division below from running with kept at zero. An exact half
            // still counts as painted.
            if (kept * 2 < area) continue;  // mostly key: stays key
            uint8_t* d = out.At(x, y);
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(sum[c] / kept));
        }
    return out;
}

Picture StretchPicture(const Picture& p, double scale) {
    return StretchPicture(p, int(std::lround(p.width * scale)), int(std::lround(p.height * scale)));
}

void DrawCaption(RgbImage& img, const std::string& text, int x0, int y0, double size) {
    Mask m = TextRenderer::Get(TextRenderer::Face::Regular).Render(text, size);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            int dx = x0 + x, dy = y0 + y;
            if (dx < 0 || dy < 0 || dx >= img.width || dy >= img.height) continue;
            double a = m.At(x, y);
            uint8_t* d = img.At(dx, dy);
            const uint8_t ink[3] = {20, 20, 60};
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(d[c] + (ink[c] - d[c]) * a));
        }
}

RgbImage RenderContactSheet(const std::vector<SheetEntry>& entries, double scale) {
    // Unscaled frames hold exact key pixels, so the fade is needed only for stretched copies.
    int tolerance = scale == 1.0 ? 0 : kKeyTolerance;
    // Each clip is a block (two caption lines over its frames); blocks are packed in rows.
    struct Block { const SheetEntry* entry; std::vector<Picture> frames; int w, h, x = 0, y = 0; };
    std::vector<Block> blocks;
    for (const SheetEntry& e : entries) {
        Block b{&e, {}, 0, 0};
        int rowW = 0;
        for (const ClipFrame& f : e.clip.frames) {
            const Picture& src = e.clip.images[f.image];
            b.frames.push_back(scale == 1.0 ? src : StretchPicture(src, scale));
            rowW += b.frames.back().width + kGap;
            b.h = std::max(b.h, b.frames.back().height);
        }
        // An estimate from the character count, made before any text is rendered.
        int captionW = int(std::max(e.name.size(), e.role.size() + 12) * 6.2);
        b.w = std::min(kSheetWidth - 2 * kGap, std::max(rowW, captionW));
        // Frames that do not fit the sheet's width wrap onto further lines.
        int x = 0, lineH = 0, total = 0;
        for (const Picture& p : b.frames) {
            // The x > 0 test keeps a frame wider than the block from leaving an empty line above
            // itself. The drawing loop below repeats this wrapping rule, and both must agree or
            // frames would overrun the height measured here.
            if (x + p.width > b.w && x > 0) { total += lineH + kGap; x = 0; lineH = 0; }
            x += p.width + kGap;
            lineH = std::max(lineH, p.height);
        }
        b.h = total + lineH + 2 * kCaptionHeight;
        blocks.push_back(std::move(b));
    }
    // Skyline packing: each block goes where the sheet is lowest across its width, so long
    // frame pieces do not leave rows of empty space.
    std::vector<int> skyline(kSheetWidth, kGap);
    int bottom = 0;
    for (Block& b : blocks) {
        // skyline holds the next free y for each pixel column. Block widths are capped at the
        // sheet less two gaps, so the first position tried always fits and bestY is always
        // replaced.
        int bestX = kGap, bestY = 1 << 30;
        for (int x = kGap; x + b.w <= kSheetWidth - kGap; x += kGap) {
            int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + b.w);
            // The strict comparison keeps the leftmost of equally high positions.
            if (y < bestY) { bestY = y; bestX = x; }
        }
        b.x = bestX; b.y = bestY;
        // Reserves extra columns to the right and two gaps below. A first block of 100 by 50 lands
        // at (8, 8) and raises columns 8 to 131 to 74, so the next block can start at y = 8 from x
        // = 136.
        std::fill(skyline.begin() + bestX, skyline.begin() + std::min(kSheetWidth, bestX + b.w + 3 * kGap),
                  bestY + b.h + 2 * kGap);
        bottom = std::max(bottom, bestY + b.h + kGap);
    }
    RgbImage sheet(kSheetWidth, bottom, kBackground);
    for (const Block& b : blocks) {
        DrawCaption(sheet, b.entry->name, b.x, b.y, 12);
        DrawCaption(sheet, b.entry->role + "  (" + std::to_string(b.entry->clip.frames.size()) + " frames, " +
                               std::to_string(int(b.entry->clip.fps)) + " fps)",
                    b.x, b.y + kCaptionHeight - 3, 10);
        int fx = 0, fy = 2 * kCaptionHeight, lineH = 0;
        for (const Picture& p : b.frames) {
            // Same wrapping as in the measuring pass, here with fy starting below the two caption
            // lines.
            if (fx + p.width > b.w && fx > 0) { fy += lineH + kGap; fx = 0; lineH = 0; }
            BlitPicture(sheet, p, b.x + fx, b.y + fy, tolerance);
            fx += p.width + kGap;
            lineH = std::max(lineH, p.height);
        }
    }
    return sheet;
}

}  // namespace art
