/*
 * Makes map encode files from pictures. AddImage cuts each picture row into groups of four pixels
 * and stores one code per group; Entry supplies the code, reusing a known group or appending a new
 * one. Dictionary regroups the collected entries by plane, and buildMapEncodeFile checks the
 * counts and lays out the big-endian bytes in the order the parser reads them. A code is a
 * position in the entry list, so entries must not be reordered or removed once images refer to
 * them.
 */
#include "game/mapview/MapEncodeWriter.h"

#include <stdexcept>

#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeFile.h"
#include "game/model/TaggedGameFileFields.h"

namespace {
void putU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}
void putU16(std::vector<uint8_t>& out, uint16_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}
constexpr uint32_t kHeaderOffset = 4;
constexpr int32_t kStrategicPictureWidth = 11;
}  // namespace

std::vector<uint8_t> buildMapEncodeFile(int scale, const std::vector<uint16_t>& codes,
                                        const std::vector<uint8_t>& dictionary)
{
    const uint32_t imageBytes = mapEncodeStoredImageBytes(scale);
    const size_t codesPerImage = imageBytes / 2;
    // An empty code list passes and gives a file with N = 0; the dictionary, by contrast, must
    // have at least one entry, as the parser refuses R = 0.
    if (codes.size() % codesPerImage != 0 || codes.size() / codesPerImage > 0xFFFF)
        throw std::invalid_argument("map encode images: not a whole number of images, or too many");
    if (dictionary.empty() || dictionary.size() % kMapEncodeDictionaryEntryBytes != 0 ||
        dictionary.size() / kMapEncodeDictionaryEntryBytes > 0xFFFF)
        throw std::invalid_argument("map encode dictionary: not 1 to 65535 whole entries");
    std::vector<uint8_t> out;
    // The 12 covers W, H, N and R (4 + 4 + 2 + 2 bytes).
    out.reserve(kHeaderOffset + mapEncodeHeaderSkip(scale) + 12 + codes.size() * 2 + dictionary.size());
    putU32(out, kHeaderOffset);
    // O was written as 4, so W must start at 4 plus the skip: byte 60 at full scale, byte 18 at
    // strategic scale.
    out.resize(kHeaderOffset + mapEncodeHeaderSkip(scale), 0);   // the header block nobody reads
    putU32(out, imageBytes);
    putU32(out, mapEncodeStoredHalfBytes(scale));
    putU16(out, static_cast<uint16_t>(codes.size() / codesPerImage));
    for (uint16_t code : codes)
        putU16(out, code);
    putU16(out, static_cast<uint16_t>(dictionary.size() / kMapEncodeDictionaryEntryBytes));
    out.insert(out.end(), dictionary.begin(), dictionary.end());
    return out;
}

int32_t writeMapEncodeFileAt(const std::string& path, const std::vector<uint8_t>& bytes)
{
    return writeGameFileAt(path, [&](zFile& file) {
        GameFieldWriter out(file);
        out.Bytes(bytes.data(), bytes.size());
    });
}

int32_t MapEncodeArtBuilder::PictureWidth() const
{
    return mScale == kMapEncodeFull ? kHexWidth : kStrategicPictureWidth;
}

int32_t MapEncodeArtBuilder::PictureHeight() const
{
    return mScale == kMapEncodeFull ? kHexHeight : kStrategicRows;
}

// Gives the code of a twelve-byte group. All three planes take part in the comparison, so groups
// that look alike in plane 0 but differ in a shaded plane get separate entries.
uint16_t MapEncodeArtBuilder::Entry(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2)
{
    EntryBytes key{};
    for (int i = 0; i < 4; ++i) {
        key[i] = p0[i];
        key[4 + i] = p1[i];
        key[8 + i] = p2[i];
    }
    // The twelve bytes as two numbers: the index compares integers rather than byte arrays.
    uint64_t high = 0;
    uint32_t low = 0;
    // Planes 0 and 1 fill the 64-bit half and plane 2 the 32-bit half; no bits are lost, so equal
    // keys mean equal pixels.
    for (int i = 0; i < 8; ++i) high = (high << 8) | key[i];
    for (int i = 8; i < 12; ++i) low = (low << 8) | key[i];
    const EntryKey packed{high, low};
    auto found = mEntryIndex.find(packed);
    if (found != mEntryIndex.end())
        return found->second;
    // Tested only after the lookup, so a full dictionary still serves groups it already holds.
    if (mEntries.size() >= 0xFFFF)
        throw std::length_error("map encode dictionary: more than 65535 entries");
    const auto index = static_cast<uint16_t>(mEntries.size());
    mEntries.push_back(key);
    mEntryIndex.emplace(packed, index);
    return index;
}

uint16_t MapEncodeArtBuilder::AddImage(const uint8_t* plane0, const uint8_t* plane1, const uint8_t* plane2)
{
    const size_t codesPerImage = mapEncodeStoredImageBytes(mScale) / 2;
    if (mCodes.size() / codesPerImage >= 0xFFFF)
        throw std::length_error("map encode images: more than 65535 images");
    const int32_t width = PictureWidth();
    const uint8_t* planes[3] = {plane0, plane1, plane2};
    for (int32_t row = 0; row < PictureHeight(); ++row) {
        int32_t start = 0;
        int32_t pixels = 0;
        int32_t codeCount = 0;
        if (mScale == kMapEncodeFull) {
            start = hexInsetTable[row];
            pixels = kHexWidth - 2 * start;
            codeCount = kHexRowCodes[row];
        } else {
            pixels = kStrategicRowPixels[row];
            // A 5-pixel row starts at x = 3. Its first code takes x 3 to 6, its second takes x = 7
            // and keeps three zeros.
            start = (kStrategicPictureWidth - pixels) / 2;
            codeCount = kStrategicRowCodes[row];
        }
        for (int32_t c = 0; c < codeCount; ++c) {
            uint8_t group[3][4] = {};
            for (int p = 0; p < 3; ++p)
                for (int32_t i = 0; i < 4; ++i) {
                    const int32_t x = 4 * c + i;
                    if (x < pixels)
                        group[p][i] = planes[p][row * width + start + x];
                }
            mCodes.push_back(Entry(group[0], group[1], group[2]));
        }
    }
    return static_cast<uint16_t>(mCodes.size() / codesPerImage - 1);
}

std::vector<uint8_t> MapEncodeArtBuilder::Dictionary() const
{
    const size_t entries = mEntries.size();
    std::vector<uint8_t> out(entries * kMapEncodeDictionaryEntryBytes);
    // Entries are held one after another but stored plane by plane: with 3 entries, plane 1 of
    // entry 2 starts at byte 1 x 12 + 2 x 4 = 20.
    for (size_t e = 0; e < entries; ++e)
        for (size_t p = 0; p < 3; ++p)
            for (size_t i = 0; i < 4; ++i)
                out[p * entries * 4 + e * 4 + i] = mEntries[e][p * 4 + i];
    return out;
}
