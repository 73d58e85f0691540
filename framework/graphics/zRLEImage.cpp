/*
 * Takes a sprite's image and colour chunks from a resource file, checks them and decodes their
 * rows onto a canvas, either straight into its bitmap bits or through a scratch strip that is then
 * copied. Chunk addresses come from DataOf, which reloads purged data, so Draw points the decoders
 * at current addresses before it decodes anything. A decoder keeps its current row between calls,
 * and the strip loop relies on that position carrying over from one strip to the next. The blocks
 * belong to the image and must go back to the file they came from. A separate class at the end
 * owns a plain pixel block with a current row.
 */
#include "framework/graphics/zRLEImage.h"

#include <algorithm>
#include <new>

#include "framework/base/DebugOutput.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEFormat.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPalette.h"
#include "platform/gdi/GdiSystemPalette.h"

// Stays null when its allocation fails; Draw tests for that and then draws nothing.
zDibScratch* gRLEScratch = nullptr;

namespace {

// Raised at the start of each construction and lowered by the destructor, or by the constructor
// itself when it throws.
int32_t gLiveImages = 0;

}  // namespace

int32_t zRLEImage::LiveCount()
{
    return gLiveImages;
}

// The image chunk comes first because it names the colour chunk. Without a file the blocks and the
// decoder stay null, yet the object still counts as alive until its destructor runs.
zRLEImage::zRLEImage(zResourceFile* file, uint32_t id, zNativeCanvas* canvas) : mCanvas(canvas), mFile(file)
{
    ++gLiveImages;
    if (gRLEScratch == nullptr) gRLEScratch = new (std::nothrow) zDibScratch();
    if (file == nullptr) return;
    try {
        mImageBlock = file->GetResource(kResourceRLEi, id);
        uint32_t size = 0;
        const uint8_t* image = CheckedImage(mImageBlock, size);
        mSize.Set(rle::ReadNative16(image + rle::kImageWidthOffset), rle::ReadNative16(image + rle::kImageHeightOffset));
        mPaletteBlock = GetPaletteBlock(rle::ReadNative32(image + rle::kImagePaletteIdOffset));
        uint32_t paletteSize = 0;
        const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
        // Asked for again because fetching the colour chunk called into the file after the first
        // address was taken.
        image = DataOf(mImageBlock, size);
        mDecoder.reset(new (std::nothrow) zRLEDecoder(image, size, palette, paletteSize));
        if (mDecoder) mDecoder->SetRemapIndex(-1);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the blocks and the live
        // count are put back here. ReleaseBlock accepts a block that was never taken.
        ReleaseBlock(mPaletteBlock);
        ReleaseBlock(mImageBlock);
        --gLiveImages;
        throw;
    }
}

zRLEImage::~zRLEImage()
{
    --gLiveImages;
    ReleaseBlock(mImageBlock);
    ReleaseBlock(mPaletteBlock);
    mDecoder.reset();
    ReleaseBlock(mSecondBlock);
    mSecondDecoder.reset();
}

// Returns null with size 0 when there is no block or the reload fails, so callers can hand both
// values on together. The address should be fetched anew for each use rather than stored, since a
// later reload may place the data elsewhere.
uint8_t* zRLEImage::DataOf(zResourceBlock* block, uint32_t& size)
{
    size = 0;
    if (block == nullptr) return nullptr;
    uint8_t* data = block->GetData();
    if (data == nullptr && mFile != nullptr) {
        // Asking the file again reloads a purged chunk into the same block; the extra lock goes back at once.
        try {
            zResourceBlock* again = mFile->GetResource(block->GetType(), block->GetId());
            mFile->ReleaseBlock(again);
        } catch (const zException&) {
            return nullptr;
        }
        data = block->GetData();
    }
    size = data != nullptr ? block->GetSize() : 0;
    return data;
}

// Takes the pointer by reference and nulls it, so a second call on the same member does nothing.
void zRLEImage::ReleaseBlock(zResourceBlock*& block)
{
    if (block != nullptr && mFile != nullptr) mFile->ReleaseBlock(block);
    block = nullptr;
}

// The block must not be null. The checked mark sits on the block, so the walk over all rows is
// skipped on later calls while the mark stands.
const uint8_t* zRLEImage::CheckedImage(zResourceBlock* block, uint32_t& size)
{
    const uint8_t* image = DataOf(block, size);
    if (block->IsChecked()) return image;
    if (!rle::IsWellFormedImage(image, size)) mFile->RaiseDamaged(kErr_BadName);
    block->SetChecked();
    return image;
}

// The colour chunk of that id ("exMedia" when the file does not hold it, "exFileError" when it is damaged).
zResourceBlock* zRLEImage::GetPaletteBlock(uint32_t id)
{
    zResourceBlock* block = mFile->GetResource(kResourceCPal, id);
    if (!block->IsChecked()) {
        uint32_t size = 0;
        const uint8_t* data = DataOf(block, size);
        if (!rle::IsCompletePalette(data, size)) {
            // The caller has not received the pointer yet and could not release it, so it goes
            // back before the exception leaves.
            mFile->ReleaseBlock(block);
            mFile->RaiseDamaged(kErr_BadName);
        }
        block->SetChecked();
    }
    // A block taken after SetReleaseWhenUnlocked(true) needs the flag too; SetImage does the same
    // for its image block.
    if (mReleaseWhenUnlocked) block->SetReleaseWhenUnlocked(true);
    return block;
}

uint32_t zRLEImage::GetImageId() const
{
    return mImageBlock != nullptr ? mImageBlock->GetId() : 0;
}

uint32_t zRLEImage::GetPaletteId() const
{
    return mPaletteBlock != nullptr ? mPaletteBlock->GetId() : 0;
}

void zRLEImage::SetReleaseWhenUnlocked(bool flag)
{
    for (zResourceBlock* block : {mImageBlock, mPaletteBlock}) {
        if (block != nullptr) block->SetReleaseWhenUnlocked(flag);
    }
    mReleaseWhenUnlocked = flag ? 1 : 0;
}

void zRLEImage::SetImage(uint32_t id)
{
    if (mFile == nullptr) return;
    if (mImageBlock != nullptr) {
        uint32_t size = 0;
        const uint8_t* image = DataOf(mImageBlock, size);
        // The image counts as current if either the block's id or the number stored at offset 8 of
        // its chunk matches.
        if (mImageBlock->GetId() == id || (rle::IsImageChunk(image, size) && rle::ReadNative32(image + 8) == id)) return;
    }
    // The new chunks are taken before the old ones go, so a missing or damaged image leaves the current one.
    zResourceBlock* imageBlock = mFile->GetResource(kResourceRLEi, id);
    uint32_t size = 0;
    const uint8_t* image = nullptr;
    zResourceBlock* paletteBlock;
    try {
        image = CheckedImage(imageBlock, size);
        paletteBlock = GetPaletteBlock(rle::ReadNative32(image + rle::kImagePaletteIdOffset));
    } catch (...) {
        // Only the image block needs returning: GetPaletteBlock has already released its own block
        // when it raises.
        mFile->ReleaseBlock(imageBlock);
        throw;
    }
    if (mReleaseWhenUnlocked) imageBlock->SetReleaseWhenUnlocked(true);
    // Read before the release below, which nulls the block and would make this id 0.
    const uint32_t oldPalette = GetPaletteId();
    ReleaseBlock(mImageBlock);
    ReleaseBlock(mPaletteBlock);
    mImageBlock = imageBlock;
    mPaletteBlock = paletteBlock;
    image = DataOf(mImageBlock, size);
    mSize.Set(rle::ReadNative16(image + rle::kImageWidthOffset), rle::ReadNative16(image + rle::kImageHeightOffset));
    uint32_t paletteSize = 0;
    const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
    if (!mDecoder) {
        mDecoder.reset(new (std::nothrow) zRLEDecoder(image, size, palette, paletteSize));
        if (mDecoder) mDecoder->SetRemapIndex(mRemapIndex);
        return;
    }
    mDecoder->Reset(image, size, palette, paletteSize);
    // A remap table built from other colours would draw wrong ones: rebuild it for the new colour chunk.
    if (GetPaletteId() != oldPalette) mDecoder->BuildRemap();
}

// Unlike SetImage, this gives up the old second image first, so a failure leaves none underneath.
// The decoder goes before the block because it points into that block's data.
void zRLEImage::SetSecondImage(uint32_t id)
{
    mSecondDecoder.reset();
    ReleaseBlock(mSecondBlock);
    if (id == 0 || mFile == nullptr) return;
    mSecondBlock = mFile->GetResource(kResourceRLEi, id);
    uint32_t size = 0;
    const uint8_t* image = nullptr;
    try {
        image = CheckedImage(mSecondBlock, size);
    } catch (...) {
        ReleaseBlock(mSecondBlock);
        throw;
    }
    uint32_t paletteSize = 0;
    // The second image is decoded with the first image's colour chunk; the colour id in its own
    // header is not read.
    const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
    mSecondDecoder.reset(new (std::nothrow) zRLEDecoder(image, size, palette, paletteSize));
}

// The shifts are stored even without a decoder. Reset comes before the decoder's SetShift because
// that call may rebuild the remap table, which reads the colour chunk through the address Reset
// supplies.
void zRLEImage::SetShift(int16_t red, int16_t green, int16_t blue)
{
    mShiftRed = red;
    mShiftGreen = green;
    mShiftBlue = blue;
    if (!mDecoder) return;
    uint32_t size = 0;
    uint32_t paletteSize = 0;
    const uint8_t* image = DataOf(mImageBlock, size);
    const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
    mDecoder->Reset(image, size, palette, paletteSize);
    mDecoder->SetShift(red, green, blue);
}

void zRLEImage::SetRemapIndex(int16_t index)
{
    mRemapIndex = index;
    if (mDecoder) mDecoder->SetRemapIndex(index);
}

void zRLEImage::MakePalette(zPalette& target)
{
    if (mPaletteBlock == nullptr) return;
    // Happens before the chunk is examined, so a colour chunk that fails the test below leaves the
    // target without a platform palette.
    target.DeletePlatformPalette();
    uint32_t size = 0;
    const uint8_t* palette = DataOf(mPaletteBlock, size);
    if (!rle::IsPaletteChunk(palette, size)) return;
    GdiPaletteEntry entries[256];
    for (uint32_t i = 0; i < 256; ++i) {
        entries[i].rgb = GdiRgb(uint8_t(rle::PaletteComponent(palette, i, 0)), uint8_t(rle::PaletteComponent(palette, i, 1)),
                                uint8_t(rle::PaletteComponent(palette, i, 2)));
        // Asks for a system palette slot of its own instead of a match with an existing colour.
        // The entries replaced below get flags 0 and may be matched.
        entries[i].flags = GdiPaletteEntry::kNoCollapse;
    }
    const GdiSystemPalette& system = GdiSystemPalette::Get();
    if (!system.UsesStaticColors()) {
        entries[0] = GdiPaletteEntry{GdiRgb(0, 0, 0), 0};
        entries[255] = GdiPaletteEntry{GdiRgb(255, 255, 255), 0};
        DebugOutput("SYSPAL_NOSTATIC\n!");
    } else {
        for (int i = 0; i < 256; ++i) {
            if (GdiIsStaticIndex(i)) entries[i] = GdiPaletteEntry{system.Entry(i), 0};
        }
    }
    target.SetPlatformPalette(new (std::nothrow) GdiPalette(entries, 256));
    if (gRLEScratch != nullptr) gRLEScratch->Drop();
}

// Needs mDecoder, which Draw has tested. Reset also returns both decoders to row 0 but keeps the
// mirror flag, so that flag is set anew for each draw.
void zRLEImage::PointDecoders()
{
    uint32_t size = 0;
    uint32_t paletteSize = 0;
    const uint8_t* image = DataOf(mImageBlock, size);
    const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
    mDecoder->Reset(image, size, palette, paletteSize);
    mDecoder->SetMirror(mMirror != 0);
    if (mSecondDecoder) {
        uint32_t secondSize = 0;
        const uint8_t* second = DataOf(mSecondBlock, secondSize);
        mSecondDecoder->Reset(second, secondSize, palette, paletteSize);
    }
}

void zRLEImage::Draw(const zShortRect& r)
{
    if (mImageBlock == nullptr || !mDecoder || gRLEScratch == nullptr) return;
    uint32_t size = 0;
    if (DataOf(mImageBlock, size) == nullptr) return;
    uint32_t paletteSize = 0;
    const uint8_t* palette = DataOf(mPaletteBlock, paletteSize);
    // A colour chunk that exists but cannot be loaded cancels the draw; an image with no colour
    // block goes on with key 0.
    if (mPaletteBlock != nullptr && palette == nullptr) return;
    PointDecoders();
    const uint32_t paletteKey = palette != nullptr ? rle::ReadNative32(palette + rle::kPaletteIdOffset) : 0;

    // The right and bottom of r are ignored: the picture is placed at its own size and never
    // scaled.
    const zRect d(r.mLeft, r.mTop, r.mLeft + mSize.mX, r.mTop + mSize.mY);
    mDecoder->SeekRow(0);
    if (mSecondDecoder) mSecondDecoder->SeekRow(0);

    if (mCanvas == nullptr || mCanvas->GetDC() == nullptr) return;
    // Offscreen wins over the masked flag, because decoding into the bits already leaves skipped
    // pixels alone.
    if (mCanvas->IsOffScreen()) {
        if (mCanvas->GetBitmapInfo() != nullptr && mCanvas->GetBits() != nullptr) DrawOffScreen(d);
    } else if (mMasked) {
        DrawMasked(d, paletteKey);
    } else {
        DrawOpaque(d, paletteKey);
    }
}

// The flag lasts for this one draw and is cleared on the exception path too, or the next plain
// Draw would come out mirrored.
void zRLEImage::DrawFlagged(const zShortRect& r)
{
    mMirror = 1;
    try {
        Draw(r);
    } catch (...) {
        mMirror = 0;
        throw;
    }
    mMirror = 0;
}

void zRLEImage::DrawOffScreen(const zRect& d)
{
    const GdiDibHeader& header = mCanvas->GetBitmapInfo()->header;
    const int32_t width = header.width;
    // An edge at exactly 0 passes but writes nothing. With right = 0 and an image 50 wide, left is
    // -50, so from is 50 and no column remains.
    if (d.mBottom < 0 || d.mRight < 0 || d.mLeft >= width) return;
    const ptrdiff_t stride = ptrdiff_t(GdiRowBytes(width, header.bitCount));
    const int32_t height = header.height < 0 ? -header.height : header.height;
    if (d.mTop >= height) return;
    const int32_t bottom = std::min(d.mBottom, height);
    uint8_t* row = mCanvas->GetBits();
    ptrdiff_t step = stride;
    // With height 100 and stride 64 the top row starts at 99 x 64 and step is -64, so top = 3
    // lands on 96 x 64.
    if (header.height > 0) {   // bottom-up: the top row is stored last
        row += ptrdiff_t(height - 1) * stride;
        step = -stride;
    }
    int32_t y = d.mTop;
    // With top = -5, image rows 0-4 lie above the canvas: decoding starts at row 5 and writes to
    // canvas row 0.
    if (d.mTop < 0) {
        mDecoder->SeekRow(-d.mTop);
        if (mSecondDecoder) mSecondDecoder->SeekRow(-d.mTop);
        y = 0;
    } else {
        row += ptrdiff_t(d.mTop) * step;
    }
    int32_t from = 0;
    if (d.mLeft < 0) {
        from = -d.mLeft;
    } else {
        row += d.mLeft;
    }
    // Both limits are image columns. On a canvas 640 wide, left = -20 gives 20 to 660 and left =
    // 600 gives 0 to 40; the decoder also stops at the image width.
    const int32_t to = width - d.mLeft;
    if (!mSecondDecoder) {
        mDecoder->DecodeRowsClipped(row, step, bottom - y, from, to);
        return;
    }
    // The second image goes first in each row, so the main image's opaque runs cover it and its
    // skips let it show.
    for (; y < bottom && mDecoder->HasMoreRows(); ++y) {
        mSecondDecoder->DecodeRowClipped(row, from, to);
        mSecondDecoder->NextRow();
        mDecoder->DecodeRowClipped(row, from, to);
        mDecoder->NextRow();
        row += step;
    }
}

// Rows are clipped to the bitmap's width, not the image's. The result is below strip.rows when the
// image runs out first, and callers copy no more than that many rows.
int32_t zRLEImage::DecodeIntoStrip(const zDibStrip& strip, int32_t stripBitmapWidth)
{
    if (!mSecondDecoder) return mDecoder->DecodeRowsClipped(strip.first, strip.stride, strip.rows, 0, stripBitmapWidth);
    int32_t filled = 0;
    for (; filled < strip.rows && mDecoder->HasMoreRows(); ++filled) {
        uint8_t* row = strip.first + filled * strip.stride;
        if (mSecondDecoder) {
            mSecondDecoder->DecodeRowClipped(row, 0, stripBitmapWidth);
            mSecondDecoder->NextRow();
        }
        mDecoder->DecodeRowClipped(row, 0, stripBitmapWidth);
        mDecoder->NextRow();
    }
    return filled;
}

void zRLEImage::DrawMasked(const zRect& d, uint32_t paletteKey)
{
    zDibStrip strip;
    if (gRLEScratch->GetStrip(mSize.mX, mSize.mY, paletteKey, strip) == nullptr) return;
    // The strip reports the picture's width; the bitmap behind it has one of two fixed widths, and
    // that is the decoding limit.
    const int32_t stripWidth = strip.width <= zDibScratch::kLargeWidth ? zDibScratch::kLargeWidth : zDibScratch::kWideWidth;
    const int32_t filled = DecodeIntoStrip(strip, stripWidth);
    // Only the first strip, and of it the top-left 160 x 160 pixels; index 0 (skips included) is transparent.
    GdiCopyOptions transparentZero;
    transparentZero.skipKey = true;
    transparentZero.key = 0;
    GdiCopy(*mCanvas->GetDC(), d.mLeft, d.mTop, std::min(strip.width, kMaskedRoadSide),
            std::min(filled, kMaskedRoadSide), *strip.dc, 0, 0, transparentZero);
}

// Each pass continues at the decoder's current row. With strips of 128 rows, an image of 300 rows
// is copied as 128, 128 and 44.
void zRLEImage::DrawOpaque(const zRect& d, uint32_t paletteKey)
{
    int32_t top = d.mTop;
    int32_t remaining = mSize.mY;
    while (mDecoder->HasMoreRows() && remaining > 0) {
        zDibStrip strip;
        if (gRLEScratch->GetStrip(mSize.mX, remaining, paletteKey, strip) == nullptr || strip.rows <= 0) return;
        const int32_t stripWidth =
            mSize.mX <= zDibScratch::kLargeWidth ? zDibScratch::kLargeWidth : zDibScratch::kWideWidth;
        const int32_t filled = DecodeIntoStrip(strip, stripWidth);
        // Without progress, remaining would never shrink and the loop would not end.
        if (filled <= 0) return;
        GdiCopy(*mCanvas->GetDC(), d.mLeft, top, strip.width, filled, *strip.dc, 0, 0);
        top += filled;
        remaining -= filled;
    }
}

// ---------------------------------------------------------------------------------------------------
zGlobalBuffer::zGlobalBuffer(const zShortRect& r) : zShortRect(r)
{
    // An inverted rectangle gives a negative extent; it counts as empty here.
    const int32_t width = std::max(Width(), 0);
    const int32_t rows = std::max(Height(), 0);
    mStride = int32_t(GdiRowBytes(width));
    if (width > 0 && rows > 0) {
        // Widened before multiplying, since the sides of a 16-bit rectangle can give a product
        // beyond int32_t.
        mBlock.assign(size_t(mStride) * size_t(rows), 0);
        mRows = rows;
        // Must follow the assignment of mRows, which SetRow tests.
        SetRow(0);
    }
}

zGlobalBuffer::~zGlobalBuffer() = default;

// A row outside the block returns null and leaves the previous current row in place.
uint8_t* zGlobalBuffer::SetRow(int32_t y)
{
    if (y < 0 || y >= mRows) return nullptr;
    mCurrentRow = y;
    mCurrentRowPointer = mBlock.data() + size_t(y) * size_t(mStride);
    return mCurrentRowPointer;
}
