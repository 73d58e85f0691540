// The readers of the program's resource chunks: the input is the data of one chunk (after its header), read as a
// cursor and as a menu template. What a reader accepts must be a well-formed resource (the image covers its
// pixels, the hot spot lies inside, the text has its length) and must be written back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/ProgramResourceFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20) return 0;
    // Exactly `size` bytes, nothing after them.
    const std::vector<uint8_t> chunk(data, data + size);

    std::string name;
    ProgramCursor cursor;
    if (DecodeCursorChunk(chunk.data(), chunk.size(), name, cursor)) {
        const size_t pixels = size_t(cursor.width) * size_t(cursor.height);
        if (cursor.indices.size() != pixels || cursor.mask.size() != pixels) std::abort();
        if (cursor.hotX < 0 || cursor.hotX >= cursor.width || cursor.hotY < 0 || cursor.hotY >= cursor.height)
            std::abort();
        std::vector<uint8_t> again;
        if (!EncodeCursorChunk(name, cursor, again) || again != chunk) std::abort();
    }

    std::string text;
    if (DecodeMenuTemplateChunk(chunk.data(), chunk.size(), name, text)) {
        std::vector<uint8_t> again;
        if (!EncodeMenuTemplateChunk(name, text, again) || again != chunk) std::abort();
    }
    return 0;
}
