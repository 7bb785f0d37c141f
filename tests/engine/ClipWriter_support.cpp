/*
 * Turns a described clip into the bytes of a clip file, entirely in memory. WriteClip gathers the
 * directory and the image records in two buffers, then joins header, directory and records in that
 * order. SolidImage and FramesClip fill in ordinary descriptions, which a test can alter before
 * writing to get a damaged file. Numbers go out lowest byte first, whatever the host's own byte
 * order.
 */
#include "ClipWriter.h"
#include <cstring>

namespace {

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i)));
}

void PutF64(std::string& out, double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, 8);
    Put32(out, uint32_t(bits));
    Put32(out, uint32_t(bits >> 32));
}

} // namespace

// Rounds a row up to whole 32-bit words: 3 pixels of 24 bits give (72 + 31) / 32 = 3 words, so 12
// bytes.
int32_t TestStride(int32_t width, int bits) {
    return (width * bits + 31) / 32 * 4;
}

TestImage SolidImage(int32_t width, int32_t height, uint32_t color, uint32_t key) {
    TestImage image;
    image.width = width;
    image.height = height;
    image.key = key;
    const int32_t stride = TestStride(width, 24);
    // The sign of the height stays in image.height for the file; the buffer is sized by the
    // magnitude.
    const int32_t rows = height < 0 ? -height : height;
    image.rows.assign(size_t(stride) * size_t(rows), 0);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < width; ++c) {
            uint8_t* p = &image.rows[size_t(r) * size_t(stride) + size_t(c) * 3];
            p[0] = uint8_t(color);
            p[1] = uint8_t(color >> 8);
            p[2] = uint8_t(color >> 16);
        }
    }
    return image;
}

TestClip FramesClip(int n, float fps, int32_t size) {
    TestClip clip;
    clip.fps = fps;
    for (int i = 0; i < n; ++i) {
        clip.images.push_back(SolidImage(size, size, uint32_t(i + 1) * 0x101010));
        TestFrame frame;
        frame.image = int16_t(i);
        clip.frames.push_back(frame);
    }
    return clip;
}

std::string WriteClip(const TestClip& clip) {
    std::string dir;
    std::string records;
    // The directory's size has to be known before a record offset can be written: 12 bytes per
    // image, and 32 per frame plus 4 per command.
    size_t dirBytes = clip.images.size() * 12;
    for (const TestFrame& f : clip.frames) dirBytes += 32 + 4 * f.commands.size();
    const size_t recordsStart = 32 + dirBytes;
    for (const TestImage& image : clip.images) {
        const size_t offset = recordsStart + records.size();
        std::string record;
        Put32(record, uint32_t(image.width));
        Put32(record, uint32_t(image.height));
        Put32(record, image.key);
        record.push_back(char(image.channelBits[0]));
        record.push_back(char(image.channelBits[1]));
        record.push_back(char(image.channelBits[2]));
        record.push_back(0);
        record.append(reinterpret_cast<const char*>(image.rows.data()), image.rows.size());
        Put32(dir, uint32_t(offset));
        Put32(dir, uint32_t(image.sizeField ? image.sizeField : int32_t(record.size())));
        Put32(dir, uint32_t(image.type));
        records += record;
    }
    for (const TestFrame& f : clip.frames) {
        PutF64(dir, f.x);
        PutF64(dir, f.y);
        PutF64(dir, f.z);
        // Going through uint16_t writes an index of -1 as the bytes FF FF.
        dir.push_back(char(uint16_t(f.image)));
        dir.push_back(char(uint16_t(f.image) >> 8));
        dir.push_back(char(f.commands.size()));
        dir.push_back(char(f.commands.size() >> 8));
        Put32(dir, 0);
        for (int32_t c : f.commands) Put32(dir, uint32_t(c));
    }
    std::string out;
    Put32(out, uint32_t(clip.magic));
    Put32(out, 0);
    // The overrides change just what the header claims; the record offsets still follow the real
    // directory size.
    Put32(out, uint32_t(clip.overrideCounts ? clip.dirSize : int32_t(dir.size())));
    Put32(out, 0);
    Put32(out, 0);
    uint32_t fpsBits;
    std::memcpy(&fpsBits, &clip.fps, 4);
    Put32(out, fpsBits);
    Put32(out, uint32_t(clip.overrideCounts ? clip.imageCount : int32_t(clip.images.size())));
    Put32(out, uint32_t(clip.overrideCounts ? clip.frameCount : int32_t(clip.frames.size())));
    return out + dir + records;
}
