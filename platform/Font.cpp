#include "platform/Font.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/internal/FontFace.h"
#include "platform/internal/FontPixels.h"
#include "platform/internal/ShellServices.h"

namespace plat {
namespace {

struct FontRecord {
    FontSpec wanted;
    Backend backend;
    std::shared_ptr<FontFace> face;
    int uses = 0;
};

// Guards the registry and the faces' glyph caches.
std::mutex gMutex;
std::map<FontId, FontRecord> gFonts;
FontId gNextId = 1;
uint64_t gMeasured = 0;   // characters, for headless::MeasuredCharacters
uint64_t gMeasureLimit = std::numeric_limits<uint64_t>::max();

bool SameSpec(const FontSpec& a, const FontSpec& b) {
    return a.face == b.face && a.height == b.height && a.width == b.width && a.weight == b.weight &&
           a.italic == b.italic && a.underline == b.underline;
}

FontRecord* Find(FontId font) {
    auto it = gFonts.find(font);
    return it == gFonts.end() ? nullptr : &it->second;
}

// Positions in 64 bits, held to int at the end: a long text or a far start must not wrap round.
int64_t Advances(FontFace& face, const char* text, int length) {
    int64_t cx = 0;
    for (int i = 0; i < length; ++i) cx += face.Glyph(static_cast<uint8_t>(text[i])).advance;
    return cx;
}

int ToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

FontId CreateFont(const FontSpec& wanted) {
    CloseShellServicesAtShutdown();
    std::lock_guard<std::mutex> lock(gMutex);
    const Backend backend = CurrentBackend();
    for (auto& [id, record] : gFonts) {
        if (record.backend == backend && SameSpec(record.wanted, wanted)) {
            ++record.uses;
            return id;
        }
    }
    std::shared_ptr<FontFace> face = backend == Backend::Headless ? OpenHeadlessFace(wanted) : OpenTtfFace(wanted);
    if (!face) return 0;
    const FontId id = gNextId++;
    gFonts[id] = FontRecord{wanted, backend, face, 1};
    return id;
}

void DeleteFont(FontId font) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontRecord* record = Find(font);
    if (record && --record->uses == 0) gFonts.erase(font);
}

bool GetTextExtent(FontId font, const char* text, int length, int& cx, int& cy) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontRecord* record = Find(font);
    if (!record || length < 0 || (!text && length > 0)) return false;
    gMeasured += static_cast<uint64_t>(length);
    if (gMeasured > gMeasureLimit) return false;
    cx = ToInt(Advances(*record->face, text, length));
    cy = record->face->cellHeight;
    return true;
}

bool DrawText(FontId font, const PixelTarget& target, int x, int y, const char* text, int length,
              uint32_t color, bool opaque, uint32_t backColor, const Rect& clip) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontRecord* record = Find(font);
    if (!record || length < 0 || (!text && length > 0) || !IsValidTarget(target)) return false;
    FontFace& face = *record->face;
    const Rect area = ClipToTarget(target, clip);
    if (area.Width() <= 0 || area.Height() <= 0) return true;
    const int64_t top = y, bottom = top + face.cellHeight;
    if (opaque)
        FillTargetRect(target, area, Rect{x, y, ToInt(x + Advances(face, text, length)), ToInt(bottom)}, backColor);
    int64_t pen = x;
    for (int i = 0; i < length; ++i) {
        const FontGlyph& glyph = face.Glyph(static_cast<uint8_t>(text[i]));
        BlendCoverage(target, area, ToInt(pen + glyph.left), ToInt(top + glyph.top), glyph.coverage.data(),
                      glyph.width, glyph.height, color);
        pen += glyph.advance;
    }
    if (record->wanted.underline) {
        const int64_t line = top + face.underlineTop;
        FillTargetRect(target, area, Rect{x, ToInt(line), ToInt(pen), ToInt(line + face.underlineRows)}, color);
    }
    return true;
}

void CloseFonts() {
    std::lock_guard<std::mutex> lock(gMutex);
    gFonts.clear();
    CloseTtfFaces();
}

namespace headless {
uint64_t MeasuredCharacters() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gMeasured;
}

void LimitMeasuredCharacters(uint64_t limit) {
    std::lock_guard<std::mutex> lock(gMutex);
    gMeasureLimit = limit;
}
} // namespace headless

} // namespace plat
