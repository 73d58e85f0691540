#pragma once
// Scratch bitmaps of the sprite blitters' screen roads.
//
// zWinGDib: an 8-bit bitmap with its memory context, addressed top row first through a first-row pointer and a
// signed stride whatever its orientation. zDibScratch: the one pair of scratch bitmaps (680 x 500 and 800 x 32)
// that images decode strips into before they are copied to a window; rebuilt when images with other colours are
// drawn or a palette is made from an image.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiPalette.h"

class zWinGDib {
public:
    // An 8-bit bitmap of r's size (bit count 0 means 8; only 8 is made), in the platform's recommended
    // orientation, coloured from `colors` (256 entries) or else the system palette; the current port's palette
    // replaces them when it has a platform palette. Null when it cannot be made.
    static std::unique_ptr<zWinGDib> Create(const zShortRect& r, int32_t bitCount = 8,
                                            const GdiPaletteEntry* colors = nullptr);
    ~zWinGDib();
    zWinGDib(const zWinGDib&) = delete;
    zWinGDib& operator=(const zWinGDib&) = delete;

    ptrdiff_t GetStride() const { return mStride; }          // signed: top row to the next one down
    uint8_t* GetFirstRow() const { return mFirstRow; }
    uint8_t* GetBits() const { return mBitmap->Bits(); }
    GdiContext* GetDC() const { return mContext.get(); }
    const GdiBitmapInfo& GetInfo() const { return mInfo; }
    int GetOrientation() const { return mOrientation; }
    int GetWidth() const { return mBitmap->Width(); }
    int GetHeight() const { return mBitmap->Height(); }
    GdiBitmap* GetBitmap() const { return mBitmap.get(); }

private:
    zWinGDib() = default;

    GdiBitmapInfo mInfo;
    std::unique_ptr<GdiBitmap> mBitmap;
    std::unique_ptr<GdiContext> mContext;
    uint8_t* mFirstRow = nullptr;
    ptrdiff_t mStride = 0;
    int mOrientation = -1;
};

// What GetStrip hands out: the strip's rows start at first, one stride apart; rows of width pixels.
struct zDibStrip {
    uint8_t* first = nullptr;
    ptrdiff_t stride = 0;
    int32_t width = 0;
    int32_t rows = 0;
    zRect rect;                 // (0, 0, width, rows)
    GdiContext* dc = nullptr;   // the scratch bitmap's memory context
};

class zDibScratch {
public:
    static constexpr int32_t kLargeWidth = 680;
    static constexpr int32_t kLargeHeight = 500;
    static constexpr int32_t kWideWidth = 800;
    static constexpr int32_t kWideHeight = 32;

    zDibScratch() = default;
    virtual ~zDibScratch();

    // Deletes both scratch bitmaps.
    void Drop();
    // A strip for an image w wide and h high (palette key: the 'CPal' id of the image, 0 for none): up to 680
    // wide, the 680 x 500 bitmap with min(h, 500) rows; up to 800, the 800 x 32 one with min(h, 32) rows; wider:
    // null. A key other than 0 and the stored one drops the bitmaps first. The strip area is cleared to 0.
    uint8_t* GetStrip(int32_t w, int32_t h, uint32_t paletteKey, zDibStrip& strip);

    uint32_t GetPaletteKey() const { return mPaletteKey; }
    zWinGDib* GetLarge() const { return mLarge.get(); }
    zWinGDib* GetWide() const { return mWide.get(); }
    // How many times scratch bitmaps were made (tests see rebuilds).
    uint32_t GetBuildCount() const { return mBuilds; }

private:
    uint32_t mPaletteKey = 0;
    std::unique_ptr<zWinGDib> mLarge;
    std::unique_ptr<zWinGDib> mWide;
    uint32_t mBuilds = 0;
};
