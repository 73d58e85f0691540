#pragma once
// MapEncode: the tile art of the hex map at two scales, read from "MpEncode.mdt" (full scale) and "SmEncode.mdt"
// (strategic scale) in the data folder.
//
// Each scale has N tile images of W 16-bit codes and a dictionary of R entries in three planes: entry e of plane p
// is the four palette indices at p x R x 4 + e x 4 (plane 0 the normal art, plane 1 the shaded art, plane 2 the art
// of reachable hexes out of fuel range). One code paints four consecutive pixels.
//
// The ground state recolours planes 0 and 1 of both dictionaries by substituting palette indices. A pristine copy
// of both dictionaries as loaded is kept; every state is computed from it, so natural pixels of a colour that a
// wet state also uses are never recoloured by going through several states.
//
// The blitter's three drawing operations live in TerrainBlitter.cpp.
#include <cstdint>
#include <memory>

class MapEncode;
struct MapEncodeFileTables;

// The one MapEncode of the run (null while none is loaded).
extern MapEncode* gMapEncode;

inline constexpr char kMapEncodeFullFileName[] = "MpEncode.mdt";
inline constexpr char kMapEncodeStrategicFileName[] = "SmEncode.mdt";

// Scale of a table: kMapEncodeFull or kMapEncodeStrategic.
inline constexpr int kMapEncodeFull = 0;
inline constexpr int kMapEncodeStrategic = 1;
inline constexpr int kMapEncodePlanes = 3;
inline constexpr int kMapEncodeEntryBytes = 4;

// Ground states.
inline constexpr int16_t kGroundDry = 0;
inline constexpr int16_t kGroundMud = 1;
inline constexpr int16_t kGroundFrozen = 2;

class MapEncode {
public:
    // No tables; the map's location and size from the current map; the substitution triples (92, 195, 75) and
    // (203, 98, 186); dry ground. Becomes gMapEncode.
    MapEncode();
    // Clears gMapEncode when it refers to this object.
    ~MapEncode();
    MapEncode(const MapEncode&) = delete;
    MapEncode& operator=(const MapEncode&) = delete;

    // Reads both files from the data folder. A missing or unopenable file gives null, silently. A file that is
    // there but malformed raises "exFileError" (gFileErrorName holds its name). Both files are validated whole
    // before an object is made, so a failure leaves gMapEncode as it was.
    static std::unique_ptr<MapEncode> Load();

    // Takes one scale's tables (as parseMapEncodeFile gives them) in place of any it had; they become the
    // pristine art of that scale.
    void AdoptTables(int scale, MapEncodeFileTables&& tables);

    // 0 dry, 1 mud, 2 frozen; the state in force or any other value changes nothing.
    void SetGroundState(int16_t state);
    // Every byte `from` of plane 0 (plane 1) of both dictionaries becomes `to`; nothing without both dictionaries.
    void ReplaceInPlane0(uint8_t from, uint8_t to);
    void ReplaceInPlane1(uint8_t from, uint8_t to);

    // ---- the blitter (TerrainBlitter.cpp) ----
    // The canvas is 8-bit: `firstLine` is the top line on screen, `stride` the signed distance in bytes from one
    // screen line to the next, width and height in pixels. Outline colour -1 for none.
    void DrawHex(int32_t firstColumn, int32_t firstRow, int32_t column, int32_t row, uint8_t* firstLine,
                 int32_t stride, int32_t width, int32_t height, int32_t outlineColour);
    void DrawView(int32_t firstColumn, int32_t firstRow, uint8_t* firstLine, int32_t stride, int32_t width,
                  int32_t height, int32_t outlineColour);
    void DrawStrategicMap(uint8_t* firstLine, int32_t stride, int32_t width, int32_t height);

    // ---- read access to the tables ----
    bool HasTables() const { return mFullImages && mFullDictionary && mStrategicImages && mStrategicDictionary; }
    uint32_t CodesPerImage(int scale) const { return scale == kMapEncodeFull ? mFullCodes : mStrategicCodes; }
    uint32_t HalfOffset(int scale) const { return scale == kMapEncodeFull ? mFullHalf : mStrategicHalf; }
    uint16_t ImageCount(int scale) const { return scale == kMapEncodeFull ? mFullImageCount : mStrategicImageCount; }
    uint16_t EntryCount(int scale) const { return scale == kMapEncodeFull ? mFullEntries : mStrategicEntries; }
    // The W codes of tile image `tile` in host order; for a tile outside the table (or no table) a blank image
    // whose codes all lie outside the dictionary.
    const uint16_t* ImageCodes(int scale, uint32_t tile) const;
    // The start of plane `plane` (0-2) of a dictionary: EntryCount x 4 bytes; null without a dictionary.
    const uint8_t* DictionaryPlane(int scale, int plane) const;
    // The four palette indices of entry `code` of a plane; a blank entry (four zeros) for a code outside the
    // dictionary or a plane outside 0-2.
    const uint8_t* DictionaryEntry(int scale, int plane, uint32_t code) const;
    // The whole dictionary (EntryCount x 12 bytes) as it stands and as it was loaded.
    const uint8_t* Dictionary(int scale) const;
    const uint8_t* PristineDictionary(int scale) const;
    int16_t GroundState() const { return mGroundState; }

    // The hex word map and the map size the blitter works from; RefreshMap copies them from the current map.
    void RefreshMap();
    const uint16_t* HexWordMap() const { return mHexWords; }
    uint32_t HexWordCount() const { return mHexWordCount; }
    uint16_t MapWidth() const { return mMapWidth; }
    uint16_t MapHeight() const { return mMapHeight; }

    // Where the dictionaries start in their files.
    uint32_t DictionaryFilePosition(int scale) const
    {
        return scale == kMapEncodeFull ? mFullDictionaryPosition : mStrategicDictionaryPosition;
    }

private:
    void ApplySubstitution();

    uint32_t mFullCodes = 0;                     // W, codes per image
    uint32_t mFullHalf = 0;                      // H, code index of row 25
    uint16_t mFullImageCount = 0;                // N
    std::unique_ptr<uint16_t[]> mFullImages;     // N x W codes
    uint16_t mFullEntries = 0;                   // R
    std::unique_ptr<uint8_t[]> mFullDictionary;  // R x 12 bytes
    uint32_t mFullDictionaryPosition = 0;
    uint32_t mStrategicDictionaryPosition = 0;
    const uint16_t* mHexWords = nullptr;
    uint16_t mMapWidth = 0;
    uint16_t mMapHeight = 0;
    uint32_t mStrategicCodes = 0;
    uint32_t mStrategicHalf = 0;
    std::unique_ptr<uint16_t[]> mStrategicImages;
    uint16_t mStrategicEntries = 0;
    std::unique_ptr<uint8_t[]> mStrategicDictionary;
    uint16_t mStrategicImageCount = 0;
    uint8_t mSubstituted0[3];
    uint8_t mSubstituted1[3];
    uint8_t mReplaced0[3];
    uint8_t mReplaced1[3];
    int16_t mGroundState = kGroundDry;

    // The dictionaries as loaded, from which every ground state is computed.
    std::unique_ptr<uint8_t[]> mFullPristine;
    std::unique_ptr<uint8_t[]> mStrategicPristine;
    uint32_t mHexWordCount = 0;   // words of the hex word map
};
