#pragma once
// Reading whole media files for the media layer, with the outcome every reader reports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class MediaFileResult {
    kOk = 0,
    kNotFound,      // no such file, or it cannot be read
    kBadFormat,     // not a file of the kind, or damaged
    kUnsupported,   // a file of the kind in a form we do not play
    kTooLarge,      // larger than the reader takes
};

// Reads a whole file (a path of the system's form or a POSIX path) of at most `limit` bytes.
MediaFileResult ReadMediaFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit);

// Little- and big-endian fields of a byte buffer, read only where the caller checked the bounds.
inline uint16_t MediaLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t MediaLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline uint16_t MediaBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline uint32_t MediaBE32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
inline void MediaPutLE16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void MediaPutLE32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void MediaPutBE16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
inline void MediaPutBE32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void MediaPutTag(std::vector<uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
