/*
 * Turns the raw bytes of one map encode file into host-order tables, and holds the size rules that
 * reading and writing share. The parser walks the blocks in file order, because the place of each
 * one depends on counts read before it, and it checks a block against the length before touching
 * it. The caller's tables are filled only after the last check and both allocations, so a rejected
 * file leaves them as they were.
 */
#include "game/mapview/MapEncodeFile.h"

#include <cstring>
#include <utility>

#include "framework/base/zFile.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"

namespace {
// Built byte by byte, so host byte order and the alignment of p do not matter; the caller must
// have checked that four bytes are there.
uint32_t readU32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}
uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
}  // namespace

uint32_t mapEncodeHeaderSkip(int scale)
{
    return scale == kMapEncodeFull ? kMapEncodeFullHeaderSkip : kMapEncodeStrategicHeaderSkip;
}

uint32_t mapEncodeStoredImageBytes(int scale)
{
    return 2 * static_cast<uint32_t>(scale == kMapEncodeFull ? kHexImageCodes : kStrategicImageCodes);
}

uint32_t mapEncodeStoredHalfBytes(int scale)
{
    return 2 * static_cast<uint32_t>(scale == kMapEncodeFull ? kHexLowerHalfCode : kStrategicLowerHalfCode);
}

int32_t parseMapEncodeFile(const uint8_t* data, size_t size, int scale, MapEncodeFileTables& out)
{
    // Every position is computed in 64 bits and checked against the size before it is read.
    const uint64_t length = size;
    if (length < 4)
        return kErr_EndOfFile;
    // O can be any 32-bit value, so the sum is made in 64 bits; in 32 bits a large O would wrap to
    // a small offset and pass the next check.
    const uint64_t header = static_cast<uint64_t>(readU32(data)) + mapEncodeHeaderSkip(scale);
    if (header + 10 > length)
        return kErr_EndOfFile;
    const uint32_t imageBytes = readU32(data + header);
    const uint32_t halfBytes = readU32(data + header + 4);
    const uint16_t imageCount = readU16(data + header + 8);
    if (imageBytes != mapEncodeStoredImageBytes(scale) || halfBytes != mapEncodeStoredHalfBytes(scale))
        return kErr_BadName;
    const uint64_t imagesAt = header + 10;
    const uint64_t imageBlock = static_cast<uint64_t>(imageCount) * imageBytes;
    if (imagesAt + imageBlock + 2 > length)
        return kErr_EndOfFile;
    const uint16_t entryCount = readU16(data + imagesAt + imageBlock);
    if (entryCount == 0)
        return kErr_BadName;
    // Example at full scale with O = 4 and N = 2: header at 60, images at 70, R at 2374,
    // dictionary at 2376.
    const uint64_t dictionaryAt = imagesAt + imageBlock + 2;
    const uint64_t dictionaryBytes = static_cast<uint64_t>(entryCount) * kMapEncodeDictionaryEntryBytes;
    // The second test keeps the position within the 32 bits of dictionaryPosition.
    if (dictionaryAt + dictionaryBytes > length || dictionaryAt > 0xFFFFFFFFu)
        return kErr_EndOfFile;

    const size_t codes = static_cast<size_t>(imageBlock / 2);
    auto images = std::make_unique<uint16_t[]>(codes);
    const uint8_t* p = data + imagesAt;
    for (size_t i = 0; i < codes; ++i, p += 2)
        images[i] = readU16(p);
    auto dictionary = std::make_unique<uint8_t[]>(static_cast<size_t>(dictionaryBytes));
    std::memcpy(dictionary.get(), data + dictionaryAt, static_cast<size_t>(dictionaryBytes));

    out.codesPerImage = imageBytes / 2;
    out.halfOffset = halfBytes / 2;
    out.imageCount = imageCount;
    out.images = std::move(images);
    out.entryCount = entryCount;
    out.dictionary = std::move(dictionary);
    out.dictionaryPosition = static_cast<uint32_t>(dictionaryAt);
    return kErr_None;
}
