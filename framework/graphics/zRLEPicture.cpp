/*
 * Turns a letter and a number into a four-character resource id and draws that image into the
 * current port. SetNumber only changes the id; PrepareImage loads or switches the image at the
 * next draw, so the size reported until then is the previous picture's. Each draw runs
 * PrepareImage, then sets the shifts, then calls DrawImage.
 */
#include "framework/graphics/zRLEPicture.h"

#include <new>

#include "framework/base/ByteOrder.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/zPort.h"

zRLEPicture::zRLEPicture(int32_t, const zCommandCode& code)
{
    // The swap brings the first character into the top byte, and 0x303030 adds three '0' digits:
    // 'm' (0x6D) gives 0x6D303030, "m000".
    uint32_t word = code.Code();
    SwapBytes32(&word);
    mPrefix = word & 0xFF000000u;
    mId = mPrefix | 0x303030u;
    mImage.reset(new (std::nothrow) zRLEImage(gTileArtResources, mId, nullptr));
    if (mImage) {
        mSize = mImage->GetSize();
        mImage->SetRemapIndex(mRemapIndex);
    }
}

zRLEPicture::~zRLEPicture() = default;

void zRLEPicture::PlaceAt(int32_t x, int32_t y)
{
    mFrame.Set(x, y, x + mSize.mX, y + mSize.mY);
}

// For 42 the digits are 0x30, 0x34 and 0x32, "042". For 1000 the hundreds byte becomes 0x3A, which
// is no digit.
void zRLEPicture::SetNumber(uint32_t n)
{
    const uint32_t hundreds = (0x30 + n / 100) & 0xFF;
    const uint32_t tens = 0x30 + (n % 100) / 10;
    const uint32_t units = 0x30 + n % 10;
    mId = mPrefix | (hundreds << 16) | (tens << 8) | units;
}

void zRLEPicture::SetRemapIndex(int16_t index)
{
    if (index == mRemapIndex) return;
    mRemapIndex = index;
    if (mImage) mImage->SetRemapIndex(index);
}

zRLEImage* zRLEPicture::PrepareImage()
{
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetNativeCanvas() : nullptr;
    if (canvas == nullptr) return nullptr;
    if (!mImage) {
        mImage.reset(new (std::nothrow) zRLEImage(gTileArtResources, mId, canvas));
        if (!mImage) return nullptr;
    } else {
        mImage->SetCanvas(canvas);
        mImage->SetImage(mId);
    }
    mImage->SetRemapIndex(mRemapIndex);
    mImage->MarkChanged();
    mSize = mImage->GetSize();
    return mImage.get();
}

// The image must exist, so PrepareImage comes first. Coordinates are narrowed to 16 bits and must
// lie within -32768 to 32767.
void zRLEPicture::DrawImage()
{
    const zShortRect r(int16_t(mFrame.mLeft), int16_t(mFrame.mTop), int16_t(mFrame.mRight), int16_t(mFrame.mBottom));
    mMirror ? mImage->DrawFlagged(r) : mImage->Draw(r);
}

void zRLEPicture::DrawShifted(int16_t red, int16_t green, int16_t blue)
{
    if (PrepareImage() == nullptr) return;
    mImage->SetShift(red, green, blue);
    DrawImage();
}

void zRLEPicture::DrawShaded(bool shaded)
{
    if (PrepareImage() == nullptr) return;
    // Shifts persist in the image, so the unshaded case passes 0 to undo an earlier dimming.
    mImage->SetShiftAll(shaded ? -64 : 0);
    DrawImage();
}
