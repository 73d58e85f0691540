#pragma once
// zResourceFile: a read-only file of typed chunks, big-endian (see ResourceTypes.h for the layout's
// numbers). A chunk is found by its type and id (through the index chunk 'Indx' when the file has one,
// else by scanning the chunks from offset 4), loaded whole, header first, turned to the machine's byte
// order for the types the framework knows, and kept in a cache with a budget of 921600 bytes: when a new
// chunk does not fit, the data of the least recently used unlocked chunks is evicted (their blocks move
// to the purged list and are reloaded on demand). When nothing can be evicted a chunk is loaded over the
// budget.
//
// The file is hostile input. Opening refuses, through the file's own error reporting ("exFileError" while
// it reports, else a resource file that holds nothing), a file shorter than its leader, chunks that run past
// the end before the index (kErr_EndOfFile), an index whose count passes its chunk or an entry inside the
// leader or smaller than a header (kErr_BadName), and an entry that runs past the end (kErr_EndOfFile). A chunk
// that disagrees with its index entry (type, size, or the id of a type that carries one) or a scan that
// meets a cut chunk raises "exFileError" later, when it is asked for, with the file's name in
// gFileErrorName. The byte-order fix-up never passes the end of a chunk.
//
// zResourceBlock: one loaded chunk. Clients get it locked from zResourceFile::GetResource, call GetData
// before each use (which also marks it most recently used) and give it back with
// zResourceFile::ReleaseBlock.
//
// zMedia: the abstract base of media objects opened by a zMediaRef and counted by their users.
#include <cstdint>
#include <memory>

#include "framework/base/ResourceTypes.h"
#include "framework/base/zFileType.h"
#include "framework/base/zList.h"
#include "framework/base/zString.h"

class zFile;
class zFileStream;
class zResourceFile;

class zResourceBlock : public zLinkNode {
public:
    zResourceBlock(zResourceFile* owner, uint8_t* data, uint32_t fileOffset, uint32_t size, uint32_t type,
                   uint32_t id);
    ~zResourceBlock() override;   // frees the data through the owner and leaves the owner's lists

    // The chunk, header first, or null when its data has been evicted. Marks the block most recently used.
    uint8_t* GetData();
    // The whole chunk's size (header included) while loaded, 0 when evicted.
    uint32_t GetSize() const { return mData ? mSize : 0; }
    zResourceFile* GetOwner() const { return mOwner; }
    // With the flag set the block is deleted when its last lock is released; set while no lock is held,
    // it is released (and so deleted) at once: the caller must not use it afterwards.
    void SetReleaseWhenUnlocked(bool flag);

    uint32_t GetType() const { return mType; }
    uint32_t GetId() const { return mId; }
    uint32_t GetFileOffset() const { return mFileOffset; }
    uint32_t GetChunkSize() const { return mSize; }
    int32_t GetLockCount() const { return mLockCount; }
    bool IsLoaded() const { return mData != nullptr; }
    // Set by a client once it has checked the loaded contents; cleared whenever the data is loaded again.
    bool IsChecked() const { return mChecked != 0; }
    void SetChecked() { mChecked = mData != nullptr ? 1 : 0; }

private:
    friend class zResourceFile;

    enum class Place : uint8_t { kNone, kCache, kPurged };

    zResourceBlock* Next() const { return static_cast<zResourceBlock*>(GetNext()); }
    zResourceBlock* Prev() const { return static_cast<zResourceBlock*>(GetPrev()); }

    uint8_t* mData;
    uint32_t mFileOffset;
    uint32_t mSize;
    uint32_t mId;
    uint32_t mType;
    zResourceFile* mOwner;
    int32_t mLockCount = 0;
    uint8_t mReleaseWhenUnlocked = 0;
    uint8_t mChecked = 0;
    Place mPlace = Place::kNone;
};

class zResourceFile {
public:
    static constexpr uint32_t kBudget = 921600;

    // Opens the file for reading and loads its index. A file that cannot be opened is reported through
    // the file (with its reporting on: "exFileError"); with reporting off the resource file holds nothing.
    explicit zResourceFile(zFile& file);
    virtual ~zResourceFile();

    zResourceFile(const zResourceFile&) = delete;
    zResourceFile& operator=(const zResourceFile&) = delete;

    // ---- virtual operations ----
    // The chunk of this type and id, locked once more. "exMedia" when the file does not hold it,
    // "exFileError" when it is damaged (see above), "exNilPtr" when memory runs out.
    virtual zResourceBlock* GetResource(uint32_t type, uint32_t id);
    // The id of the n-th index entry (from 0) of this type; the last such entry's id when there are fewer;
    // 0 when there is none or no index.
    virtual uint32_t GetIdAt(uint32_t type, int32_t n);

    // Gives back one lock; a block whose release-when-unlocked flag is set is deleted at its last release.
    void ReleaseBlock(zResourceBlock* block);

    // Raises "exFileError" with the code, leaving the file's name in gFileErrorName; also for clients that
    // find a chunk's contents damaged.
    [[noreturn]] void RaiseDamaged(int32_t code) const;

    // ---- state, for the curious and for tests ----
    uint32_t GetBudget() const { return mBudget; }
    // Tests and fuzzing use a smaller budget to reach eviction with small files.
    void SetBudget(uint32_t bytes) { mBudget = bytes; }
    uint32_t GetBytesInUse() const { return mBytesInUse; }
    bool HasIndex() const { return mIndex != nullptr; }
    const zString& GetName() const { return mName; }
    uint32_t GetIndexCount() const { return mIndexCount; }
    uint32_t GetFileSize() const { return mFileSize; }
    // Number of chunks read from the file so far (index included).
    uint32_t GetChunkReads() const { return mChunkReads; }
    zResourceBlock* GetCacheHead() const { return mCacheHead; }   // most recently used
    zResourceBlock* GetCacheTail() const { return mCacheTail; }   // least recently used
    zResourceBlock* GetPurgedHead() const { return mPurged; }

private:
    friend class zResourceBlock;

    struct Location {
        uint32_t offset;
        uint32_t size;   // whole chunk, header included
        bool fromIndex;
    };
    enum class Scan { kFound, kNotFound, kDamaged };

    // Finds and checks the index; 0 or the file error number that refuses the file.
    int32_t LoadIndex();
    // False when the file does not hold the chunk; "exFileError" when a scan meets a cut chunk.
    bool FindChunk(uint32_t type, uint32_t id, Location& where);
    bool FindInIndex(uint32_t type, uint32_t id, Location& where) const;
    Scan ScanForChunk(uint32_t type, uint32_t id, Location& where);
    bool ReadExactly(uint32_t offset, void* buffer, uint32_t count);
    // Allocates and reads a whole chunk, checks its header against the expected type and size (and, with
    // checkId, its leading id) and turns it to the machine's order. "exFileError" when it cannot be read whole
    // (kErr_EndOfFile) or is not the chunk asked for (kErr_BadName).
    uint8_t* LoadChunk(const Location& where, uint32_t type, uint32_t id, bool checkId);

    bool EnsureLoaded(zResourceBlock* block);
    bool MakeRoom(uint32_t n);
    void Evict(zResourceBlock* block);
    void LinkAtCacheHead(zResourceBlock* block);
    void MoveToFront(zResourceBlock* block);
    bool RemoveBlock(zResourceBlock* block);
    void Unlink(zResourceBlock* block);
    uint8_t* AllocateBlock(uint32_t size);
    void FreeBlock(uint8_t* data);

    zString mName;
    uint32_t mBudget = kBudget;
    uint32_t mBytesInUse = 0;
    zResourceBlock* mCacheHead = nullptr;
    zResourceBlock* mCacheTail = nullptr;
    zResourceBlock* mPurged = nullptr;
    std::unique_ptr<zFileStream> mStream;
    zResourceBlock* mIndex = nullptr;
    uint32_t mIndexCount = 0;   // index entries that lie within the index chunk
    uint32_t mFileSize = 0;
    uint32_t mChunkReads = 0;
};

// Turns a loaded chunk's header, and the fields of the types 'Indx', 'RLEi', 'CPal' and 'Anim', from the
// file's big-endian order to the machine's. Counts are taken after they are turned; no field or entry past
// the chunk's end is touched.
void SwapResourceChunk(zResourceBlock* block);
void SwapResourceChunkData(uint8_t* data, uint32_t size);

// The id of the chunk named by a text: a name of up to four characters gives their big-endian value with
// blanks in front; a longer name gives its first character, the sums of the two halves of its inner
// characters (each brought into 32..122) and its last character, from the most significant byte down.
uint32_t ResourceIdFromName(const char* name);

// ---------------------------------------------------------------------------------------------------
class zMedia {
public:
    zMedia();
    virtual ~zMedia();   // does not close

    zMedia(const zMedia&) = delete;
    zMedia& operator=(const zMedia&) = delete;

    // ---- virtual operations ----
    // Opens the item; nothing when it is open with an equal reference; closes first when open with another.
    virtual void Open(const zMediaRef& ref);
    virtual void Close();
    virtual void Acquire();
    virtual void Release();
    virtual void NativeOpen() = 0;
    virtual void NativeClose() = 0;
    virtual void NativeAcquire() = 0;
    virtual void NativeRelease() = 0;

    static bool IsSameRef(const zMediaRef& a, const zMediaRef& b) { return a.IsEqual(b); }

    const zMediaRef& GetRef() const { return mRef; }
    int16_t GetUseCount() const { return mUseCount; }
    bool IsOpen() const { return mOpen != 0; }

protected:
    zMediaRef mRef;
    int16_t mUseCount = 0;
    uint8_t mOpen = 0;
};
