/*
 * Builds chunk files byte by byte or with ResourceFileWriter, opens them through zFile and
 * zResourceFile, and checks which chunk a request finds, how its numbers are turned to machine
 * order and how long it stays in memory. A request consults the index first and then scans the
 * chunks; the block it returns is locked and cannot be evicted until released. Opening checks that
 * the file's chunks fit, while a chunk's identity is checked when it is requested. Damage is
 * raised as exFileError, a chunk that is not found as exMedia. The last tests cover ids made from
 * names, media references and the writer's refusals.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "tests/framework/base/FileTestSupport.h"

namespace {

uint32_t Native32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

uint16_t Native16(const uint8_t* p)
{
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

// Chunk data: the id first for the types that carry one, zeros, a marker byte at data offset 40 (past every
// field the byte-order fix-up turns while counts are 0), then zeros up to `size` bytes.
constexpr size_t kMarkerOffset = 40;

// An id given for a type that carries none is dropped, so such a chunk's bytes tell nothing of its
// id. The marker sits at data offset 40 either way, because the zeros fill up from wherever the id
// ended. The result has at least 41 bytes, even if a smaller size is asked for.
std::vector<uint8_t> Payload(uint32_t type, uint32_t id, uint8_t marker, size_t size = 64)
{
    BigEndianBytes b;
    if (ResourceTypeCarriesId(type)) {
        b.PutU32(id);
    }
    b.PutZeros(kMarkerOffset - b.Size());
    b.PutU8(marker);
    if (b.Size() < size) {
        b.PutZeros(size - b.Size());
    }
    return b.Take();
}

// Holds one open file at a time: each Open replaces mFile and mResources, so a reference or block
// from an earlier Open must not be used afterwards.
class ResourceFileTest : public ProgramFolderTest {
protected:
    // Writes the bytes as a file in the program folder and opens it as a resource file.
    zResourceFile& Open(const std::vector<uint8_t>& bytes, const char* name = "test.dat")
    {
        EXPECT_EQ(sysWriteWholeFile(mHome.File(name), bytes.data(), bytes.size()), 0);
        mFile = std::make_unique<zFile>(zString("%s", name));
        mResources = std::make_unique<zResourceFile>(*mFile);
        return *mResources;
    }
    zResourceFile& Open(const ResourceFileWriter& writer, const char* name = "test.dat")
    {
        return Open(writer.Build(), name);
    }

    // GetData starts at the 8-byte header, so the marker is at byte 48 of the block. The call also
    // moves a loaded block to the front of the cache, which matters in tests that check the order.
    static uint8_t MarkerOf(zResourceBlock* block) { return block->GetData()[kResourceHeaderSize + kMarkerOffset]; }

    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
};

// ---- finding chunks ----

TEST_F(ResourceFileTest, IndexedChunkIsReadWithItsIndexedSizeAndTurnedToMachineOrder)
{
    ResourceFileWriter writer;
    BigEndianBytes image;
    // With the 8-byte header in front, the id lands at 8, the 32-bit field at 12, the five 16-bit
    // fields at 16 to 24 and the two loose bytes at 26 and 27.
    image.PutU32(7).PutU32(0x01020304).PutU16(0x1112).PutU16(0x2122).PutU16(0x3132).PutU16(0x4142).PutU16(0x5152)
        .PutU8(0xAB).PutU8(0xCD);
    ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 7, image.Take()));
    BigEndianBytes soundData;
    soundData.PutU8(0x33).PutZeros(39);
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 3, soundData.Take()));
    zResourceFile& file = Open(writer);
    ASSERT_TRUE(file.HasIndex());
    EXPECT_EQ(file.GetIndexCount(), 2u);

    zResourceBlock* sound = file.GetResource(kResourceDSnd, 3);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->GetSize(), 48u);
    EXPECT_EQ(Native32(sound->GetData()), kResourceDSnd);
    EXPECT_EQ(Native32(sound->GetData() + 4), 40u);
    EXPECT_EQ(sound->GetData()[8], 0x33);

    zResourceBlock* picture = file.GetResource(kResourceRLEi, 7);
    const uint8_t* d = picture->GetData();
    EXPECT_EQ(Native32(d + 8), 7u);
    EXPECT_EQ(Native32(d + 12), 0x01020304u);
    EXPECT_EQ(Native16(d + 16), 0x1112);
    EXPECT_EQ(Native16(d + 24), 0x5152);
    EXPECT_EQ(d[26], 0xAB);   // past the known fields: as stored
    EXPECT_EQ(d[27], 0xCD);
}

TEST_F(ResourceFileTest, LookupFollowsTheIndexThenFallsBackToTheScan)
{
    // Two chunks of each type; the markers tell which one a request returns (0 = "exMedia").
    struct Case {
        ResourceFileWriter::IndexPlacement placement;
        uint32_t type;
        uint32_t id;
        uint8_t marker;
    };
    using P = ResourceFileWriter::IndexPlacement;
    // The chunks lie in the order image 5 (0xA5), sound 3 (0xD1), image 7 (0xB7), sound 4 (0xD2).
    // A scan can compare ids for images, which carry one, but not for sounds, so without an index
    // sound 4 gives 0xD1 while image 9 is not found. With an index sound 4 gives 0xD2; sound 9 is
    // not listed, falls through to the scan and gets 0xD1.
    const Case cases[] = {
        {P::kNone, kResourceRLEi, 7, 0xB7},    // by its first data word
        {P::kNone, kResourceRLEi, 0, 0xA5},    // id 0: the first chunk of the type
        {P::kNone, kResourceDSnd, 3, 0xD1},    // no id of its own: the first of the type, whatever id
        {P::kNone, kResourceDSnd, 4, 0xD1},
        {P::kNone, kResourceRLEi, 9, 0},
        {P::kNone, kResourceCPal, 1, 0},       // a type the file does not hold
        {P::kFirst, kResourceDSnd, 4, 0xD2},   // the index knows the second sound by its id
        {P::kFirst, kResourceDSnd, 9, 0xD1},   // unknown to the index: the scan's first sound
        {P::kFirst, kResourceRLEi, 9, 0},
        {P::kFirst, kResourceRLEi, 7, 0xB7},
        {P::kLast, kResourceDSnd, 4, 0xD2},    // an index after the chunks is found too
        {P::kLast, MakeResourceType("Nope"), 0, 0},
    };
    for (const Case& c : cases) {
        ResourceFileWriter writer;
        writer.SetIndexPlacement(c.placement);
        ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 5, Payload(kResourceRLEi, 5, 0xA5)));
        ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 3, Payload(kResourceDSnd, 3, 0xD1)));
        ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 7, Payload(kResourceRLEi, 7, 0xB7)));
        ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 4, Payload(kResourceDSnd, 4, 0xD2)));
        zResourceFile& file = Open(writer);
        EXPECT_EQ(file.HasIndex(), c.placement != P::kNone);
        SCOPED_TRACE(testing::Message() << "placement " << int(c.placement) << " type " << std::hex << c.type
                                        << " id " << c.id);
        if (c.marker == 0) {
            Raised r = raisedBy([&] { file.GetResource(c.type, c.id); });
            EXPECT_EQ(r.name, "exMedia");
        } else {
            EXPECT_EQ(MarkerOf(file.GetResource(c.type, c.id)), c.marker);
        }
    }
}

TEST_F(ResourceFileTest, GetIdAtCountsIndexEntriesOfOneType)
{
    ResourceFileWriter writer;
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 30, Payload(kResourceDSnd, 30, 1)));
    ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 8, Payload(kResourceRLEi, 8, 1)));
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 10, Payload(kResourceDSnd, 10, 1)));
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 20, Payload(kResourceDSnd, 20, 1)));
    zResourceFile& file = Open(writer);
    // Positions count the sounds in index order, which is the order of adding and not of the ids:
    // 30, 10, 20. Position 2 is therefore 20, and position 7 stops at the last one. A type without
    // entries gives 0, and so does a file without an index.
    EXPECT_EQ(file.GetIdAt(kResourceDSnd, 0), 30u);
    EXPECT_EQ(file.GetIdAt(kResourceDSnd, 2), 20u);
    EXPECT_EQ(file.GetIdAt(kResourceDSnd, 7), 20u);   // fewer entries: the last one's
    EXPECT_EQ(file.GetIdAt(kResourceRLEi, 0), 8u);
    EXPECT_EQ(file.GetIdAt(kResourceCPal, 0), 0u);

    writer.SetIndexPlacement(ResourceFileWriter::IndexPlacement::kNone);
    EXPECT_EQ(Open(writer, "plain.dat").GetIdAt(kResourceDSnd, 0), 0u);
}

// ---- locks and the cache ----

TEST_F(ResourceFileTest, LocksCountAndReleaseWhenUnlockedDeletesAtTheLastRelease)
{
    ResourceFileWriter writer;
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 3, Payload(kResourceDSnd, 3, 0x33, 100)));
    zResourceFile& file = Open(writer);
    // Both figures are taken after opening and serve as a base, so whatever opening read or holds
    // does not disturb the counts. The chunk then adds 100 + 8 = 108 bytes.
    const uint32_t readsAfterOpen = file.GetChunkReads();
    const uint32_t bytesAfterOpen = file.GetBytesInUse();

    zResourceBlock* first = file.GetResource(kResourceDSnd, 3);
    zResourceBlock* second = file.GetResource(kResourceDSnd, 3);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetLockCount(), 2);
    EXPECT_EQ(file.GetChunkReads(), readsAfterOpen + 1);
    EXPECT_EQ(file.GetBytesInUse(), bytesAfterOpen + 108);

    first->SetReleaseWhenUnlocked(true);   // still locked: nothing happens yet
    file.ReleaseBlock(first);
    EXPECT_EQ(first->GetLockCount(), 1);
    EXPECT_EQ(file.GetCacheHead(), first);
    // Both pointers are dead after this call, so the checks that follow ask the file and not the
    // block.
    file.ReleaseBlock(first);   // the last lock: deleted
    EXPECT_EQ(file.GetCacheHead(), nullptr);
    EXPECT_EQ(file.GetBytesInUse(), bytesAfterOpen);

    zResourceBlock* third = file.GetResource(kResourceDSnd, 3);
    EXPECT_EQ(file.GetChunkReads(), readsAfterOpen + 2);   // read from the file again
    EXPECT_EQ(third->GetLockCount(), 1);
    // Without the release flag the block stays cached at lock count 0, so third can still be used
    // here.
    file.ReleaseBlock(third);
    file.ReleaseBlock(third);   // one release too many does not push the count below 0
    EXPECT_EQ(third->GetLockCount(), 0);
    third->SetReleaseWhenUnlocked(true);   // unlocked: released at once
    EXPECT_EQ(file.GetCacheHead(), nullptr);
}

class ResourceCacheTest : public ResourceFileTest {
protected:
    // Chunks 'DSnd' 1..count of `size` data bytes each.
    zResourceFile& OpenSounds(int count, size_t size)
    {
        ResourceFileWriter writer;
        for (int i = 1; i <= count; ++i) {
            EXPECT_TRUE(writer.AddChunk(kResourceDSnd, uint32_t(i), Payload(kResourceDSnd, 0, uint8_t(i), size)));
        }
        return Open(writer);
    }
    // Loaded and evicted blocks are kept on separate chains. This walks one of them from its head
    // and compares addresses, so an evicted block can be looked for too.
    static bool InChain(zResourceBlock* head, zResourceBlock* block)
    {
        for (zLinkNode* n = head; n; n = n->GetNext()) {
            if (n == block) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ResourceCacheTest, EvictsTheLeastRecentlyUsedUnlockedChunkAndReloadsItOnDemand)
{
    // Each block takes 400008 bytes. Two fit in the budget and three do not, so the request for c
    // and the later one for b each force an eviction.
    zResourceFile& file = OpenSounds(3, 400000);
    zResourceBlock* a = file.GetResource(kResourceDSnd, 1);
    zResourceBlock* b = file.GetResource(kResourceDSnd, 2);
    file.ReleaseBlock(a);
    file.ReleaseBlock(b);
    // The head is the most recently used end, and the tail is tried first when room is needed.
    // Both blocks were released above because a locked one would be passed over.
    EXPECT_EQ(file.GetCacheHead(), b);
    EXPECT_EQ(file.GetCacheTail(), a);
    a->GetData();   // a becomes the most recently used, b the least
    EXPECT_EQ(file.GetCacheHead(), a);
    EXPECT_EQ(file.GetCacheTail(), b);

    zResourceBlock* c = file.GetResource(kResourceDSnd, 3);
    // An evicted block keeps its object but not its bytes: the pointer b stays valid, GetData
    // gives null, the size is 0, and the block waits on the purged chain until it is asked for
    // again.
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_EQ(b->GetData(), nullptr);
    EXPECT_EQ(b->GetSize(), 0u);
    EXPECT_EQ(file.GetPurgedHead(), b);
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_LT(file.GetBytesInUse(), file.GetBudget());
    file.ReleaseBlock(c);

    const uint32_t reads = file.GetChunkReads();
    // By now c has been loaded after the last use of a, and both are unlocked, so bringing b back
    // evicts a.
    zResourceBlock* again = file.GetResource(kResourceDSnd, 2);
    EXPECT_EQ(again, b);   // the same block, reloaded from its recorded place
    EXPECT_EQ(file.GetChunkReads(), reads + 1);
    EXPECT_EQ(MarkerOf(b), 2);
    EXPECT_EQ(file.GetCacheHead(), b);
    EXPECT_FALSE(InChain(file.GetPurgedHead(), b));
    EXPECT_FALSE(a->IsLoaded());   // a was the least recently used unlocked chunk this time
    EXPECT_TRUE(c->IsLoaded());
    EXPECT_TRUE(InChain(file.GetPurgedHead(), a));
    EXPECT_FALSE(InChain(file.GetCacheHead(), a));
}

TEST_F(ResourceCacheTest, LockedChunksAreNeverEvictedSoTheBudgetIsExceeded)
{
    zResourceFile& file = OpenSounds(3, 400000);
    zResourceBlock* a = file.GetResource(kResourceDSnd, 1);
    zResourceBlock* b = file.GetResource(kResourceDSnd, 2);
    zResourceBlock* c = file.GetResource(kResourceDSnd, 3);
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_TRUE(c->IsLoaded());
    // Three locked blocks make 1200024 bytes. The last request goes over the budget instead of
    // failing.
    EXPECT_GT(file.GetBytesInUse(), file.GetBudget());
    EXPECT_EQ(file.GetPurgedHead(), nullptr);
}

TEST_F(ResourceCacheTest, AChunkLargerThanTheBudgetLoadsIntoAnEmptyCacheAndBesideALockedOne)
{
    ResourceFileWriter writer;
    writer.SetIndexPlacement(ResourceFileWriter::IndexPlacement::kNone);
    ASSERT_TRUE(writer.AddChunk(kResourceDSnd, 1, Payload(kResourceDSnd, 0, 1, 1000000)));
    ASSERT_TRUE(writer.AddChunk(kResourceCPal, 2, Payload(kResourceCPal, 2, 2, 100)));
    zResourceFile& file = Open(writer);
    ASSERT_EQ(file.GetBytesInUse(), 0u);
    zResourceBlock* big = file.GetResource(kResourceDSnd, 1);
    EXPECT_EQ(big->GetSize(), 1000008u);
    file.ReleaseBlock(big);

    zResourceBlock* small = file.GetResource(kResourceCPal, 2);   // evicts the unlocked big one
    EXPECT_FALSE(big->IsLoaded());
    // The one block that could make room is locked, so the load goes ahead past the budget, to
    // 1000008 + 108 bytes.
    zResourceBlock* bigAgain = file.GetResource(kResourceDSnd, 1);   // the small one is locked
    EXPECT_EQ(bigAgain, big);
    EXPECT_TRUE(small->IsLoaded());
    EXPECT_TRUE(big->IsLoaded());
    EXPECT_EQ(file.GetBytesInUse(), 1000008u + 108u);
}

// ---- hostile files ----

// A file of one 'DSnd' chunk at offset 4, listed by an index chunk that follows it.
std::vector<uint8_t> IndexedSound(uint32_t entryOffset, uint32_t entrySize, uint16_t count = 1)
{
    // The sound fills bytes 4 to 19 and the index starts at 20. A correct entry has offset 4 and
    // size 16, as entry sizes include the 8-byte header. The index data is a 2-byte count and one
    // 16-byte entry of id, type, offset and size.
    BigEndianBytes b;
    b.PutU32(0).PutU32(kResourceDSnd).PutU32(8).PutU32(0xD5D5D5D5).PutU32(0);
    b.PutU32(kResourceIndex).PutU32(2 + 16).PutU16(count);
    b.PutU32(3).PutU32(kResourceDSnd).PutU32(entryOffset).PutU32(entrySize);
    return b.Take();
}

// Two sounds and an image listed by an index at the start, as the demo's sound and art files are written.
std::vector<uint8_t> IndexedFile()
{
    ResourceFileWriter writer;
    EXPECT_TRUE(writer.AddChunk(kResourceDSnd, 3, Payload(kResourceDSnd, 3, 0xD1)));
    EXPECT_TRUE(writer.AddChunk(kResourceDSnd, 4, Payload(kResourceDSnd, 4, 0xD2)));
    EXPECT_TRUE(writer.AddChunk(kResourceRLEi, 5, Payload(kResourceRLEi, 5, 0xA5)));
    return writer.Build();
}

std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t count)
{
    bytes.resize(bytes.size() - count);
    return bytes;
}

// A chunk file without an index whose first chunk ('CPal' 1) has the data size given.
std::vector<uint8_t> ScannedFile(uint32_t firstDataSize)
{
    // The correct data size is 16: the id and 12 zeros. The sound's header then starts at 4 + 8 +
    // 16 = 28, and a different size would send the scan elsewhere.
    BigEndianBytes b;
    b.PutU32(0).PutU32(kResourceCPal).PutU32(firstDataSize).PutU32(1).PutZeros(12);
    b.PutU32(kResourceDSnd).PutU32(4).PutU32(0x12345678);
    return b.Take();
}

TEST_F(ResourceFileTest, CutOrInconsistentFilesAreRefusedWhenOpened)
{
    // Chunks that run past the end give kErr_EndOfFile; index numbers that contradict the format
    // give kErr_BadName: a size of 4 is below the 8-byte header, and 5000 entries need 80000
    // bytes. In 32 bits 0xFFFFFFF0 + 0x20 would be 0x10, which looks like a place inside the file,
    // and 0xFFFFFFF8 plus a header would be 0, a step that leaves the scan where it is.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t code;
    } cases[] = {
        {"the last indexed chunk cut", Cut(IndexedFile(), 1), kErr_EndOfFile},
        {"cut inside the first chunk after the index", Cut(IndexedFile(), 100), kErr_EndOfFile},
        {"entry offset past the end", IndexedSound(0x7FFFFFF0, 16), kErr_EndOfFile},
        {"entry offset plus size wraps", IndexedSound(0xFFFFFFF0, 0x20), kErr_EndOfFile},
        {"entry size below a header", IndexedSound(4, 4), kErr_BadName},
        {"entry offset inside the leader", IndexedSound(0, 16), kErr_BadName},
        {"index count larger than its chunk", IndexedSound(4, 16, 5000), kErr_BadName},
        {"no index, the last chunk cut", Cut(ScannedFile(16), 1), kErr_EndOfFile},
        {"no index, a data size past the end", ScannedFile(1000), kErr_EndOfFile},
        {"no index, a data size that would wrap a 32-bit offset", ScannedFile(0xFFFFFFF8u), kErr_EndOfFile},
        {"no index, a data size of the whole 32-bit range", ScannedFile(0xFFFFFFFFu), kErr_EndOfFile},
        {"a header cut short", std::vector<uint8_t>{0, 0, 0, 0, 'D', 'S', 'n'}, kErr_EndOfFile},
        {"shorter than the leader", std::vector<uint8_t>{0, 0}, kErr_EndOfFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(sysWriteWholeFile(mHome.File("cut.dat"), c.bytes.data(), c.bytes.size()), 0);
        zFile file(zString("%s", "cut.dat"));
        // Cleared so that a name left by the case before cannot satisfy the check below.
        gFileErrorName.AssignText("");
        Raised r = raisedBy([&] { zResourceFile resources(file); });
        EXPECT_EQ(r.name, "exFileError");
        EXPECT_EQ(r.code, c.code);
        EXPECT_STREQ(gFileErrorName.GetText(), "cut.dat");

        // With reporting off the file holds nothing: no request is answered by some other chunk.
        file.SetReporting(false);
        zResourceFile quiet(file);
        EXPECT_EQ(file.GetError(), c.code);
        EXPECT_FALSE(quiet.HasIndex());
        // Id 0 asks for the first sound, and 3 and 4 are ids that the undamaged indexed file
        // lists, so a reader that kept part of the file could be caught answering.
        for (uint32_t id : {0u, 3u, 4u}) {
            EXPECT_EQ(raisedBy([&] { quiet.GetResource(kResourceDSnd, id); }).name, "exMedia") << id;
        }
    }

    // Whole files and a file of nothing but its leader open.
    for (const std::vector<uint8_t>& bytes : {IndexedFile(), ScannedFile(16), std::vector<uint8_t>{0, 0, 0, 0}}) {
        EXPECT_EQ(raisedBy([&] { Open(bytes); }).name, "");
    }
    // mResources is still the last file opened above, the one with nothing but a leader, so the
    // request finds no chunk and this is not a file error.
    EXPECT_EQ(raisedBy([&] { mResources->GetResource(kResourceDSnd, 0); }).name, "exMedia");
}

// An indexed file whose entries are patched after it was built: entry n's offset and size.
std::vector<uint8_t> WithEntry(std::vector<uint8_t> bytes, int n, uint32_t offset, uint32_t size)
{
    // Entry n comes after the leader, the index's header and count, and n earlier entries. Within
    // the entry the id is at 0, the type at 4, the offset at 8 and the size at 12. The high byte
    // is stored first: for i = 0 the shift is 24, for i = 3 it is 0.
    uint8_t* entry = bytes.data() + kResourceFirstChunk + kResourceIndexEntries + n * kResourceIndexEntrySize;
    for (int i = 0; i < 4; ++i) {
        entry[8 + i] = uint8_t(offset >> (24 - 8 * i));
        entry[12 + i] = uint8_t(size >> (24 - 8 * i));
    }
    return bytes;
}

uint32_t EntryField(const std::vector<uint8_t>& bytes, int n, int field)
{
    const uint8_t* p = bytes.data() + kResourceFirstChunk + kResourceIndexEntries + n * kResourceIndexEntrySize + field;
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

TEST_F(ResourceFileTest, AChunkThatIsNotTheOneItsEntryNamesIsAFileErrorAndLeavesTheCache)
{
    const std::vector<uint8_t> whole = IndexedFile();
    // Entries follow the order in which the chunks were added: sound 3, sound 4, image 5. The
    // three have the same size, 64 + 8 = 72, so an entry sent to the image differs in type alone.
    const uint32_t sound3 = EntryField(whole, 0, 8);
    const uint32_t sound4 = EntryField(whole, 1, 8);
    const uint32_t image5 = EntryField(whole, 2, 8);
    const uint32_t size = EntryField(whole, 0, 12);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t type;
        uint32_t id;
    };
    // The patched ranges stay inside the file, so opening accepts them and the mismatch shows when
    // the chunk is requested. The second case still ends where sound 4 ends, but starts 8 bytes
    // late, so data is taken for a header.
    const Case cases[] = {
        {"size disagrees with the header", WithEntry(whole, 1, sound4, size - 4), kResourceDSnd, 4},
        {"entry points into another chunk", WithEntry(whole, 1, sound4 + 8, size - 8), kResourceDSnd, 4},
        {"entry points at the index itself", WithEntry(whole, 1, kResourceFirstChunk, size), kResourceDSnd, 4},
        {"a sound entry at the image", WithEntry(whole, 1, image5, size), kResourceDSnd, 4},
        {"an image entry at a sound", WithEntry(whole, 2, sound4, size), kResourceRLEi, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zResourceFile& file = Open(c.bytes);
        // A good block is held during the failure to show that the error leaves it alone. With
        // head and tail both equal to it afterwards, nothing of the failed chunk is left in the
        // cache.
        zResourceBlock* first = file.GetResource(kResourceDSnd, 3);
        ASSERT_EQ(first->GetFileOffset(), sound3);
        const uint32_t inUse = file.GetBytesInUse();
        gFileErrorName.AssignText("");
        Raised r = raisedBy([&] { file.GetResource(c.type, c.id); });
        EXPECT_EQ(r.name, "exFileError");
        EXPECT_EQ(r.code, kErr_BadName);
        EXPECT_STREQ(gFileErrorName.GetText(), "test.dat");
        EXPECT_EQ(file.GetBytesInUse(), inUse);
        EXPECT_EQ(file.GetCacheHead(), first);
        EXPECT_EQ(file.GetCacheTail(), first);
        EXPECT_EQ(MarkerOf(first), 0xD1);
    }

    // An image whose entry leads to another image of the same size: its id tells them apart.
    ResourceFileWriter writer;
    ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 5, Payload(kResourceRLEi, 5, 0xA5)));
    ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 7, Payload(kResourceRLEi, 7, 0xB7)));
    std::vector<uint8_t> images = writer.Build();
    zResourceFile& file = Open(WithEntry(images, 1, EntryField(images, 0, 8), EntryField(images, 0, 12)));
    Raised r = raisedBy([&] { file.GetResource(kResourceRLEi, 7); });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_BadName);
    EXPECT_EQ(MarkerOf(file.GetResource(kResourceRLEi, 5)), 0xA5);
}

TEST_F(ResourceFileTest, AScanThatMeetsACutChunkAfterAGoodIndexIsAFileError)
{
    // The index lists the sound only; the image is found by scanning, past a chunk whose size runs out of the file.
    BigEndianBytes b;
    // The leader takes 4 bytes and the index 8 + 18, so the sound starts at 30 and takes 8 + 4 =
    // 12; the cut chunk starts at 42. Opening succeeds because the listed sound is whole.
    b.PutU32(0);
    b.PutU32(kResourceIndex).PutU32(2 + 16).PutU16(1);
    b.PutU32(3).PutU32(kResourceDSnd).PutU32(30).PutU32(12);
    b.PutU32(kResourceDSnd).PutU32(4).PutU32(0xD5D5D5D5);
    b.PutU32(kResourceAnim).PutU32(5000).PutU32(9);
    zResourceFile& file = Open(b.Take());
    EXPECT_EQ(file.GetResource(kResourceDSnd, 3)->GetData()[8], 0xD5);
    // The image is not listed, so the scan steps over the index and the sound and stops at the
    // size of 5000. That gives a file error and not exMedia, since the scan cannot get past the
    // cut chunk to tell whether the image exists.
    Raised r = raisedBy([&] { file.GetResource(kResourceRLEi, 7); });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_EndOfFile);
}

TEST_F(ResourceFileTest, FixUpStaysWithinChunksWhoseCountsOverstateThem)
{
    // Counts far beyond the chunk's end; the sanitizers watch the swaps.
    ResourceFileWriter writer;
    // The count at block offset 20 claims 65535 entries of four 16-bit values. The block has 32
    // bytes, so the entry at 22 fits, while the one at 30 would run to 38 and is left alone.
    BigEndianBytes palette;
    palette.PutU32(1).PutU16(0x0102).PutU32(0x03040506).PutU16(0x0708).PutU16(0xFFFF);
    palette.PutU16(0x1122).PutU16(0x3344).PutU16(0x5566).PutU16(0x7788).PutU16(0x99AA);   // one entry and a part
    ASSERT_TRUE(writer.AddChunk(kResourceCPal, 1, palette.Take()));
    BigEndianBytes anim;
    anim.PutU32(2).PutU16(1).PutU16(2).PutU16(3).PutU16(4).PutU16(60000).PutU16(6).PutZeros(15);
    ASSERT_TRUE(writer.AddChunk(kResourceAnim, 2, anim.Take()));
    // 7 data bytes make a block of 15. The id at 8 fits and is turned; the 32-bit field at 12
    // would end at 16.
    BigEndianBytes shortImage;
    shortImage.PutU32(3).PutU8(0x77).PutU8(0x01).PutU8(0x02);   // too short for its fields
    ASSERT_TRUE(writer.AddChunk(kResourceRLEi, 3, shortImage.Take()));
    zResourceFile& file = Open(writer);

    const uint8_t* p = file.GetResource(kResourceCPal, 1)->GetData();
    EXPECT_EQ(Native16(p + 20), 0xFFFF);
    EXPECT_EQ(Native16(p + 22), 0x1122);
    EXPECT_EQ(Native16(p + 28), 0x7788);
    EXPECT_EQ(p[30], 0x99);   // the cut entry stays as stored
    EXPECT_EQ(p[31], 0xAA);

    const uint8_t* a = file.GetResource(kResourceAnim, 2)->GetData();
    EXPECT_EQ(Native16(a + 20), 60000);
    EXPECT_EQ(a[24], 0);

    const uint8_t* r = file.GetResource(kResourceRLEi, 3)->GetData();
    EXPECT_EQ(Native32(r + 8), 3u);
    EXPECT_EQ(r[12], 0x77);   // a 32-bit field that does not fit is not touched
    EXPECT_EQ(r[13], 0x01);
}

TEST_F(ResourceFileTest, PaletteEntriesPastTheCountStayInFileOrder)
{
    ResourceFileWriter writer;
    BigEndianBytes palette;
    // Two whole entries are present but the count is 1, so here the count sets the limit and not
    // the chunk's end: the entry at 22 is turned and the one at 30 keeps its stored bytes.
    palette.PutU32(1).PutU16(0).PutU32(0).PutU16(0).PutU16(1);
    palette.PutU16(0x0102).PutU16(0x0304).PutU16(0x0506).PutU16(0x0708);
    palette.PutU16(0x0A0B).PutU16(0x0C0D).PutU16(0x0E0F).PutU16(0x1011);
    ASSERT_TRUE(writer.AddChunk(kResourceCPal, 1, palette.Take()));
    zResourceFile& file = Open(writer);
    const uint8_t* p = file.GetResource(kResourceCPal, 1)->GetData();
    EXPECT_EQ(Native16(p + 20), 1);
    EXPECT_EQ(Native16(p + 22), 0x0102);
    EXPECT_EQ(Native16(p + 28), 0x0708);
    EXPECT_EQ(p[30], 0x0A);
    EXPECT_EQ(p[31], 0x0B);
}

TEST_F(ResourceFileTest, AMissingFileIsAFileErrorOrWithReportingOffAnEmptyFile)
{
    zFile missing(zString("%s", "absent.dat"));
    Raised r = raisedBy([&] { zResourceFile resources(missing); });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_FileNotFound);
    EXPECT_STREQ(gFileErrorName.GetText(), "absent.dat");

    missing.SetReporting(false);
    zResourceFile quiet(missing);
    EXPECT_FALSE(quiet.HasIndex());
    EXPECT_EQ(raisedBy([&] { quiet.GetResource(kResourceDSnd, 1); }).name, "exMedia");
}

// ---- names, media, writer ----

TEST(ResourceIdFromNameTest, ShortNamesArePaddedAndLongNamesFolded)
{
    // Short names are filled with spaces on the high side. Longer ones keep their first and last
    // characters, and the middle is split in two, the shorter half first; the characters of a half
    // are added up and 57 is taken off until the sum is small enough. So "tank12" keeps t (0x74)
    // and 2 (0x32) around 93 (0x5D) and 99 (0x63).
    const struct {
        const char* name;
        uint32_t id;
    } cases[] = {
        {"abcd", 0x61626364u},
        {"ab", 0x20206162u},
        {"", 0x20202020u},
        {"abc", 0x20616263u},
        {"abcde", 0x61625565u},      // halves "b" (98) and "cd" (199 -> 142 -> 85)
        {"a\x01\x01\x01z", 0x6120207Au},   // sums below 32 become 32
        {"tank12", 0x745D6332u},     // "an" 207 -> 150 -> 93, "k1" 156 -> 99
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResourceIdFromName(c.name), c.id) << c.name;
    }
}

// Writes down the native calls in the order they arrive, so a test can compare one string. The
// names come from mRef as it stands at the moment of the call.
class CountingMedia : public zMedia {
public:
    void NativeOpen() override { log += "open " + std::string(mRef.GetName()) + ";"; }
    void NativeClose() override { log += "close " + std::string(mRef.GetName()) + ";"; }
    void NativeAcquire() override { log += "acquire;"; }
    void NativeRelease() override { log += "release;"; }
    std::string log;
};

TEST(MediaTest, OpenKeepsAnEqualReferenceAndClosesBeforeAnotherOne)
{
    CountingMedia media;
    media.Open(zMediaRef("Art", 1));
    media.Open(zMediaRef("Art", 1));
    EXPECT_EQ(media.log, "open Art;");
    // This reference differs in its id alone, and that is enough to close the one and open the
    // other.
    media.Open(zMediaRef("Art", 2));
    EXPECT_EQ(media.log, "open Art;close Art;open Art;");
    EXPECT_EQ(media.GetRef().GetId(), 2);
    EXPECT_TRUE(media.IsOpen());
    media.Acquire();
    media.Acquire();
    media.Release();
    EXPECT_EQ(media.GetUseCount(), 1);
    // The use count is still 1 here, and Close closes all the same.
    media.Close();
    EXPECT_FALSE(media.IsOpen());
}

TEST(ResourceFileWriterTest, RefusesChunksItCannotListOrWhoseIdDisagrees)
{
    ResourceFileWriter writer;
    std::string error;
    EXPECT_TRUE(writer.AddChunk(kResourceRLEi, 7, Payload(kResourceRLEi, 7, 1)));
    EXPECT_FALSE(writer.AddChunk(kResourceRLEi, 7, Payload(kResourceRLEi, 7, 2), &error));   // repeated
    EXPECT_FALSE(writer.AddChunk(kResourceRLEi, 8, Payload(kResourceRLEi, 9, 1), &error));   // leading id differs
    EXPECT_FALSE(writer.AddChunk(kResourceCPal, 8, {0, 0}, &error));                         // too short for an id
    // The index type is refused because the writer makes that chunk itself.
    EXPECT_FALSE(writer.AddChunk(kResourceIndex, 0, {}, &error));
    // An image already has id 7, but it is the pair of type and id that has to be new. Empty data
    // is accepted for a type that carries no id.
    EXPECT_TRUE(writer.AddChunk(kResourceDSnd, 7, {}));   // ids live only in the index for other types
    EXPECT_EQ(writer.GetChunkCount(), 2u);
}

}  // namespace
