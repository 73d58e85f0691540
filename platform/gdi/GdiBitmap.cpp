/*
 * Reads and writes bitmap headers as bytes, and creates and edits 8-bit bitmaps whose pixels are
 * indexes into a 256-entry colour table. Creation from a header checks the format, then goes
 * through the size-based Create, which checks the limits, allocates and clears the pixels. Drawing
 * and reading then go row by row through Row. A process-wide atomic count follows the bitmaps
 * alive, raised in the constructor and lowered in the destructor.
 */
#include "platform/gdi/GdiBitmap.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {
std::atomic<int> liveBitmaps{0};

// Low byte first whatever the host's byte order: 0x0102 is stored as 02 01.
void put16(uint8_t* p, uint16_t v) { p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); }
void put32(uint8_t* p, uint32_t v) { for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i)); }
uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened before its shift, so a top byte of 0x80 or more never lands in the sign bit
// of an int.
uint32_t get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
}  // namespace

void GdiDibHeader::Write(uint8_t out[kBytes]) const {
    put32(out + 0, size);
    put32(out + 4, uint32_t(width));
    put32(out + 8, uint32_t(height));
    put16(out + 12, planes);
    put16(out + 14, bitCount);
    put32(out + 16, compression);
    put32(out + 20, sizeImage);
    put32(out + 24, uint32_t(xPelsPerMeter));
    put32(out + 28, uint32_t(yPelsPerMeter));
    put32(out + 32, colorsUsed);
    put32(out + 36, colorsImportant);
}

// On null or short input the fields stay as they were. The values themselves are not judged here;
// Create(info) does that.
bool GdiDibHeader::Read(const uint8_t* in, size_t available) {
    if (!in || available < kBytes) return false;
    size = get32(in + 0);
    width = int32_t(get32(in + 4));
    height = int32_t(get32(in + 8));
    planes = get16(in + 12);
    bitCount = get16(in + 14);
    compression = get32(in + 16);
    sizeImage = get32(in + 20);
    xPelsPerMeter = int32_t(get32(in + 24));
    yPelsPerMeter = int32_t(get32(in + 28));
    colorsUsed = get32(in + 32);
    colorsImportant = get32(in + 36);
    return true;
}

GdiColorTable GdiBitmapInfo::Table() const {
    GdiColorTable t;
    for (int i = 0; i < 256; ++i) t[i] = GdiRgb(colors[i].red, colors[i].green, colors[i].blue);
    return t;
}

// The fourth byte of each entry is written as 0, and Table ignores it when reading back.
void GdiBitmapInfo::SetTable(const GdiColorTable& t) {
    for (int i = 0; i < 256; ++i) colors[i] = GdiRgbQuad{t[i].b, t[i].g, t[i].r, 0};
}

bool GdiRecommendDibFormat(GdiDibHeader& header) {
    header = GdiDibHeader{};
    header.height = kGdiRecommendedOrientation;
    return true;
}

GdiBitmap::GdiBitmap(int width, int height, bool topDown)
    : mWidth(width), mHeight(height), mTopDown(topDown), mStride(int(GdiRowBytes(width))) {
    ++liveBitmaps;
}

GdiBitmap::~GdiBitmap() { --liveBitmaps; }

int GdiBitmap::LiveCount() { return liveBitmaps.load(); }

std::unique_ptr<GdiBitmap> GdiBitmap::Create(int width, int signedHeight, const GdiColorTable* colors) {
    // Checked before the negation below, which would overflow for the smallest int.
    if (width < 0 || width > kMaxSide || signedHeight < -kMaxSide || signedHeight > kMaxSide) return nullptr;
    const int height = signedHeight < 0 ? -signedHeight : signedHeight;
    const int64_t bytes = GdiRowBytes(width) * height;
    if (bytes > kMaxBytes) return nullptr;
    // The sign becomes the row order: -480 gives 480 rows top-down, 480 gives them bottom-up, and
    // 0 counts as top-down.
    std::unique_ptr<GdiBitmap> bm(new (std::nothrow) GdiBitmap(width, height, signedHeight <= 0));
    if (!bm) return nullptr;
    // A bitmap with a zero side is valid but owns no pixel buffer; Pixel and SetPixel turn away
    // every coordinate of it.
    if (bytes > 0) {
        bm->mBits.reset(new (std::nothrow) uint8_t[size_t(bytes)]);
        if (!bm->mBits) return nullptr;
        std::memset(bm->mBits.get(), 0, size_t(bytes));
    }
    if (colors) bm->mColors = *colors;
    return bm;
}

std::unique_ptr<GdiBitmap> GdiBitmap::Create(const GdiBitmapInfo& info) {
    const GdiDibHeader& h = info.header;
    if (h.bitCount != 8 || h.compression != 0 || h.planes != 1) return nullptr;
    const GdiColorTable table = info.Table();
    return Create(h.width, h.height, &table);
}

// -1 cannot be mistaken for a pixel, as indexes run from 0 to 255.
int GdiBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return -1;
    return Row(y)[x];
}

void GdiBitmap::SetPixel(int x, int y, uint8_t index) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return;
    Row(y)[x] = index;
}

void GdiBitmap::Fill(uint8_t index) {
    // Only mWidth bytes of each row are set; padding beyond them is left alone.
    for (int y = 0; y < mHeight; ++y) std::memset(Row(y), index, size_t(mWidth));
}

GdiBitmapInfo GdiBitmap::Info() const {
    GdiBitmapInfo info;
    info.header.width = mWidth;
    info.header.height = SignedHeight();
    info.SetTable(mColors);
    return info;
}
