/*
 * Loads chunks of a resource file on demand and caches them within a memory budget. The
 * constructor opens the stream and reads the index; GetResource then searches the cached blocks,
 * the purged blocks, the index and finally the file itself, and returns a locked block that the
 * caller gives back through ReleaseBlock. When room is needed, unlocked blocks lose their data
 * from the cache tail on but stay in the purged chain with their offset and size, ready for
 * reloading. Chunks are big-endian in the file and are turned to the machine's order once, on
 * loading. Name-derived ids and the open state of media objects are handled at the end.
 */
#include "framework/base/zResourceFile.h"

#include <cstring>
#include <new>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"

namespace {

uint32_t ReadBig32(const uint8_t* p)
{
    // Built byte by byte, so neither alignment nor the machine's order matters: 00 00 01 02 gives
    // 258.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// Values in a loaded chunk after the fix-up are in the machine's order and may stand at any alignment.
uint32_t ReadNative32(const uint8_t* p)
{
    uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

uint16_t ReadNative16(const uint8_t* p)
{
    uint16_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// Big-endian field of `width` bytes at `offset` turned to the machine's order, when it lies within the chunk.
void SwapField(uint8_t* data, uint32_t size, uint32_t offset, uint32_t width)
{
    // Added in 64 bits so that a large offset cannot wrap round and pass the test. A field that
    // does not fit is left as it was.
    if (uint64_t(offset) + width > size) {
        return;
    }
    uint32_t value = 0;
    for (uint32_t i = 0; i < width; ++i) {
        // Collects the big-endian value; the copy below stores it in native order. Bytes 01 02
        // become 0x0102, which a little-endian machine stores as 02 01. Width must be 2 or 4.
        value = (value << 8) | data[offset + i];
    }
    if (width == 2) {
        uint16_t v16 = static_cast<uint16_t>(value);
        std::memcpy(data + offset, &v16, 2);
    } else {
        std::memcpy(data + offset, &value, 4);
    }
}

void Swap16(uint8_t* data, uint32_t size, uint32_t offset) { SwapField(data, size, offset, 2); }
void Swap32(uint8_t* data, uint32_t size, uint32_t offset) { SwapField(data, size, offset, 4); }

// The count at `offset` (already turned), or 0 when it lies past the chunk.
uint32_t CountAt(const uint8_t* data, uint32_t size, uint32_t offset)
{
    return uint64_t(offset) + 2 <= size ? ReadNative16(data + offset) : 0;
}

// How many entries of `entrySize` bytes from `first` lie within the chunk, at most `count`.
uint32_t EntriesWithin(uint32_t size, uint32_t first, uint32_t entrySize, uint32_t count)
{
    // Keeps the unsigned subtraction below from wrapping. With size 54, first 22 and entries of 8
    // bytes there is room for 4, so a count of 10 is cut to 4.
    if (size < first) {
        return 0;
    }
    uint32_t room = (size - first) / entrySize;
    return count < room ? count : room;
}

[[noreturn]] void ThrowMedia()
{
    ThrowException(zException("exMedia", 0));
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
zResourceBlock::zResourceBlock(zResourceFile* owner, uint8_t* data, uint32_t fileOffset, uint32_t size,
                               uint32_t type, uint32_t id)
    : mData(data), mFileOffset(fileOffset), mSize(size), mId(id), mType(type), mOwner(owner)
{
}

zResourceBlock::~zResourceBlock()
{
    if (mOwner) {
        if (mData) {
            mOwner->FreeBlock(mData);
            mData = nullptr;
        }
        // The owner reads this block's Next and Prev to move its chain pointers on, so the links
        // must still be intact here.
        mOwner->Unlink(this);
    }
}

uint8_t* zResourceBlock::GetData()
{
    if (mOwner) {
        // Reading counts as use: the block moves to the front and becomes the last candidate for
        // eviction. The returned pointer stays valid only while the data is kept, so hold a lock
        // while using it; a purged block gives null.
        mOwner->MoveToFront(this);
    }
    return mData;
}

void zResourceBlock::SetReleaseWhenUnlocked(bool flag)
{
    mReleaseWhenUnlocked = flag ? 1 : 0;
    if (mLockCount <= 0 && mOwner) {
        // With the flag set and no lock left, this deletes the block itself, so nothing may touch
        // its members afterwards, nor may the caller use it.
        mOwner->ReleaseBlock(this);
    }
}

// ---------------------------------------------------------------------------------------------------
zResourceFile::zResourceFile(zFile& file) : mName(file.GetName())
{
    mStream.reset(OpenFileStream(file, 1));
    if (!mStream) {
        ThrowException(exNilPtr);
    }
    if (!mStream->IsOpen()) {
        int32_t error = mStream->GetResult();
        file.ReportError(error != 0 ? error : kErr_FileNotFound);
        return;   // reporting off: a file that holds nothing
    }
    if (mStream->Seek(0, 1) == 0) {
        int32_t end = mStream->GetPosition();
        mFileSize = end > 0 ? static_cast<uint32_t>(end) : 0;
    }
    if (int32_t damage = LoadIndex()) {
        // A damaged file is refused whole; with reporting off it holds nothing.
        delete mIndex;
        mIndex = nullptr;
        mIndexCount = 0;
        mFileSize = 0;
        // Reported last because it may raise: a constructor that throws runs no destructor, so the
        // index has to be freed by then.
        file.ReportError(damage);
    }
}

// Returns kErr_None when the index is valid or the file simply has none, otherwise the damage
// code. The constructor clears whatever was set up before a failure.
int32_t zResourceFile::LoadIndex()
{
    if (mFileSize < kResourceFirstChunk) {
        return kErr_EndOfFile;   // not even the leader
    }
    Location where;
    switch (ScanForChunk(kResourceIndex, 0, where)) {
    case Scan::kFound:
        break;
    case Scan::kNotFound:
        return kErr_None;   // chunks without an index: found by scanning
    case Scan::kDamaged:
        return kErr_EndOfFile;
    }
    uint8_t* data = AllocateBlock(where.size);
    if (!ReadExactly(where.offset, data, where.size)) {
        FreeBlock(data);
        return kErr_EndOfFile;
    }
    ++mChunkReads;
    SwapResourceChunkData(data, where.size);
    // The index block is never linked into the cache chain, so MakeRoom cannot evict it, though
    // its bytes count towards the budget.
    mIndex = new (std::nothrow) zResourceBlock(this, data, where.offset, where.size, kResourceIndex, 0);
    if (!mIndex) {
        FreeBlock(data);
        ThrowException(exNilPtr);
    }
    // Every entry must name a chunk that lies wholly within the file: a cut file is refused rather than
    // answered with some other chunk.
    const uint32_t count = CountAt(data, where.size, kResourceHeaderSize);
    // Checked before the loop, so every entry read below lies within the loaded chunk.
    if (uint64_t(kResourceIndexEntries) + uint64_t(kResourceIndexEntrySize) * count > where.size) {
        return kErr_BadName;
    }
    mIndexCount = count;
    const uint8_t* entry = data + kResourceIndexEntries;
    for (uint32_t i = 0; i < count; ++i, entry += kResourceIndexEntrySize) {
        const uint32_t offset = ReadNative32(entry + 8);
        const uint32_t size = ReadNative32(entry + 12);
        if (offset < kResourceFirstChunk || size < kResourceHeaderSize) {
            return kErr_BadName;
        }
        if (uint64_t(offset) + size > mFileSize) {
            return kErr_EndOfFile;
        }
    }
    return kErr_None;
}

zResourceFile::~zResourceFile()
{
    // Each delete ends in Unlink, which moves mCacheHead to the next block and so ends the loop.
    // Locked blocks go too: pointers from GetResource do not outlive the file.
    while (mCacheHead) {
        delete mCacheHead;
    }
    while (mPurged) {
        delete mPurged;
    }
    delete mIndex;
    mIndex = nullptr;
}

uint8_t* zResourceFile::AllocateBlock(uint32_t size)
{
    // Four extra bytes in front hold the size for FreeBlock. A request for 100 bytes allocates
    // 104, adds 100 to mBytesInUse and returns the address after the prefix.
    uint8_t* raw = new (std::nothrow) uint8_t[size_t(size) + 4];
    if (!raw) {
        ThrowException(exNilPtr);
    }
    std::memcpy(raw, &size, 4);
    mBytesInUse += size;
    return raw + 4;
}

void zResourceFile::FreeBlock(uint8_t* data)
{
    if (!data) {
        return;
    }
    // Accepts only pointers from AllocateBlock, since the size is read from the four bytes before
    // the data.
    uint8_t* raw = data - 4;
    uint32_t size;
    std::memcpy(&size, raw, 4);
    mBytesInUse -= size;
    delete[] raw;
}

bool zResourceFile::ReadExactly(uint32_t offset, void* buffer, uint32_t count)
{
    if (uint64_t(offset) + count > mFileSize || !mStream || !mStream->IsOpen()) {
        return false;
    }
    int32_t moved = static_cast<int32_t>(count);
    if (mStream->ReadAt(static_cast<int32_t>(offset), &moved, buffer) != 0) {
        return false;
    }
    // A short read is a failure, even when the stream reports no error.
    return moved == static_cast<int32_t>(count);
}

bool zResourceFile::FindInIndex(uint32_t type, uint32_t id, Location& where) const
{
    if (!mIndex || !mIndex->mData) {
        return false;
    }
    const uint8_t* entry = mIndex->mData + kResourceIndexEntries;
    for (uint32_t i = 0; i < mIndexCount; ++i, entry += kResourceIndexEntrySize) {
        // An entry holds id, type, offset and size, four bytes each, already in native order. The
        // first match wins.
        if (ReadNative32(entry) == id && ReadNative32(entry + 4) == type) {
            where = Location{ReadNative32(entry + 8), ReadNative32(entry + 12), true};
            return true;
        }
    }
    return false;
}

zResourceFile::Scan zResourceFile::ScanForChunk(uint32_t type, uint32_t id, Location& where)
{
    // Kept in 64 bits, so adding a chunk's size cannot wrap even when the size field holds its
    // largest value.
    uint64_t p = kResourceFirstChunk;
    uint8_t header[kResourceHeaderSize];
    while (p < mFileSize) {
        // Chunks follow each other up to the end of the file: one that runs past it means the file was cut.
        if (p + kResourceHeaderSize > mFileSize || !ReadExactly(static_cast<uint32_t>(p), header, kResourceHeaderSize)) {
            return Scan::kDamaged;
        }
        uint32_t chunkType = ReadBig32(header);
        uint64_t dataSize = ReadBig32(header + 4);
        // The size field in the file leaves out the header, while Location sizes include it.
        uint64_t whole = kResourceHeaderSize + dataSize;
        if (p + whole > mFileSize) {
            return Scan::kDamaged;
        }
        if (chunkType == type) {
            bool found = true;
            // Id 0 accepts the first chunk of the type, as does a type whose chunks carry no id.
            if (id != 0 && ResourceTypeCarriesId(type)) {
                uint8_t word[4];
                found = dataSize >= 4 && ReadExactly(static_cast<uint32_t>(p + kResourceHeaderSize), word, 4) &&
                        ReadBig32(word) == id;
            }
            if (found) {
                where = Location{static_cast<uint32_t>(p), static_cast<uint32_t>(whole), false};
                return Scan::kFound;
            }
        }
        p += whole;
    }
    return Scan::kNotFound;
}

bool zResourceFile::FindChunk(uint32_t type, uint32_t id, Location& where)
{
    if (FindInIndex(type, id, where)) {
        return true;
    }
    // Also reached when an index exists but lacks the chunk, so chunks it does not list are still
    // found.
    switch (ScanForChunk(type, id, where)) {
    case Scan::kFound:
        return true;
    case Scan::kNotFound:
        return false;
    case Scan::kDamaged:
        break;
    }
    // Damage raises instead of returning false, so that a cut file is not mistaken for a missing
    // resource.
    RaiseDamaged(kErr_EndOfFile);
}

void zResourceFile::RaiseDamaged(int32_t code) const
{
    // Stored before the throw, because the exception itself carries only the code.
    gFileErrorName.Assign(mName);
    ThrowException(zException("exFileError", code));
}

uint8_t* zResourceFile::LoadChunk(const Location& where, uint32_t type, uint32_t id, bool checkId)
{
    uint8_t* data = AllocateBlock(where.size);
    if (!ReadExactly(where.offset, data, where.size)) {
        FreeBlock(data);
        RaiseDamaged(kErr_EndOfFile);
    }
    // The chunk must be the one asked for: its header agrees with the size and type, and a chunk that carries
    // its id carries this one.
    const bool matches = ReadBig32(data) == type &&
                         uint64_t(ReadBig32(data + 4)) + kResourceHeaderSize == where.size &&
                         (!checkId || (where.size >= kResourceHeaderSize + 4 && ReadBig32(data + 8) == id));
    if (!matches) {
        // Raising leaves this function, and no block owns the data yet, so it must be freed first.
        FreeBlock(data);
        RaiseDamaged(kErr_BadName);
    }
    ++mChunkReads;
    // Comes after the header test, which reads the bytes in file order.
    SwapResourceChunkData(data, where.size);
    return data;
}

void zResourceFile::LinkAtCacheHead(zResourceBlock* block)
{
    if (mCacheHead) {
        block->Link(mCacheHead, false);
    } else {
        // An empty cache offers no neighbour to link to, so the block only drops its old links,
        // such as those from the purged chain, and becomes head and tail at once.
        block->Unlink();
        mCacheTail = block;
    }
    mCacheHead = block;
    block->mPlace = zResourceBlock::Place::kCache;
}

zResourceBlock* zResourceFile::GetResource(uint32_t type, uint32_t id)
{
    zResourceBlock* result = nullptr;
    for (zResourceBlock* b = mCacheHead; b && !result; b = b->Next()) {
        if (b->mType == type && b->mId == id) {
            result = b;
        }
    }
    for (zResourceBlock* b = mPurged; b && !result; b = b->Next()) {
        if (b->mType == type && b->mId == id) {
            result = b;
        }
    }
    if (result) {
        // A purged block is read again from its remembered offset, without a new search.
        EnsureLoaded(result);
    } else {
        Location where;
        if (!FindChunk(type, id, where)) {
            ThrowMedia();
        }
        // Evicts before the new chunk is allocated, so old and new data need not be held together.
        if (!MakeRoom(where.size)) {
            ThrowMedia();
        }
        // A scan for id 0 takes the first chunk of the type, whose own id may differ, so it is not
        // compared. An index entry names its id, so even 0 must match.
        const bool checkId = ResourceTypeCarriesId(type) && (id != 0 || where.fromIndex);
        uint8_t* data = LoadChunk(where, type, id, checkId);
        result = new (std::nothrow) zResourceBlock(this, data, where.offset, where.size, type, id);
        if (!result) {
            FreeBlock(data);
            ThrowException(exNilPtr);
        }
        LinkAtCacheHead(result);
    }
    // Locked only once loading has succeeded, so a raised error leaves no stray lock. Each call
    // needs its own ReleaseBlock.
    ++result->mLockCount;
    return result;
}

bool zResourceFile::EnsureLoaded(zResourceBlock* block)
{
    if (block->mData) {
        return true;
    }
    // This block cannot be chosen itself, as it holds no data. Blocks evicted now are linked
    // behind the purged head, so the comparison with mPurged below still holds.
    MakeRoom(block->mSize);
    const bool checkId = ResourceTypeCarriesId(block->mType) && block->mId != 0;
    // If loading raises, nothing has been assigned or moved, and the block stays in the purged
    // chain for another try.
    block->mData = LoadChunk(Location{block->mFileOffset, block->mSize, false}, block->mType, block->mId, checkId);
    block->mChecked = 0;
    if (mPurged == block) {
        // Must precede LinkAtCacheHead, after which Next would lead into the cache chain.
        mPurged = block->Next();
    }
    LinkAtCacheHead(block);
    return true;
}

bool zResourceFile::MakeRoom(uint32_t n)
{
    for (;;) {
        // Strictly below the budget: with a budget of 1000 and 700 in use, 200 more fit, but 300
        // make exactly 1000 and force an eviction.
        if (uint64_t(mBytesInUse) + n < mBudget) {
            return true;
        }
        zResourceBlock* victim = nullptr;
        // The tail holds the block unused for longest. Locked blocks are passed over, because
        // callers may still hold their data pointers.
        for (zResourceBlock* b = mCacheTail; b; b = b->Prev()) {
            if (b->mData && b->mLockCount <= 0) {
                victim = b;
                break;
            }
        }
        if (!victim) {
            return true;   // nothing left to evict: the chunk goes over the budget
        }
        // Every round frees one block's data, so the loop ends with enough room or with no
        // candidate left.
        Evict(victim);
    }
}

// Drops only the data. The block object survives, so pointers to it stay valid while its data
// becomes null.
void zResourceFile::Evict(zResourceBlock* block)
{
    // Head and tail are moved on while Next and Prev still lead to the neighbours; Unlink below
    // cuts them.
    if (mCacheHead == block) {
        mCacheHead = block->Next();
    }
    if (mCacheTail == block) {
        mCacheTail = block->Prev();
    }
    block->Unlink();
    FreeBlock(block->mData);
    block->mData = nullptr;
    block->mChecked = 0;
    if (mPurged) {
        // Goes right behind the purged head, which stays in place: purging A, B and C in turn
        // gives A, C, B.
        block->Link(mPurged, true);
    } else {
        mPurged = block;
    }
    block->mPlace = zResourceBlock::Place::kPurged;
}

void zResourceFile::MoveToFront(zResourceBlock* block)
{
    // Purged blocks and the index are not in the cache chain; moving one there would mix it with
    // loaded, evictable blocks.
    if (!block || block == mCacheHead || block->mPlace != zResourceBlock::Place::kCache) {
        return;
    }
    if (mCacheTail == block) {
        mCacheTail = block->Prev();
    }
    block->Unlink();
    block->Link(mCacheHead, false);
    mCacheHead = block;
}

// Moves only the file's own pointers off the block. The block's links to its neighbours are left
// alone, since this runs from its destructor.
void zResourceFile::Unlink(zResourceBlock* block)
{
    if (mCacheHead == block) {
        mCacheHead = block->Next();
    }
    if (mCacheTail == block) {
        mCacheTail = block->Prev();
    }
    if (mPurged == block) {
        mPurged = block->Next();
    }
    if (mIndex == block) {
        mIndex = nullptr;
        mIndexCount = 0;
    }
    block->mPlace = zResourceBlock::Place::kNone;
}

bool zResourceFile::RemoveBlock(zResourceBlock* block)
{
    if (!block) {
        return false;
    }
    delete block;
    return true;
}

void zResourceFile::ReleaseBlock(zResourceBlock* block)
{
    if (!block) {
        return;
    }
    // Stops at zero, so a surplus release does not cancel a later lock.
    if (block->mLockCount > 0) {
        --block->mLockCount;
    }
    // Without the flag, an unlocked block stays cached until MakeRoom needs its space. With it,
    // the block is gone once this returns.
    if (block->mLockCount <= 0 && block->mReleaseWhenUnlocked) {
        RemoveBlock(block);
    }
}

uint32_t zResourceFile::GetIdAt(uint32_t type, int32_t n)
{
    if (!mIndex || !mIndex->mData) {
        return 0;
    }
    uint32_t last = 0;
    int32_t matched = 0;
    const uint8_t* entry = mIndex->mData + kResourceIndexEntries;
    for (uint32_t i = 0; i < mIndexCount; ++i, entry += kResourceIndexEntrySize) {
        if (ReadNative32(entry + 4) != type) {
            continue;
        }
        last = ReadNative32(entry);
        if (matched == n) {
            return last;
        }
        ++matched;
    }
    // Past the last match, or for a negative n, the last id of the type is returned, and 0 if
    // there is none. For ids 10, 11 and 12, n = 1 gives 11 and n = 7 gives 12.
    return last;
}

// ---------------------------------------------------------------------------------------------------
void SwapResourceChunk(zResourceBlock* block)
{
    if (!block) {
        return;
    }
    uint8_t* data = block->GetData();
    if (data) {
        SwapResourceChunkData(data, block->GetSize());
    }
}

void SwapResourceChunkData(uint8_t* data, uint32_t size)
{
    if (!data || size < kResourceHeaderSize) {
        return;
    }
    // Type and size are turned first, as the type read below selects the layout. Chunks of other
    // types keep their contents in file order.
    Swap32(data, size, 0);
    Swap32(data, size, 4);
    const uint32_t type = ReadNative32(data);
    if (type == kResourceIndex) {
        Swap16(data, size, 8);
        // The count must already be turned when it is read here. Limiting it to whole entries
        // inside the chunk keeps an oversized count from driving the loop further.
        uint32_t n = EntriesWithin(size, kResourceIndexEntries, kResourceIndexEntrySize, CountAt(data, size, 8));
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t e = kResourceIndexEntries + i * kResourceIndexEntrySize;
            Swap32(data, size, e);
            Swap32(data, size, e + 4);
            Swap32(data, size, e + 8);
            Swap32(data, size, e + 12);
        }
    } else if (type == kResourceRLEi) {
        Swap32(data, size, 8);
        Swap32(data, size, 12);
        for (uint32_t offset : {16u, 18u, 20u, 22u, 24u}) {
            Swap16(data, size, offset);
        }
    } else if (type == kResourceCPal) {
        Swap32(data, size, 8);
        Swap16(data, size, 12);
        Swap32(data, size, 14);
        Swap16(data, size, 18);
        Swap16(data, size, 20);
        uint32_t n = EntriesWithin(size, 22, 8, CountAt(data, size, 20));
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t e = 22 + i * 8;
            for (uint32_t k = 0; k < 8; k += 2) {
                Swap16(data, size, e + k);
            }
        }
    } else if (type == kResourceAnim) {
        Swap32(data, size, 8);
        for (uint32_t offset : {12u, 14u, 16u, 18u, 20u, 22u}) {
            Swap16(data, size, offset);
        }
        uint32_t n = EntriesWithin(size, 24, 16, CountAt(data, size, 20));
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t e = 24 + i * 16;
            // Bytes 8 and 9 of each entry are left in file order.
            for (uint32_t k : {0u, 2u, 4u, 6u, 10u}) {
                Swap16(data, size, e + k);
            }
            Swap32(data, size, e + 12);
        }
    }
}

uint32_t ResourceIdFromName(const char* name)
{
    if (!name) {
        return 0x20202020u;
    }
    const size_t len = std::strlen(name);
    const unsigned char* s = reinterpret_cast<const unsigned char*>(name);
    if (len <= 4) {
        uint32_t value = 0x20202020u;
        for (size_t i = 0; i < len; ++i) {
            // Shorter names end up padded with spaces on the left: "ab" gives 0x20206162.
            value = (value << 8) | s[i];
        }
        return value;
    }
    auto bring = [](uint64_t sum) -> uint32_t {
        if (sum > 122) {
            // Subtracts in one step what a loop would: for 300, (300 - 122 + 56) / 57 is 4, and
            // 300 - 228 leaves 72. Reduced sums land between 66 and 122, so the floor of 32
            // affects only small ones.
            sum -= 57 * ((sum - 122 + 56) / 57);   // subtract 57 while above 122
        }
        return sum < 32 ? 32u : static_cast<uint32_t>(sum);
    };
    // First and last characters are kept; those between are summed in two halves, the second
    // taking the odd one. "hello" gives h, e (101), f (216 - 114 = 102) and o. Names that differ
    // only in the order within a half share an id.
    const size_t inner = len - 2;
    const size_t firstHalf = inner / 2;
    uint64_t sum1 = 0;
    uint64_t sum2 = 0;
    for (size_t i = 0; i < inner; ++i) {
        (i < firstHalf ? sum1 : sum2) += s[1 + i];
    }
    return (uint32_t(s[0]) << 24) | (bring(sum1) << 16) | (bring(sum2) << 8) | uint32_t(s[len - 1]);
}

// ---------------------------------------------------------------------------------------------------
zMedia::zMedia() = default;

zMedia::~zMedia() = default;

void zMedia::Open(const zMediaRef& ref)
{
    if (mOpen && IsSameRef(ref, mRef)) {
        return;
    }
    if (mOpen) {
        Close();
    }
    mRef.Assign(ref);
    // The reference is set beforehand, so it is in place while NativeOpen runs. mOpen follows
    // afterwards, so an open that throws leaves the object marked closed.
    NativeOpen();
    mOpen = 1;
}

void zMedia::Close()
{
    NativeClose();
    mOpen = 0;
}

void zMedia::Acquire()
{
    NativeAcquire();
    // Counted only after NativeAcquire returns, so one that throws adds no use.
    ++mUseCount;
}

void zMedia::Release()
{
    // Runs before the count drops, so it still sees 1 during the last release.
    NativeRelease();
    --mUseCount;
}
