#pragma once
// Byte layouts of the sprite chunks 'RLEi' (a run-length image) and 'CPal' (its colours), as the resource file
// delivers them: the chunk header and the fixed fields in the machine's order, the row lengths of an image still
// big-endian (the file's order). Offsets count from the start of the 8-byte chunk header.
//
// An image row: a 2-byte big-endian length that counts itself and all the row's runs, then runs until they cover
// the width:
//   FF n          skip n pixels (transparent)
//   80-FE ...     literal: (byte & 7F) pixel bytes follow
//   00-7F v       repeat: v, that many times
//
// A colour chunk: 256 entries of four 16-bit words (value, red, green, blue), then a 4096-byte inverse table
// giving, for 4-bit red, green and blue r, g, b, the index of the nearest colour at r x 256 + g x 16 + b.
#include <cstdint>
#include <cstring>

namespace rle {

// 'RLEi'
inline constexpr uint32_t kImageIdOffset = 8;
inline constexpr uint32_t kImagePaletteIdOffset = 12;
inline constexpr uint32_t kImageWidthOffset = 20;
inline constexpr uint32_t kImageHeightOffset = 22;
inline constexpr uint32_t kImageRowsOffset = 26;   // also the smallest chunk that holds a header

// Run bytes.
inline constexpr uint8_t kSkipRun = 0xFF;
inline constexpr uint8_t kLiteralFlag = 0x80;
inline constexpr uint32_t kMaxLiteral = 0x7E;       // 0xFE & 0x7F
inline constexpr uint32_t kMaxRepeat = 0x7F;
inline constexpr uint32_t kMaxSkip = 0xFF;
inline constexpr uint32_t kMaxRowLength = 0xFFFF;

// 'CPal'
inline constexpr uint32_t kPaletteIdOffset = 8;
inline constexpr uint32_t kPaletteCountOffset = 20;
inline constexpr uint32_t kPaletteEntriesOffset = 22;
inline constexpr uint32_t kPaletteEntrySize = 8;
inline constexpr uint32_t kPaletteEntryCount = 256;
inline constexpr uint32_t kPaletteInverseOffset = 2084;
inline constexpr uint32_t kPaletteInverseSize = 4096;
inline constexpr uint32_t kPaletteChunkSize = 6180;  // whole chunk, header included

inline uint16_t ReadNative16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline uint32_t ReadNative32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline uint16_t ReadBig16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }

// True when an image chunk of `size` bytes (header included) holds the fixed fields.
inline bool IsImageChunk(const uint8_t* chunk, uint32_t size) { return chunk != nullptr && size >= kImageRowsOffset; }
// True when a colour chunk holds all 256 entries and the inverse table.
inline bool IsPaletteChunk(const uint8_t* chunk, uint32_t size)
{
    return chunk != nullptr && size >= kPaletteChunkSize;
}

// True when the image chunk holds its header and every one of its rows within the chunk, each row's runs
// filling its stored length exactly and covering the width exactly (bytes after the last row are not looked at).
bool IsWellFormedImage(const uint8_t* chunk, uint32_t size);
// True when a colour chunk holds its tables and counts all 256 entries (so all of them were turned to the
// machine's order).
bool IsCompletePalette(const uint8_t* chunk, uint32_t size);

// Component c (0 red, 1 green, 2 blue) of colour entry i of a loaded colour chunk.
inline uint16_t PaletteComponent(const uint8_t* chunk, uint32_t i, int c)
{
    return ReadNative16(chunk + kPaletteEntriesOffset + i * kPaletteEntrySize + 2 + 2 * c);
}

}  // namespace rle
