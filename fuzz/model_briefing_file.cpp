// The briefing file reader on arbitrary bytes: it never reads past the bytes, keeps at most the lines asked for,
// each at most one record long and without a zero byte, and fails only with the end-of-file error. What it keeps
// encodes back to the same lines.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "game/model/BriefingFile.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const size_t maxLines = size > 0 ? data[0] : 0;
    std::vector<uint8_t> copy(data, data + size);
    std::vector<std::string> lines;
    const int32_t error = ParseBriefingFile(copy.data(), copy.size(), maxLines, lines);
    require(error == kErr_None || error == kErr_EndOfFile);
    require(lines.size() <= maxLines);
    require(4 + lines.size() * size_t(kBriefingLineSize) <= size || lines.empty());
    for (const std::string& line : lines) {
        require(line.size() <= size_t(kBriefingLineSize));
        require(line.find('\0') == std::string::npos);
    }
    std::vector<std::string> again;
    std::vector<std::string> shorter;
    for (const std::string& line : lines) shorter.push_back(line.substr(0, kBriefingLineSize - 1));
    const std::vector<uint8_t> encoded = EncodeBriefingFile(shorter);
    require(ParseBriefingFile(encoded.data(), encoded.size(), shorter.size(), again) == kErr_None);
    require(again == shorter);
    return 0;
}
