// The start-up map file readers on arbitrary bytes. The first byte chooses the file: 0 "mapnames.str",
// 1 "mapconv.stg", 2 "tacmap.tgf"; the rest is its contents.
#include "framework/base/zException.h"
#include "fuzz/model_files_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t which = data[0] % 3;
    const char* names[3] = {kMapNamesFileName, kMapConversionFileName, kTacticalMapFileName};
    fuzzWriteInput(names[which], data + 1, size - 1);
    try {
        if (which == 0) {
            loadMapNames();
            for (uint32_t i = 0; i <= mapPlaceNameCount; ++i)
                (void)placeName(i)[0];
        } else if (which == 1) {
            loadMapConversion();
        } else {
            loadTacticalMapFile();
            if (mapLayerCount > kMaxMapLayers)
                std::abort();
            for (uint32_t layer = 0; layer < mapLayerCount; ++layer)
                for (uint32_t group = 0; group < 8; ++group)
                    (void)getMapData(group, 0, layer), (void)getGroupData(group, layer);
        }
    } catch (const zException&) {
    }
    return 0;
}
