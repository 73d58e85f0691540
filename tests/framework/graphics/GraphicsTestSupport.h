#pragma once
// Helpers of the drawing tests: sprite chunks in the form the resource file delivers them, and small pictures.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEWriter.h"

// A whole chunk (header first) from its stored data, turned to the machine's order as the resource file does.
inline std::vector<uint8_t> LoadedChunk(uint32_t type, const std::vector<uint8_t>& data)
{
    BigEndianBytes b;
    b.PutU32(type).PutU32(uint32_t(data.size())).PutBytes(data.data(), data.size());
    std::vector<uint8_t> chunk = b.Take();
    SwapResourceChunkData(chunk.data(), uint32_t(chunk.size()));
    return chunk;
}

// Stored 'RLEi' data with the given rows, each given as its run bytes; the length is put in front of each.
inline std::vector<uint8_t> ImageData(uint16_t width, uint16_t height, const std::vector<std::vector<uint8_t>>& rows,
                                      uint32_t id = 1, uint32_t paletteId = 2)
{
    BigEndianBytes b;
    b.PutU32(id).PutU32(paletteId).PutU16(0).PutU16(0).PutU16(width).PutU16(height).PutU16(0);
    for (const auto& runs : rows) {
        b.PutU16(uint16_t(runs.size() + 2)).PutBytes(runs.data(), runs.size());
    }
    return b.Take();
}

inline std::vector<uint8_t> LoadedImage(uint16_t width, uint16_t height, const std::vector<std::vector<uint8_t>>& rows)
{
    return LoadedChunk(kResourceRLEi, ImageData(width, height, rows));
}

// A picture given as rows of characters; legend maps characters to indices.
inline std::vector<uint8_t> PixelsOf(const std::vector<std::string>& rows, int (*legend)(char))
{
    std::vector<uint8_t> out;
    for (const auto& r : rows) {
        for (char c : r) out.push_back(uint8_t(legend(c)));
    }
    return out;
}

// The test palette: the standard colours at 0-9 and 246-255, a grey ramp (i, i, i) at 10-245, except a few
// distinct colours at 10-15 (red-ish, green-ish, blue-ish, dark grey, light grey, orange).
inline void TestColors(zColor colors[256])
{
    for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(i), uint8_t(i));
    for (int k = 0; k < kStandardColorCount; ++k) colors[kStandardColors[k].paletteIndex] = *kStandardColors[k].color;
    colors[10].Set(200, 40, 40);
    colors[11].Set(40, 200, 40);
    colors[12].Set(40, 40, 200);
    colors[13].Set(60, 60, 60);
    colors[14].Set(220, 220, 220);
    colors[15].Set(240, 140, 20);
}

inline std::vector<uint8_t> LoadedTestPalette(uint32_t id = 2)
{
    zColor colors[256];
    TestColors(colors);
    return LoadedChunk(kResourceCPal, BuildPaletteChunk(id, colors));
}
