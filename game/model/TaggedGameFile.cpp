/*
 * Moves the map's part of a game file between the file, a MapSection in memory and the global map
 * tables. Saving copies the tables into a section, checks it and writes it; loading reads into a
 * section, checks it and only then commits it to the tables. The MapLayout says which layers are
 * stored and how wide their cells are. Reader and writer must work from the same layout, because
 * the layer data is told apart only by order and size.
 */
#include "game/model/TaggedGameFile.h"

#include <algorithm>
#include <cstring>

#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"

const zString gSetFileTag("SetFile");
const zString gMapFileTag("MapFile");

// Room for the 20 bytes of the file's name field and a closing zero.
char mapName[21];

namespace {
// The same test guards building, checking, reading, writing and committing. If one of them treated
// a layer of another kind differently, the later data would be read from the wrong place.
bool isUsableKind(uint8_t kind) { return kind == kByteLayer || kind == kWordLayer; }
}  // namespace

MapLayout MapLayout::Current()
{
    MapLayout layout;
    // Clamped because the loop below fills arrays indexed by layer.
    layout.layerCount = mapLayerCount <= kMaxMapLayers ? mapLayerCount : kMaxMapLayers;
    for (int i = 0; i < layout.layerCount; ++i) {
        layout.kinds[i] = layerKind[i];
        layout.indirect[i] = layerIndirect[i];
    }
    layout.groupCount = tileGroupCount;
    layout.placeNameCount = mapPlaceNameCount;
    return layout;
}

// ---- MapSection ----

MapSection MapSection::Blank(uint16_t width, uint16_t height, const MapLayout& layout)
{
    MapSection section;
    section.width = width;
    section.height = height;
    const uint32_t cells = section.CellCount();
    // Layers that are not stored stay empty; FromTables relies on that to skip them.
    for (int i = 0; i < layout.layerCount; ++i)
        if (layout.IsStored(i) && isUsableKind(layout.kinds[i]))
            section.layers[i].assign(cells, 0);
    section.hexFlags.assign(cells, 0);
    section.groups.assign(cells, 0);
    return section;
}

MapSection MapSection::FromTables(const MapLayout& layout)
{
    MapSection section = Blank(mapWidth, mapHeight, layout);
    // A fixed 20-byte field: the name, then zeros.
    std::memcpy(section.names[2], mapName, strnlen(mapName, sizeof section.names[2]));
    // A map too large for the tables copies no cells, so the section keeps its zeros and nothing
    // is read past the tables' end.
    const uint32_t cells = section.CellCount() <= static_cast<uint32_t>(kMapCells) ? section.CellCount() : 0;
    for (int i = 0; i < layout.layerCount; ++i) {
        if (section.layers[i].empty() || dataMapArray[i] == nullptr)
            continue;
        // A section holds cells of either kind as 16-bit values; the layer's kind decides how the
        // table behind the pointer is read.
        for (uint32_t c = 0; c < cells; ++c)
            section.layers[i][c] = layout.kinds[i] == kByteLayer ? static_cast<const uint8_t*>(dataMapArray[i])[c]
                                                                 : static_cast<const uint16_t*>(dataMapArray[i])[c];
    }
    for (uint32_t c = 0; c < cells; ++c) {
        section.hexFlags[c] = gmMap[c];
        section.groups[c] = setMap[c];
    }
    return section;
}

// Checks sizes and cell widths, which is what commitMapSection needs to copy without further
// bounds checks. IsValid adds the checks on the values themselves.
bool MapSection::IsConsistent(const MapLayout& layout) const
{
    if (width >= kMapColumns || height >= kMapRows)
        return false;
    const uint32_t cells = CellCount();
    if (hexFlags.size() != cells || groups.size() != cells)
        return false;
    for (int i = 0; i < kMaxMapLayers; ++i) {
        const bool stored = i < layout.layerCount && layout.IsStored(i) && isUsableKind(layout.kinds[i]);
        if (!stored)
            continue;
        if (layers[i].size() != cells)
            return false;
        // A byte layer is narrowed when written or committed, and a value such as 256 would
        // silently become 0.
        if (layout.kinds[i] == kByteLayer)
            for (uint16_t v : layers[i])
                if (v > 0xFF)
                    return false;
    }
    return true;
}

bool MapSection::IsValid(const MapLayout& layout) const
{
    if (!IsConsistent(layout))
        return false;
    // A name needs its closing zero inside the field, so a map name filling all 20 bytes of
    // names[2] is refused; 19 characters is the longest that passes.
    for (const auto& name : names)
        if (std::memchr(name, 0, sizeof name) == nullptr)
            return false;
    // Groups count from 0: with a groupCount of 50, the highest valid group is 49.
    for (uint16_t group : groups)
        if (group >= layout.groupCount)
            return false;
    // A layer that is absent or not stored passes, since there is nothing to check. The layer
    // count is tested first, which keeps the index within the layout.
    auto storedValuesPass = [&](int layer, auto pass) {
        if (layer >= layout.layerCount || !layout.IsStored(layer))
            return true;
        return std::all_of(layers[layer].begin(), layers[layer].end(), pass);
    };
    return storedValuesPass(PLACE_NAME_LAYER, [&](uint16_t v) { return v < layout.placeNameCount; }) &&
           storedValuesPass(FLAG_LAYER,
                            [](uint16_t v) { return v <= kNationCount || v == kUnflaggedObjective; }) &&
           storedValuesPass(OWNER_LAYER, [](uint16_t v) { return v <= kNoEntryOwner; });
}

void commitMapSection(const MapSection& section)
{
    const MapLayout layout = MapLayout::Current();
    // A section that does not fit the current layout is dropped without an error, before any table
    // has changed.
    if (!section.IsConsistent(layout))
        return;
    mapWidth = section.width;
    mapHeight = section.height;
    const uint32_t cells = section.CellCount();
    for (int i = 0; i < layout.layerCount; ++i) {
        // A layer skipped here keeps what its table held before.
        if (!layout.IsStored(i) || !isUsableKind(layout.kinds[i]) || dataMapArray[i] == nullptr)
            continue;
        if (layout.kinds[i] == kByteLayer) {
            uint8_t* cellsOut = static_cast<uint8_t*>(dataMapArray[i]);
            // The whole table is cleared, not just the new map's cells, so a small map leaves no
            // remains of a larger one behind it.
            std::memset(cellsOut, 0, kMapCells);
            for (uint32_t c = 0; c < cells; ++c)
                cellsOut[c] = static_cast<uint8_t>(section.layers[i][c]);
        } else {
            uint16_t* cellsOut = static_cast<uint16_t*>(dataMapArray[i]);
            std::memset(cellsOut, 0, sizeof(uint16_t) * kMapCells);
            std::memcpy(cellsOut, section.layers[i].data(), sizeof(uint16_t) * cells);
        }
    }
    std::memset(gmMap, 0, sizeof gmMap);
    std::memset(setMap, 0, sizeof setMap);
    std::memcpy(gmMap, section.hexFlags.data(), sizeof(uint16_t) * cells);
    std::memcpy(setMap, section.groups.data(), sizeof(uint16_t) * cells);
    // The field is copied whole and the zero set after it, so mapName ends properly even if the
    // field has none.
    std::memcpy(mapName, section.names[2], 20);
    mapName[20] = 0;

    // The legacy overlay view: the map's pixel size, limited to 640 x 426, centred in 554 x 426.
    int32_t width = 0;
    int32_t height = 0;
    mapViewSeam().GetViewPixelSize(width, height);
    width = width < 0 ? 0 : (width > 640 ? 640 : width);
    height = height < 0 ? 0 : (height > 426 ? 426 : height);
    // For a 400 x 300 view, left is 77 and top 63; the right and bottom edges are inclusive, so
    // they are 476 and 362. A width of 640 gives a left edge of -43.
    const int32_t left = (554 - width) / 2;
    const int32_t top = (426 - height) / 2;
    mapViewSeam().SetOverlayViewRect(static_cast<int16_t>(left), static_cast<int16_t>(top),
                                     static_cast<int16_t>(left + width - 1), static_cast<int16_t>(top + height - 1), 0);
}

// ---- TaggedGameFile ----

void TaggedGameFile::WriteTag(const zString& tag)
{
    // Only the characters go out, with no length or closing zero, so a reader has to know which
    // tag comes next.
    GameFieldWriter(*this).Bytes(tag.GetText(), static_cast<size_t>(tag.GetLength()));
}

// Reads exactly as many bytes as the tag has and raises exTrue when they differ. Since the second
// tag follows the layers and hex flags, it also shows when those took a wrong number of bytes.
void TaggedGameFile::ExpectTag(const zString& tag)
{
    char text[zString::kBufferSize] = {};
    const int32_t length = tag.GetLength();
    GameFieldReader(*this).Bytes(text, static_cast<size_t>(length));
    text[length] = 0;
    if (std::memcmp(text, tag.GetText(), static_cast<size_t>(length)) != 0)
        ThrowException(exTrue);
}

void TaggedGameFile::WriteMapSection(const MapSection& section, const MapLayout& layout)
{
    // Checked before the first byte is written, so a bad section does not leave a half-written
    // one.
    if (!section.IsValid(layout))
        failGameFile(*this, kErr_BadName);
    GameFieldWriter out(*this);
    WriteTag(gSetFileTag);
    out.U8(section.spare);
    for (const auto& name : section.names)
        out.Text(name, sizeof name, true);
    out.U16(section.width);
    out.U16(section.height);
    // One zero word for each layer of the layout, stored or not. ReadMapSection skips the same 2 *
    // layerCount bytes, so both counts have to change together.
    for (int i = 0; i < layout.layerCount; ++i)
        out.U16(0);
    for (int i = 0; i < layout.layerCount; ++i) {
        if (!layout.IsStored(i) || !isUsableKind(layout.kinds[i]))
            continue;
        if (layout.kinds[i] == kByteLayer) {
            // The validity check has already held these values to 255, so narrowing loses nothing.
            std::vector<uint8_t> bytes(section.layers[i].begin(), section.layers[i].end());
            out.Bytes(bytes.data(), bytes.size());
        } else {
            out.U16Array(section.layers[i].data(), section.layers[i].size());
        }
    }
    out.U16Array(section.hexFlags.data(), section.hexFlags.size());
    WriteTag(gMapFileTag);
    out.U16Array(section.groups.data(), section.groups.size());
}

void TaggedGameFile::ReadMapSection(MapSection& section, const MapLayout& layout)
{
    // Everything is read into a staged section first; an exception on the way leaves the caller's
    // section as it was.
    MapSection staged;
    GameFieldReader in(*this);
    ExpectTag(gSetFileTag);
    staged.spare = in.U8();
    for (auto& name : staged.names) {
        char text[sizeof name + 1];
        in.Text(text, sizeof name, false);
        std::memcpy(name, text, sizeof name);
    }
    staged.width = in.U16();
    staged.height = in.U16();
    // The size is checked before it is used, because it sets how much is allocated and read below.
    in.Require(staged.width < kMapColumns && staged.height < kMapRows);
    in.Skip(2u * layout.layerCount);
    const uint32_t cells = staged.CellCount();
    for (int i = 0; i < layout.layerCount; ++i) {
        if (!layout.IsStored(i) || !isUsableKind(layout.kinds[i]))
            continue;
        staged.layers[i].resize(cells);
        if (layout.kinds[i] == kByteLayer) {
            std::vector<uint8_t> bytes(cells);
            in.Bytes(bytes.data(), bytes.size());
            staged.layers[i].assign(bytes.begin(), bytes.end());
        } else {
            in.U16Array(staged.layers[i].data(), cells);
        }
    }
    staged.hexFlags.resize(cells);
    in.U16Array(staged.hexFlags.data(), cells);
    ExpectTag(gMapFileTag);
    staged.groups.resize(cells);
    in.U16Array(staged.groups.data(), cells);
    // The values can only be judged once the groups, the last block, are in.
    in.Require(staged.IsValid(layout));
    section = std::move(staged);
}

void TaggedGameFile::WriteMapSection()
{
    // One layout serves both the copy and the write, so they agree on the stored layers.
    const MapLayout layout = MapLayout::Current();
    WriteMapSection(MapSection::FromTables(layout), layout);
}

void TaggedGameFile::ReadMapSection()
{
    MapSection section;
    ReadMapSection(section, MapLayout::Current());
    // Reached only after the section was read and checked whole, so a file refused by an exception
    // leaves the running map untouched.
    commitMapSection(section);
}
