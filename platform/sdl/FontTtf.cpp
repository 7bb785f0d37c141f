// Desktop fonts: fontconfig finds the file for a face name, SDL_ttf renders its glyphs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <tuple>
#include "platform/internal/FontFace.h"
#include "platform/internal/ShellCodePage.h"
#include "platform/sdl/SdlServices.h"

namespace plat {
namespace {

// The cell height used when a request's limited height is zero.
constexpr int kDefaultCellHeight = 16;

// A match may lack the weight or slant asked for, so the record keeps what the file really has;
// OpenFileFace compares the two to see which styles SDL_ttf must add.
struct FaceFile {
    std::string path;
    int index = 0;
    bool bold = false, italic = false;   // what the file itself is
};

// Owns its TTF_Font and closes it on destruction. The base's last argument grows with the line
// height: 1 below 36 pixels, then a whole-number eighteenth, so 36 gives 2 and 54 gives 3.
class TtfFace : public FontFace {
public:
    explicit TtfFace(TTF_Font* font)
        : FontFace(TTF_FontHeight(font), TTF_FontAscent(font), TTF_FontAscent(font) + 1,
                   TTF_FontHeight(font) >= 36 ? TTF_FontHeight(font) / 18 : 1),
          font_(font) {}
    ~TtfFace() override { TTF_CloseFont(font_); }

protected:
    // Renders one Windows-1252 character. With no metrics the glyph stays at its defaults; when
    // rendering fails it keeps its advance, so text still moves on past it.
    FontGlyph MakeGlyph(uint8_t ch) override {
        FontGlyph glyph;
        const uint32_t cp = UnicodeFromCp1252(ch);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return glyph;
        glyph.advance = advance;
        SDL_Surface* surface = TTF_RenderGlyph32_Shaded(font_, cp, SDL_Color{255, 255, 255, 255}, SDL_Color{0, 0, 0, 255});
        if (!surface) return glyph;
        // The shaded surface is 8-bit: each pixel's index is the glyph's coverage. SDL_ttf lays the
        // glyph on its line with the baseline at the ascent, and moves it right or down where it
        // would start left of the pen or above the line.
        if (surface->format->BytesPerPixel == 1 && surface->w > 0 && surface->h > 0) {
            // Undoes the shift SDL_ttf made: minx -2 gives left -2. A positive minx gives 0, as
            // the surface already holds the blank columns before the ink.
            glyph.left = minx < 0 ? minx : 0;
            // The same upwards: with an ascent of 12, a maxy of 14 gives top -2.
            glyph.top = maxy > ascent ? ascent - maxy : 0;
            glyph.width = surface->w;
            glyph.height = surface->h;
            glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
            SDL_LockSurface(surface);
            for (int y = 0; y < glyph.height; ++y) {
                const uint8_t* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
                // Row by row, because the surface's pitch may exceed its width while coverage is
                // packed without padding.
                std::copy(row, row + glyph.width, glyph.coverage.begin() + static_cast<std::ptrdiff_t>(y) * glyph.width);
            }
            SDL_UnlockSurface(surface);
        }
        SDL_FreeSurface(surface);
        return glyph;
    }

private:
    TTF_Font* font_;
};

using FaceKey = std::tuple<std::string, int, int, int>;   // path, index, point size, style
// Keyed by the final point size, so a request by cell height and one by point size share a face
// when they come to the same size.
std::map<FaceKey, std::shared_ptr<TtfFace>> gFaces;
std::map<std::tuple<std::string, int, int, int>, int> gPointSizes;   // path, index, style, cell height
std::map<std::tuple<std::string, bool, bool>, FaceFile> gFaceFiles;  // family, bold, italic

// Asks fontconfig for the nearest scalable font, which may be of another family; false when it
// offers no file.
bool MatchFaceFile(const std::string& family, bool bold, bool italic, FaceFile& file) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: they apply the configured aliases and fill
    // in the properties left open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return false;
    FcChar8* path = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    const bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_SLANT, 0, &slant);
        // The string belongs to the match, so it is copied before the match is destroyed.
        file.path = reinterpret_cast<const char*>(path);
        file.index = index;
        // Heavier than bold also counts as bold; semibold does not, and gets the bold style added
        // on request.
        file.bold = weight >= FC_WEIGHT_BOLD;
        file.italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    return found;
}

// Matching is slow next to drawing, and callers create a font for every text they measure.
bool FindFaceFile(const std::string& family, bool bold, bool italic, FaceFile& file) {
    const auto key = std::make_tuple(family, bold, italic);
    auto it = gFaceFiles.find(key);
    if (it == gFaceFiles.end()) {
        // A failed match is not remembered, so the next request asks fontconfig again.
        if (!MatchFaceFile(family, bold, italic, file)) return false;
        it = gFaceFiles.emplace(key, file).first;
    }
    file = it->second;
    return true;
}

// The largest point size whose line height fits the cell (the smallest size when none does).
int PointSizeForCell(const FaceFile& file, int style, int cell) {
    const auto key = std::make_tuple(file.path, file.index, style, cell);
    auto it = gPointSizes.find(key);
    if (it != gPointSizes.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), cell, file.index);
    // Zero tells the caller that the file did not open; it is not cached.
    if (!font) return 0;
    TTF_SetFontStyle(font, style);
    // Binary search between 2 and the cell height. If 13 points is the largest size that fits a
    // cell of 16, it tries 9 (fits), 13 (fits), 15 and 14 (too tall), and returns 13.
    int fits = 1, low = 2, high = cell;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        if (TTF_SetFontSize(font, mid) == 0 && TTF_FontHeight(font) <= cell) {
            fits = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    TTF_CloseFont(font);
    gPointSizes[key] = fits;
    return fits;
}

std::shared_ptr<FontFace> OpenFileFace(const FaceFile& file, const FontRequest& wanted, bool bold) {
    int style = TTF_STYLE_NORMAL;
    // Only what the file lacks is synthesised; a bold file would otherwise be emboldened twice.
    if (bold && !file.bold) style |= TTF_STYLE_BOLD;
    if (wanted.italic && !file.italic) style |= TTF_STYLE_ITALIC;
    const int height = LimitedFontHeight(wanted.height);
    // A negative height is the point size itself (-12 opens 12 points); a positive one is a cell
    // height to fit.
    int pointSize = height < 0 ? -height : 0;
    if (pointSize == 0) pointSize = PointSizeForCell(file, style, height > 0 ? height : kDefaultCellHeight);
    if (pointSize == 0) return nullptr;
    const FaceKey key{file.path, file.index, pointSize, style};
    auto it = gFaces.find(key);
    if (it != gFaces.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pointSize, file.index);
    if (!font) return nullptr;
    TTF_SetFontStyle(font, style);
    // Widths are sums of advances, as the program measures them.
    TTF_SetFontKerning(font, 0);
    auto face = std::make_shared<TtfFace>(font);
    gFaces[key] = face;
    return face;
}

class TtfFonts : public FontBackend {
public:
    std::shared_ptr<FontFace> OpenFace(const FontRequest& wanted) override {
        // SDL_ttf counts its initialisations, so it starts only when not running; the single
        // TTF_Quit in CloseFaces then ends it, and a later OpenFace starts it again.
        if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
        const bool bold = wanted.weight >= 700;
        FaceFile file;
        std::shared_ptr<FontFace> face;
        if (FindFaceFile(wanted.face.empty() ? "sans-serif" : wanted.face, bold, wanted.italic, file))
            face = OpenFileFace(file, wanted, bold);
        // Second try with the generic family, when the wanted face had no match or its file did
        // not open; null when this fails too.
        if (!face && FindFaceFile("sans-serif", bold, wanted.italic, file)) face = OpenFileFace(file, wanted, bold);
        return face;
    }

    void CloseFaces() override {
        // Before TTF_Quit, since a face's destructor calls TTF_CloseFont, which needs the library
        // still running.
        gFaces.clear();
        gPointSizes.clear();
        gFaceFiles.clear();
        if (TTF_WasInit()) TTF_Quit();
    }
};

} // namespace

FontBackend& SdlFonts() {
    static TtfFonts fonts;
    return fonts;
}

} // namespace plat
