#include "assetgen/ContactSheet.h"

#include <cmath>
#include <cstdlib>

#include "assetgen/Colour.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {
const uint8_t kBackground[3] = {204, 204, 255};
constexpr int kSheetWidth = 1500, kGap = 8, kCaptionHeight = 18;
}  // namespace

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
                if (near) w = 255 - fade * sum;
            }
            uint8_t* d = dst.At(dx, dy);
            if (w >= 240) continue;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] + int(std::floor((d[c] - s[c]) * w / 256.0)));
        }
}

Picture StretchPicture(const Picture& p, double scale) {
    int w = std::max(1, int(std::lround(p.width * scale))), h = std::max(1, int(std::lround(p.height * scale)));
    Picture out(w, h);
    double fx = double(p.width) / w, fy = double(p.height) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum[3] = {0, 0, 0}, area = 0;
            double ax = x * fx, bx = (x + 1) * fx, ay = y * fy, by = (y + 1) * fy;
            for (int sy = int(ay); sy < int(std::ceil(by)) && sy < p.height; ++sy)
                for (int sx = int(ax); sx < int(std::ceil(bx)) && sx < p.width; ++sx) {
                    double wgt = (std::min(bx, sx + 1.0) - std::max(ax, double(sx))) *
                                 (std::min(by, sy + 1.0) - std::max(ay, double(sy)));
                    const uint8_t* s = p.At(sx, sy);
                    for (int c = 0; c < 3; ++c) sum[c] += s[c] * wgt;
                    area += wgt;
                }
            uint8_t* d = out.At(x, y);
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(std::lround(sum[c] / area));
        }
    return out;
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
    int tolerance = scale == 1.0 ? 0 : kKeyTolerance;
    // First lay the frames out, then draw them.
    struct Caption { std::string text; int x, y; };
    std::vector<Caption> captions;
    std::vector<std::pair<size_t, std::pair<int, int>>> layout;  // picture index into `all`, position
    std::vector<Picture> all;
    int y = kGap;
    for (const SheetEntry& e : entries) {
        captions.push_back({e.name + "  -  " + e.role + "  (" + std::to_string(e.clip.frames.size()) +
                                " frames, " + std::to_string(int(e.clip.fps)) + " fps)",
                            kGap, y});
        y += kCaptionHeight;
        int x = kGap, rowHeight = 0;
        for (const ClipFrame& f : e.clip.frames) {
            const Picture& src = e.clip.images[f.image];
            all.push_back(scale == 1.0 ? src : StretchPicture(src, scale));
            const Picture& p = all.back();
            if (x + p.width > kSheetWidth - kGap && x > kGap) {
                x = kGap;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            layout.push_back({all.size() - 1, {x, y}});
            x += p.width + kGap;
            rowHeight = std::max(rowHeight, p.height);
        }
        y += rowHeight + 2 * kGap;
    }
    RgbImage sheet(kSheetWidth, y, kBackground);
    for (const auto& [index, pos] : layout) BlitPicture(sheet, all[index], pos.first, pos.second, tolerance);
    for (const Caption& c : captions) DrawCaption(sheet, c.text, c.x, c.y);
    return sheet;
}

}  // namespace art
