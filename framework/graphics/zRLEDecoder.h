#pragma once
// zRLEDecoder: walks a run-length image ('RLEi', see RLEFormat.h) row by row and expands rows into 8-bit
// destination rows: plainly, clipped to a column window, mirrored, or with an outline colour on the top row and
// the left edge of every opaque stretch; optionally through a 256-entry colour remap built from three brightness
// shifts and the image's colour chunk ('CPal').
//
// The chunks come from files and are not trusted: rows are walked by their stored lengths, and a length below 2
// or reaching past the chunk ends the image there (no more rows); runs never read past their row's stored end or
// the chunk, and never write past the image width or the column window. An image chunk too small for its header
// is an empty image; a colour chunk too small for its tables counts as missing.
#include <cstddef>
#include <cstdint>
#include <vector>

class zRLEDecoder {
public:
    // Window of DecodeRow's outlined and mirrored modes.
    static constexpr int32_t kDecodeWindow = 1024;

    // image: the loaded 'RLEi' chunk of imageSize bytes (header included); palette: its 'CPal' chunk or null.
    zRLEDecoder(const uint8_t* image, uint32_t imageSize, const uint8_t* palette = nullptr, uint32_t paletteSize = 0);
    virtual ~zRLEDecoder();
    zRLEDecoder(const zRLEDecoder&) = delete;
    zRLEDecoder& operator=(const zRLEDecoder&) = delete;

    // A new chunk pair; shifts, remap table, remap flag, remap index and mirror flag are kept (the table is not
    // rebuilt). Row 0 becomes current.
    void Reset(const uint8_t* image, uint32_t imageSize, const uint8_t* palette = nullptr, uint32_t paletteSize = 0);

    // Nothing when all three equal the stored shifts. Else stores them; remap on and the table rebuilt when any is
    // not 0, remap off when all are 0.
    void SetShift(int16_t red, int16_t green, int16_t blue);
    // Rebuilds the remap table (only with a colour chunk and remap on). For each entry, with the red shift's sign
    // choosing the formula for all three channels: d = s x v / 256 (red shift < 0) or s x (65535 - v) / 256;
    // v' = v + d, 2048 further away from v, clamped to 0-65535; the entry maps to the inverse table's colour of
    // the top 4 bits of v'.
    void BuildRemap();

    // Row n becomes current (more rows); n outside 0..height-1, or a bad row on the way, ends the rows.
    void SeekRow(int32_t n);
    // The following row becomes current; after the last one (or at a bad row) there are no more rows.
    void NextRow();

    // The current row from image column 0, through the mode dispatch: outlined or mirrored rows over the window
    // 0-1024; plain rows over the whole width. dest must hold the width (the window in the other modes).
    void DecodeRow(uint8_t* dest);
    // The current row's image columns [from, to) written from dest on (dest stands at column from), through the
    // mode dispatch. At most min(to, width) - from bytes are written.
    void DecodeRowClipped(uint8_t* dest, int32_t from, int32_t to);
    // The current row plainly (no outline, no mirror) over the whole width.
    void DecodeRowPlain(uint8_t* dest);
    // Up to `rows` rows from the current one, each as DecodeRowClipped followed by NextRow, into dest, dest + step,
    // dest + 2 x step ...; stops early when the rows run out. Returns the number of rows decoded.
    int32_t DecodeRowsClipped(uint8_t* dest, ptrdiff_t step, int32_t rows, int32_t from, int32_t to);

    void SetRemapIndex(int16_t index) { mRemapIndex = index; }
    int16_t GetRemapIndex() const { return mRemapIndex; }
    void SetMirror(bool on) { mMirror = on ? 1 : 0; }
    bool IsMirrored() const { return mMirror != 0; }

    uint16_t GetWidth() const { return mWidth; }
    uint16_t GetHeight() const { return mHeight; }
    int32_t GetRowNumber() const { return mRowNumber; }
    bool HasMoreRows() const { return mMoreRows != 0; }
    bool IsRemapOn() const { return mRemapOn != 0; }
    bool HasPalette() const { return mPalette != nullptr; }
    uint8_t Remap(uint8_t index) const { return mRemap[index]; }
    int16_t GetShiftRed() const { return mShiftRed; }
    int16_t GetShiftGreen() const { return mShiftGreen; }
    int16_t GetShiftBlue() const { return mShiftBlue; }

private:
    bool EnterRow(uint32_t offset);
    void DecodeClipped(uint8_t* dest, int32_t from, int32_t to);
    void DecodeOutlined(uint8_t* dest, int32_t from, int32_t to);
    void DecodeMirrored(uint8_t* dest, int32_t from, int32_t to);

    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
    const uint8_t* mImage = nullptr;   // the chunk; rows from offset 26
    uint32_t mImageSize = 0;
    uint32_t mRow = 0;                 // offset of the current row
    uint32_t mRowEnd = 0;              // offset just past it
    const uint8_t* mPalette = nullptr;
    uint8_t mRemap[256];
    int32_t mRowNumber = 0;            // wide enough for every 16-bit height
    int16_t mShiftRed = 0;
    int16_t mShiftGreen = 0;
    int16_t mShiftBlue = 0;
    int16_t mRemapIndex = -1;
    uint8_t mMoreRows = 0;
    uint8_t mRemapOn = 0;
    uint8_t mMirror = 0;
    std::vector<uint8_t> mMirrorRow;   // this decoder's own row buffer of the mirrored mode
};
