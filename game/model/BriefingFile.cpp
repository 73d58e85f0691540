/*
 * Converts between the bytes of a briefing file and a list of text lines. ReadBriefingFile loads
 * as much of the file as it can use, closes it and hands the bytes to ParseBriefingFile;
 * EncodeBriefingFile builds the same layout from lines. Parsed lines are appended, so what the
 * caller's vector already holds stays.
 */
#include "game/model/BriefingFile.h"

#include <algorithm>
#include <cstring>

#include "framework/base/zFile.h"

namespace {

uint32_t ReadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

std::string LineOf(const uint8_t* record)
{
    const void* zero = std::memchr(record, 0, kBriefingLineSize);
    const size_t length = zero != nullptr ? size_t(static_cast<const uint8_t*>(zero) - record) : kBriefingLineSize;
    return std::string(reinterpret_cast<const char*>(record), length);
}

}  // namespace

int32_t ParseBriefingFile(const uint8_t* data, size_t size, size_t maxLines, std::vector<std::string>& lines)
{
    if (data == nullptr || size < 4) return kErr_EndOfFile;
    const uint32_t count = ReadU32(data);
    size_t at = 4;
    for (uint32_t i = 0; i < count; ++i) {
        // The limit includes lines already in the vector: with 3 there and maxLines 5, two are
        // added. Testing it before the size lets a buffer cut at maxLines records end without an
        // error.
        if (lines.size() >= maxLines) return kErr_None;
        if (size - at < size_t(kBriefingLineSize)) return kErr_EndOfFile;
        lines.push_back(LineOf(data + at));
        at += kBriefingLineSize;
    }
    return kErr_None;
}

int32_t ReadBriefingFile(zFile& file, size_t maxLines, std::vector<std::string>& lines)
{
    int32_t error = file.Open(0);
    if (error != kErr_None) return error;
    int32_t size = 0;
    error = file.GetSize(size);
    std::vector<uint8_t> bytes;
    // An empty file leaves bytes empty, which the parser answers with kErr_EndOfFile.
    if (error == kErr_None && size > 0) {
        // No more than the lines that can be used are read.
        const size_t wanted = std::min<size_t>(size_t(size), 4 + maxLines * size_t(kBriefingLineSize));
        bytes.resize(wanted);
        error = file.Read(bytes.data(), 1, int32_t(wanted));
        if (error == kErr_None && file.GetLastCount() != int32_t(wanted)) error = kErr_EndOfFile;
    }
    file.Close();
    if (error != kErr_None) return error;
    return ParseBriefingFile(bytes.data(), bytes.size(), maxLines, lines);
}

std::vector<uint8_t> EncodeBriefingFile(const std::vector<std::string>& lines)
{
    std::vector<uint8_t> bytes(4 + lines.size() * size_t(kBriefingLineSize), 0);
    const uint32_t count = uint32_t(lines.size());
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(count >> (8 * i));
    for (size_t n = 0; n < lines.size(); ++n) {
        // Copying at most 199 bytes into the zeroed buffer leaves each record its closing zero.
        const size_t length = std::min(lines[n].size(), size_t(kBriefingLineSize - 1));
        std::memcpy(bytes.data() + 4 + n * size_t(kBriefingLineSize), lines[n].data(), length);
    }
    return bytes;
}
