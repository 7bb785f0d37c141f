// The clip file reader: OClip::LoadFile, OClip::ReadStream and OBitmap::ReadStream. Clip files
// are outside input, so every count, size and offset is checked against what the file holds
// before anything is allocated or read.
#include "engine/OClipFile.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>
#include "engine/OBitmap.h"
#include "engine/OClip.h"
#include "platform/Files.h"

namespace {

int32_t I32(const uint8_t* p) {
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                   uint32_t(p[3]) << 24);
}

uint16_t U16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

float F32(const uint8_t* p) {
    const uint32_t bits = uint32_t(I32(p));
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

double F64(const uint8_t* p) {
    const uint64_t bits = uint64_t(uint32_t(I32(p))) | uint64_t(uint32_t(I32(p + 4))) << 32;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

bool ReadExact(std::istream& in, void* to, int64_t n) {
    if (n == 0) return true;
    in.read(static_cast<char*>(to), std::streamsize(n));
    return bool(in) && in.gcount() == std::streamsize(n);
}

// Bytes from the current position to the end of the stream; -1 when the stream cannot tell.
int64_t BytesLeft(std::istream& in) {
    const std::streampos here = in.tellg();
    if (here == std::streampos(-1)) return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    if (end == std::streampos(-1) || !in) return -1;
    return int64_t(end - here);
}

// Whether n more bytes can be read: refused early, so that a damaged count never turns into a
// huge allocation.
bool Fits(std::istream& in, int64_t n) {
    const int64_t left = BytesLeft(in);
    return left < 0 ? n <= (int64_t(1) << 28) : n <= left;
}

} // namespace

std::string ClipFilePath(const char* name) {
    if (name == nullptr) return {};
    if (name[0] == '/' && name[1] != '\0') return plat::ResolvePath(name);
    return plat::ProgramFilePath(name);
}

OClipHeader OClipHeader::Parse(const uint8_t* b) {
    OClipHeader h;
    h.magic = I32(b);
    h.dirSize = I32(b + 8);
    h.fps = F32(b + 20);
    h.imageCount = I32(b + 24);
    h.frameCount = I32(b + 28);
    return h;
}

OClipImageEntry OClipImageEntry::Parse(const uint8_t* b) {
    OClipImageEntry e;
    e.offset = I32(b);
    e.size = I32(b + 4);
    e.type = I32(b + 8);
    return e;
}

OClipFrameEntry OClipFrameEntry::Parse(const uint8_t* b) {
    OClipFrameEntry f;
    f.x = F64(b);
    f.y = F64(b + 8);
    f.z = F64(b + 16);
    f.image = int16_t(U16(b + 24));
    f.commandCount = U16(b + 26);
    return f;
}

OBitmapRecord OBitmapRecord::Parse(const uint8_t* b) {
    OBitmapRecord r;
    r.width = I32(b);
    r.height = I32(b + 4);
    r.keyColor = I32(b + 8);
    r.channelBits[0] = b[12];
    r.channelBits[1] = b[13];
    r.channelBits[2] = b[14];
    return r;
}

bool OClip::LoadFile(const char* path) {
    const std::string name = ClipFilePath(path);
    if (name.empty()) return false;
    // Only a regular file is read: a named pipe or a device in its place fails at once.
    plat::RegularFileStream in(name);
    if (!in) return false;
    return ReadStream(in, -1);
}

bool OClip::ReadStream(std::istream& in, int32_t) {
    if (shareCount > 0) return true;
    ReleaseContent();

    // Bitmaps read but not yet given to a frame, with the serials that prove them.
    std::vector<std::pair<OBitmap*, uint64_t>> images;
    auto releaseUnattached = [&images] {
        for (auto& [bitmap, id] : images) {
            if (IsGraphAlive(bitmap, id) && bitmap->LiveParent() == nullptr) bitmap->Release();
        }
        images.clear();
    };
    auto fail = [&releaseUnattached] {
        releaseUnattached();
        return false;
    };

    try {
        uint8_t headerBytes[OClipHeader::SIZE];
        if (!ReadExact(in, headerBytes, OClipHeader::SIZE)) return false;
        const OClipHeader header = OClipHeader::Parse(headerBytes);
        if (header.magic != CLIP_FILE_MAGIC) return false;
        // Not a number, or a rate that would only spin the tick thread.
        if (std::isnan(header.fps) || header.fps > CLIP_MAX_FPS) return false;
        fps = header.fps < 0 ? 0 : int32_t(header.fps);

        const int64_t dirSize = header.dirSize;
        const int64_t imagesBytes = int64_t(header.imageCount) * OClipImageEntry::SIZE;
        const int64_t framesBytes = int64_t(header.frameCount) * OClipFrameEntry::SIZE;
        if (dirSize < 0 || header.imageCount < 0 || header.frameCount < 0) return false;
        if (imagesBytes + framesBytes > dirSize || !Fits(in, dirSize)) return false;
        std::vector<uint8_t> dir(static_cast<size_t>(dirSize));
        if (!ReadExact(in, dir.data(), dirSize)) return false;

        for (int32_t i = 0; i < header.imageCount; ++i) {
            const OClipImageEntry entry = OClipImageEntry::Parse(&dir[size_t(i) * OClipImageEntry::SIZE]);
            if ((entry.type & 0xFFFF) != CLIP_IMAGE_BITMAP) continue;
            if (entry.offset < 0) return fail();
            in.clear();
            in.seekg(std::streamoff(entry.offset), std::ios::beg);
            if (!in) return fail();
            OBitmap* bitmap = new OBitmap;
            images.emplace_back(bitmap, bitmap->Serial());
            if (!bitmap->ReadStream(in, entry.size)) return fail();
        }

        size_t at = size_t(imagesBytes);
        for (int32_t i = 0; i < header.frameCount; ++i) {
            if (at + OClipFrameEntry::SIZE > dir.size()) return fail();
            const OClipFrameEntry entry = OClipFrameEntry::Parse(&dir[at]);
            at += OClipFrameEntry::SIZE;
            const size_t commandBytes = size_t(entry.commandCount) * 4;
            if (at + commandBytes > dir.size()) return fail();
            std::vector<int32_t> frameCommands(entry.commandCount);
            for (size_t c = 0; c < frameCommands.size(); ++c) frameCommands[c] = I32(&dir[at + 4 * c]);
            at += commandBytes;
            if (entry.image < 0 || size_t(entry.image) >= images.size()) return fail();
            if (!std::isfinite(entry.x) || !std::isfinite(entry.y) || !std::isfinite(entry.z)) {
                return fail();
            }

            OBitmap* image = images[size_t(entry.image)].first;
            if (!IsGraphAlive(image, images[size_t(entry.image)].second)) return fail();
            // An image that already serves a frame is shown again by a clone sharing its pixels.
            OGraph* frame = image->parent != nullptr ? image->Clone() : image;
            width = std::max(width, frame->width);
            height = std::max(height, frame->height);
            frame->commands.swap(frameCommands);
            frame->MoveTo(entry.x, entry.y, entry.z);
            AddFrame(frame);
            if (frame != image && frame->LiveParent() == nullptr) frame->Release();
        }
    } catch (const std::bad_alloc&) {
        return fail();
    }
    releaseUnattached();
    return true;
}

bool OClip::ReadFrom(const OClip* loaded) {
    if (shareCount > 0) return true;
    ReleaseContent();
    if (loaded == nullptr || loaded == this) return false;
    fps = loaded->fps;
    for (int32_t i = 0; size_t(i) < loaded->frames.size(); ++i) {
        OGraph* image = loaded->FrameAt(i);
        if (image == nullptr) return false;
        // A clone takes the place and size of the picture it shares; the frame's own come after.
        OGraph* frame = image->Clone();
        if (frame == nullptr) return false;
        width = std::max(width, image->width);
        height = std::max(height, image->height);
        frame->commands = image->commands;
        frame->MoveTo(image->x, image->y, image->z);
        frame->SetVisible(true);   // as a picture fresh from the file; AddFrame decides
        AddFrame(frame);
        if (frame->LiveParent() != this) frame->Release();
    }
    return true;
}

bool OBitmap::ReadStream(std::istream& in, int32_t size) {
    if (shareCount != 0) return false;
    ReleaseContent();
    if (size <= OBitmapRecord::SIZE) return false;
    uint8_t recordBytes[OBitmapRecord::SIZE];
    if (!ReadExact(in, recordBytes, OBitmapRecord::SIZE)) return false;
    const OBitmapRecord record = OBitmapRecord::Parse(recordBytes);

    // The window buffers are 24-bit: a picture of another depth would be blended with the wrong
    // pixel size, past the ends of its rows.
    const int bits = record.Depth();
    if (bits != 24 || record.width < 0) return false;
    const int64_t rows = record.height < 0 ? -int64_t(record.height) : int64_t(record.height);
    const int64_t rowBytes = (int64_t(record.width) * bits + 31) / 32 * 4;
    if (rowBytes > CLIP_MAX_STRIDE) return false;
    const int64_t imageBytes = rowBytes * rows;
    if (imageBytes > int64_t(UINT32_MAX) || !Fits(in, imageBytes)) return false;

    info = new OBitmapInfo;
    infoSize = sizeof(OBitmapInfo);
    OBitmapInfoHeader& h = info->header;
    h.biWidth = record.width;
    h.biHeight = record.height;
    h.biBitCount = uint16_t(bits);
    h.biSizeImage = uint32_t(imageBytes);
    width = record.width;
    height = double(rows);
    stride = int32_t(rowBytes);
    // Four spare bytes after the last row.
    pixels = new uint8_t[size_t(imageBytes) + 4]();
    opaqueRuns = std::make_shared<OpaqueRuns>();
    if (!ReadExact(in, pixels, imageBytes)) return false;
    keyColor = uint32_t(record.keyColor);
    keyTolerance = 0;
    return true;
}
