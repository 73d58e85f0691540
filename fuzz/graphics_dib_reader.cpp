// Bitmap files through the reader; what it accepts is walked as its users walk it.
#include <cstdint>

#include "framework/graphics/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zMemoryDibSource source(data, size);
    std::unique_ptr<zPackedDib> dib = ReadDib(source);
    if (!dib) return 0;
    const GdiDibHeader header = dib->Header();
    const uint32_t count = DibColorCount(*dib);
    const uint8_t* table = DibColorTable(dib->Data());
    volatile uint32_t sum = 0;
    for (uint32_t i = 0; i < count * 4; ++i) sum = sum + table[i];
    const uint8_t* pixels = dib->Pixels();
    for (uint32_t i = 0; i < header.sizeImage; i += 97) sum = sum + pixels[i];
    FillDibColorTable(dib.get(), nullptr, data[0] & 1);
    return 0;
}
