// The start-up map file readers on arbitrary bytes. The first byte chooses the file: 0 "mapnames.str",
// 1 "mapconv.stg", 2 "tacmap.tgf"; the rest is its contents.
//
// A refused file leaves the tables as they were. An accepted one fills them within their limits, and what it read,
// written again by the file's writer, reads back the same.
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "fuzz/model_files_support.h"

namespace {

// Turns each input into one of three data files, loads it through the game's own loader and aborts
// when the outcome breaks a rule. The entry point copies the running tables' values before the
// load and hands them, with the outcome, to the check for that file. A refusal is compared with
// those copies; an acceptance is written over the input file and read again. The tables are set up
// once and carry over between inputs, so the comparison is with the state just before the load.
std::vector<std::string> placeNames()
{
    std::vector<std::string> names;
    for (uint32_t i = 0; i < mapPlaceNameCount; ++i) names.emplace_back(placeName(i));
    return names;
}

// Opens the named file with a fresh GameDataFile on each call and tells whether the callback got
// through it. A zException becomes false; other exceptions pass through.
template <typename Read>
bool readInput(const char* name, Read read)
{
    try {
        GameDataFile file;
        file.SetName(zString("%s", name), true);
        read(file);
        return true;
    } catch (const zException&) {
        return false;
    }
}

bool sameContents(const TacticalMapContents& a, const TacticalMapContents& b)
{
    if (a.layerCount != b.layerCount || a.flags != b.flags || a.GroupCount() != b.GroupCount()) return false;
    if (a.groupDefinitions != b.groupDefinitions) return false;
    for (uint32_t layer = 0; layer < kMaxMapLayers; ++layer) {
        if (a.hasGroups[layer] != b.hasGroups[layer] || a.kinds[layer] != b.kinds[layer]) return false;
        // Compares up to the first zero byte or the full field, so bytes after a terminator may
        // differ.
        if (std::strncmp(a.names[layer], b.names[layer], sizeof a.names[layer]) != 0) return false;
        if (a.groupTables[layer] != b.groupTables[layer]) return false;
    }
    return true;
}

void checkNames(bool loaded, const std::vector<std::string>& before)
{
    const std::vector<std::string> names = placeNames();
    if (!loaded) {
        if (names != before) std::abort();
        return;
    }
    for (const std::string& name : names)
        if (name.size() >= size_t(kPlaceNameBytes)) std::abort();
    // The index one past the last name must give an empty text.
    if (*placeName(mapPlaceNameCount) != 0) std::abort();
    if (writeMapNamesAt(fuzzFolder() + kMapNamesFileName, names) != 0) std::abort();
    if (!loadMapNames() || placeNames() != names) std::abort();
}

void checkConversion(bool loaded, uint32_t before, size_t size)
{
    if (!loaded) {
        if (mapConversionValue != before) std::abort();
        return;
    }
    // The size leaves out the choice byte, so an accepted file comes from an input of 26 bytes.
    if (size != 25) std::abort();
    MapConversion read;
    if (!readInput(kMapConversionFileName, [&](zFile& f) { readMapConversion(f, read); })) std::abort();
    // The zero byte must be found before the strcmp below, which has no length limit of its own.
    if (read.value != mapConversionValue || std::memchr(read.text, 0, sizeof read.text) == nullptr) std::abort();
    if (writeMapConversionAt(fuzzFolder() + kMapConversionFileName, read) != 0) std::abort();
    MapConversion again;
    if (!readInput(kMapConversionFileName, [&](zFile& f) { readMapConversion(f, again); })) std::abort();
    if (again.kind != read.kind || again.value != read.value || std::strcmp(again.text, read.text) != 0)
        std::abort();
}

void checkTacticalMap(bool loaded, const uint8_t* bytes, size_t size, uint32_t layersBefore, int8_t flagsBefore,
                      uint16_t groupsBefore)
{
    if (!loaded) {
        if (mapLayerCount != layersBefore || mapFileFlags != flagsBefore || tileGroupCount != groupsBefore)
            std::abort();
        return;
    }
    // The size test stands first so that bytes[0] and bytes[1] are not read when fewer than two
    // bytes are there.
    if (size < 2 || mapLayerCount > kMaxMapLayers || mapLayerCount != bytes[0] || mapFileFlags != int8_t(bytes[1]))
        std::abort();
    // The values are dropped: the calls only exercise the look-ups, for groups 0 to 7 even when
    // tileGroupCount is smaller. With 2 groups, 2 to 7 lie past the count.
    for (uint32_t layer = 0; layer < mapLayerCount; ++layer)
        for (uint32_t group = 0; group < 8; ++group)
            (void)getMapData(group, 0, layer), (void)getGroupData(group, layer);
    TacticalMapContents read;
    if (!readInput(kTacticalMapFileName, [&](zFile& f) { readTacticalMapFile(f, read); })) std::abort();
    if (read.GroupCount() != tileGroupCount) std::abort();
    if (writeTacticalMapFileAt(fuzzFolder() + kTacticalMapFileName, read) != 0) std::abort();
    TacticalMapContents again;
    if (!readInput(kTacticalMapFileName, [&](zFile& f) { readTacticalMapFile(f, again); })) std::abort();
    if (!sameContents(read, again)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // A first byte of 5 leaves 2 and so picks the tactical map.
    const uint8_t which = data[0] % 3;
    const char* names[3] = {kMapNamesFileName, kMapConversionFileName, kTacticalMapFileName};
    fuzzWriteInput(names[which], data + 1, size - 1);
    const std::vector<std::string> namesBefore = placeNames();
    const uint32_t conversionBefore = mapConversionValue;
    const uint32_t layersBefore = mapLayerCount;
    const int8_t flagsBefore = mapFileFlags;
    const uint16_t groupsBefore = tileGroupCount;
    bool loaded = true;
    try {
        // Only the tactical map loader's return value counts as a refusal here; the other two
        // loaders refuse by exception alone.
        if (which == 0) loadMapNames();
        else if (which == 1) loadMapConversion();
        else loaded = loadTacticalMapFile();
    } catch (const zException&) {
        loaded = false;
    }
    if (which == 0) checkNames(loaded, namesBefore);
    else if (which == 1) checkConversion(loaded, conversionBefore, size - 1);
    else checkTacticalMap(loaded, data + 1, size - 1, layersBefore, flagsBefore, groupsBefore);
    return 0;
}
