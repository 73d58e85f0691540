// A folder entry's name as the file dialogs take it from the disk: shown in the 8-bit set, matched against the
// filter line's patterns and sorted. The input is the name, a zero byte, then the patterns.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ws/WsFolderListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string disk = input.substr(0, split);
    const std::string patterns = split == std::string::npos ? std::string("*") : input.substr(split + 1);

    const std::string text = WsDiskNameToText(disk);
    // A converted name must name the same file again.
    if (text != disk && WsTextToDiskName(text) != disk)
        std::abort();
    WsMatchesPatterns(text, patterns);
    if (WsNameLess(text, text) || !WsNameEqual(text, text))
        std::abort();
    if (WsNameLess(text, patterns) && WsNameLess(patterns, text))
        std::abort();
    return 0;
}
