#pragma once
// Chunk types of resource files. A type is four characters held as a big-endian 32-bit value: the first
// character is the most significant byte, as the files store it ('RLEi' is 0x524C4569).
#include <cstdint>

constexpr uint32_t MakeResourceType(const char (&text)[5])
{
    return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

constexpr uint32_t kResourceIndex = MakeResourceType("Indx");   // the index chunk
constexpr uint32_t kResourceRLEi = MakeResourceType("RLEi");    // run-length image
constexpr uint32_t kResourceCPal = MakeResourceType("CPal");    // colour palette
constexpr uint32_t kResourceAnim = MakeResourceType("Anim");    // animation
constexpr uint32_t kResourceDSnd = MakeResourceType("DSnd");    // digital sound

// Types whose first data word is the chunk's own id.
constexpr bool ResourceTypeCarriesId(uint32_t type)
{
    return type == kResourceRLEi || type == kResourceCPal || type == kResourceAnim;
}

constexpr uint32_t kResourceHeaderSize = 8;       // type, data size
constexpr uint32_t kResourceFirstChunk = 4;       // file offset of the first chunk
constexpr uint32_t kResourceIndexEntrySize = 16;  // id, type, offset, whole size
constexpr uint32_t kResourceIndexEntries = 10;    // chunk offset of the first index entry
