#pragma once
// Writing map encode files (the layout is in MapEncodeFile.h): the demo data builder and the tests make their tile
// art with it.
//
// MapEncodeArtBuilder turns pictures into tile images and one shared three-plane dictionary: every four pixels of
// a row become one code, and four-pixel groups with the same pixels in all three planes share an entry.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The bytes of a map encode file of `scale` (kMapEncodeFull or kMapEncodeStrategic): O = 4, zero padding up to
// the header, W and H of the scale, N = codes / codes per image, the codes, R = dictionary bytes / 12, the
// dictionary. Throws std::invalid_argument when the codes are not whole images, the dictionary is not whole
// entries or empty, or N or R does not fit 16 bits.
std::vector<uint8_t> buildMapEncodeFile(int scale, const std::vector<uint16_t>& codes,
                                        const std::vector<uint8_t>& dictionary);

// Writes the bytes to a file (POSIX path or the system's form), replacing it only once complete. Returns 0 or the
// file error number.
int32_t writeMapEncodeFileAt(const std::string& path, const std::vector<uint8_t>& bytes);

class MapEncodeArtBuilder {
public:
    explicit MapEncodeArtBuilder(int scale) : mScale(scale) {}

    // Adds one tile image from three pictures (planes 0, 1 and 2) and returns its tile number.
    // Full scale: 60 x 50 pixels, row r read from x = hexInsetTable[r] for 60 - 2 x inset pixels.
    // Strategic scale: 11 x 8 pixels, row r centred on x = 5 (5, 7, 9, 11, 11, 9, 7, 5 pixels).
    // Pixels past a row's end in its last code are 0. A picture is width x height bytes, row after row.
    uint16_t AddImage(const uint8_t* plane0, const uint8_t* plane1, const uint8_t* plane2);
    // The same picture in all three planes.
    uint16_t AddImage(const uint8_t* picture) { return AddImage(picture, picture, picture); }

    // The picture size of the scale.
    int32_t PictureWidth() const;
    int32_t PictureHeight() const;

    const std::vector<uint16_t>& Codes() const { return mCodes; }
    // The dictionary in file order: plane 0, plane 1, plane 2.
    std::vector<uint8_t> Dictionary() const;
    uint32_t EntryCount() const { return static_cast<uint32_t>(mEntries.size()); }
    std::vector<uint8_t> FileBytes() const { return buildMapEncodeFile(mScale, mCodes, Dictionary()); }

private:
    uint16_t Entry(const uint8_t* p0, const uint8_t* p1, const uint8_t* p2);

    int mScale;
    std::vector<uint16_t> mCodes;
    using EntryBytes = std::array<uint8_t, 12>;   // the four pixels of each plane
    std::vector<EntryBytes> mEntries;
    using EntryKey = std::pair<uint64_t, uint32_t>;
    std::map<EntryKey, uint16_t> mEntryIndex;
};
