#pragma once
// 8-bit bitmaps with a 256-entry colour table, laid out as device-independent bitmaps:
//
//  - one byte per pixel, a palette index;
//  - every row takes GdiRowBytes(width) bytes: ((8 x width + 31) / 32) x 4, i.e. padded to 4 bytes
//    (width 10 -> 12 bytes); padding bytes are zero at creation and never drawn into;
//  - rows are stored top-down or bottom-up. The description's height is negative for top-down bitmaps and positive
//    for bottom-up ones, as in a DIB header. Bits() is the first stored row: the top row of a top-down bitmap, the
//    bottom row of a bottom-up one. Row(y) and RowStep() hide the difference (y = 0 is always the top row).
//
// The recommended format (GdiRecommendDibFormat) is top-down, orientation -1. Both orientations work everywhere.
// The bits pointer stays the same for the bitmap's whole life; a new size means a new bitmap.
#include "platform/gdi/GdiColorTable.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The 40-byte bitmap description header (little-endian on disk, field by field).
struct GdiDibHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;          // negative: top-down rows
    uint16_t planes = 1;
    uint16_t bitCount = 8;
    uint32_t compression = 0;    // 0: uncompressed
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    uint32_t colorsImportant = 0;

    static constexpr size_t kBytes = 40;
    void Write(uint8_t out[kBytes]) const;
    // Reads the 40 bytes field by field; false when fewer than 40 bytes are given. Values are not validated here.
    bool Read(const uint8_t* in, size_t available);
};

// A colour table entry in the order bitmaps store it.
struct GdiRgbQuad {
    uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

// A header with its 256-entry colour table.
struct GdiBitmapInfo {
    GdiDibHeader header;
    GdiRgbQuad colors[256];

    GdiColorTable Table() const;
    void SetTable(const GdiColorTable& t);
};

// Bytes per row of a bitmap: ((bitCount x width + 31) / 32) x 4. Negative widths give 0.
constexpr int64_t GdiRowBytes(int64_t width, int64_t bitCount = 8) {
    return width <= 0 || bitCount <= 0 ? 0 : ((bitCount * width + 31) / 32) * 4;
}

// Fills the header for an 8-bit bitmap in the recommended form: size 40, planes 1, bit count 8, no compression,
// height -1 (top-down; multiply by the wanted row count), width 0. Always answers (returns true).
bool GdiRecommendDibFormat(GdiDibHeader& header);
// The orientation factor the recommendation gives: -1 top-down.
constexpr int kGdiRecommendedOrientation = -1;

class GdiBitmap {
public:
    // Largest accepted width or height, and largest pixel store in bytes.
    static constexpr int kMaxSide = 16384;
    static constexpr int64_t kMaxBytes = int64_t(128) << 20;

    // width >= 0; signedHeight < 0 top-down, > 0 bottom-up, 0 an empty bitmap. colors: 256 entries or null
    // (all black). Null when the size is out of range or memory runs out. An empty bitmap (width or height 0)
    // is valid and has no bits (Bits() null).
    static std::unique_ptr<GdiBitmap> Create(int width, int signedHeight, const GdiColorTable* colors = nullptr);
    // From a description: bit count 8 and compression 0 are required; the colour table is taken from info.
    static std::unique_ptr<GdiBitmap> Create(const GdiBitmapInfo& info);
    ~GdiBitmap();
    GdiBitmap(const GdiBitmap&) = delete;
    GdiBitmap& operator=(const GdiBitmap&) = delete;

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }                       // always >= 0
    int SignedHeight() const { return mTopDown ? -mHeight : mHeight; }
    bool IsTopDown() const { return mTopDown; }
    int Orientation() const { return mTopDown ? -1 : 1; }        // -1 top-down, +1 bottom-up
    int Stride() const { return mStride; }                       // GdiRowBytes(width), positive
    size_t ByteSize() const { return size_t(mStride) * size_t(mHeight); }
    GdiRect Bounds() const { return {0, 0, mWidth, mHeight}; }

    uint8_t* Bits() { return mBits.get(); }                      // first stored row
    const uint8_t* Bits() const { return mBits.get(); }
    // Row y counted from the top (0 <= y < Height()).
    uint8_t* Row(int y) { return mBits.get() + RowOffset(y); }
    const uint8_t* Row(int y) const { return mBits.get() + RowOffset(y); }
    // Signed byte distance from Row(y) to Row(y + 1).
    ptrdiff_t RowStep() const { return mTopDown ? mStride : -ptrdiff_t(mStride); }

    // Pixel access with bounds checks: reads outside give -1, writes outside do nothing.
    int Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint8_t index);
    void Fill(uint8_t index);

    const GdiColorTable& Colors() const { return mColors; }
    void SetColors(const GdiColorTable& t) { mColors = t; }
    int SetColors(int first, int count, const GdiRgb* colors) { return mColors.Set(first, count, colors); }

    // The description of this bitmap (header with its signed height, and the colour table).
    GdiBitmapInfo Info() const;

    // Bitmaps alive in the process (for leak checks).
    static int LiveCount();

private:
    GdiBitmap(int width, int height, bool topDown);
    ptrdiff_t RowOffset(int y) const { return ptrdiff_t(mTopDown ? y : mHeight - 1 - y) * mStride; }

    int mWidth = 0;
    int mHeight = 0;
    bool mTopDown = true;
    int mStride = 0;
    std::unique_ptr<uint8_t[]> mBits;
    GdiColorTable mColors;
};
