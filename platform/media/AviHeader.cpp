/*
 * Finds the frame time, frame count and frame size of an AVI file by walking its RIFF chunks.
 * ReadAviHeader loads the first 64 KiB and hands the bytes it got to ParseAviHeader, which needs
 * no file and looks for the 'hdrl' list, then for 'avih' inside it. Lengths from the file are
 * compared with the bytes left before they move a position.
 */
#include "platform/media/AviHeader.h"

#include <cstring>
#include <vector>

#include "platform/sys/SysFile.h"

MediaFileResult ParseAviHeader(const uint8_t* p, size_t size, AviHeaderInfo& info)
{
    info = AviHeaderInfo{};
    if (!p || size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "AVI ", 4) != 0)
        return MediaFileResult::kBadFormat;
    size_t at = 12;
    while (size - at >= 12) {
        const uint32_t length = MediaLE32(p + at + 4);
        const size_t body = at + 8;
        if (std::memcmp(p + at, "LIST", 4) == 0 && std::memcmp(p + body, "hdrl", 4) == 0) {
            // The main header comes first in the list, but we look through the list for it.
            const size_t listEnd = length > size - body ? size : body + length;
            size_t sub = body + 4;
            // A list length below 4 puts sub past listEnd, and the padding byte can do the same.
            // The subtraction then wraps to a huge number, so the second test is what ends the
            // loop.
            while (listEnd - sub >= 8 && sub < listEnd) {
                const uint32_t subLength = MediaLE32(p + sub + 4);
                if (std::memcmp(p + sub, "avih", 4) == 0) {
                    // The last field read ends at byte 36 + 4 = 40, so both the stated length and
                    // the bytes at hand must reach that far.
                    if (subLength < 40 || listEnd - sub - 8 < 40) return MediaFileResult::kBadFormat;
                    const uint8_t* h = p + sub + 8;
                    info.microsecondsPerFrame = MediaLE32(h);
                    info.totalFrames = MediaLE32(h + 16);
                    info.width = MediaLE32(h + 32);
                    info.height = MediaLE32(h + 36);
                    if (info.width == 0 || info.height == 0 || info.width > kAviMaxSide || info.height > kAviMaxSide)
                        return MediaFileResult::kUnsupported;
                    return MediaFileResult::kOk;
                }
                if (subLength > listEnd - sub - 8) break;
                sub += 8 + subLength + (subLength & 1u);
            }
            return MediaFileResult::kBadFormat;
        }
        if (length > size - body) break;
        at = body + length + (length & 1u);
        // The padding byte can carry the position one past the end, where size - at would wrap.
        if (at > size) break;
    }
    return MediaFileResult::kBadFormat;
}

MediaFileResult ReadAviHeader(const std::string& path, AviHeaderInfo& info)
{
    SysFile file;
    if (path.empty() || file.Open(path, SysFile::kRead) != 0) return MediaFileResult::kNotFound;
    std::vector<uint8_t> bytes(65536);
    size_t moved = 0;
    if (file.Read(bytes.data(), bytes.size(), moved) != 0) return MediaFileResult::kNotFound;
    return ParseAviHeader(bytes.data(), moved, info);
}
