// The engine's picture: a device-independent bitmap with a colour key, a key tolerance that
// softens the edges around keyed pixels, and a cached stretched copy for zoomed windows.
#pragma once
#include <cstdint>
#include <memory>
#include "engine/OGraph.h"
#include "engine/OpaqueRuns.h"

// The 40-byte header of a device-independent bitmap.
struct OBitmapInfoHeader {
    uint32_t biSize = 40;
    int32_t biWidth = 0;
    int32_t biHeight = 0;          // positive: rows stored bottom-up; negative: top-down
    uint16_t biPlanes = 1;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;    // BI_RGB
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 2816;
    int32_t biYPelsPerMeter = 2816;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(OBitmapInfoHeader) == 40, "a bitmap header is 40 bytes");

// The header block: the header, room for three bit-field masks and 256 palette entries.
struct OBitmapInfo {
    OBitmapInfoHeader header;
    uint32_t masks[3] = {};
    uint32_t colors[256] = {};
};
static_assert(sizeof(OBitmapInfo) == 1076, "a bitmap header block is 1076 bytes");

class OBitmap : public OGraph {
public:
    OBitmap();

    ~OBitmap() override;                                                // slot 0
    void ReleaseContent() override;                                     // slot 1
    OGraph* Clone() override;                                           // slot 5
    bool MoveTo(double x, double y, double z) override;                 // slot 7
    bool SetSize(double width, double height, double depth) override;  // slot 8
    bool FollowParent(double dx, double dy, double dz) override;        // slot 9
    bool ReadStream(std::istream& stream, int32_t size) override;       // slot 11
    void Draw(ORect& area) override;                                    // slot 14
    void SetVisible(bool visible) override;                             // slot 15
    void SetTransparency(int32_t t) override;                           // slot 16

    // A blank bitmap filled with color, which becomes its key (so it starts fully transparent).
    // The pixels of a sheet of a colour other than 0 are made when they are first needed (drawn,
    // read, written, shared with a clone or stretched): a window-sized sheet that stays hidden,
    // as a never-paused game's pause sheet, takes no memory.
    void Create(double width, double height, int bits, uint32_t color);
    // The pixels, made now if the sheet had not needed them yet; null for a bitmap without any.
    // Whoever reads or writes pixels directly takes them from here.
    uint8_t* Pixels() const;
    // Rows are counted from the bottom of the picture in both row orders.
    void SetPixel(int px, int py, uint32_t value);
    uint32_t GetPixel(int px, int py) const;
    // The stretched copy for a window drawn at another scale, rebuilt when the size changes.
    OBitmap* GetScaledCopy(double w, double h);
    bool CopyFrom(const OBitmap* source);

    // The opaque runs of the pixels for keyColor, found at the first drawing and shared with the
    // clones; null when the picture has none for that key or has a key tolerance (the blender then
    // tests every pixel).
    const OpaqueRuns* KeyRuns();
    // Whoever writes into the pixels other than through SetPixel calls this, so that the runs are
    // found again.
    void PixelsChanged();

    int BitCount() const { return info ? info->header.biBitCount : 0; }
    // Number of pixel rows (the magnitude of the header height).
    int Rows() const;

    uint32_t keyColor = 0;
    int32_t keyTolerance = 0;
    OBitmap* scaledCopy = nullptr;
    OBitmap* scaledFrom = nullptr;
    OBitmapInfo* info = nullptr;
    uint32_t infoSize = 0;
    uint8_t* pixels = nullptr;
    int32_t stride = 0;

    uint64_t scaledFromSerial = 0;
    // Create's colour while its pixels are still to be made.
    bool fillPending = false;
    uint32_t fillColor = 0;
    // Made with the pixels and shared by the clones as they share the pixels.
    std::shared_ptr<OpaqueRuns> opaqueRuns;
};
