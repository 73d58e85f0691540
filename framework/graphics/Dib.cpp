/*
 * Reads, creates and recolours bitmaps held as one packed block: header, colour table, pixels.
 * LoadDib picks a file or the registered look-up and wraps it in a zDibSource. ReadDib then calls
 * ReadDibInfo, which checks the header, builds the block with its colour table and leaves the
 * source at the pixels, and finally appends the pixels itself. NewDib builds a block from
 * dimensions alone, and FillDibColorTable rewrites the colours of an existing one. Failures in
 * reading or creating give a null pointer, never a partly filled block.
 */
#include "framework/graphics/Dib.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/gdi/GdiColorTable.h"
#include "platform/sys/SysFile.h"

namespace {

// While this is null, LoadDib finds files only.
zBitmapResourceLookup gBitmapLookup = nullptr;

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Built byte by byte, so neither the host's byte order nor the pointer's alignment matters.
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

bool ValidBitCount(uint32_t bitCount)
{
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kLongestHeader = 124;

class FileDibSource : public zDibSource {
public:
    explicit FileDibSource(SysFile& file) : mFile(file) {}
    size_t Read(void* buffer, size_t size) override
    {
        size_t moved = 0;
        // A failed read counts as 0 bytes, which the readers below treat as a short read.
        return mFile.Read(buffer, size, moved) == 0 ? moved : 0;
    }
    int64_t Tell() override
    {
        int64_t position = 0;
        return mFile.GetPosition(position) == 0 ? position : -1;
    }
    bool Seek(int64_t position) override
    {
        int64_t at = 0;
        return position >= 0 && mFile.Seek(position, SysFile::kFromStart, at) == 0;
    }

private:
    SysFile& mFile;
};

// The 16 standard colours (red, green, blue) of new bitmaps.
constexpr uint8_t kVgaColors[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},  {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

}  // namespace

GdiDibHeader zPackedDib::Header() const
{
    // Decodes a copy from the block's bytes; a change to it takes effect only through SetHeader.
    GdiDibHeader header;
    header.Read(mBytes.data(), mBytes.size());
    return header;
}

void zPackedDib::SetHeader(const GdiDibHeader& header)
{
    // A block shorter than a header is grown first, so that Write has room.
    if (mBytes.size() < kHeaderSize) mBytes.resize(kHeaderSize, 0);
    header.Write(mBytes.data());
}

const uint8_t* zPackedDib::Pixels() const
{
    // The pixel start depends on the colour count: an 8-bit bitmap with 256 colours has its pixels
    // 1024 bytes after the header. Changing colorsUsed in the header therefore moves this address.
    const size_t offset = kHeaderSize + size_t(4) * DibColorCount(*this);
    return offset <= mBytes.size() ? mBytes.data() + offset : nullptr;
}

size_t zMemoryDibSource::Read(void* buffer, size_t size)
{
    // Seek refuses positions past the end and Read stops at it, so the subtraction does not wrap.
    const size_t n = std::min(size, mSize - mPosition);
    if (n > 0) std::memcpy(buffer, mBytes + mPosition, n);
    mPosition += n;
    return n;
}

bool zMemoryDibSource::Seek(int64_t position)
{
    if (position < 0 || uint64_t(position) > mSize) return false;
    mPosition = size_t(position);
    return true;
}

uint32_t DibColorCount(const GdiDibHeader& header)
{
    // An explicit count wins. Otherwise up to 8 bits give a full table, such as 16 entries for 4
    // bits, and deeper bitmaps have none.
    if (header.colorsUsed != 0) return header.colorsUsed;
    if (header.bitCount <= 8) return uint32_t(1) << header.bitCount;
    return 0;
}

uint32_t DibColorCount(const zPackedDib& dib)
{
    return dib.Size() >= zPackedDib::kHeaderSize ? DibColorCount(dib.Header()) : 0;
}

const uint8_t* DibColorTable(const uint8_t* packed)
{
    // The block's first four bytes hold the header's own size, so the table is found behind longer
    // headers as well.
    return packed == nullptr ? nullptr : packed + Le32(packed);
}

uint32_t DibCompression(const zPackedDib& dib)
{
    return dib.Header().compression;
}

std::unique_ptr<zPackedDib> ReadDibInfo(zDibSource& source)
{
    const int64_t start = source.Tell();
    if (start < 0) return nullptr;
    uint8_t fileHeader[14];
    if (source.Read(fileHeader, sizeof fileHeader) < sizeof fileHeader) return nullptr;
    int64_t pixelOffset = -1;
    // The bytes "BM" mark a bitmap file, whose header gives the pixel offset at byte 10. Without
    // them the source is taken to begin with the bitmap header, so it is rewound to the start.
    if (Le16(fileHeader) == 0x4D42) {
        pixelOffset = Le32(fileHeader + 10);
    } else if (!source.Seek(start)) {
        return nullptr;
    }

    const int64_t headerStart = source.Tell();
    uint8_t raw[40] = {};
    if (source.Read(raw, 4) < 4) return nullptr;
    const uint32_t headerSize = Le32(raw);
    GdiDibHeader header;
    const bool core = headerSize == kCoreHeaderSize;
    // The 12-byte header has 16-bit fields, so its height cannot be negative.
    if (core) {
        if (source.Read(raw + 4, 8) < 8) return nullptr;
        header.width = Le16(raw + 4);
        header.height = Le16(raw + 6);
        header.planes = Le16(raw + 8);
        header.bitCount = Le16(raw + 10);
    } else if (headerSize >= 40 && headerSize <= kLongestHeader) {
        if (source.Read(raw + 4, 36) < 36) return nullptr;
        header.Read(raw, sizeof raw);
        // Longer headers are cut to their first 40 bytes. For a size of 108, the seek skips the
        // other 68 so that the next read starts at the colour table.
        if (headerSize > 40 && !source.Seek(headerStart + headerSize)) return nullptr;
    } else {
        return nullptr;
    }
    // The stored header is the short form whatever was read, and DibColorTable relies on this size
    // to find the table.
    header.size = 40;

    // A negative height means rows stored top-down. It is widened before the sign change because
    // the lowest 32-bit value has no positive counterpart.
    const int64_t rows = header.height < 0 ? -int64_t(header.height) : int64_t(header.height);
    // These limits must hold before the sizes below are computed and allocated; 256 colours keep
    // the table within 1024 bytes.
    if (!ValidBitCount(header.bitCount) || header.width <= 0 || header.width > kDibMaxSide || rows == 0 ||
        rows > kDibMaxSide || header.compression > 3 || header.colorsUsed > 256) {
        return nullptr;
    }
    const uint32_t count = DibColorCount(header);
    const uint64_t rowsBytes = dibRowBytes(uint64_t(header.width), header.bitCount) * uint64_t(rows);
    const bool runLength = header.compression == 1 || header.compression == 2;
    // Run-length data has no size that follows from width and height, so the header's value is
    // used unless it is 0. For other bitmaps the header's value is ignored.
    const uint64_t imageSize = runLength && header.sizeImage != 0 ? header.sizeImage : rowsBytes;
    if (imageSize > kDibMaxImageBytes) return nullptr;
    header.sizeImage = uint32_t(imageSize);
    // The implied count is written out, so ReadDib can use colorsUsed directly.
    header.colorsUsed = count;

    auto dib = std::make_unique<zPackedDib>(zPackedDib::kHeaderSize + size_t(4) * count);
    dib->SetHeader(header);
    uint8_t* table = dib->ColorTable();
    if (core) {
        if (source.Read(table, size_t(3) * count) < size_t(3) * count) return nullptr;
        // The three-byte entries were read into the front of the table and are spread to four
        // bytes in place, last entry first. Entry 1 moves from bytes 3-5 to 4-7, which would
        // destroy entry 2 at bytes 6-8 had it not been moved already. The ranges overlap, so all
        // three bytes are fetched before any is written.
        for (uint32_t i = count; i-- > 0;) {
            const uint8_t b = table[3 * i], g = table[3 * i + 1], r = table[3 * i + 2];
            table[4 * i] = b;
            table[4 * i + 1] = g;
            table[4 * i + 2] = r;
            table[4 * i + 3] = 0;
        }
    } else if (source.Read(table, size_t(4) * count) < size_t(4) * count) {
        return nullptr;
    }
    // The offset counts from the file header. Without one, the pixels are taken to follow the
    // colour table directly.
    if (pixelOffset >= 0 && !source.Seek(start + pixelOffset)) return nullptr;
    return dib;
}

std::unique_ptr<zPackedDib> ReadDib(zDibSource& source)
{
    std::unique_ptr<zPackedDib> dib = ReadDibInfo(source);
    if (!dib) return nullptr;
    const GdiDibHeader header = dib->Header();
    const size_t tableEnd = zPackedDib::kHeaderSize + size_t(4) * header.colorsUsed;
    dib->Resize(tableEnd + header.sizeImage);
    // Data() is fetched after Resize because growing the block may move it.
    if (source.Read(dib->Data() + tableEnd, header.sizeImage) < header.sizeImage) return nullptr;
    return dib;
}

std::unique_ptr<zPackedDib> LoadDib(const char* name)
{
    if (name == nullptr || name[0] == 0) return nullptr;
    SysFile file;
    if (file.Open(name, SysFile::kRead) == 0) {
        FileDibSource source(file);
        // A file that opens but does not parse gives null; the look-up is tried only when opening
        // fails.
        return ReadDib(source);
    }
    std::vector<uint8_t> packed;
    if (gBitmapLookup == nullptr || !gBitmapLookup(name, packed)) return nullptr;
    zMemoryDibSource source(packed.data(), packed.size());
    return ReadDib(source);
}

void SetBitmapResourceLookup(zBitmapResourceLookup lookup)
{
    gBitmapLookup = lookup;
}

bool FillDibColorTable(zPackedDib* dib, const GdiPalette* palette, int32_t usage)
{
    if (dib == nullptr) return false;
    // Built on the first call and kept for the rest of the program.
    static const GdiPalette* const kDefault = [] {
        GdiPaletteEntry entries[kGdiStaticCount];
        for (int k = 0; k < kGdiStaticCount; ++k) entries[k].rgb = kGdiStaticColors[k];
        return new GdiPalette(entries, kGdiStaticCount);
    }();
    if (palette == nullptr) palette = kDefault;
    const GdiDibHeader header = dib->Header();
    uint32_t count = DibColorCount(header);
    // With compression 3 the three entries are channel masks, not colours, so they are left as
    // they are.
    if (count == 3 && header.compression == 3) count = 0;
    if (count == 0) return true;
    // Never past the block: the table holds what the block has room for.
    const size_t room = dib->Size() > zPackedDib::kHeaderSize ? (dib->Size() - zPackedDib::kHeaderSize) / 4 : 0;
    count = uint32_t(std::min<size_t>(count, room));
    uint8_t* table = dib->ColorTable();
    // Here the table receives 16-bit palette indexes, low byte first, in place of colours: entry 5
    // puts 5 and 0 in bytes 10 and 11.
    if (usage == 1) {
        for (uint32_t i = 0; i < count; ++i) {
            table[2 * i] = uint8_t(i);
            table[2 * i + 1] = uint8_t(i >> 8);
        }
        return true;
    }
    // Entries beyond the palette's last colour keep their old values.
    count = std::min<uint32_t>({count, 256u, uint32_t(palette->Count())});
    for (uint32_t i = 0; i < count; ++i) {
        const GdiRgb c = palette->Entry(int(i)).rgb;
        table[4 * i] = c.b;
        table[4 * i + 1] = c.g;
        table[4 * i + 2] = c.r;
        table[4 * i + 3] = 0;
    }
    return true;
}

std::unique_ptr<zPackedDib> NewDib(int32_t bitCount, int32_t width, int32_t height)
{
    if (!ValidBitCount(uint32_t(bitCount)) || width <= 0 || height <= 0 || width > kDibMaxSide ||
        height > kDibMaxSide) {
        return nullptr;
    }
    const uint64_t imageSize = dibRowBytes(uint64_t(width), uint64_t(bitCount)) * uint64_t(height);
    if (imageSize > kDibMaxImageBytes) return nullptr;
    // The extra 1064 bytes are the same for every bit count, while Pixels() follows the actual
    // colour count. A 24-bit bitmap therefore has its pixels right after the header and spare room
    // at the end.
    auto dib = std::make_unique<zPackedDib>(size_t(imageSize) + 1064);
    GdiDibHeader header;
    header.size = 40;
    header.width = width;
    header.height = height;
    header.planes = 1;
    header.bitCount = uint16_t(bitCount);
    header.compression = 0;
    header.sizeImage = uint32_t(imageSize);
    // A 1-bit bitmap stores 0 here, so the loop below skips its table, although DibColorCount
    // answers 2 for it.
    header.colorsUsed = bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    dib->SetHeader(header);
    uint8_t* table = dib->ColorTable();
    for (uint32_t i = 0; i < header.colorsUsed; ++i) {
        // A 256-colour table repeats the 16 colours: entry 17 gets colour 1, (128, 0, 0), stored
        // blue first as 0, 0, 128.
        const uint8_t* c = kVgaColors[i % 16];
        table[4 * i] = c[2];
        table[4 * i + 1] = c[1];
        table[4 * i + 2] = c[0];
    }
    return dib;
}
