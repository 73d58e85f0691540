// Parses arbitrary bytes as meminfo text.
#include "platform/sys/SysMemory.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint64_t bytes = 0;
    sysParseAvailableMemory(std::string_view(reinterpret_cast<const char*>(data), size), bytes);
    return 0;
}
