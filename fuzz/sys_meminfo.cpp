// Parses arbitrary bytes as meminfo text. Whatever the text, a refusal leaves 0 bytes, and the figure is the one
// the first MemAvailable (or else MemFree) line gives: a MemFree line added after the text changes an accepted
// figure in no way and is the figure of a refused text.
#include "platform/sys/SysMemory.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    uint64_t bytes = 12345;
    const bool found = sysParseAvailableMemory(text, bytes);
    if (!found && bytes != 0) std::abort();
    if (found && text.find("MemAvailable") == std::string_view::npos && text.find("MemFree") == std::string_view::npos)
        std::abort();

    std::string more(text);
    more += "\nMemFree: 3 kB\n";
    uint64_t moreBytes = 0;
    if (!sysParseAvailableMemory(more, moreBytes)) std::abort();
    if (moreBytes != (found ? bytes : 3 * 1024)) std::abort();
    return 0;
}
