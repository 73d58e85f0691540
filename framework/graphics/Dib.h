#pragma once
// Device-independent bitmaps: the ".bmp" reader and packed bitmaps (header, colour table and pixels in one
// block).
//
// A bitmap file may start with the 14-byte file header ("BM", then at bytes 10-13 the offset of the pixels);
// without it the file is read from its start. The information header follows: 40 bytes (or a longer variant,
// whose extra fields are passed over), or the 12-byte OS/2 core header (16-bit width, height, planes, bit count)
// with 3-byte colour entries, which come back widened to the 40-byte header and 4-byte entries.
//
// Files are hostile: header sizes, sizes, bit counts, colour counts and the pixel offset are checked, sizes are
// computed wide and bounded, and a file that is cut short gives no bitmap. A packed bitmap from this reader
// always has a 40-byte header whose size field says 40, its colours-used field equal to its colour count, and
// an image size that covers every row of an uncompressed bitmap.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiPalette.h"

class zPackedDib {
public:
    static constexpr size_t kHeaderSize = 40;

    explicit zPackedDib(size_t size) : mBytes(size, 0) {}

    uint8_t* Data() { return mBytes.data(); }
    const uint8_t* Data() const { return mBytes.data(); }
    size_t Size() const { return mBytes.size(); }
    void Resize(size_t size) { mBytes.resize(size, 0); }

    GdiDibHeader Header() const;
    void SetHeader(const GdiDibHeader& header);
    // The colour table (header size on) and the pixels (after colour count x 4 bytes of table).
    uint8_t* ColorTable() { return mBytes.data() + kHeaderSize; }
    const uint8_t* ColorTable() const { return mBytes.data() + kHeaderSize; }
    const uint8_t* Pixels() const;

private:
    std::vector<uint8_t> mBytes;
};

// Where ReadDibInfo reads from: a file or a block in memory.
class zDibSource {
public:
    virtual ~zDibSource() = default;
    // Up to size bytes; the number read.
    virtual size_t Read(void* buffer, size_t size) = 0;
    virtual int64_t Tell() = 0;
    virtual bool Seek(int64_t position) = 0;   // from the start
};

class zMemoryDibSource : public zDibSource {
public:
    zMemoryDibSource(const uint8_t* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    size_t Read(void* buffer, size_t size) override;
    int64_t Tell() override { return int64_t(mPosition); }
    bool Seek(int64_t position) override;

private:
    const uint8_t* mBytes;
    size_t mSize;
    size_t mPosition = 0;
};

// Largest bitmap side and pixel block the reader accepts.
inline constexpr int32_t kDibMaxSide = 32768;
inline constexpr uint64_t kDibMaxImageBytes = uint64_t(64) << 20;

// Bytes of one row: ((width x bitCount + 31) AND NOT 31) / 8.
constexpr uint64_t dibRowBytes(uint64_t width, uint64_t bitCount) { return ((width * bitCount + 31) & ~uint64_t(31)) / 8; }

// Colours used when not 0, else 2 to the bit count for up to 8 bits, else 0.
uint32_t DibColorCount(const GdiDibHeader& header);
uint32_t DibColorCount(const zPackedDib& dib);
// The colour table of a packed bitmap: its address plus its header size.
const uint8_t* DibColorTable(const uint8_t* packed);
uint32_t DibCompression(const zPackedDib& dib);

// Header and colour table read from the source, leaving it at the first pixel byte; null when the bitmap is
// malformed or cut short.
std::unique_ptr<zPackedDib> ReadDibInfo(zDibSource& source);
// A whole packed bitmap from the source; null on any failure.
std::unique_ptr<zPackedDib> ReadDib(zDibSource& source);
// The bitmap file of that name, else the program bitmap resource of that name; null when neither is found or
// it is malformed. The result is always the caller's own copy.
std::unique_ptr<zPackedDib> LoadDib(const char* name);

// Fills the colour table from a palette (null: the platform's default palette of the 20 static colours). Usage 1
// writes the 16-bit indices 0, 1, 2, ...; any other usage copies up to 256 palette colours (blue, green, red, 0).
// False only for a null bitmap.
bool FillDibColorTable(zPackedDib* dib, const GdiPalette* palette, int32_t usage);

// A zero-filled packed bitmap (bit count 1, 4, 8, 16, 24 or 32; positive sizes) with room for a 256-entry table:
// colours used 16 for 4 bits, 256 for 8 bits, else 0, filled with the 16 standard colours repeated. Null for
// other arguments or a block too large.
std::unique_ptr<zPackedDib> NewDib(int32_t bitCount, int32_t width, int32_t height);

// Program bitmap resources (the program's resource table answers them; none by default).
using zBitmapResourceLookup = bool (*)(const char* name, std::vector<uint8_t>& packed);
void SetBitmapResourceLookup(zBitmapResourceLookup lookup);
