#pragma once
// The layout of the map encode files "MpEncode.mdt" and "SmEncode.mdt" (every number big-endian):
//
//   0              u32 O
//   O + 56 (O + 14 in "SmEncode.mdt")
//                  u32 W       bytes per tile image (1152 full scale, 40 strategic)
//                  u32 H       bytes of the upper half of an image (576, 20)
//                  u16 N       tile images
//                  N x W bytes the codes, 16 bits each, image after image
//                  u16 R       dictionary entries (at least 1)
//                  R x 12      the dictionary: plane 0 (R x 4 bytes), plane 1, plane 2
//
// The bytes between 4 and the header are not read; bytes after the dictionary are ignored.
#include <cstddef>
#include <cstdint>
#include <memory>

inline constexpr uint32_t kMapEncodeFullHeaderSkip = 56;
inline constexpr uint32_t kMapEncodeStrategicHeaderSkip = 14;
inline constexpr uint32_t kMapEncodeDictionaryEntryBytes = 12;   // one entry in all three planes

// The position of the header block after O (56 or 14), for scale kMapEncodeFull or kMapEncodeStrategic.
uint32_t mapEncodeHeaderSkip(int scale);
// The image geometry a scale's file must have, as stored (bytes): W and H.
uint32_t mapEncodeStoredImageBytes(int scale);
uint32_t mapEncodeStoredHalfBytes(int scale);

// One scale's tables as read from its file: codes in host order, W and H halved (codes).
struct MapEncodeFileTables {
    uint32_t codesPerImage = 0;
    uint32_t halfOffset = 0;
    uint16_t imageCount = 0;
    std::unique_ptr<uint16_t[]> images;      // imageCount x codesPerImage codes
    uint16_t entryCount = 0;
    std::unique_ptr<uint8_t[]> dictionary;   // entryCount x 12 bytes
    uint32_t dictionaryPosition = 0;         // where the dictionary starts in the file
};

// Reads a whole file's bytes. Returns 0, kErr_EndOfFile when a block runs past the end, or kErr_BadName for a
// wrong W or H or an empty dictionary; `out` is set only on success.
int32_t parseMapEncodeFile(const uint8_t* data, size_t size, int scale, MapEncodeFileTables& out);
