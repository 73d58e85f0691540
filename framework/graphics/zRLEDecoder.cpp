#include "framework/graphics/zRLEDecoder.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/RLEFormat.h"

zRLEDecoder::zRLEDecoder(const uint8_t* image, uint32_t imageSize, const uint8_t* palette, uint32_t paletteSize)
{
    for (int i = 0; i < 256; ++i) mRemap[i] = uint8_t(i);
    Reset(image, imageSize, palette, paletteSize);
}

zRLEDecoder::~zRLEDecoder() = default;

void zRLEDecoder::Reset(const uint8_t* image, uint32_t imageSize, const uint8_t* palette, uint32_t paletteSize)
{
    if (rle::IsImageChunk(image, imageSize)) {
        mImage = image;
        mImageSize = imageSize;
        mWidth = rle::ReadNative16(image + rle::kImageWidthOffset);
        mHeight = rle::ReadNative16(image + rle::kImageHeightOffset);
    } else {
        mImage = nullptr;
        mImageSize = 0;
        mWidth = 0;
        mHeight = 0;
    }
    mPalette = rle::IsPaletteChunk(palette, paletteSize) ? palette : nullptr;
    SeekRow(0);
}

bool zRLEDecoder::EnterRow(uint32_t offset)
{
    if (mImage == nullptr || uint64_t(offset) + 2 > mImageSize) return false;
    const uint32_t length = rle::ReadBig16(mImage + offset);
    if (length < 2 || uint64_t(offset) + length > mImageSize) return false;
    mRow = offset;
    mRowEnd = offset + length;
    return true;
}

void zRLEDecoder::SeekRow(int32_t n)
{
    mMoreRows = 0;
    if (n < 0 || n >= int32_t(mHeight)) return;
    uint32_t offset = rle::kImageRowsOffset;
    for (int32_t i = 0; i < n; ++i) {
        if (!EnterRow(offset)) return;
        offset = mRowEnd;
    }
    if (!EnterRow(offset)) return;
    mRowNumber = n;
    mMoreRows = 1;
}

void zRLEDecoder::NextRow()
{
    if (!mMoreRows) return;
    ++mRowNumber;
    if (mRowNumber < int32_t(mHeight) && EnterRow(mRowEnd)) return;
    mMoreRows = 0;
}

void zRLEDecoder::SetShift(int16_t red, int16_t green, int16_t blue)
{
    if (red == mShiftRed && green == mShiftGreen && blue == mShiftBlue) return;
    mShiftRed = red;
    mShiftGreen = green;
    mShiftBlue = blue;
    if (red != 0 || green != 0 || blue != 0) {
        mRemapOn = 1;
        BuildRemap();
    } else {
        mRemapOn = 0;
    }
}

void zRLEDecoder::BuildRemap()
{
    if (mPalette == nullptr || !mRemapOn) return;
    const int32_t shifts[3] = {mShiftRed, mShiftGreen, mShiftBlue};
    const bool towardBlack = mShiftRed < 0;
    const uint8_t* inverse = mPalette + rle::kPaletteInverseOffset;
    for (uint32_t i = 0; i < 256; ++i) {
        int32_t top[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t v = rle::PaletteComponent(mPalette, i, c);
            const int32_t s = shifts[c];
            const int32_t d = towardBlack ? (s * v) / 256 : (s * (65535 - v)) / 256;   // truncates toward 0
            int32_t w = v + d;
            w += d >= 0 ? 2048 : -2048;
            w = std::clamp(w, 0, 65535);
            top[c] = w >> 12;
        }
        mRemap[i] = inverse[top[0] * 256 + top[1] * 16 + top[2]];
    }
}

void zRLEDecoder::DecodeRow(uint8_t* dest)
{
    if (!mMoreRows) return;
    if (mRemapIndex >= 0 && mRemapIndex <= 255) {
        DecodeOutlined(dest, 0, kDecodeWindow);
    } else if (mMirror) {
        DecodeMirrored(dest, 0, kDecodeWindow);
    } else {
        DecodeClipped(dest, 0, mWidth);
    }
}

void zRLEDecoder::DecodeRowClipped(uint8_t* dest, int32_t from, int32_t to)
{
    if (!mMoreRows) return;
    if (mRemapIndex >= 0 && mRemapIndex <= 255) {
        DecodeOutlined(dest, from, to);
    } else if (mMirror) {
        DecodeMirrored(dest, from, to);
    } else {
        DecodeClipped(dest, from, to);
    }
}

void zRLEDecoder::DecodeRowPlain(uint8_t* dest)
{
    if (!mMoreRows) return;
    DecodeClipped(dest, 0, mWidth);
}

// Columns [from, min(to, width)) of the row go to dest[column - from]. Each run is cut to the row's stored end, to
// the width and to the window.
void zRLEDecoder::DecodeClipped(uint8_t* dest, int32_t from, int32_t to)
{
    const int32_t stop = std::min<int32_t>(to, mWidth);
    if (from >= stop) return;
    const uint8_t* p = mImage + mRow + 2;
    const uint8_t* const end = mImage + mRowEnd;
    const bool remap = mRemapOn != 0;
    int32_t c = 0;
    while (c < stop && p < end) {
        const uint8_t b = *p++;
        if (b == rle::kSkipRun) {
            if (p >= end) break;
            c += *p++;
        } else if (b & rle::kLiteralFlag) {
            const int32_t n = b & 0x7F;
            const int32_t take = std::min<int32_t>(n, int32_t(end - p));
            const int32_t lo = std::max(c, from);
            const int32_t hi = std::min(c + take, stop);
            if (lo < hi) {
                const uint8_t* src = p + (lo - c);
                uint8_t* out = dest + (lo - from);
                if (remap) {
                    for (int32_t k = 0; k < hi - lo; ++k) out[k] = mRemap[src[k]];
                } else {
                    std::memcpy(out, src, size_t(hi - lo));
                }
            }
            p += take;
            c += take;
            if (take < n) break;
        } else {
            if (p >= end) break;
            const uint8_t v = remap ? mRemap[*p] : *p;
            ++p;
            const int32_t lo = std::max(c, from);
            const int32_t hi = std::min(c + int32_t(b), stop);
            if (lo < hi) std::memset(dest + (lo - from), v, size_t(hi - lo));
            c += b;
        }
    }
}

// As DecodeClipped, but the first pixel after the row start and after each skip takes the outline index, and on
// row 0 every pixel does.
void zRLEDecoder::DecodeOutlined(uint8_t* dest, int32_t from, int32_t to)
{
    const int32_t stop = std::min<int32_t>(to, mWidth);
    if (from >= stop) return;
    const uint8_t* p = mImage + mRow + 2;
    const uint8_t* const end = mImage + mRowEnd;
    const bool remap = mRemapOn != 0;
    const bool keepEdge = mRowNumber == 0;
    const uint8_t outline = uint8_t(mRemapIndex);
    bool edge = true;
    int32_t c = 0;
    auto put = [&](uint8_t v) {
        if (c >= from) dest[c - from] = edge ? outline : (remap ? mRemap[v] : v);
        ++c;
        if (!keepEdge) edge = false;
    };
    while (c < stop && p < end) {
        const uint8_t b = *p++;
        if (b == rle::kSkipRun) {
            if (p >= end) break;
            c += *p++;
            edge = true;
        } else if (b & rle::kLiteralFlag) {
            const int32_t n = b & 0x7F;
            const int32_t take = std::min<int32_t>(n, int32_t(end - p));
            for (int32_t k = 0; k < take && c < stop; ++k) put(p[k]);
            p += take;
            if (take < n) break;
        } else {
            if (p >= end) break;
            const uint8_t v = *p++;
            for (int32_t k = 0; k < b && c < stop; ++k) put(v);
        }
    }
}

// The row is decoded plainly into this decoder's buffer, then read backwards: image column width - 1 - i lands
// at mirrored column i. Index 0 is transparent here.
void zRLEDecoder::DecodeMirrored(uint8_t* dest, int32_t from, int32_t to)
{
    const int32_t width = mWidth;
    if (width == 0) return;
    if (mMirrorRow.size() < size_t(width)) mMirrorRow.resize(size_t(width));
    uint8_t* row = mMirrorRow.data();
    std::memset(row, 0, size_t(width));
    DecodeClipped(row, 0, width);
    const int32_t stop = std::min(to, width);
    for (int32_t i = std::max(from, 0); i < stop; ++i) {
        const uint8_t v = row[width - 1 - i];
        if (v != 0) dest[i - from] = v;
    }
}
