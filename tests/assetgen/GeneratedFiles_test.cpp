// The generated files as the generator's own reading of the formats sees them: every clip has the
// frames and sizes its role needs, 24-bit records in DIB layout with the one key colour, no frame
// commands, and no visible pixel that a zoomed window would fade like the key; every sound is a
// canonical 44-byte-header PCM wave; and a second run of the generator writes the same bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "assetgen/AssetTable.h"
#include "assetgen/ClipWriter.h"
#include "assetgen/Colour.h"
#include "assetgen/ContactSheet.h"
#include "assetgen/IconArt.h"
#include "assetgen/Picture.h"

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int32_t I32(const std::vector<uint8_t>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | b.at(at + i);
    return int32_t(v);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b.at(at) | b.at(at + 1) << 8); }
float F32(const std::vector<uint8_t>& b, size_t at) {
    int32_t v = I32(b, at);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

struct Record { int width, height; uint32_t key; int depth; size_t pixels; };
struct Frame { int image; int commands; };
struct ParsedClip { float fps; std::vector<Record> records; std::vector<Frame> frames; };

// A plain reading of the clip format; any inconsistency fails the test.
ParsedClip Parse(const std::vector<uint8_t>& b) {
    ParsedClip c{};
    EXPECT_GE(b.size(), 32u);
    EXPECT_EQ(I32(b, 0), 137);
    int32_t dirSize = I32(b, 8);
    c.fps = F32(b, 20);
    int32_t images = I32(b, 24), frames = I32(b, 28);
    size_t at = 32;
    for (int i = 0; i < images; ++i, at += 12) {
        int32_t offset = I32(b, at), size = I32(b, at + 4), type = I32(b, at + 8);
        EXPECT_EQ(type & 0xFFFF, 1);
        EXPECT_GT(size, 16);
        Record r{I32(b, offset), I32(b, offset + 4), uint32_t(I32(b, offset + 8)),
                 b.at(offset + 12) + b.at(offset + 13) + b.at(offset + 14), size_t(offset + 16)};
        EXPECT_EQ(b.at(offset + 12), 8);
        EXPECT_EQ(b.at(offset + 13), 8);
        EXPECT_EQ(b.at(offset + 14), 8);
        int stride = ((r.width * 24 + 31) / 32) * 4;
        EXPECT_EQ(size, 16 + stride * std::abs(r.height));
        EXPECT_LE(size_t(offset + size), b.size());
        c.records.push_back(r);
    }
    for (int i = 0; i < frames; ++i) {
        Frame f{int16_t(U16(b, at + 24)), U16(b, at + 26)};
        EXPECT_GE(f.image, 0);
        EXPECT_LT(f.image, images);
        c.frames.push_back(f);
        at += 32 + 4 * size_t(f.commands);
    }
    EXPECT_EQ(at, size_t(32 + dirSize));
    return c;
}

// Pixel (x, y) of a record, counting rows as they are stored; and whether it is the key.
const uint8_t* PixelAt(const std::vector<uint8_t>& bytes, const Record& r, int x, int y) {
    size_t stride = size_t(((r.width * 24 + 31) / 32) * 4);
    return &bytes[r.pixels + size_t(y) * stride + size_t(x) * 3];
}
bool IsKey(const uint8_t* p, const Record& r) { return uint32_t(p[0] | p[1] << 8 | p[2] << 16) == r.key; }

class GeneratedFiles : public ::testing::Test {
protected:
    static fs::path Path(const art::AssetFile& f) { return ProgramFolder() / f.path; }
};

TEST_F(GeneratedFiles, EveryClipHasItsFramesAndSizes) {
    std::set<std::string> seen;
    for (const art::AssetFile& f : art::AssetFiles()) {
        EXPECT_TRUE(seen.insert(f.name).second) << "listed twice: " << f.name;
        if (!f.makeClip) continue;
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> bytes = ReadAll(Path(f));
        ASSERT_FALSE(bytes.empty()) << "missing " << Path(f);
        ParsedClip c = Parse(bytes);
        ASSERT_EQ(int(c.frames.size()), f.frames);
        for (const Frame& fr : c.frames) {
            // A stop or release command would freeze or free a moving sprite.
            EXPECT_EQ(fr.commands, 0);
            const Record& r = c.records[fr.image];
            EXPECT_GT(r.height, 0);  // bottom-up rows
            EXPECT_EQ(r.depth, 24);
            EXPECT_EQ(r.key, art::KeyPixelValue());
            if (f.exactSize) {
                EXPECT_EQ(r.width, f.width);
                EXPECT_EQ(r.height, f.height);
            } else {
                EXPECT_LE(r.width, f.width);
                EXPECT_LE(r.height, f.height);
            }
        }
    }
}

TEST_F(GeneratedFiles, NoVisiblePixelFadesLikeTheKey) {
    for (const art::AssetFile& f : art::AssetFiles()) {
        if (!f.makeClip) continue;
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> bytes = ReadAll(Path(f));
        ParsedClip c = Parse(bytes);
        int visible = 0, nearKey = 0;
        for (const Record& r : c.records) {
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    const uint8_t* p = PixelAt(bytes, r, x, y);
                    if (IsKey(p, r)) continue;
                    ++visible;
                    if (std::abs(p[0] - art::kKeyB) <= 25 && std::abs(p[1] - art::kKeyG) <= 25 &&
                        std::abs(p[2] - art::kKeyR) <= 25)
                        ++nearKey;
                }
        }
        EXPECT_GT(visible, 0);
        EXPECT_EQ(nearKey, 0);
    }
}

TEST_F(GeneratedFiles, BallsGrowFromADotToFullSize) {
    // Frame 0 shows at least a pixel, every frame is larger than the one before, and frame 7
    // (hover and preview) fits between previews 25 px apart.
    for (int colour = 0; colour < 7; ++colour) {
        std::vector<uint8_t> bytes = ReadAll(ProgramFolder() / ("clp/Balls/ball" + std::to_string(colour) + ".clp"));
        ParsedClip c = Parse(bytes);
        ASSERT_EQ(c.frames.size(), 10u);
        int previousWidth = 0;
        for (int f = 0; f < 10; ++f) {
            const Record& r = c.records[c.frames[f].image];
            int minX = r.width, maxX = -1;
            for (int y = 0; y < r.height; ++y)
                for (int x = 0; x < r.width; ++x) {
                    if (IsKey(PixelAt(bytes, r, x, y), r)) continue;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            int width = maxX - minX + 1;
            EXPECT_GE(width, 1) << "frame " << f;
            EXPECT_GT(width, previousWidth) << "frame " << f;
            if (f == 7) {
                EXPECT_LE(width, 25);
            }
            previousWidth = width;
        }
    }
}

// The columns of a record that hold ink, first and last (-1, -1 for none).
std::pair<int, int> InkColumns(const std::vector<uint8_t>& bytes, const Record& r) {
    int minX = -1, maxX = -1;
    for (int x = 0; x < r.width; ++x)
        for (int y = 0; y < r.height; ++y)
            if (!IsKey(PixelAt(bytes, r, x, y), r)) {
                if (minX < 0) minX = x;
                maxX = x;
                break;
            }
    return {minX, maxX};
}

TEST_F(GeneratedFiles, LettersAndDigitsFillTheirSlotEvenly) {
    // Captions advance 25 px per character whatever it is: a narrow letter (a bare I) would leave
    // a gap in the word. Every digit and capital spans at least 15 px and sits in the slot's middle.
    std::vector<uint8_t> bytes = ReadAll(ProgramFolder() / "clp/Alphabet/0.clp");
    ParsedClip c = Parse(bytes);
    ASSERT_EQ(c.frames.size(), 38u);
    const char* characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int f = 0; f < 36; ++f) {
        SCOPED_TRACE(std::string(1, characters[f]));
        auto [left, right] = InkColumns(bytes, c.records[c.frames[f].image]);
        ASSERT_GE(left, 0);
        EXPECT_GE(right - left + 1, 15);
        EXPECT_NEAR((left + right + 1) / 2.0, 12.5, 2.0);
    }
}

// A record as the generator's picture type: rows top to bottom, red, green, blue.
art::Picture ToPicture(const std::vector<uint8_t>& bytes, const Record& r) {
    art::Picture p(r.width, r.height);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const uint8_t* s = PixelAt(bytes, r, x, r.height - 1 - y);
            uint8_t* d = p.At(x, y);
            d[0] = s[2]; d[1] = s[1]; d[2] = s[0];
        }
    return p;
}

// The share of 72 rays from the centre of a ball picture that meet a near-white pixel in the
// outer third of the ball's radius: a bright rim all round the ball, or only its highlight.
double BrightRimShare(const art::Picture& p) {
    int minX = p.width, maxX = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.IsKey(x, y)) minX = std::min(minX, x), maxX = std::max(maxX, x);
    const double cx = p.width / 2.0, cy = p.height / 2.0, radius = (maxX - minX + 1) / 2.0;
    int bright = 0;
    for (int k = 0; k < 72; ++k) {
        const double a = k * 2 * M_PI / 72;
        bool found = false;
        for (double d = radius * 0.6; d <= radius && !found; d += 0.25) {
            int x = int(std::floor(cx + d * std::cos(a))), y = int(std::floor(cy + d * std::sin(a)));
            if (x < 0 || y < 0 || x >= p.width || y >= p.height || p.IsKey(x, y)) continue;
            const uint8_t* px = p.At(x, y);
            found = std::min({px[0], px[1], px[2]}) >= 215;
        }
        bright += found;
    }
    return bright / 72.0;
}

TEST_F(GeneratedFiles, TheHoverFrameHasABrightRimAtEveryZoom) {
    // Frame 7 marks a hovered group of the click-to-burst games among resting balls (frame 9):
    // it is ringed in white all round, also stretched as the 640 and 512 wide windows show it.
    for (int colour = 0; colour < 6; ++colour) {
        SCOPED_TRACE(colour);
        std::vector<uint8_t> bytes = ReadAll(ProgramFolder() / ("clp/Balls/ball" + std::to_string(colour) + ".clp"));
        ParsedClip c = Parse(bytes);
        ASSERT_EQ(c.frames.size(), 10u);
        const art::Picture hover = ToPicture(bytes, c.records[c.frames[7].image]);
        const art::Picture rest = ToPicture(bytes, c.records[c.frames[9].image]);
        EXPECT_LT(BrightRimShare(rest), 0.5);
        for (double scale : {1.0, 0.8, 0.64}) {
            SCOPED_TRACE(scale);
            EXPECT_GE(BrightRimShare(scale == 1.0 ? hover : art::StretchPicture(hover, scale)), 0.9);
        }
    }
}

TEST_F(GeneratedFiles, SoundsAreCanonicalPcmWaves) {
    for (const art::AssetFile& f : art::AssetFiles()) {
        if (f.makeClip) continue;
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> b = ReadAll(Path(f));
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        EXPECT_EQ(uint32_t(I32(b, 4)), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(I32(b, 16), 16);
        EXPECT_EQ(U16(b, 20), 1);   // PCM
        EXPECT_EQ(U16(b, 22), 1);   // mono
        EXPECT_EQ(I32(b, 24), 22050);
        EXPECT_EQ(I32(b, 28), 22050 * 2);
        EXPECT_EQ(U16(b, 32), 2);
        EXPECT_EQ(U16(b, 34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(uint32_t(I32(b, 40)), b.size() - 44);
        // Short effects, and never silent.
        EXPECT_LT(b.size() - 44, 22050u * 2 * 3 / 2);
        int peak = 0;
        for (size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(U16(b, i)))));
        EXPECT_GT(peak, 8000);
    }
}

TEST_F(GeneratedFiles, IconsAreSquarePicturesWithAlpha) {
    ASSERT_EQ(art::IconFiles().size(), 2u);
    EXPECT_GT(art::IconFiles()[0].size, art::IconFiles()[1].size);
    for (const art::IconFile& icon : art::IconFiles()) {
        SCOPED_TRACE(icon.path);
        std::vector<uint8_t> b = ReadAll(ProgramFolder() / icon.path);
        const int side = icon.size;
        ASSERT_EQ(b.size(), size_t(122 + side * side * 4));
        EXPECT_EQ(std::string(b.begin(), b.begin() + 2), "BM");
        EXPECT_EQ(I32(b, 10), 122);
        EXPECT_EQ(I32(b, 14), 108);   // BITMAPV4HEADER
        EXPECT_EQ(I32(b, 18), side);
        EXPECT_EQ(I32(b, 22), side);
        EXPECT_EQ(U16(b, 28), 32);
        EXPECT_EQ(I32(b, 30), 3);     // bit fields
        EXPECT_EQ(uint32_t(I32(b, 66)), 0xFF000000u);   // alpha mask
        // Transparent corners, an opaque middle.
        auto alpha = [&](int x, int y) { return b[122 + (size_t(side - 1 - y) * side + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0);
        EXPECT_EQ(alpha(side - 1, side - 1), 0);
        EXPECT_EQ(alpha(side / 2, side / 2), 255);
    }
}

TEST_F(GeneratedFiles, ASecondRunWritesTheSameBytes) {
    fs::path out = fs::temp_directory_path() / ("assetgen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string command = (ProgramFolder() / "assetgen").string() + " " + out.string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const art::AssetFile& f : art::AssetFiles()) {
        SCOPED_TRACE(f.name);
        std::vector<uint8_t> again = ReadAll(out / f.path);
        EXPECT_FALSE(again.empty());
        EXPECT_TRUE(again == ReadAll(Path(f)));
    }
    fs::remove_all(out);
}

}  // namespace
