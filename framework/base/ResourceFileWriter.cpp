/*
 * Collects chunks in memory and lays them out as one file image with an optional index. AddChunk
 * enforces the limits that let Build store counts, sizes and offsets in their narrow fields
 * without checking again. Build computes the index from the chunk list before writing the chunks,
 * so both passes must follow the same order. The byte builder is separate and prepares chunk data;
 * its calls return the object so that they can be chained.
 */
#include "framework/base/ResourceFileWriter.h"

#include "framework/base/Refusal.h"

#include "platform/sys/SysFile.h"

namespace {

void AppendU32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

}  // namespace

BigEndianBytes& BigEndianBytes::PutU8(uint8_t value)
{
    mBytes.push_back(value);
    return *this;
}

BigEndianBytes& BigEndianBytes::PutU16(uint16_t value)
{
    mBytes.push_back(static_cast<uint8_t>(value >> 8));
    mBytes.push_back(static_cast<uint8_t>(value));
    return *this;
}

BigEndianBytes& BigEndianBytes::PutU32(uint32_t value)
{
    AppendU32(mBytes, value);
    return *this;
}

BigEndianBytes& BigEndianBytes::PutBytes(const void* bytes, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    mBytes.insert(mBytes.end(), p, p + count);
    return *this;
}

BigEndianBytes& BigEndianBytes::PutZeros(size_t count)
{
    mBytes.insert(mBytes.end(), count, 0);
    return *this;
}

// Sums in 64 bits so that AddChunk can see a total beyond the 32-bit range. One chunk of 12 data
// bytes with an index makes 4 + 20 + 10 + 16 = 50.
uint64_t ResourceFileWriter::TotalSize() const
{
    uint64_t total = kResourceFirstChunk;
    for (const Chunk& chunk : mChunks) {
        total += kResourceHeaderSize + chunk.data.size();
    }
    if (mPlacement != IndexPlacement::kNone) {
        total += kResourceIndexEntries + uint64_t(kResourceIndexEntrySize) * mChunks.size();
    }
    return total;
}

bool ResourceFileWriter::AddChunk(uint32_t type, uint32_t id, std::vector<uint8_t> data, std::string* error)
{
    if (type == kResourceIndex) {
        return Refuse(error, "the index chunk is written by the writer itself");
    }
    // The index stores its entry count in 16 bits, so 65535 chunks is the most it can state.
    if (mChunks.size() >= 0xFFFF) {
        return Refuse(error, "too many chunks for one index");
    }
    // Only the pair has to be unique; the same id may appear under different types.
    for (const Chunk& chunk : mChunks) {
        if (chunk.type == type && chunk.id == id) {
            return Refuse(error, "repeated type and id");
        }
    }
    if (ResourceTypeCarriesId(type)) {
        if (data.size() < 4) {
            return Refuse(error, "chunk too short for its id");
        }
        uint32_t stored = (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
        if (stored != id) {
            return Refuse(error, "the chunk's leading id differs from its id");
        }
    }
    // Counts the new chunk's header, data and index entry on top of the present total, before
    // anything is added, so a refusal leaves the list unchanged.
    if (TotalSize() + kResourceHeaderSize + kResourceIndexEntrySize + data.size() > 0xFFFFFFFFull) {
        return Refuse(error, "file too large");
    }
    mChunks.push_back(Chunk{type, id, std::move(data)});
    return true;
}

std::vector<uint8_t> ResourceFileWriter::Build() const
{
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(TotalSize()));
    AppendU32(out, mLeader);

    // The 10 fixed bytes are the chunk header and the 16-bit entry count; two chunks give 10 + 32
    // = 42.
    const uint32_t indexSize = kResourceIndexEntries + kResourceIndexEntrySize * static_cast<uint32_t>(mChunks.size());
    uint32_t offset = kResourceFirstChunk;
    if (mPlacement == IndexPlacement::kFirst) {
        offset += indexSize;
    }
    std::vector<uint8_t> index;
    AppendU32(index, kResourceIndex);
    // The size field leaves out the 8-byte header, as for the other chunks: 34 for an index of 42
    // bytes.
    AppendU32(index, indexSize - kResourceHeaderSize);
    index.push_back(static_cast<uint8_t>(mChunks.size() >> 8));
    index.push_back(static_cast<uint8_t>(mChunks.size()));
    // Each offset points at a chunk's header, not its data. With the index first and two chunks of
    // 12 and 6 data bytes, the offsets are 4 + 42 = 46 and 46 + 20 = 66.
    for (const Chunk& chunk : mChunks) {
        uint32_t whole = kResourceHeaderSize + static_cast<uint32_t>(chunk.data.size());
        AppendU32(index, chunk.id);
        AppendU32(index, chunk.type);
        AppendU32(index, offset);
        AppendU32(index, whole);
        offset += whole;
    }

    if (mPlacement == IndexPlacement::kFirst) {
        out.insert(out.end(), index.begin(), index.end());
    }
    for (const Chunk& chunk : mChunks) {
        AppendU32(out, chunk.type);
        AppendU32(out, static_cast<uint32_t>(chunk.data.size()));
        out.insert(out.end(), chunk.data.begin(), chunk.data.end());
    }
    // The offsets above were not shifted for this placement, because an index at the end moves no
    // chunk. With kNone the finished index is simply dropped.
    if (mPlacement == IndexPlacement::kLast) {
        out.insert(out.end(), index.begin(), index.end());
    }
    return out;
}

int ResourceFileWriter::Write(const std::string& path) const
{
    std::vector<uint8_t> bytes = Build();
    return sysWriteWholeFile(path, bytes.data(), bytes.size());
}
