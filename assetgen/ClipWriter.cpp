/*
 * Serialises a clip into one byte vector in a single forward pass. The directory precedes the
 * records it points to, so EncodeClip first works out the directory's size and then derives each
 * record's offset from the picture dimensions. WriteRecord must therefore emit exactly as many
 * bytes as that arithmetic predicts.
 */
#include "assetgen/ClipWriter.h"

#include <cstring>

namespace art {

namespace {

class Bytes {
public:
    void I16(int16_t v) { Raw(&v, 2); }
    void U16(uint16_t v) { Raw(&v, 2); }
    void I32(int32_t v) { Raw(&v, 4); }
    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void U8(uint8_t v) { data.push_back(v); }
    std::vector<uint8_t> data;

private:
    // The build machines are little-endian, as the format is.
    void Raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        data.insert(data.end(), b, b + n);
    }
};

void WriteRecord(Bytes& out, const Picture& p) {
    out.I32(p.width);
    out.I32(p.height);  // positive: rows stored bottom-up
    out.U32(KeyPixelValue());
    out.U8(8); out.U8(8); out.U8(8);
    out.U8(0);
    // A width of 5 gives 15 colour bytes and a stride of 16, so one zero byte pads each row.
    int32_t stride = RecordStride(p.width);
    for (int row = p.height - 1; row >= 0; --row) {
        for (int x = 0; x < p.width; ++x) {
            const uint8_t* px = p.At(x, row);
            out.U8(px[2]); out.U8(px[1]); out.U8(px[0]);  // blue, green, red
        }
        for (int pad = p.width * 3; pad < stride; ++pad) out.U8(0);
    }
}

}  // namespace

uint32_t KeyPixelValue() { return uint32_t(kKeyB) | uint32_t(kKeyG) << 8 | uint32_t(kKeyR) << 16; }

std::vector<uint8_t> EncodeClip(const Clip& clip) {
    int32_t dirSize = int32_t(clip.images.size()) * 12;
    // A frame entry takes 32 bytes (three doubles, two 16-bit fields, one 32-bit field) plus 4 per
    // command.
    for (const ClipFrame& f : clip.frames) dirSize += 32 + 4 * int32_t(f.commands.size());

    Bytes out;
    out.I32(kClipFileMagic);
    out.I32(0);
    out.I32(dirSize);
    out.I32(0);
    out.I32(0);
    out.F32(clip.fps);
    out.I32(int32_t(clip.images.size()));
    out.I32(int32_t(clip.frames.size()));

    int32_t offset = 32 + dirSize;
    for (const Picture& p : clip.images) {
        // The 16 counts the fields WriteRecord puts before the rows; the two must change together.
        int32_t size = 16 + RecordStride(p.width) * p.height;
        out.I32(offset);
        out.I32(size);
        out.I32(kClipImageBitmap);
        offset += size;
    }
    for (const ClipFrame& f : clip.frames) {
        out.F64(f.x); out.F64(f.y); out.F64(f.z);
        out.I16(int16_t(f.image));
        out.U16(uint16_t(f.commands.size()));
        out.I32(0);
        for (int32_t c : f.commands) out.I32(c);
    }
    // Records follow in the directory's order, because the offsets were accumulated in that order.
    for (const Picture& p : clip.images) WriteRecord(out, p);
    return out.data;
}

}  // namespace art
