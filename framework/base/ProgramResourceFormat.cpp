/*
 * Converts menu templates and cursors to and from the bytes of their chunks. The encoders check
 * the content first, then let PutName start the buffer with the name field and append the rest
 * behind it. The decoders go the other way: name, fixed fields, exact size, then content, each
 * check making the next read stay inside the data. Results are handed over only after the last
 * check, so a refused call leaves the caller's outputs as they were.
 */
#include "framework/base/ProgramResourceFormat.h"

#include "framework/base/Refusal.h"

#include <cstring>

namespace {

uint16_t Read16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t Read32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

// Starts the chunk: assign drops whatever out held, so this has to run before any other field is
// appended. A 15-character name leaves one zero as its terminator, which is why 16 is refused. An
// inner zero is refused because the reader would take it for the end of the name.
bool PutName(const std::string& name, std::vector<uint8_t>& out, std::string* error)
{
    if (name.empty() || name.size() >= kProgramResourceNameSize || name.find('\0') != std::string::npos)
        return Refuse(error, "a resource name has 1 to 15 characters");
    out.assign(kProgramResourceNameSize, 0);
    std::memcpy(out.data(), name.data(), name.size());
    return true;
}

// Encoder and decoder share these limits, so what one writes the other accepts. They also cap the
// pixel count at 64 x 64 = 4096, which keeps the size sums far from overflow.
bool CursorFits(const ProgramCursor& c)
{
    if (c.width < 1 || c.width > kProgramCursorMaxSide || c.height < 1 || c.height > kProgramCursorMaxSide) return false;
    if (c.hotX < 0 || c.hotX >= c.width || c.hotY < 0 || c.hotY >= c.height) return false;
    return true;
}

}  // namespace

bool ReadProgramResourceName(const uint8_t* data, size_t size, std::string& name)
{
    if (data == nullptr || size < kProgramResourceNameSize) return false;
    // The search stops at the field's end, so a name without a terminator gives null instead of
    // running into the fields behind it. A zero in the first byte means an empty name.
    const auto* end = static_cast<const uint8_t*>(std::memchr(data, 0, kProgramResourceNameSize));
    if (end == nullptr || end == data) return false;
    // The field is padded with zeros.
    for (const uint8_t* p = end; p < data + kProgramResourceNameSize; ++p) {
        if (*p != 0) return false;
    }
    name.assign(reinterpret_cast<const char*>(data), size_t(end - data));
    return true;
}

bool EncodeMenuTemplateChunk(const std::string& name, const std::string& text, std::vector<uint8_t>& data,
                             std::string* error)
{
    if (text.size() > kMenuTemplateMaxSize || text.find('\0') != std::string::npos)
        return Refuse(error, "a menu template holds at most 64 KiB and no zero byte");
    if (!PutName(name, data, error)) return false;
    Put32(data, static_cast<uint32_t>(text.size()));
    data.insert(data.end(), text.begin(), text.end());
    return true;
}

bool DecodeMenuTemplateChunk(const uint8_t* data, size_t size, std::string& name, std::string& text,
                             std::string* error)
{
    std::string found;
    if (!ReadProgramResourceName(data, size, found)) return Refuse(error, "the resource name is damaged");
    // The name check only proves 16 bytes. Four more are needed before the length can be read and
    // before the subtraction below, which would wrap on a smaller size.
    if (size < kProgramResourceNameSize + 4) return Refuse(error, "the menu template is cut short");
    const uint32_t length = Read32(data + kProgramResourceNameSize);
    if (length > kMenuTemplateMaxSize) return Refuse(error, "the menu template is too long");
    // Trailing bytes are refused as well as missing ones: a 5-byte text needs a chunk of exactly
    // 16 + 4 + 5 = 25 bytes.
    if (size - kProgramResourceNameSize - 4 != length) return Refuse(error, "the menu template's length disagrees");
    const uint8_t* bytes = data + kProgramResourceNameSize + 4;
    if (std::memchr(bytes, 0, length) != nullptr) return Refuse(error, "the menu template holds a zero byte");
    // Nothing can be refused from here on, so name and text change together or not at all.
    name = found;
    text.assign(reinterpret_cast<const char*>(bytes), length);
    return true;
}

bool EncodeCursorChunk(const std::string& name, const ProgramCursor& cursor, std::vector<uint8_t>& data,
                       std::string* error)
{
    if (!CursorFits(cursor)) return Refuse(error, "a cursor is 1 to 64 pixels wide and high with its hot spot inside");
    const size_t pixels = size_t(cursor.width) * size_t(cursor.height);
    // Both planes must match the pixel count exactly, since the chunk stores no separate lengths
    // for them and the reader finds the mask by counting pixels past the indices.
    if (cursor.indices.size() != pixels || cursor.mask.size() != pixels)
        return Refuse(error, "a cursor's indices and mask cover its pixels");
    for (uint8_t m : cursor.mask) {
        if (m > 1) return Refuse(error, "a cursor's mask holds 0 and 1 only");
    }
    // PutName comes after the image checks and refuses before touching data, so a failed call
    // keeps the buffer's old content.
    if (!PutName(name, data, error)) return false;
    Put16(data, uint32_t(cursor.width));
    Put16(data, uint32_t(cursor.height));
    Put16(data, uint32_t(cursor.hotX));
    Put16(data, uint32_t(cursor.hotY));
    data.insert(data.end(), cursor.indices.begin(), cursor.indices.end());
    data.insert(data.end(), cursor.mask.begin(), cursor.mask.end());
    return true;
}

bool DecodeCursorChunk(const uint8_t* data, size_t size, std::string& name, ProgramCursor& cursor, std::string* error)
{
    std::string found;
    if (!ReadProgramResourceName(data, size, found)) return Refuse(error, "the resource name is damaged");
    constexpr size_t kFixed = kProgramResourceNameSize + 8;
    if (size < kFixed) return Refuse(error, "the cursor is cut short");
    const uint8_t* p = data + kProgramResourceNameSize;
    ProgramCursor c;
    c.width = Read16(p);
    c.height = Read16(p + 2);
    c.hotX = Read16(p + 4);
    c.hotY = Read16(p + 6);
    // Has to precede the pixel arithmetic: the 16-bit fields can hold up to 65535, and a zero
    // width or height would otherwise pass as an empty image.
    if (!CursorFits(c)) return Refuse(error, "the cursor's size or hot spot is out of range");
    const size_t pixels = size_t(c.width) * size_t(c.height);
    // One byte of index and one of mask per pixel: a 2 x 3 cursor has 6 pixels, so its data is 24
    // + 12 = 36 bytes.
    if (size - kFixed != 2 * pixels) return Refuse(error, "the cursor's size disagrees with its pixels");
    const uint8_t* indices = data + kFixed;
    const uint8_t* mask = indices + pixels;
    for (size_t i = 0; i < pixels; ++i) {
        if (mask[i] > 1) return Refuse(error, "the cursor's mask holds a value other than 0 and 1");
    }
    c.indices.assign(indices, indices + pixels);
    c.mask.assign(mask, mask + pixels);
    name = found;
    cursor = std::move(c);
    return true;
}
