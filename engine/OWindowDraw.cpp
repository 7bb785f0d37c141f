// Window drawing primitives: bitmaps into the back buffer in use, their stretched copies, and text.
#include <algorithm>
#include <cstring>
#include "engine/BlitKeyed.h"
#include "engine/Nearest.h"
#include "engine/OBitmap.h"
#include "engine/OWindow.h"
#include "engine/Otext.h"
#include "platform/Font.h"
#include "platform/Pixels.h"

namespace {

plat::FontRequest FontRequestOf(const OFont* font, double fx, double fy) {
    plat::FontRequest wanted;
    wanted.face.assign(font->face, strnlen(font->face, sizeof font->face));
    wanted.height = TruncateToInt(font->height * fy);
    wanted.width = TruncateToInt(font->width * fx);
    wanted.weight = font->weight;
    wanted.italic = font->italic != 0;
    wanted.underline = font->underline != 0;
    return wanted;
}

void FlipRows(uint8_t* pixels, int rows, int stride) {
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    for (int top = 0, bottom = rows - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = pixels + static_cast<size_t>(top) * stride;
        uint8_t* b = pixels + static_cast<size_t>(bottom) * stride;
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

// One axis of a bitmap drawing: destination d1 .. d2 and source s1 .. s2, right ends exclusive.
struct Span {
    int d1, d2, s1, s2;

    // Clips against the target (0 .. dstLimit), carrying each cut over to the source, then against
    // the source (0 .. srcLimit), carrying each cut back; then the longer side is cut to the shorter.
    // False when nothing is left or the span still lies partly outside a buffer.
    bool Clip(int dstLimit, int srcLimit) {
        if (d2 > dstLimit) {
            s2 -= d2 - dstLimit;
            d2 = dstLimit;
        }
        if (d1 < 0) {
            s1 -= d1;
            d1 = 0;
        }
        if (s2 > srcLimit) {
            d2 -= s2 - srcLimit;
            s2 = srcLimit;
        }
        if (s1 < 0) {
            d1 -= s1;
            s1 = 0;
        }
        if (s2 <= s1 || d2 <= d1) return false;
        if (d1 < 0 || d2 > dstLimit || s1 < 0 || s2 > srcLimit) return false;
        if (s2 - s1 > d2 - d1) s2 = s1 + (d2 - d1);
        else d2 = d1 + (s2 - s1);
        return true;
    }
};

} // namespace

void OWindow::StretchBitmap(OBitmap* to, const OBitmap* from) {
    if (to == nullptr || from == nullptr || to->info == nullptr || from->info == nullptr) return;
    if (to->Pixels() == nullptr || from->Pixels() == nullptr) return;
    to->PixelsChanged();
    const OBitmapInfoHeader& th = to->info->header;
    const OBitmapInfoHeader& fh = from->info->header;
    // A byte copy is right only when both images have the same layout; anything else is stretched.
    if (th.biWidth == fh.biWidth && th.biHeight == fh.biHeight && th.biBitCount == fh.biBitCount &&
        to->stride == from->stride) {
        std::memcpy(to->pixels, from->pixels, static_cast<size_t>(to->stride) * to->Rows());
        return;
    }
    if (th.biBitCount != 24 || fh.biBitCount != 24) return;
    // Key pixels are transparent: averaging them into the edges would leave a fringe of key colour
    // that the copy's key no longer matches.
    plat::StretchKeyed(from->pixels, fh.biWidth, from->Rows(), from->stride, to->pixels, th.biWidth, to->Rows(),
                       to->stride, from->keyColor & 0xFFFFFF);
    if ((th.biHeight < 0) != (fh.biHeight < 0)) FlipRows(to->pixels, to->Rows(), to->stride);
}

void OWindow::DrawBitmap(OBitmap* bitmap, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh) {
    if (bitmap == nullptr) return;
    OBitmap* source = bitmap;
    uint8_t* target = backPixels;
    int32_t targetStride = stride;
    const OBufferInfo* targetInfo = &backInfo;
    if (IsScaled()) {
        // The copy spans the client pixels between the bitmap's own scaled edges, so that pictures
        // which meet 1:1 still meet (scaling the size alone can leave a column or row between them).
        const int bx = Nearest(bitmap->absX), by = Nearest(bitmap->absY);
        const int copyLeft = Nearest(scaleX * bx), copyTop = Nearest(scaleY * by);
        source = bitmap->GetScaledCopy(Nearest(scaleX * (bx + Nearest(bitmap->width))) - copyLeft,
                                       Nearest(scaleY * (by + Nearest(bitmap->height))) - copyTop);
        target = scaledPixels;
        targetStride = scaledStride;
        targetInfo = &scaledInfo;
        int left = Nearest(dx * scaleX), top = Nearest(dy * scaleY);
        int right = Nearest((dx + dw) * scaleX), bottom = Nearest((dy + dh) * scaleY);
        dx = left;
        dy = top;
        dw = right - left;
        dh = bottom - top;
        sw = dw;
        sh = dh;
        sx = left - copyLeft;
        sy = top - copyTop;
    }
    if (target == nullptr || source == nullptr || source->Pixels() == nullptr || source->info == nullptr) return;
    // The window buffers are 24-bit: a source of another depth would be read with the wrong pixel size.
    if (source->BitCount() != 24) return;

    const int W = targetInfo->width, H = targetInfo->height;
    const int SW = std::abs(source->info->header.biWidth), SH = source->Rows();

    Span x{dx, dx + dw, sx, sx + sw}, y{dy, dy + dh, sy, sy + sh};
    if (!x.Clip(W, SW) || !y.Clip(H, SH)) return;

    // Bottom-up buffers keep the picture's top rows at the end of memory.
    OBlitRect dstRect{x.d1, H - y.d2, x.d2, H - y.d1};
    if (source->info->header.biHeight > 0) {
        OBlitRect srcRect{x.s1, SH - y.s2, x.s2, SH - y.s1};
        BlitKeyed(target, source->pixels, dstRect, srcRect, targetStride, source->stride, bitmap->transparency,
                  source->keyColor, source->BitCount(), source->keyTolerance, H, SH, source->KeyRuns());
        return;
    }
    // A top-down source runs the other way through memory than the target: one row at a time,
    // or the picture would come out upside down.
    const OpaqueRuns* runs = source->KeyRuns();
    for (int row = 0; row < y.s2 - y.s1; ++row) {
        OBlitRect dstRow{x.d1, H - y.d1 - 1 - row, x.d2, H - y.d1 - row};
        OBlitRect srcRow{x.s1, y.s1 + row, x.s2, y.s1 + row + 1};
        BlitKeyed(target, source->pixels, dstRow, srcRow, targetStride, source->stride, bitmap->transparency,
                  source->keyColor, source->BitCount(), source->keyTolerance, H, SH, runs);
    }
}

plat::FontId OWindow::FontFor(const OFont* font, double fx, double fy) {
    plat::FontRequest wanted = FontRequestOf(font, fx, fy);
    std::string key = wanted.face + '\n' + std::to_string(wanted.height) + ' ' + std::to_string(wanted.width) + ' ' +
                      std::to_string(wanted.weight) + ' ' + std::to_string(wanted.italic) + std::to_string(wanted.underline);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    plat::FontId id = plat::CreateFont(wanted);
    if (id != 0) fonts.emplace(key, id);
    return id;
}

void OWindow::ReleaseFonts() {
    for (const auto& entry : fonts) plat::DeleteFont(entry.second);
    fonts.clear();
}

bool OWindow::TextExtent(const char* text, const OFont* font, int& cx, int& cy) {
    cx = cy = 0;
    if (text == nullptr || font == nullptr) return false;
    plat::FontId id = FontFor(font, 1, 1);
    return id != 0 && plat::GetTextExtent(id, text, static_cast<int>(std::strlen(text)), cx, cy);
}

void OWindow::PrepareFont(const OFont* font) {
    if (font != nullptr)
        plat::PrepareFont(FontRequestOf(font, 1, 1));
}

int OWindow::TextWidth(const char* text, const OFont* font) {
    int cx, cy;
    return TextExtent(text, font, cx, cy) ? cx : 0;
}

int OWindow::TextHeight(const char* text, const OFont* font) {
    int cx, cy;
    return TextExtent(text, font, cx, cy) ? cy : 0;
}

void OWindow::RenderText(OText* text, const char* string, const OFont* font, int x, int y,
                         const ORect* clip, int selA, int selB) {
    if (string == nullptr || *string == 0 || font == nullptr) return;
    const bool scaled = IsScaled();
    plat::PixelTarget target;
    target.bits = scaled ? scaledPixels : backPixels;
    target.width = scaled ? scaledInfo.width : backInfo.width;
    target.height = scaled ? scaledInfo.height : backInfo.height;
    target.stride = scaled ? scaledStride : stride;
    target.bottomUp = true;
    if (target.bits == nullptr) return;
    double fx = scaled ? clientWidth / logicalWidth : 1.0;
    double fy = scaled ? clientHeight / logicalHeight : 1.0;

    ORect area = clip ? *clip : ORect{0, 0, logicalWidth, logicalHeight};
    area.left *= fx;
    area.right *= fx;
    area.top *= fy;
    area.bottom *= fy;
    int px = TruncateToInt(x * fx), py = TruncateToInt(y * fy);
    plat::Rect clipPx = NearestRect(area);

    plat::FontId fontId = FontFor(font, fx, fy);
    if (fontId == 0) return;
    const int length = static_cast<int>(std::strlen(string));

    if (scaled && text != nullptr) {
        // The scaled font rarely has exactly the scaled size: centre the text in its scaled box.
        int cx = 0, cy = 0;
        const char* own = text->GetText();
        plat::GetTextExtent(fontId, own, static_cast<int>(std::strlen(own)), cx, cy);
        double ox = (text->textWidth * fx - cx) * 0.5, oy = (text->textHeight * fy - cy) * 0.5;
        px += Nearest(ox);
        py += Nearest(oy);
        area.left += ox;
        area.top += oy;
        area.right -= ox;
        area.bottom -= oy;
        clipPx = NearestRect(area);
    }

    int lo = std::clamp(std::min(selA, selB), 0, length);
    int hi = std::clamp(std::max(selA, selB), 0, length);
    struct Run {
        int from, to;
        bool selected;
    } runs[3] = {{0, lo, false}, {lo, hi, true}, {hi, length, false}};
    for (const Run& run : runs) {
        int cx = 0, cy = 0;
        plat::GetTextExtent(fontId, string + run.from, run.to - run.from, cx, cy);
        if (cx <= 0) continue;
        uint32_t color = run.selected && text ? text->selTextColor : font->color;
        uint32_t back = text ? text->selBackColor : 0;
        plat::DrawText(fontId, target, px, py, string + run.from, run.to - run.from, color, run.selected, back,
                       clipPx);
        px += cx;
    }
}
