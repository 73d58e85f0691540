// Parses arbitrary bytes as the string-table file and looks texts up with buffers of several sizes.
#include "platform/sys/StringStore.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StringStore store;
    std::string error;
    store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    char buffer[255];
    const int capacities[] = {0, 1, 2, 16, 255};
    for (uint32_t id : {0u, 1u, 5001u, 65535u}) {
        for (int capacity : capacities) {
            store.Lookup(static_cast<uint16_t>(id), buffer, capacity);
        }
    }
    for (uint32_t id = 0; id < 64; ++id) {
        store.Find(static_cast<uint16_t>(id));
    }
    return 0;
}
