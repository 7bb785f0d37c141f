#include "platform/Font.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include "platform/Headless.h"
#include "platform/internal/BackendServices.h"
#include "platform/internal/FontFace.h"
#include "platform/internal/FontPixels.h"

namespace plat {
namespace {

// A font is the backend's that opened it: one backend's faces do not serve the other.
struct FontRecord {
    FontRequest wanted;
    FontBackend* backend;
    std::shared_ptr<FontFace> face;
    int uses = 0; // 0: prepared, not asked for yet
};

// A font that PrepareFont is opening on its own thread.
struct Preparation {
    FontRequest wanted;
    FontBackend* backend;
    uint64_t generation;
};

// Guards the registry, the preparations and the faces' glyph caches.
std::mutex gMutex;
std::map<FontId, FontRecord> gFonts;
FontId gNextId = 1;
uint64_t gMeasured = 0;         // characters, for headless::MeasuredCharacters
uint64_t gMeasureLimit = std::numeric_limits<uint64_t>::max();
uint64_t gOpenedOnFirstUse = 0; // fonts CreateFont opened itself, for headless::FontsOpenedOnFirstUse
std::vector<Preparation> gPreparing;
std::condition_variable gPreparationEnded;
// CloseFonts begins a new generation: a preparation of an earlier one opens nothing.
uint64_t gGeneration = 0;

// Tests hold preparations at their start, to see what waits for one under way.
std::mutex gHoldMutex;
std::condition_variable gHoldReleased;
bool gHoldPreparations = false;

bool SameRequest(const FontRequest& a, const FontRequest& b) {
    return a.face == b.face && a.height == b.height && a.width == b.width && a.weight == b.weight &&
           a.italic == b.italic && a.underline == b.underline;
}

FontRecord* Find(FontId font) {
    auto it = gFonts.find(font);
    return it == gFonts.end() ? nullptr : &it->second;
}

// The font open on the backend as asked for; 0 when there is none.
FontId FindOpen(const FontBackend* backend, const FontRequest& wanted) {
    for (const auto& [id, record] : gFonts)
        if (record.backend == backend && SameRequest(record.wanted, wanted))
            return id;
    return 0;
}

std::vector<Preparation>::iterator FindPreparation(const FontBackend* backend, const FontRequest& wanted) {
    return std::find_if(gPreparing.begin(), gPreparing.end(),
                        [&](const Preparation& p) { return p.backend == backend && SameRequest(p.wanted, wanted); });
}

FontId AddRecord(const FontRequest& wanted, FontBackend* backend, std::shared_ptr<FontFace> face, int uses) {
    const FontId id = gNextId++;
    gFonts[id] = FontRecord{wanted, backend, std::move(face), uses};
    return id;
}

// The preparer thread, detached: once it has left gPreparing it only returns.
void PrepareOnThisThread(Preparation preparation) {
    {
        std::unique_lock<std::mutex> hold(gHoldMutex);
        gHoldReleased.wait(hold, [] { return !gHoldPreparations; });
    }
    std::lock_guard<std::mutex> lock(gMutex);
    if (preparation.generation == gGeneration && FindOpen(preparation.backend, preparation.wanted) == 0) {
        if (std::shared_ptr<FontFace> face = preparation.backend->OpenFace(preparation.wanted))
            AddRecord(preparation.wanted, preparation.backend, std::move(face), 0);
    }
    gPreparing.erase(FindPreparation(preparation.backend, preparation.wanted));
    gPreparationEnded.notify_all();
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

FontId CreateFont(const FontRequest& wanted) {
    std::unique_lock<std::mutex> lock(gMutex);
    FontBackend* backend = &ActiveServices().fonts;
    gPreparationEnded.wait(lock, [&] { return FindPreparation(backend, wanted) == gPreparing.end(); });
    if (const FontId id = FindOpen(backend, wanted)) {
        ++gFonts[id].uses;
        return id;
    }
    std::shared_ptr<FontFace> face = backend->OpenFace(wanted);
    if (!face) return 0;
    ++gOpenedOnFirstUse;
    return AddRecord(wanted, backend, std::move(face), 1);
}

void PrepareFont(const FontRequest& wanted) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontBackend* backend = &ActiveServices().fonts;
    if (FindOpen(backend, wanted) != 0 || FindPreparation(backend, wanted) != gPreparing.end())
        return;
    gPreparing.push_back(Preparation{wanted, backend, gGeneration});
    try {
        std::thread(&PrepareOnThisThread, gPreparing.back()).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the font opens when it is first asked for.
        gPreparing.pop_back();
    }
}

void HoldFontPreparationsForTest(bool hold) {
    std::lock_guard<std::mutex> lock(gHoldMutex);
    gHoldPreparations = hold;
    gHoldReleased.notify_all();
}

void DeleteFont(FontId font) {
    std::lock_guard<std::mutex> lock(gMutex);
    FontRecord* record = Find(font);
    if (record && record->uses > 0 && --record->uses == 0)
        gFonts.erase(font);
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
    std::unique_lock<std::mutex> lock(gMutex);
    ++gGeneration;
    gPreparationEnded.wait(lock, [] { return gPreparing.empty(); });
    gFonts.clear();
    for (const BackendServices* services : EveryBackendServices()) services->fonts.CloseFaces();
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

uint64_t FontsOpenedOnFirstUse() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gOpenedOnFirstUse;
}
} // namespace headless

} // namespace plat
