// The clip file format (read only). All numbers are little-endian.
#pragma once
#include <cstdint>
#include <string>

// The file OClip::LoadFile opens for a clip's name: the program's rule for file names, except that
// a path from the root is used as given.
std::string ClipFilePath(const char* name);

enum : int32_t { CLIP_FILE_MAGIC = 137 };
enum : uint16_t { CLIP_IMAGE_BITMAP = 1 };

// The 32 bytes at the start of the file; the directory of dirSize bytes follows.
struct OClipHeader {
    enum { SIZE = 32 };
    int32_t magic = 0;
    int32_t dirSize = 0;
    float fps = 0;
    int32_t imageCount = 0;
    int32_t frameCount = 0;

    static OClipHeader Parse(const uint8_t* bytes);
};

// 12 bytes per image, at the start of the directory.
struct OClipImageEntry {
    enum { SIZE = 12 };
    int32_t offset = 0;   // of the image record, from the start of the file
    int32_t size = 0;     // of the image record; must be greater than 16
    int32_t type = 0;     // only the low 16 bits count

    static OClipImageEntry Parse(const uint8_t* bytes);
};

// 32 bytes per frame, followed by commandCount int32 command values.
struct OClipFrameEntry {
    enum { SIZE = 32 };
    double x = 0, y = 0, z = 0;
    int16_t image = 0;
    uint16_t commandCount = 0;

    static OClipFrameEntry Parse(const uint8_t* bytes);
};

// The 16-byte header of an image record, followed by the pixel rows in DIB layout.
struct OBitmapRecord {
    enum { SIZE = 16 };
    int32_t width = 0;
    int32_t height = 0;   // positive: rows stored bottom-up; negative: top-down
    int32_t keyColor = 0;
    uint8_t channelBits[3] = {0, 0, 0};

    int Depth() const { return channelBits[0] + channelBits[1] + channelBits[2]; }
    static OBitmapRecord Parse(const uint8_t* bytes);
};

// The largest frame rate a clip file may give: faster clips would only spin the tick thread.
constexpr float CLIP_MAX_FPS = 1000.0f;
// Pixel rows are addressed with 16-bit strides.
constexpr int32_t CLIP_MAX_STRIDE = 65535;
