/*
 * Reads, checks, commits and writes the three start-up map files, and keeps the folders they are
 * found in. Loading runs in two stages: a read function fills a staged copy and hands it over only
 * once the whole file has passed, then the engine's tables are changed from that copy. The loaders
 * without a file argument go through loadFromDataFolder, which names a GameDataFile in the data
 * folder and passes it to the overload taking a file. The tactical map has to be committed before
 * allocateMapLayers, which relies on the layer count, kinds and indirect flags set there.
 */
#include "game/model/MapFiles.h"

#include <cstdio>
#include <cstring>

#include "framework/base/DebugOutput.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/TaggedGameFileFields.h"

// ---- data folders ----

namespace {
// A local static is built on first use, so the folder exists even when it is asked for while other
// statics are still being set up.
zFileSpec& dataFolderStore()
{
    static zFileSpec folder;
    return folder;
}
zFileSpec& scenarioFolderStore()
{
    static zFileSpec folder;
    return folder;
}
}  // namespace

void setEngineDataFolders(const zFileSpec* data, const zFileSpec* scenarios)
{
    // Each folder is handled by itself: a null for one resets that one and does not affect the
    // other.
    if (data)
        dataFolderStore().Assign(*data);
    else
        dataFolderStore().SetStandard(1);
    if (scenarios)
        scenarioFolderStore().Assign(*scenarios);
    else
        scenarioFolderStore().SetStandard(1);
}

const zFileSpec& engineDataFolder() { return dataFolderStore(); }
const zFileSpec& engineScenarioFolder() { return scenarioFolderStore(); }

void GameDataFile::OpenData(const zString& name, bool keepExtension)
{
    // The folder goes in first because Assign replaces the whole file spec, and a name set earlier
    // would be lost. The base class's SetName is called by its qualified name, since the override
    // leads back here and would recurse without end.
    GetFileSpec().Assign(engineDataFolder());
    zFile::SetName(name, keepExtension);
}

namespace {
// The file lives only for this call, so a loader must copy out whatever it wants to keep.
template <typename Loader>
bool loadFromDataFolder(const char* name, Loader load)
{
    GameDataFile file;
    file.SetName(zString("%s", name), true);
    return load(file);
}
}  // namespace

// ---- "mapnames.str" ----

const char kMapNamesFileName[] = "mapnames.str";
uint16_t mapPlaceNameCount;

namespace {
std::vector<std::array<char, kPlaceNameBytes>>& placeNameStore()
{
    static std::vector<std::array<char, kPlaceNameBytes>> names;
    return names;
}

void writeMapNamesBody(zFile& file, const std::vector<std::string>& names)
{
    // Everything is checked before the first byte goes out. A name may have 19 characters at most,
    // which leaves room for its terminator, and an embedded zero is refused because the name would
    // come back shorter than it was written.
    bool valid = names.size() <= 0xFFFF;
    for (const std::string& name : names)
        valid = valid && name.size() < static_cast<size_t>(kPlaceNameBytes) &&
                name.find('\0') == std::string::npos;
    if (!valid)
        failGameFile(file, kErr_BadName);
    GameFieldWriter out(file);
    out.U16(static_cast<uint16_t>(names.size()));
    for (const std::string& name : names)
        out.Text(name.c_str(), kPlaceNameBytes);
}
}  // namespace

// The pointer leads into the table itself, so it should not be held across a commitMapNames call.
const char* placeName(uint32_t index)
{
    const auto& names = placeNameStore();
    return index < names.size() ? names[index].data() : "";
}

void readMapNames(zFile& file, std::vector<std::string>& names)
{
    std::vector<std::string> staged;
    readWholeGameFile(file, [&](zFile& f) {
        GameFieldReader in(f);
        const uint16_t count = in.U16();
        // Never reserve more than the file can hold.
        int32_t size = 0;
        // A file of 42 bytes has room for two names after its count, so a count of 3 is refused
        // here (60 > 40). If the size cannot be had, the check is skipped and a short file shows
        // up in the reads below.
        if (f.GetSize(size) == kErr_None && size >= 2)
            in.Require(static_cast<uint32_t>(count) * kPlaceNameBytes <= static_cast<uint32_t>(size) - 2);
        staged.reserve(count);
        char name[kPlaceNameBytes + 1];
        for (uint16_t i = 0; i < count; ++i) {
            in.Text(name, kPlaceNameBytes, true);
            staged.emplace_back(name);
        }
        in.RequireEnd();
    });
    // Reached only when the whole file was good; an exception before this leaves the caller's list
    // untouched.
    names.swap(staged);
}

void commitMapNames(const std::vector<std::string>& names)
{
    auto& store = placeNameStore();
    // Every field starts out all zero and the copy below stops at 19 bytes, so the last byte stays
    // 0 and a longer name is cut short but still terminated.
    store.assign(names.size(), {});
    for (size_t i = 0; i < names.size(); ++i)
        std::strncpy(store[i].data(), names[i].c_str(), kPlaceNameBytes - 1);
    // The count is 16 bits wide, as in the file, so a list from readMapNames fits; a caller with
    // its own list must keep to 65535 names.
    mapPlaceNameCount = static_cast<uint16_t>(names.size());
}

// A bad file leaves through the exception before the commit, so the place names in use survive a
// failed load.
bool loadMapNames(zFile& file)
{
    std::vector<std::string> names;
    readMapNames(file, names);
    commitMapNames(names);
    return true;
}

bool loadMapNames()
{
    return loadFromDataFolder(kMapNamesFileName, [](zFile& f) { return loadMapNames(f); });
}

void writeMapNames(zFile& file, const std::vector<std::string>& names)
{
    writeWholeGameFile(file, [&](zFile& f) { writeMapNamesBody(f, names); });
}

int32_t writeMapNamesAt(const std::string& path, const std::vector<std::string>& names)
{
    return writeGameFileAt(path, [&](zFile& f) { writeMapNamesBody(f, names); });
}

// ---- "mapconv.stg" ----

const char kMapConversionFileName[] = "mapconv.stg";
uint32_t mapConversionValue;

namespace {
// Written field by field because the struct in memory is usually padded to 28 bytes, while the
// file holds 1 + 20 + 4 = 25.
void writeMapConversionBody(zFile& file, const MapConversion& conversion)
{
    GameFieldWriter out(file);
    out.U8(conversion.kind);
    out.Text(conversion.text, sizeof conversion.text);
    out.U32(conversion.value);
}
}  // namespace

void readMapConversion(zFile& file, MapConversion& conversion)
{
    MapConversion staged;
    readWholeGameFile(file, [&](zFile& f) {
        GameFieldReader in(f);
        staged.kind = in.U8();
        char text[sizeof staged.text + 1];
        in.Text(text, sizeof staged.text, true);   // not kept, but a text all the same
        std::memcpy(staged.text, text, sizeof staged.text);
        staged.value = in.U32();
        in.RequireEnd();
    });
    conversion = staged;
}

bool loadMapConversion(zFile& file)
{
    MapConversion conversion;
    readMapConversion(file, conversion);
    // Kind and text are read to check the file's shape and are dropped here.
    mapConversionValue = conversion.value;
    return true;
}

bool loadMapConversion()
{
    return loadFromDataFolder(kMapConversionFileName, [](zFile& f) { return loadMapConversion(f); });
}

void writeMapConversion(zFile& file, const MapConversion& conversion)
{
    writeWholeGameFile(file, [&](zFile& f) { writeMapConversionBody(f, conversion); });
}

int32_t writeMapConversionAt(const std::string& path, const MapConversion& conversion)
{
    return writeGameFileAt(path, [&](zFile& f) { writeMapConversionBody(f, conversion); });
}

// ---- "tacmap.tgf" ----

const char kTacticalMapFileName[] = "tacmap.tgf";
int8_t mapFileFlags;

namespace {

// Indirect layers are fixed by number, not stated in the file. Validation and commit both ask this
// function, so a layer the commit treats as indirect is one that was required to have a table.
bool isPresetIndirect(int layer) { return layer == 1 || layer == 3 || layer == 6 || layer == 7 || layer == 8; }

// Everything a tactical map must satisfy; the reader refuses a file and the writer contents that fail it.
bool isValidTacticalMap(const TacticalMapContents& c)
{
    // This comes first because the loop below indexes arrays of kMaxMapLayers entries by layer.
    if (c.layerCount > kMaxMapLayers || c.groupDefinitions.size() > 0xFFFF)
        return false;
    bool anyIndirect = false;
    for (int i = 0; i < c.layerCount; ++i) {
        if (c.kinds[i] != kByteLayer && c.kinds[i] != kWordLayer)
            return false;
        if (std::memchr(c.names[i], 0, sizeof c.names[i]) == nullptr)
            return false;
        // An indirect layer takes every value from its group table: it must have one.
        if (isPresetIndirect(i)) {
            anyIndirect = true;
            if (!c.hasGroups[i])
                return false;
        }
        // A direct layer's table is held to the same rules, though the commit drops it.
        if (c.hasGroups[i]) {
            if (c.groupTables[i].size() != c.groupDefinitions.size())
                return false;
            // The terrain limit is tested ahead of the kind, so terrain values stay within the
            // terrain table whether the layer holds bytes or words.
            const uint32_t limit = i == TERRAIN_LAYER      ? static_cast<uint32_t>(kTerrainTypeCount - 1)
                                   : c.kinds[i] == kByteLayer ? 0xFFu
                                                              : 0xFFFFu;
            for (uint16_t v : c.groupTables[i])
                if (v > limit)
                    return false;
        }
    }
    // Indirect layers need at least one tile group for a map to name.
    return !anyIndirect || !c.groupDefinitions.empty();
}

void writeTacticalMapBody(zFile& file, const TacticalMapContents& c)
{
    if (!isValidTacticalMap(c))
        failGameFile(file, kErr_BadName);
    GameFieldWriter out(file);
    out.U8(c.layerCount);
    out.S8(c.flags);
    out.U16(static_cast<uint16_t>(c.groupDefinitions.size()));
    for (const auto& definition : c.groupDefinitions)
        out.U16Array(definition.data(), definition.size());
    // Flags, names and kinds go out for all 15 layer slots, whatever the layer count; only the
    // tables further down depend on it.
    out.Bytes(c.hasGroups, sizeof c.hasGroups);
    for (const auto& name : c.names)
        out.Text(name, sizeof name, true);
    out.Bytes(c.kinds, sizeof c.kinds);
    for (int i = 0; i < c.layerCount; ++i) {
        if (!c.hasGroups[i])
            continue;
        if (c.kinds[i] == kByteLayer) {
            // Narrowing to bytes loses nothing, since validation has refused byte-layer values
            // above 255.
            std::vector<uint8_t> bytes(c.groupTables[i].begin(), c.groupTables[i].end());
            out.Bytes(bytes.data(), bytes.size());
        } else {
            out.U16Array(c.groupTables[i].data(), c.groupTables[i].size());
        }
    }
}

}  // namespace

void readTacticalMapFile(zFile& file, TacticalMapContents& contents)
{
    TacticalMapContents staged;
    readWholeGameFile(file, [&](zFile& f) {
        GameFieldReader in(f);
        staged.layerCount = in.U8();
        // Must hold before the count is used to index the per-layer arrays below.
        in.Require(staged.layerCount <= kMaxMapLayers);
        staged.flags = in.S8();
        const uint16_t groups = in.U16();
        int32_t size = 0;
        // Checks the fixed part before the group count sizes any vector: 4 bytes of header, 16 per
        // group, then 15 flags, 15 names of 20 bytes and 15 kinds (330). Two groups need at least
        // 366 bytes.
        if (f.GetSize(size) == kErr_None)
            in.Require(4 + 16u * groups + 330u <= static_cast<uint32_t>(size));
        staged.groupDefinitions.resize(groups);
        for (auto& definition : staged.groupDefinitions)
            in.U16Array(definition.data(), definition.size());
        in.Bytes(staged.hasGroups, sizeof staged.hasGroups);
        for (auto& name : staged.names) {
            char text[sizeof name + 1];
            // An unterminated name is let through here because slots past the layer count may hold
            // anything; isValidTacticalMap demands the terminator for the layers in use.
            in.Text(text, sizeof name, false);
            std::memcpy(name, text, sizeof name);
        }
        in.Bytes(staged.kinds, sizeof staged.kinds);
        // The kinds size the tables that follow.
        for (int i = 0; i < staged.layerCount; ++i)
            in.Require(staged.kinds[i] == kByteLayer || staged.kinds[i] == kWordLayer);
        for (int i = 0; i < staged.layerCount; ++i) {
            if (!staged.hasGroups[i])
                continue;
            std::vector<uint16_t>& table = staged.groupTables[i];
            table.resize(groups);
            // Byte tables are widened to 16 bits, so later code handles one table type for both
            // kinds.
            if (staged.kinds[i] == kByteLayer) {
                std::vector<uint8_t> bytes(groups);
                in.Bytes(bytes.data(), bytes.size());
                table.assign(bytes.begin(), bytes.end());
            } else {
                in.U16Array(table.data(), table.size());
            }
        }
        in.RequireEnd();
        in.Require(isValidTacticalMap(staged));
    });
    contents = std::move(staged);
}

bool commitTacticalMap(const TacticalMapContents& c)
{
    // Old group tables and descriptions go first, so that slots the new map does not use keep
    // nothing from the map before.
    releaseGroupTables();
    mapLayerCount = 0;
    std::memset(layerKind, 0, sizeof layerKind);
    std::memset(layerHasGroups, 0, sizeof layerHasGroups);
    std::memset(layerNames, 0, sizeof layerNames);
    for (int layer = 0; layer < kMaxMapLayers; ++layer)
        layerIndirect[layer] = isPresetIndirect(layer) ? 1 : 0;
    mapFileFlags = c.flags;
    tileGroupCount = static_cast<uint16_t>(c.GroupCount());
    for (int i = 0; i < c.layerCount && i < kMaxMapLayers; ++i) {
        // mapLayerCount rises in step with i, so a layer keeps its number from the file. The flag
        // is recorded even for a direct layer whose table is dropped below.
        layerHasGroups[mapLayerCount] = c.hasGroups[i];
        std::memcpy(layerNames[mapLayerCount], c.names[i], sizeof layerNames[0]);
        layerNames[mapLayerCount][sizeof layerNames[0] - 1] = 0;
        layerKind[mapLayerCount] = c.kinds[i];
        ++mapLayerCount;
    }
    const uint32_t groups = c.GroupCount();
    for (int i = 0; i < mapLayerCount; ++i) {
        if (!c.hasGroups[i] || layerIndirect[i] == 0)
            continue;   // a table of a direct layer is dropped
        // One entry more than there are groups: with 3 groups the table has 4 entries and the loop
        // below fills 0 to 2. When this fails, the descriptions and the tables of earlier layers
        // are already in place.
        if (!allocateGroupTable(i, groups + 1)) {
            DebugOutput(layerKind[i] == kByteLayer ? "\nNo Memory For groupData8\n" : "\nNo Memory For groupData16\n");
            return false;
        }
        // The second bound guards contents built by a caller, whose table may be shorter than the
        // group count.
        for (uint32_t g = 0; g < groups && g < c.groupTables[i].size(); ++g)
            setGroupData(g, i, c.groupTables[i][g]);
    }
    return true;
}

// Fails in two ways: a bad file raises an exception and changes nothing, while false means that a
// group table could not be allocated during the commit.
bool loadTacticalMapFile(zFile& file)
{
    TacticalMapContents contents;
    readTacticalMapFile(file, contents);
    return commitTacticalMap(contents);
}

bool loadTacticalMapFile()
{
    return loadFromDataFolder(kTacticalMapFileName, [](zFile& f) { return loadTacticalMapFile(f); });
}

void writeTacticalMapFile(zFile& file, const TacticalMapContents& contents)
{
    writeWholeGameFile(file, [&](zFile& f) { writeTacticalMapBody(f, contents); });
}

int32_t writeTacticalMapFileAt(const std::string& path, const TacticalMapContents& contents)
{
    return writeGameFileAt(path, [&](zFile& f) { writeTacticalMapBody(f, contents); });
}

void resetMapFiles()
{
    // Committing an empty list also brings mapPlaceNameCount to 0. The layer descriptions and
    // group tables are not touched by this reset.
    commitMapNames({});
    mapConversionValue = 0;
    mapFileFlags = 0;
}

// ---- map arrays ----

bool selectDefaultViewGeometry()
{
    mapViewSeam().SelectDefaultViewGeometry();
    return true;
}

// Allocates nothing itself: the direct layers must already have storage, and this zeroes it. A
// missing array ends the call at once, with earlier layers cleared but gmMap and setMap left as
// they were.
bool allocateMapLayers()
{
    for (int layer = 0; layer < mapLayerCount; ++layer) {
        // Indirect layers take their values from the group tables and need no cells of their own.
        if (layerIndirect[layer] != 0)
            continue;
        if (dataMapArray[layer] == nullptr) {
            char message[48];
            std::snprintf(message, sizeof message, "\nNo Memory For dataMapArray[%d]\n", layer);
            DebugOutput(message);
            return false;
        }
        // The layer kind doubles as the size of a cell in bytes, so a layer of kind 2 clears twice
        // kMapCells bytes.
        std::memset(dataMapArray[layer], 0, static_cast<size_t>(kMapCells) * layerKind[layer]);
    }
    std::memset(gmMap, 0, sizeof gmMap);
    std::memset(setMap, 0, sizeof setMap);
    return true;
}
