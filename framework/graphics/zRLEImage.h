#pragma once
// zRLEImage: a sprite of a resource file ('RLEi' with its 'CPal'), kept locked in the file's cache, drawn at a
// position onto a canvas along one of three roads:
//  - offscreen (the normal road): decoded clipped straight into the bits of the canvas's 8-bit bitmap; skip runs
//    leave the canvas as it was;
//  - masked on a screen device context: decoded into a scratch strip and copied with index 0 transparent, at
//    most the top-left 160 x 160 pixels;
//  - opaque on a screen device context: decoded into strips that are copied whole (skips show as index 0).
// A second image may be drawn underneath (unshifted); three colour shifts and an outline index go to the row
// decoder; DrawFlagged mirrors the image left to right.
//
// zGlobalBuffer: a rectangle that owns a block of 8-bit pixels for it (the battlefield's animation objects).
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/zGeometry.h"
#include "framework/graphics/zDibScratch.h"
#include "framework/graphics/zRLEDecoder.h"

class zNativeCanvas;
class zPalette;
class zResourceBlock;
class zResourceFile;

class zRLEImage {
public:
    // With a file: the 'RLEi' chunk of that id and the 'CPal' chunk it names, "exMedia" when the file does not
    // hold either. Both are checked once per load: an image whose rows do not lie within its chunk or whose runs
    // do not cover its width exactly, or a colour chunk too small for its tables or not counting 256 entries,
    // raises "exFileError" (kErr_BadName, the file's name in gFileErrorName). Without a file: an image that
    // draws nothing.
    zRLEImage(zResourceFile* file, uint32_t id, zNativeCanvas* canvas);
    virtual ~zRLEImage();
    zRLEImage(const zRLEImage&) = delete;
    zRLEImage& operator=(const zRLEImage&) = delete;

    void SetReleaseWhenUnlocked(bool flag);
    void SetCanvas(zNativeCanvas* canvas) { mCanvas = canvas; }
    zNativeCanvas* GetCanvas() const { return mCanvas; }
    // The masked flag: set, drawing onto a screen device context is transparent.
    void MarkChanged() { mMasked = 1; }
    void ClearChanged() { mMasked = 0; }
    bool IsMasked() const { return mMasked != 0; }

    // Switches to another image of the file (nothing when it is the current one). Refused as the constructor
    // refuses; the current image stays then.
    void SetImage(uint32_t id);
    // The image drawn underneath (0: none); checked as the constructor checks.
    void SetSecondImage(uint32_t id);
    void SetShiftAll(int16_t shift) { SetShift(shift, shift, shift); }
    void SetShift(int16_t red, int16_t green, int16_t blue);
    void SetRemapIndex(int16_t index);
    // The palette from the image's colours: static system colours at 0-9 and 246-255, the image's at 10-245
    // (no-collapse); without static colours the image's 1-254 and black and white at the ends. The palette's
    // own colour table is left as it was. The scratch bitmaps are dropped.
    void MakePalette(zPalette& palette);

    // Draws with the left and top of r as the position.
    void Draw(const zShortRect& r);
    // Draws mirrored left to right.
    void DrawFlagged(const zShortRect& r);

    const zPoint& GetSize() const { return mSize; }
    uint32_t GetImageId() const;
    uint32_t GetPaletteId() const;
    zRLEDecoder* GetDecoder() const { return mDecoder.get(); }
    int16_t GetRemapIndex() const { return mRemapIndex; }

    // Images alive in the process.
    static int32_t LiveCount();

private:
    // The block's data, reloaded when it was purged; null when that fails.
    uint8_t* DataOf(zResourceBlock* block, uint32_t& size);
    void ReleaseBlock(zResourceBlock*& block);
    // The block's image chunk; "exFileError" when it is damaged (the block is left to the caller).
    const uint8_t* CheckedImage(zResourceBlock* block, uint32_t& size);
    zResourceBlock* GetPaletteBlock(uint32_t id);
    void PointDecoders();
    void DrawOffScreen(const zRect& d);
    void DrawMasked(const zRect& d, uint32_t paletteKey);
    void DrawOpaque(const zRect& d, uint32_t paletteKey);
    // Decodes rows into a strip; the number of rows filled.
    int32_t DecodeIntoStrip(const zDibStrip& strip, int32_t stripBitmapWidth);

    zPoint mSize;
    zNativeCanvas* mCanvas;
    std::unique_ptr<zRLEDecoder> mDecoder;
    std::unique_ptr<zRLEDecoder> mSecondDecoder;
    uint8_t mReleaseWhenUnlocked = 0;
    zResourceBlock* mImageBlock = nullptr;
    zResourceBlock* mPaletteBlock = nullptr;
    zResourceBlock* mSecondBlock = nullptr;
    zResourceFile* mFile;
    int16_t mShiftRed = 0;
    int16_t mShiftGreen = 0;
    int16_t mShiftBlue = 0;
    int16_t mRemapIndex = -1;
    uint8_t mMasked = 0;
    uint8_t mMirror = 0;
};

// The scratch bitmaps of the screen roads; made by the first image, never deleted.
extern zDibScratch* gRLEScratch;

// Largest area the masked screen road draws.
inline constexpr int32_t kMaskedRoadSide = 160;

class zGlobalBuffer : public zShortRect {
public:
    // A zero-filled block for r's pixels, rows of GdiRowBytes(width) bytes; an empty rectangle has none.
    explicit zGlobalBuffer(const zShortRect& r);
    ~zGlobalBuffer();
    zGlobalBuffer(const zGlobalBuffer&) = delete;
    zGlobalBuffer& operator=(const zGlobalBuffer&) = delete;

    uint8_t* GetBits() { return mBlock.empty() ? nullptr : mBlock.data(); }
    int32_t GetRowCount() const { return mRows; }
    int32_t GetStride() const { return mStride; }
    // Row y (0 to rows - 1) becomes current; null outside.
    uint8_t* SetRow(int32_t y);
    uint8_t* GetCurrentRow() const { return mCurrentRowPointer; }
    int32_t GetCurrentRowNumber() const { return mCurrentRow; }

private:
    std::vector<uint8_t> mBlock;
    int32_t mRows = 0;
    int32_t mStride = 0;
    int32_t mCurrentRow = 0;
    uint8_t* mCurrentRowPointer = nullptr;
};
