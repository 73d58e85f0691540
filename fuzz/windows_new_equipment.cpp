// The new-equipment window's saved counters on arbitrary bytes: a section is refused, leaving both sides' month and
// year as they were, or taken whole with months 0-12 and years 0-255; a taken section writes back to the same bytes.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/windows/NewEquipmentWindow.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("newequipment");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("counters.bin", data, size);
    const int16_t before[4] = {7, 8, 41, 42};
    newEquipmentMonth[0] = before[0];
    newEquipmentMonth[1] = before[1];
    newEquipmentYear[0] = before[2];
    newEquipmentYear[1] = before[3];
    zFile file;
    if (!aimGameFileAt(file, fuzzFolder() + "counters.bin"))
        std::abort();
    try {
        readWholeGameFile(file, [](zFile& f) { NewEquipmentWindow::ReadCounters(f); });
    } catch (const zException&) {
        if (newEquipmentMonth[0] != before[0] || newEquipmentMonth[1] != before[1] ||
            newEquipmentYear[0] != before[2] || newEquipmentYear[1] != before[3])
            std::abort();
        return 0;
    }
    if (size < 8)
        std::abort();
    for (int side = 0; side < 2; ++side)
        if (newEquipmentMonth[side] < 0 || newEquipmentMonth[side] > 12 || newEquipmentYear[side] < 0 ||
            newEquipmentYear[side] > 255)
            std::abort();
    const std::string again = fuzzFolder() + "again.bin";
    if (writeGameFileAt(again, [](zFile& out) { NewEquipmentWindow::WriteCounters(out); }) != 0)
        std::abort();
    std::ifstream in(again, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() != 8 || std::memcmp(bytes.data(), data, 8) != 0)
        std::abort();
    return 0;
}
