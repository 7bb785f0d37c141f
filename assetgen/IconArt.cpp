/*
 * Paints the program's icons at a wanted size and turns them into plain pixels or into a BMP file
 * held in memory. A canvas from PaintIcon goes to IconImage, which rounds it to bytes from the top
 * row down; EncodeIcon calls IconImage itself and writes those bytes, last row first, behind the
 * headers. The path and size lists tell a caller what to paint and where it belongs.
 */
#include "assetgen/IconArt.h"

#include <algorithm>
#include <cmath>

#include "assetgen/BallArt.h"
#include "assetgen/ButtonArt.h"
#include "platform/IconFiles.h"

namespace art {

namespace {

constexpr int kLargeIcon = 32, kSmallIcon = 16;

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low half first, and Put16 writes the low byte first, so values come out little-endian as BMP
// needs: 0x00FF0000 becomes 00 00 FF 00.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The program spells the names with backslashes; the files are written with slashes.
std::string SlashPath(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The bounds are long because lround returns long and clamp takes a single type; 255.4 gives 255
// and -3 gives 0.
uint8_t Byte(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

const std::vector<IconFile>& IconFiles() {
    static const std::vector<IconFile> files = {{SlashPath(plat::kLargeIconFile), kLargeIcon},
                                                {SlashPath(plat::kSmallIconFile), kSmallIcon}};
    return files;
}

const std::vector<int>& DesktopIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

std::string DesktopIconPath(int size) {
    const std::string side = std::to_string(size);
    return "icons/hicolor/" + side + "x" + side + "/apps/orbalon.png";
}

Canvas PaintIcon(int size) {
    Canvas c(size, size);
    const double centre = size / 2.0;
    // Of the desktop sizes, 16, 22 and 24 get the ball alone; at 16 its radius is 7.52 of the 8
    // pixels available.
    if (size >= kLargeIcon)
        PaintOrbMark(c, centre, centre, size * 0.33);   // the orbit spans the whole width
    else
        PaintBall(c, centre, centre, size * 0.47, 3, false);
    return c;
}

RgbaImage IconImage(const Canvas& icon) {
    RgbaImage image;
    image.width = icon.Width();
    image.height = icon.Height();
    image.rgba.reserve(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgb colour = icon.Colour(x, y);
            image.rgba.push_back(Byte(colour.r));
            image.rgba.push_back(Byte(colour.g));
            image.rgba.push_back(Byte(colour.b));
            image.rgba.push_back(Byte(icon.Alpha(x, y) * 255));
        }
    return image;
}

std::vector<uint8_t> EncodeIcon(const Canvas& icon) {
    const uint32_t w = uint32_t(icon.Width()), h = uint32_t(icon.Height());
    // A 32 x 32 icon has 122 + 4096 = 4218 bytes.
    const uint32_t headers = 14 + 108, pixels = w * h * 4;
    std::vector<uint8_t> out;
    out.reserve(headers + pixels);
    out.push_back('B');
    out.push_back('M');
    Put32(out, headers + pixels);
    Put32(out, 0);
    Put32(out, headers);
    // BITMAPV4HEADER
    Put32(out, 108);
    Put32(out, w);
    Put32(out, h);          // positive: bottom-up rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 3);          // BI_BITFIELDS
    Put32(out, pixels);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0x00FF0000);
    Put32(out, 0x0000FF00);
    Put32(out, 0x000000FF);
    Put32(out, 0xFF000000);
    Put32(out, 0x73524742); // LCS_sRGB
    // These 48 bytes complete the 108 that the header announces, so the pixels start at offset
    // 122.
    out.resize(out.size() + 36 + 12, 0);   // end points and gamma: unused with sRGB
    const RgbaImage image = IconImage(icon);
    for (int y = int(h) - 1; y >= 0; --y)
        for (int x = 0; x < int(w); ++x) {
            const uint8_t* p = &image.rgba[(size_t(y) * w + x) * 4];
            // The masks put blue in the lowest byte, hence B, G, R, A. Four-byte pixels need no
            // row padding.
            for (int channel : {2, 1, 0, 3}) out.push_back(p[channel]);
        }
    return out;
}

}  // namespace art
