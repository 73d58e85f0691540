// The equipment file reader on arbitrary bytes: it must refuse or load, never read out of bounds, and a refused
// file must leave the equipment table as it was.
#include <cstring>

#include "framework/base/zException.h"
#include "fuzz/model_files_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzSetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput(kEquipmentFileName, data, size);
    static EquipmentRecord before[kEquipmentRows];
    std::memcpy(static_cast<void*>(before), equipmentTable, sizeof before);
    try {
        loadEquipmentFile();
        for (const EquipmentRecord& row : equipmentTable)
            if (row.equipClass >= 18 || row.moveMode >= 8 || row.targetType >= 4 ||
                std::memchr(row.name, 0, sizeof row.name) == nullptr)
                std::abort();
    } catch (const zException&) {
        if (std::memcmp(static_cast<void*>(before), equipmentTable, sizeof before) != 0)
            std::abort();
    }
    return 0;
}
