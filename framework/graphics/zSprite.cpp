/*
 * Shows one run-length image in a frame by passing nearly all work to a zRLEImage that the sprite
 * owns. The constructor turns the name into a resource id, binds the image to the port's canvas
 * and copies the port's frame, which every later draw hands on to the image.
 */
#include "framework/graphics/zSprite.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zPort.h"

zSprite* zSprite::Create(zResourceFile* file, const zString& name, zPort* port)
{
    zSprite* sprite = new (std::nothrow) zSprite(file, name, port);
    if (sprite == nullptr) ThrowException(exNilPtr);
    return sprite;
}

zSprite::zSprite(zResourceFile* file, const zString& name, zPort* port) : zImageGraphic(port), mFile(file)
{
    if (file == nullptr) ThrowException(exNilPtr);
    // Without a port the image starts with a null canvas; UpdateCanvas can hand it one later.
    zNativeCanvas* canvas = mPort != nullptr ? mPort->GetNativeCanvas() : nullptr;
    mImage.reset(new (std::nothrow) zRLEImage(file, ResourceIdFromName(name.GetText()), canvas));
    if (!mImage) ThrowException(exNilPtr);
    mImage->SetReleaseWhenUnlocked(true);
    if (port != nullptr) mFrame = port->GetFrame();
}

zSprite::~zSprite() = default;

zPoint zSprite::GetSize() const
{
    return mImage->GetSize();
}

zRect& zSprite::GetBounds(zRect& r) const
{
    return r.Set(0, 0, mImage->GetSize().mX, mImage->GetSize().mY);
}

void zSprite::MakePalette(zPalette& palette)
{
    mImage->MakePalette(palette);
}

void zSprite::UpdateCanvas()
{
    if (mImage) mImage->SetCanvas(mPort != nullptr ? mPort->GetNativeCanvas() : nullptr);
}

void zSprite::SetImage(uint32_t id)
{
    mImage->SetImage(id);
}

void zSprite::DrawInFrame(int32_t)
{
    // The image takes 16-bit edges, so the frame must lie within -32768 to 32767: an edge of 40000
    // would arrive as -25536.
    mImage->Draw(zShortRect(int16_t(mFrame.mLeft), int16_t(mFrame.mTop), int16_t(mFrame.mRight), int16_t(mFrame.mBottom)));
}

void zSprite::SetShift(int16_t red, int16_t green, int16_t blue)
{
    mImage->SetShift(red, green, blue);
}

void zSprite::SetShiftAll(int16_t shift)
{
    mImage->SetShiftAll(shift);
}

void zSprite::SetMasked(bool masked)
{
    masked ? mImage->MarkChanged() : mImage->ClearChanged();
}
