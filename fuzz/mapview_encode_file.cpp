// The map encode file reader on arbitrary bytes, at both scales: a file is refused or read whole; a read one has the
// scale's image geometry, codes for whole images, a non-empty dictionary inside the file, and tables that every
// tile number and code can be looked up in without leaving them. Through MapEncode::Load the input stands for each
// of the two files in turn beside a sound one: a refusal raises "exFileError" and keeps no MapEncode.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/base/zException.h"
#include "fuzz/FuzzSupport.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeFile.h"
#include "game/mapview/MapEncodeWriter.h"
#include "game/model/MapFiles.h"

namespace {
std::vector<uint8_t> soundFile(int scale)
{
    const size_t codes = mapEncodeStoredImageBytes(scale) / 2;
    std::vector<uint16_t> images(codes * 2);
    for (size_t i = 0; i < images.size(); ++i)
        images[i] = static_cast<uint16_t>(i % 3);
    std::vector<uint8_t> dictionary(3 * 12);
    for (size_t i = 0; i < dictionary.size(); ++i)
        dictionary[i] = static_cast<uint8_t>(i * 7);
    return buildMapEncodeFile(scale, images, dictionary);
}

void checkTables(const uint8_t* data, size_t size, int scale)
{
    MapEncodeFileTables tables;
    if (parseMapEncodeFile(data, size, scale, tables) != 0)
        return;
    if (tables.codesPerImage * 2 != mapEncodeStoredImageBytes(scale) ||
        tables.halfOffset * 2 != mapEncodeStoredHalfBytes(scale) || tables.entryCount == 0 ||
        static_cast<uint64_t>(tables.dictionaryPosition) + tables.entryCount * 12ull > size)
        std::abort();
    MapEncode encode;
    encode.AdoptTables(scale, std::move(tables));
    unsigned sum = 0;
    for (uint32_t tile = 0; tile <= encode.ImageCount(scale); ++tile) {
        const uint16_t* codes = encode.ImageCodes(scale, tile);
        for (uint32_t i = 0; i < encode.CodesPerImage(scale); ++i)
            for (int plane = 0; plane < kMapEncodePlanes; ++plane)
                sum += encode.DictionaryEntry(scale, plane, codes[i])[3];
    }
    if (sum == 0xFFFFFFFFu)
        std::abort();
}

void checkLoad(const uint8_t* data, size_t size, int scale, const std::vector<uint8_t>& other)
{
    const bool full = scale == kMapEncodeFull;
    fuzzWriteInput(kMapEncodeFullFileName, full ? data : other.data(), full ? size : other.size());
    fuzzWriteInput(kMapEncodeStrategicFileName, full ? other.data() : data, full ? other.size() : size);
    try {
        std::unique_ptr<MapEncode> encode = MapEncode::Load();
        if (!encode || gMapEncode != encode.get())
            std::abort();
        const size_t bytes = static_cast<size_t>(encode->EntryCount(scale)) * 12;
        for (int16_t state : {1, 2, 0})
            encode->SetGroundState(state);
        if (std::memcmp(encode->Dictionary(scale), encode->PristineDictionary(scale), bytes) != 0)
            std::abort();
    } catch (const zException&) {
        if (gMapEncode != nullptr)
            std::abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("mapview");
    setEngineDataFolders(nullptr, nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::vector<uint8_t> soundFull = soundFile(kMapEncodeFull);
    static const std::vector<uint8_t> soundStrategic = soundFile(kMapEncodeStrategic);
    checkTables(data, size, kMapEncodeFull);
    checkTables(data, size, kMapEncodeStrategic);
    checkLoad(data, size, kMapEncodeFull, soundStrategic);
    checkLoad(data, size, kMapEncodeStrategic, soundFull);
    return 0;
}
