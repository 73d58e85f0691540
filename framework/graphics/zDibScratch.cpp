/*
 * Builds 8-bit bitmaps with their own memory contexts and lends parts of two of them out as
 * cleared strips for decoding images. GetStrip drops the pair when the palette key calls for it,
 * makes whichever bitmap is missing, picks one by width and describes the usable area. The strip
 * points into the shared bitmap, so it lasts only until the next drop and its pixels only until
 * the next strip.
 */
#include "framework/graphics/zDibScratch.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiSystemPalette.h"

std::unique_ptr<zWinGDib> zWinGDib::Create(const zShortRect& r, int32_t bitCount, const GdiPaletteEntry* colors)
{
    std::unique_ptr<zWinGDib> dib(new (std::nothrow) zWinGDib());
    if (!dib) return nullptr;
    GdiDibHeader& header = dib->mInfo.header;
    GdiRecommendDibFormat(header);
    if (bitCount != 0 && bitCount != 8) return nullptr;
    header.bitCount = 8;
    header.compression = 0;
    // The sign of the recommended height has to be read before the height is overwritten. With a
    // negative one, a 500-row request is stored as -500.
    dib->mOrientation = header.height < 0 ? -1 : 1;
    header.width = r.Width();
    header.height = r.Height() * dib->mOrientation;
    for (int i = 0; i < 256; ++i) {
        const GdiRgb c = colors != nullptr ? colors[i].rgb : GdiSystemPalette::Get().Entry(i);
        dib->mInfo.colors[i] = GdiRgbQuad{c.b, c.g, c.r, 0};
    }
    if (gCurrentPort != nullptr) {
        zPalette* palette = gCurrentPort->GetPalette();
        if (palette != nullptr && palette->GetPlatformPalette() != nullptr) {
            const GdiPalette& p = *palette->GetPlatformPalette();
            // Only the first Count() colours are replaced; the entries after them keep the colours
            // set above.
            for (int i = 0; i < p.Count(); ++i) {
                const GdiRgb c = p.Entry(i).rgb;
                dib->mInfo.colors[i] = GdiRgbQuad{c.b, c.g, c.r, 0};
            }
        }
    }
    dib->mBitmap = GdiBitmap::Create(dib->mInfo);
    if (!dib->mBitmap || dib->mBitmap->Height() == 0 || dib->mBitmap->Width() == 0) return nullptr;
    dib->mContext = std::make_unique<GdiContext>(dib->mBitmap.get());
    dib->mFirstRow = dib->mBitmap->Row(0);
    dib->mStride = dib->mBitmap->RowStep();
    return dib;
}

zWinGDib::~zWinGDib()
{
    if (mContext) mContext->SelectBitmap(nullptr);
}

// ---------------------------------------------------------------------------------------------------
zDibScratch::~zDibScratch() = default;

void zDibScratch::Drop()
{
    mLarge.reset();
    mWide.reset();
}

uint8_t* zDibScratch::GetStrip(int32_t w, int32_t h, uint32_t paletteKey, zDibStrip& strip)
{
    strip = zDibStrip{};
    // Key 0 never drops the bitmaps, but it is stored below like any other: keys 7, 0, 7 rebuild
    // them on the third call.
    if ((mLarge || mWide) && paletteKey != 0 && paletteKey != mPaletteKey) Drop();
    mPaletteKey = paletteKey;
    if (!mLarge) {
        mLarge = zWinGDib::Create(zShortRect(0, 0, kLargeWidth, kLargeHeight));
        if (!mLarge) return nullptr;
        ++mBuilds;
    }
    if (!mWide) {
        mWide = zWinGDib::Create(zShortRect(0, 0, kWideWidth, kWideHeight));
        if (!mWide) return nullptr;
        ++mBuilds;
    }
    zWinGDib* dib;
    int32_t rows;
    // A 680 x 600 image gets the large bitmap with 500 rows, a 700 x 100 one the wide bitmap with
    // 32.
    if (w <= kLargeWidth) {
        dib = mLarge.get();
        rows = std::min(h, kLargeHeight);
    } else if (w <= kWideWidth) {
        dib = mWide.get();
        rows = std::min(h, kWideHeight);
    } else {
        // Tells an image that is too wide from a bitmap that couldn't be made, where rows stays 0.
        strip.rows = -1;
        return nullptr;
    }
    w = std::max(w, 0);
    rows = std::max(rows, 0);
    strip.first = dib->GetFirstRow();
    strip.stride = dib->GetStride();
    strip.width = w;
    strip.rows = rows;
    strip.rect.Set(0, 0, w, rows);
    strip.dc = dib->GetDC();
    // Cleared row by row because the stride may be negative, and only the w bytes in use.
    for (int32_t y = 0; y < rows; ++y) std::memset(strip.first + y * strip.stride, 0, size_t(w));
    return strip.first;
}
