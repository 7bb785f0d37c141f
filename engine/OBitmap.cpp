/*
 * Keeps a picture as rows of pixels that clones can share, and passes the part to be painted to
 * the window. Create lays the picture out, but a sheet of a colour other than 0 gets its memory
 * only when Pixels is first called, so code here calls Pixels before it touches the raw pointer.
 * CopyFrom borrows the master's arrays, which the master keeps while its shareCount is above zero.
 * Moves and size changes of a visible bitmap are bracketed by SetVisible(false) and
 * SetVisible(true), so that the old and the new area are both asked to repaint.
 */
#include "engine/OBitmap.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "engine/EngineLock.h"
#include "engine/Nearest.h"
#include "engine/OWindow.h"
#include "platform/Pixels.h"

OBitmap::OBitmap() = default;

OBitmap::~OBitmap() {
    // Release frees the content first; this only catches storage of a bitmap deleted otherwise.
    if (master == nullptr && shareCount == 0) {
        delete[] pixels;
        delete info;
    }
}

int OBitmap::Rows() const {
    if (info == nullptr) return 0;
    const int64_t h = info->header.biHeight;
    return int(h < 0 ? -h : h);
}

void OBitmap::ReleaseContent() {
    // The source must not keep pointing at a scaled copy that is losing its content. The serial
    // tells the source from a later object at the same address.
    if (IsGraphAlive(scaledFrom, scaledFromSerial) && scaledFrom->scaledCopy == this) {
        scaledFrom->scaledCopy = nullptr;
    }
    if (OBitmap* copy = scaledCopy) {
        scaledCopy = nullptr;
        // Both links are cut before Release, so that neither bitmap can reach the other while the
        // copy goes.
        copy->scaledFrom = nullptr;
        copy->Release();
    }
    // Clones still read these arrays, so they stay; only the scaled copy has been dropped by now.
    if (shareCount > 0) return;
    const bool wasVisible = visible != 0;
    // Hidden while the size is still the old one, since SetVisible builds the repaint box from
    // width and height.
    SetVisible(false);
    width = height = depth = 0;
    stride = 0;
    if (OGraph* m = LiveMaster()) {
        // The count drops before the master's Release, because a master with a count above zero
        // keeps its content.
        m->shareCount -= 1;
        LinkMaster(nullptr);
        m->Release();
    } else if (master == nullptr) {
        // Shared pixels belong to the master; with a master gone they went with it.
        delete[] pixels;
        delete info;
    }
    LinkMaster(nullptr);
    pixels = nullptr;
    fillPending = false;
    info = nullptr;
    infoSize = 0;
    opaqueRuns.reset();
    if (wasVisible) SetVisible(true);
}

OGraph* OBitmap::Clone() {
    OBitmap* b = new OBitmap;
    b->CopyFrom(this);
    return b;
}

bool OBitmap::MoveTo(double nx, double ny, double nz) {
    // absX - x is the parent's share of the position: with absX 110 and x 10, a move to nx 12 ends
    // at 112. When the rounded position stays the same, the repaint pair is skipped.
    const bool hide = visible && ChangesRoundedPosition(absX + nx - x, absY + ny - y, absZ + nz - z);
    if (hide) SetVisible(false);
    OGraph::MoveTo(nx, ny, nz);
    if (hide) SetVisible(true);
    return true;
}

bool OBitmap::SetSize(double w, double h, double d) {
    const bool wasVisible = visible != 0;
    SetVisible(false);
    OGraph::SetSize(w, h, d);
    SetVisible(wasVisible);
    return true;
}

bool OBitmap::FollowParent(double dx, double dy, double dz) {
    OGraph* p = LiveParent();
    const bool hide = visible && p && ChangesRoundedPosition(p->absX + x, p->absY + y, p->z);
    if (hide) SetVisible(false);
    OGraph::FollowParent(dx, dy, dz);
    if (hide) SetVisible(true);
    return true;
}

void OBitmap::Draw(ORect& area) {
    if (!visible || Pixels() == nullptr) return;
    OWindow* w = LiveWindow();
    if (w == nullptr) return;
    OGraph* p = LiveParent();
    if (p && !p->visible) return;
    ClipToBounds(area);
    const int left = Nearest(area.left), top = Nearest(area.top);
    int dw = Nearest(area.right - area.left), dh = Nearest(area.bottom - area.top);
    const int bx = Nearest(absX), by = Nearest(absY);
    if (dw <= 0 || dh <= 0) return;
    dw = std::min(dw, Nearest(width));
    dh = std::min(dh, Nearest(height));
    // The source offset is the distance from the bitmap's own corner: a bitmap at 100 drawn from
    // 130 on starts at its column 30.
    w->DrawBitmap(this, left, top, dw, dh, left - bx, top - by, dw, dh);
}

void OBitmap::SetVisible(bool v) {
    // Setting the same state again asks for no repaint, so the hide and show pairs cost nothing on
    // a hidden bitmap.
    if (uint8_t(v) == visible) return;
    visible = v;
    ORect box{absX, absY, absX + width, absY + height};
    RequestRepaint(this, !v, box);
}

void OBitmap::SetTransparency(int32_t t) {
    transparency = t;
    // The scaled copy has a transparency of its own and would otherwise go on drawing with the old
    // one.
    if (scaledCopy) scaledCopy->SetTransparency(t);
    if (visible) {
        ORect box{absX, absY, absX + width, absY + height};
        RequestRepaint(this, false, box);
    }
}

void OBitmap::Create(double w, double h, int bits, uint32_t color) {
    // Clones hold pointers into the present arrays, so a shared picture cannot be made anew.
    if (shareCount > 0) return;
    ReleaseContent();
    const int iw = Nearest(w), ih = Nearest(h);
    const int64_t rows = ih < 0 ? -int64_t(ih) : ih;
    // Sizes come from scaled window sizes and callers' doubles: keep them to what a DIB can hold.
    if (iw < 0 || iw > 65535 || rows > 65535 || bits < 1 || bits > 32) return;
    const int64_t rowBytes = plat::DibStride(iw, bits);
    // At 32 bits, 16383 pixels make 65532 bytes and pass, while 16384 make 65536 and are refused,
    // leaving the bitmap empty. Within these limits the image size still fits 32 bits.
    if (rowBytes > 65535) return;
    info = new OBitmapInfo;
    infoSize = sizeof(OBitmapInfo);
    OBitmapInfoHeader& hd = info->header;
    hd.biWidth = iw;
    hd.biHeight = ih;
    hd.biBitCount = uint16_t(bits);
    hd.biSizeImage = uint32_t(rowBytes * rows);
    width = iw;
    height = double(rows);
    stride = int32_t(rowBytes);
    opaqueRuns = std::make_shared<OpaqueRuns>();
    // Colour 0 needs no fill, as the array comes zeroed; other colours wait for Pixels.
    if (color != 0) {
        fillPending = true;
        fillColor = color;
    } else {
        pixels = new uint8_t[hd.biSizeImage + 4]();
    }
    keyColor = color;
    keyTolerance = 0;
}

uint8_t* OBitmap::Pixels() const {
    if (!fillPending) return pixels;
    // Making them changes nothing a reader sees: a sheet reads as its colour before and after.
    OBitmap* self = const_cast<OBitmap*>(this);
    // Cleared before the fill, because SetPixel calls Pixels again and would otherwise recurse
    // without end.
    self->fillPending = false;
    const int64_t rows = Rows(), rowBytes = stride;
    self->pixels = new uint8_t[info->header.biSizeImage + 4]();
    if (rows > 0) {
        // The first row in memory pixel by pixel, the others copied from it.
        const int firstRow = info->header.biHeight > 0 ? 0 : int(rows) - 1;
        for (int px = 0; px < info->header.biWidth; ++px) self->SetPixel(px, firstRow, fillColor);
        for (int64_t row = 1; row < rows; ++row)
            std::memcpy(pixels + row * rowBytes, pixels, size_t(rowBytes));
    }
    return pixels;
}

void OBitmap::SetPixel(int px, int py, uint32_t value) {
    const int rows = Rows();
    // A write outside the picture is dropped, whereas GetPixel moves the position to the nearest
    // edge.
    if (Pixels() == nullptr || px < 0 || py < 0 || px >= info->header.biWidth || py >= rows) return;
    const int row = info->header.biHeight > 0 ? py : rows - 1 - py;
    uint8_t* p = pixels + size_t(row) * size_t(stride);
    PixelsChanged();
    switch (info->header.biBitCount) {
    case 16:
        p += size_t(px) * 2;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        break;
    case 24:
        p += size_t(px) * 3;
        p[0] = uint8_t(value);
        p[1] = uint8_t(value >> 8);
        p[2] = uint8_t(value >> 16);
        break;
    case 32:
        p += size_t(px) * 4;
        std::memcpy(p, &value, 4);
        break;
    default:
        break;
    }
}

uint32_t OBitmap::GetPixel(int px, int py) const {
    const int rows = Rows();
    // Empty sizes leave here, because std::clamp needs its upper bound to be no less than its
    // lower one.
    if (Pixels() == nullptr || info->header.biWidth <= 0 || rows <= 0) return 0;
    px = std::clamp(px, 0, int(info->header.biWidth) - 1);
    py = std::clamp(py, 0, rows - 1);
    const int row = info->header.biHeight > 0 ? py : rows - 1 - py;
    const uint8_t* p = pixels + size_t(row) * size_t(stride);
    switch (info->header.biBitCount) {
    case 16:
        p += size_t(px) * 2;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 24:
        p += size_t(px) * 3;
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    case 32: {
        uint32_t v;
        std::memcpy(&v, p + size_t(px) * 4, 4);
        return v;
    }
    default:
        return 0;
    }
}

OBitmap* OBitmap::GetScaledCopy(double w, double h) {
    OWindow* win = LiveWindow();
    if (win == nullptr) return scaledCopy;
    if (scaledCopy) {
        // A copy one pixel off is kept, so small size changes do not stretch again: a copy 200
        // wide serves a request for 201.4 but not for 202. The copy belongs to this bitmap and is
        // released when replaced, so callers must not hold on to it.
        if (std::abs(scaledCopy->width - Nearest(w)) <= 1 &&
            std::abs(scaledCopy->height - Nearest(h)) <= 1) {
            return scaledCopy;
        }
        OBitmap* old = scaledCopy;
        scaledCopy = nullptr;
        old->scaledFrom = nullptr;
        old->Release();
    }
    const int bits = BitCount();
    OBitmap* copy = new OBitmap;
    copy->Create(w, h, bits, keyColor);
    copy->SetTransparency(transparency);
    win->StretchBitmap(copy, this);
    copy->scaledFrom = this;
    copy->scaledFromSerial = serial;
    // The stretch writes key pixels as the key's three bytes.
    copy->keyColor = keyColor & 0xFFFFFF;
    // Every stretched picture gets a soft edge of 25 per channel.
    copy->keyTolerance = std::abs(keyTolerance + 25);
    scaledCopy = copy;
    return copy;
}

bool OBitmap::CopyFrom(const OBitmap* source) {
    if (!OGraph::CopyFrom(source)) return false;
    auto* m = dynamic_cast<OBitmap*>(LiveMaster());
    if (m == nullptr) return false;
    info = m->info;
    infoSize = m->infoSize;
    // Calling Pixels makes a waiting sheet real first; the pending fill is not copied, so the
    // clone would otherwise be left with a null pointer.
    pixels = m->Pixels();
    stride = m->stride;
    opaqueRuns = m->opaqueRuns;
    // The key and tolerance come from the source, not the master, since a clone may carry its own.
    keyColor = source->keyColor;
    // Widened so that the lowest 32-bit value can be negated; a tolerance of -300 becomes 300 and
    // is then held at 255.
    const int64_t tol = source->keyTolerance;
    keyTolerance = int32_t(std::min<int64_t>(tol < 0 ? -tol : tol, 255));
    return true;
}

const OpaqueRuns* OBitmap::KeyRuns() {
    // The blender fades by tolerance pixel by pixel, without runs.
    if (keyTolerance > 0 || opaqueRuns == nullptr || Pixels() == nullptr || BitCount() != 24) return nullptr;
    if (!opaqueRuns->Built()) opaqueRuns->Build(pixels, stride, info->header.biWidth, Rows(), keyColor);
    // A clone given another key than the picture's first drawer draws without runs.
    if (!opaqueRuns->Built() || opaqueRuns->Key() != keyColor) return nullptr;
    return opaqueRuns.get();
}

// The runs are shared with the clones, so one call drops them for all of these. Code that writes
// through the pointer from Pixels must call this itself, or KeyRuns may hand out runs of the
// earlier picture.
void OBitmap::PixelsChanged() {
    if (opaqueRuns) opaqueRuns->Forget();
}
