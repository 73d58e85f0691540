/*
 * Loads a file whole with one read, checking its size against the limit before the buffer grows.
 */
#include "platform/media/MediaFiles.h"

#include "platform/sys/SysFile.h"

MediaFileResult ReadMediaFile(const std::string& path, std::vector<uint8_t>& bytes, size_t limit)
{
    bytes.clear();
    SysFile file;
    if (path.empty() || file.Open(path, SysFile::kRead) != 0) return MediaFileResult::kNotFound;
    int64_t size = 0;
    if (file.GetSize(size) != 0) return MediaFileResult::kNotFound;
    if (size < 0 || static_cast<uint64_t>(size) > limit) return MediaFileResult::kTooLarge;
    bytes.resize(static_cast<size_t>(size));
    size_t moved = 0;
    // An empty file skips the read and still succeeds; a short read fails and clears the bytes
    // already stored.
    if (size > 0 && (file.Read(bytes.data(), bytes.size(), moved) != 0 || moved != bytes.size())) {
        bytes.clear();
        return MediaFileResult::kNotFound;
    }
    return MediaFileResult::kOk;
}
