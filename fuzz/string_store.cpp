// Parses arbitrary bytes as the string-table file and looks texts up with buffers of several sizes. A refused file
// leaves the store as it was; an accepted one holds texts of at most the longest length, each copied whole or cut
// at its buffer and terminated, and written out again with the escapes it reads back the same.
#include "platform/sys/StringStore.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StringStore store;
    if (!store.LoadText("7\tkept\n")) std::abort();
    std::string error;
    const bool loaded = store.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!loaded) {
        const std::string* kept = store.Find(7);
        if (store.GetCount() != 1 || kept == nullptr || *kept != "kept") std::abort();
    }

    std::string file;
    std::size_t found = 0;
    for (uint32_t id = 0; id <= 0xFFFF && found < store.GetCount(); ++id) {
        const std::string* text = store.Find(static_cast<uint16_t>(id));
        if (text == nullptr) continue;
        ++found;
        if (text->size() > StringStore::kMaxTextLength) std::abort();
        file += std::to_string(id) + '\t' + StringStore::Escape(*text) + '\n';
    }
    if (found != store.GetCount()) std::abort();
    StringStore again;
    if (!again.LoadText(file) || again.GetCount() != store.GetCount()) std::abort();

    char buffer[256];
    const int capacities[] = {0, 1, 2, 16, 256};
    for (uint32_t id : {0u, 1u, 7u, 5001u, 65535u}) {
        const std::string* text = store.Find(static_cast<uint16_t>(id));
        const std::string* read = again.Find(static_cast<uint16_t>(id));
        if ((text == nullptr) != (read == nullptr) || (text != nullptr && *text != *read)) std::abort();
        for (int capacity : capacities) {
            std::memset(buffer, 'x', sizeof buffer);
            const int copied = store.Lookup(static_cast<uint16_t>(id), buffer, capacity);
            std::size_t expected = 0;
            if (text != nullptr && capacity >= 2)
                expected = text->size() < std::size_t(capacity - 1) ? text->size() : std::size_t(capacity - 1);
            if (copied != int(expected)) std::abort();
            if (copied > 0 && (buffer[copied] != 0 || std::memcmp(buffer, text->data(), std::size_t(copied)) != 0))
                std::abort();
        }
    }
    return 0;
}
