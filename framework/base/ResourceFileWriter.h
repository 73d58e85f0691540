#pragma once
// Writes resource files: typed chunks, big-endian, after a four-byte leader, with an index chunk that
// lists every other chunk (id, type, offset, whole size). Used by the tests and the demo data builder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/ResourceTypes.h"

// Builds chunk contents in the files' byte order (big-endian).
class BigEndianBytes {
public:
    BigEndianBytes& PutU8(uint8_t value);
    BigEndianBytes& PutU16(uint16_t value);
    BigEndianBytes& PutU32(uint32_t value);
    BigEndianBytes& PutBytes(const void* bytes, size_t count);
    BigEndianBytes& PutZeros(size_t count);
    const std::vector<uint8_t>& Bytes() const { return mBytes; }
    std::vector<uint8_t> Take() { return std::move(mBytes); }
    size_t Size() const { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
};

class ResourceFileWriter {
public:
    enum class IndexPlacement {
        kFirst,   // the index is the first chunk, at offset 4 (the usual form)
        kLast,    // after every other chunk
        kNone,    // no index: readers find chunks by scanning
    };

    static constexpr uint32_t kDefaultLeader = MakeResourceType("ORes");

    void SetIndexPlacement(IndexPlacement placement) { mPlacement = placement; }
    void SetLeader(uint32_t leader) { mLeader = leader; }

    // Adds a chunk. `data` are the bytes after the 8-byte header, as stored. For the types that carry their
    // id ('RLEi', 'CPal', 'Anim') the data must begin with that id, big-endian. Refused (false, with the
    // reason in `error`) for the type 'Indx', a repeated type and id, a missing or different leading id,
    // more chunks than an index can list, or a file that would pass 4 GiB.
    bool AddChunk(uint32_t type, uint32_t id, std::vector<uint8_t> data, std::string* error = nullptr);

    size_t GetChunkCount() const { return mChunks.size(); }

    // The whole file.
    std::vector<uint8_t> Build() const;

    // Writes the file through a temporary file beside it, flushed and renamed over the target.
    // `path` is a POSIX path or one of the system's form. Returns 0 or an errno value.
    int Write(const std::string& path) const;

private:
    struct Chunk {
        uint32_t type;
        uint32_t id;
        std::vector<uint8_t> data;
    };

    uint64_t TotalSize() const;

    std::vector<Chunk> mChunks;
    IndexPlacement mPlacement = IndexPlacement::kFirst;
    uint32_t mLeader = kDefaultLeader;
};
