/*
 * Keeps the map's tile art at full and strategic scale, as images of codes that index a
 * dictionary, and recolours it for mud and frost. Load parses both files before AdoptTables moves
 * each scale in and sets aside a pristine copy of its dictionary. A change of ground rebuilds the
 * working dictionaries from those copies, so recolourings never pile up. Lookups outside the
 * tables return blank art.
 */
#include "game/mapview/MapEncode.h"

#include <cstring>
#include <utility>
#include <vector>

#include "framework/base/zFile.h"
#include "framework/base/zString.h"
#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncodeFile.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/TaggedGameFileFields.h"

// Points at the MapEncode made last, and is null once that one is destroyed.
MapEncode* gMapEncode = nullptr;

namespace {

// The substitution of each wet ground state, in the order it is applied.
struct GroundColours {
    // Values pair up by index: mud turns 90 into 190 in plane 0 and 202 into 116 in plane 1.
    uint8_t replaced0[3];
    uint8_t substituted0[3];
    uint8_t replaced1[3];
    uint8_t substituted1[3];
};
// The pairs are applied one after another over the whole plane, so a substituted value that is
// also replaced later in its plane would change twice. Neither table contains such a value, and a
// changed one should keep to that.
constexpr GroundColours kMudColours = {{90, 93, 76}, {190, 107, 212}, {202, 205, 186}, {116, 103, 208}};
constexpr GroundColours kFrozenColours = {{92, 195, 75}, {29, 141, 78}, {203, 98, 186}, {7, 143, 190}};

// A tile image whose codes lie outside every dictionary (R is at most 0xFFFF, so entry 0xFFFF never exists).
const uint16_t* blankImage()
{
    // Sized for a full-scale image, which also covers the shorter strategic one, so one blank
    // serves both scales.
    static const std::vector<uint16_t> image(kHexImageCodes, 0xFFFF);
    return image.data();
}

const uint8_t kBlankEntry[kMapEncodeEntryBytes] = {0, 0, 0, 0};

void replaceInPlane(uint8_t* dictionary, uint16_t entries, int plane, uint8_t from, uint8_t to)
{
    // The planes lie one behind the other, each with one block of bytes per entry, so plane 1
    // begins right after the last entry of plane 0.
    const size_t planeBytes = static_cast<size_t>(entries) * kMapEncodeEntryBytes;
    uint8_t* p = dictionary + plane * planeBytes;
    for (size_t i = 0; i < planeBytes; ++i)
        if (p[i] == from)
            p[i] = to;
}

constexpr int32_t kMapEncodeMaxFileBytes = 32 * 1024 * 1024;

// Reads a data-folder file whole. False when it does not open (missing or unreadable); a read that fails once it is
// open raises "exFileError".
bool readDataFile(const char* name, GameDataFile& file, std::vector<uint8_t>& bytes)
{
    file.SetReporting(false);
    file.SetName(zString("%s", name), true);
    if (file.Open(0) != kErr_None)
        return false;
    int32_t size = 0;
    int32_t error = file.GetSize(size);
    // No map encode file comes near the cap (4096 full-scale tiles and a full dictionary take under 6 MiB); a
    // larger one is refused before anything is read into memory.
    if (error == kErr_None && (size < 0 || size > kMapEncodeMaxFileBytes))
        error = kErr_BadName;
    if (error == kErr_None) {
        // An empty file is not read at all; the parser gets size 0 and decides what that means.
        bytes.assign(static_cast<size_t>(size), 0);
        if (size > 0)
            error = file.Read(bytes.data(), size, 1);
    }
    // Closed before the error is acted on, so a failed read does not leave the file open.
    file.Close();
    if (error != kErr_None)
        failGameFile(file, error);
    return true;
}

// Reads and validates one scale's file: false when it is missing; "exFileError" naming it when it is malformed.
bool loadScale(int scale, MapEncodeFileTables& tables)
{
    const char* name = scale == kMapEncodeFull ? kMapEncodeFullFileName : kMapEncodeStrategicFileName;
    GameDataFile file;
    std::vector<uint8_t> bytes;
    if (!readDataFile(name, file, bytes))
        return false;
    const int32_t error = parseMapEncodeFile(bytes.data(), bytes.size(), scale, tables);
    if (error != kErr_None)
        failGameFile(file, error);
    return true;
}

}  // namespace

// Replaced and substituted colours start out equal (92 for 92, 203 for 203), so these pairs change
// nothing until SetGroundState copies in a table.
MapEncode::MapEncode()
    : mSubstituted0{92, 195, 75}, mSubstituted1{203, 98, 186}, mReplaced0{92, 195, 75}, mReplaced1{203, 98, 186}
{
    RefreshMap();
    gMapEncode = this;
}

MapEncode::~MapEncode()
{
    // A newer object may already have taken over the pointer; destroying the older one must not
    // clear it.
    if (gMapEncode == this)
        gMapEncode = nullptr;
}

std::unique_ptr<MapEncode> MapEncode::Load()
{
    // Both files are read and checked before anything is made: a bad file leaves the running game as it was.
    MapEncodeFileTables full;
    if (!loadScale(kMapEncodeFull, full))
        return nullptr;
    MapEncodeFileTables strategic;
    if (!loadScale(kMapEncodeStrategic, strategic))
        return nullptr;
    // The constructor already points gMapEncode here, so until the tables are adopted, lookups
    // through it find blank art.
    auto encode = std::make_unique<MapEncode>();
    encode->AdoptTables(kMapEncodeFull, std::move(full));
    encode->AdoptTables(kMapEncodeStrategic, std::move(strategic));
    return encode;
}

void MapEncode::AdoptTables(int scale, MapEncodeFileTables&& tables)
{
    const size_t dictionaryBytes = static_cast<size_t>(tables.entryCount) * kMapEncodeDictionaryEntryBytes;
    // The copy is made before the dictionary is moved out of tables and before any member changes,
    // so running out of memory here leaves the old art intact.
    auto pristine = std::make_unique<uint8_t[]>(dictionaryBytes);
    if (dictionaryBytes > 0)
        std::memcpy(pristine.get(), tables.dictionary.get(), dictionaryBytes);
    if (scale == kMapEncodeFull) {
        mFullCodes = tables.codesPerImage;
        mFullHalf = tables.halfOffset;
        mFullImageCount = tables.imageCount;
        mFullImages = std::move(tables.images);
        mFullEntries = tables.entryCount;
        mFullDictionary = std::move(tables.dictionary);
        mFullDictionaryPosition = tables.dictionaryPosition;
        mFullPristine = std::move(pristine);
    } else {
        mStrategicCodes = tables.codesPerImage;
        mStrategicHalf = tables.halfOffset;
        mStrategicImageCount = tables.imageCount;
        mStrategicImages = std::move(tables.images);
        mStrategicEntries = tables.entryCount;
        mStrategicDictionary = std::move(tables.dictionary);
        mStrategicDictionaryPosition = tables.dictionaryPosition;
        mStrategicPristine = std::move(pristine);
    }
    // The arrays have been moved away; clearing the rest keeps the caller from holding counts for
    // arrays that are gone.
    tables = MapEncodeFileTables{};
    // The new art shows the ground in force.
    ApplySubstitution();
}

void MapEncode::SetGroundState(int16_t state)
{
    // Unknown states are ignored, and the state already in force costs no rebuild.
    if (state < kGroundDry || state > kGroundFrozen || state == mGroundState)
        return;
    // Dry ground leaves the last colours in place, since ApplySubstitution returns before reading
    // them.
    if (state != kGroundDry) {
        const GroundColours& colours = state == kGroundMud ? kMudColours : kFrozenColours;
        std::memcpy(mReplaced0, colours.replaced0, 3);
        std::memcpy(mSubstituted0, colours.substituted0, 3);
        std::memcpy(mReplaced1, colours.replaced1, 3);
        std::memcpy(mSubstituted1, colours.substituted1, 3);
    }
    // Set before the call below, which reads it to decide whether to recolour.
    mGroundState = state;
    ApplySubstitution();
}

// The dictionaries become the pristine art with the ground state's substitution applied.
void MapEncode::ApplySubstitution()
{
    // Starting from the pristine bytes is essential: after mud, a 190 that was once 90 cannot be
    // told from one that was 190 in the art.
    if (mFullDictionary && mFullPristine)
        std::memcpy(mFullDictionary.get(), mFullPristine.get(),
                    static_cast<size_t>(mFullEntries) * kMapEncodeDictionaryEntryBytes);
    if (mStrategicDictionary && mStrategicPristine)
        std::memcpy(mStrategicDictionary.get(), mStrategicPristine.get(),
                    static_cast<size_t>(mStrategicEntries) * kMapEncodeDictionaryEntryBytes);
    if (mGroundState == kGroundDry)
        return;
    for (int i = 0; i < 3; ++i)
        ReplaceInPlane0(mReplaced0[i], mSubstituted0[i]);
    for (int i = 0; i < 3; ++i)
        ReplaceInPlane1(mReplaced1[i], mSubstituted1[i]);
}

void MapEncode::ReplaceInPlane0(uint8_t from, uint8_t to)
{
    // While Load has adopted only the full scale, nothing is recoloured; adopting the strategic
    // scale then recolours both.
    if (!mFullDictionary || !mStrategicDictionary)
        return;
    replaceInPlane(mFullDictionary.get(), mFullEntries, 0, from, to);
    replaceInPlane(mStrategicDictionary.get(), mStrategicEntries, 0, from, to);
}

void MapEncode::ReplaceInPlane1(uint8_t from, uint8_t to)
{
    if (!mFullDictionary || !mStrategicDictionary)
        return;
    replaceInPlane(mFullDictionary.get(), mFullEntries, 1, from, to);
    replaceInPlane(mStrategicDictionary.get(), mStrategicEntries, 1, from, to);
}

const uint16_t* MapEncode::ImageCodes(int scale, uint32_t tile) const
{
    const bool full = scale == kMapEncodeFull;
    const uint16_t* images = full ? mFullImages.get() : mStrategicImages.get();
    // Covers a tile past the end as well as a scale not loaded yet, so the caller gets a readable
    // image either way.
    if (images == nullptr || tile >= ImageCount(scale))
        return blankImage();
    // With 576 codes per image, tile 3 begins at code 1728.
    return images + static_cast<size_t>(tile) * CodesPerImage(scale);
}

const uint8_t* MapEncode::DictionaryPlane(int scale, int plane) const
{
    const uint8_t* dictionary = Dictionary(scale);
    // Unlike DictionaryEntry, this returns null for a bad plane or a missing dictionary, so
    // callers have to check.
    if (dictionary == nullptr || plane < 0 || plane >= kMapEncodePlanes)
        return nullptr;
    // A change of ground rewrites the bytes in place, so the pointer stays good until AdoptTables
    // replaces the array.
    return dictionary + static_cast<size_t>(plane) * EntryCount(scale) * kMapEncodeEntryBytes;
}

const uint8_t* MapEncode::DictionaryEntry(int scale, int plane, uint32_t code) const
{
    const uint8_t* base = DictionaryPlane(scale, plane);
    // The codes of a blank image, 0xFFFF, end up here and yield the blank entry.
    if (base == nullptr || code >= EntryCount(scale))
        return kBlankEntry;
    return base + static_cast<size_t>(code) * kMapEncodeEntryBytes;
}

const uint8_t* MapEncode::Dictionary(int scale) const
{
    return scale == kMapEncodeFull ? mFullDictionary.get() : mStrategicDictionary.get();
}

const uint8_t* MapEncode::PristineDictionary(int scale) const
{
    // This art stays free of the ground colours whatever state is in force.
    return scale == kMapEncodeFull ? mFullPristine.get() : mStrategicPristine.get();
}

void MapEncode::RefreshMap()
{
    // The words are shared with gmMap, so changes to hexes show at once. Width and height are
    // copies, so this has to run again when the map's size changes.
    mHexWords = gmMap;
    mHexWordCount = static_cast<uint32_t>(kMapCells);
    mMapWidth = mapWidth;
    mMapHeight = mapHeight;
}
