#include "framework/graphics/zRLEDecoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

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

namespace {

// The offset just past the row stored at `offset` in an image chunk of `size` bytes, or 0 when the row's length
// is below its own two bytes or reaches past the chunk.
inline uint32_t RowEndAt(const uint8_t* image, uint32_t size, uint32_t offset)
{
    if (image == nullptr || uint64_t(offset) + 2 > size) return 0;
    const uint32_t length = rle::ReadBig16(image + offset);
    if (length < 2 || uint64_t(offset) + length > size) return 0;
    return offset + length;
}

}  // namespace

bool zRLEDecoder::EnterRow(uint32_t offset)
{
    const uint32_t rowEnd = RowEndAt(mImage, mImageSize, offset);
    if (rowEnd == 0) return false;
    mRow = offset;
    mRowEnd = rowEnd;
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

namespace {

// Exact-length copies and fills of a run's pixels: a few fixed-size moves, overlapping where the length falls
// between two sizes, in place of a library call per run (most runs are a few pixels long). Nothing is read or
// written outside [0, n).

// n bytes, sizeof(Word) <= n <= 2 x sizeof(Word), as two words that may overlap: the first and the last.
template <typename Word>
inline void CopyEnds(uint8_t* d, const uint8_t* s, uint32_t n)
{
    Word first, last;
    std::memcpy(&first, s, sizeof first);
    std::memcpy(&last, s + n - sizeof last, sizeof last);
    std::memcpy(d, &first, sizeof first);
    std::memcpy(d + n - sizeof last, &last, sizeof last);
}

inline void CopyPixels(uint8_t* d, const uint8_t* s, uint32_t n)
{
    if (n >= 16) {
        uint32_t i = 0;
        for (; i + 16 < n; i += 16) std::memcpy(d + i, s + i, 16);
        std::memcpy(d + n - 16, s + n - 16, 16);
    } else if (n >= 8) {
        CopyEnds<uint64_t>(d, s, n);
    } else if (n >= 4) {
        CopyEnds<uint32_t>(d, s, n);
    } else if (n != 0) {
        d[0] = s[0];
        d[n >> 1] = s[n >> 1];
        d[n - 1] = s[n - 1];
    }
}

inline void FillPixels(uint8_t* d, uint8_t v, uint32_t n)
{
    const uint64_t eight = 0x0101010101010101ull * v;
    if (n >= 16) {
        const uint64_t sixteen[2] = {eight, eight};
        uint32_t i = 0;
        for (; i + 16 < n; i += 16) std::memcpy(d + i, sixteen, 16);
        std::memcpy(d + n - 16, sixteen, 16);
    } else if (n >= 8) {
        std::memcpy(d, &eight, 8);
        std::memcpy(d + n - 8, &eight, 8);
    } else if (n >= 4) {
        const uint32_t four = uint32_t(eight);
        std::memcpy(d, &four, 4);
        std::memcpy(d + n - 4, &four, 4);
    } else if (n != 0) {
        d[0] = v;
        d[n >> 1] = v;
        d[n - 1] = v;
    }
}

// A literal run's pixels, through the remap table when there is one.
template <bool kRemap>
inline void CopyLiteral(uint8_t* d, const uint8_t* s, uint32_t n, const uint8_t* remap)
{
    if constexpr (kRemap) {
        for (uint32_t k = 0; k < n; ++k) d[k] = remap[s[k]];
    } else {
        CopyPixels(d, s, n);
    }
}

// The runs [p, end) of one row, columns [from, stop) written to dest[column - from] (from < stop). Runs left of
// the window are only counted, the one reaching into it written from `from` on. Inside the window every run that
// lies wholly in the window and the row is written whole with no further tests; the first that does not is cut
// and ends the row.
template <bool kRemap>
void DecodeRuns(const uint8_t* p, const uint8_t* const end, uint8_t* dest, int32_t from, int32_t stop,
                const uint8_t* remap)
{
    int32_t c = 0;
    while (c < from) {
        if (p >= end) return;
        const uint8_t b = *p++;
        if (b == rle::kSkipRun) {
            if (p >= end) return;
            c += *p++;
        } else if (b & rle::kLiteralFlag) {
            const int32_t n = b & 0x7F;
            const int32_t take = std::min<int32_t>(n, int32_t(end - p));
            if (c + take > from) {
                CopyLiteral<kRemap>(dest, p + (from - c), uint32_t(std::min(c + take, stop) - from), remap);
            }
            p += take;
            c += take;
            if (take < n) return;
        } else {
            if (p >= end) return;
            const uint8_t v = kRemap ? remap[*p] : *p;
            ++p;
            if (c + b > from) FillPixels(dest, v, uint32_t(std::min(c + int32_t(b), stop) - from));
            c += b;
        }
    }
    // q: where column c goes; room: the columns left in the window. Only a skip can pass the window's end, and
    // a run that reaches past it or past the row is cut and ends the row. A run needs two bytes to write anything,
    // so the row's last byte alone is never read.
    uint8_t* q = dest + (c - from);
    int32_t room = stop - c;
    if (room <= 0) return;
    const uint8_t* const last = end - 1;
    while (p < last) {
        const uint32_t b = p[0];
        if (b == rle::kSkipRun) {
            const int32_t n = p[1];
            p += 2;
            room -= n;
            if (room <= 0) return;
            q += n;
        } else if (b & rle::kLiteralFlag) {
            const int32_t n = int32_t(b & 0x7F);
            ++p;
            const int32_t left = int32_t(end - p);
            if (n > room || n > left) {
                CopyLiteral<kRemap>(q, p, uint32_t(std::min({n, room, left})), remap);
                return;
            }
            CopyLiteral<kRemap>(q, p, uint32_t(n), remap);
            p += n;
            q += n;
            room -= n;
        } else {
            const uint8_t v = kRemap ? remap[p[1]] : p[1];
            p += 2;
            const int32_t n = int32_t(b);
            if (n > room) {
                FillPixels(q, v, uint32_t(room));
                return;
            }
            FillPixels(q, v, uint32_t(n));
            q += n;
            room -= n;
        }
    }
}

}  // namespace

// Columns [from, min(to, width)) of the row go to dest[column - from]; each run is cut to the row's stored end, to
// the width and to the window.
void zRLEDecoder::DecodeClipped(uint8_t* dest, int32_t from, int32_t to)
{
    const int32_t stop = std::min<int32_t>(to, mWidth);
    if (from >= stop) return;
    const uint8_t* p = mImage + mRow + 2;
    const uint8_t* const end = mImage + mRowEnd;
    if (mRemapOn) {
        DecodeRuns<true>(p, end, dest, from, stop, mRemap);
    } else {
        DecodeRuns<false>(p, end, dest, from, stop, nullptr);
    }
}

int32_t zRLEDecoder::DecodeRowsClipped(uint8_t* dest, ptrdiff_t step, int32_t rows, int32_t from, int32_t to)
{
    int32_t done = 0;
    if ((mRemapIndex >= 0 && mRemapIndex <= 255) || mMirror) {
        for (; done < rows && mMoreRows; ++done, dest += step) {
            DecodeRowClipped(dest, from, to);
            NextRow();
        }
        return done;
    }
    // Plain rows: the runs loop straight, without the per-row dispatch, and the rows are walked as NextRow walks
    // them, with the row kept in locals and stored once at the end.
    const int32_t stop = std::min<int32_t>(to, mWidth);
    auto plainRows = [&](auto remap) {
        const uint8_t* const image = mImage;
        const uint32_t size = mImageSize;
        const int32_t height = mHeight;
        uint32_t row = mRow;
        uint32_t rowEnd = mRowEnd;
        int32_t number = mRowNumber;
        bool more = mMoreRows != 0;
        for (; done < rows && more; ++done, dest += step) {
            if (from < stop) DecodeRuns<remap()>(image + row + 2, image + rowEnd, dest, from, stop, mRemap);
            more = false;
            if (++number < height) {
                const uint32_t next = RowEndAt(image, size, rowEnd);
                if (next != 0) {
                    row = rowEnd;
                    rowEnd = next;
                    more = true;
                }
            }
        }
        mRow = row;
        mRowEnd = rowEnd;
        mRowNumber = number;
        mMoreRows = more ? 1 : 0;
    };
    if (mRemapOn) {
        plainRows(std::true_type());
    } else {
        plainRows(std::false_type());
    }
    return done;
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
