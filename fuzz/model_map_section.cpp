// The map section reader of tagged game files on arbitrary bytes, with the nine-layer tactical map: a section is
// refused or read whole; a read one holds only tile groups, place names, flags and owners within their tables, and
// a refused one leaves the map as it was.
#include <cstring>

#include "framework/base/zException.h"
#include "fuzz/model_files_support.h"
#include "game/model/GameEnums.h"
#include "game/model/TaggedGameFile.h"
#include "game/model/TaggedGameFileFields.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("section.sav", data, size);
    const uint16_t width = mapWidth;
    const uint16_t height = mapHeight;
    const uint16_t firstFlags = gmMap[0];
    try {
        TaggedGameFile file;
        file.SetName(zString("section.sav"), true);
        readWholeGameFile(file, [&](zFile&) { file.ReadMapSection(); });
        if (mapWidth > 68 || mapHeight > 51 || mapCellCount() > static_cast<uint32_t>(kMapCells))
            std::abort();
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x) {
                for (uint32_t layer = 0; layer < mapLayerCount; ++layer)
                    (void)getMapData(x, y, layer);
                const uint16_t flag = getMapData(x, y, FLAG_LAYER);
                if (setMap[mapCellIndex(x, y)] >= tileGroupCount ||
                    getMapData(x, y, PLACE_NAME_LAYER) >= mapPlaceNameCount ||
                    (flag > kNationCount && flag != kUnflaggedObjective) || getMapData(x, y, OWNER_LAYER) > kNoEntryOwner)
                    std::abort();
            }
    } catch (const zException&) {
        if (mapWidth != width || mapHeight != height || gmMap[0] != firstFlags)
            std::abort();
    }
    return 0;
}
