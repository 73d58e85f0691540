/*
 * Wraps a single sprite, made from gArtResources by picture name, and passes drawing, palette and
 * frame calls on to it. The sprite holds the frame, so moving and measuring go through it; the
 * wrapper adds the dimmed state and one scratch rectangle for its rectangle queries.
 */
#include "framework/graphics/zPicture.h"

#include "framework/graphics/ArtResources.h"
#include "framework/graphics/PictureNames.h"

zPicture::zPicture(zPort* port, const char* name)
{
    mSprite.reset(zSprite::Create(gArtResources, PictureLookupName(name), port));
}

zPicture::zPicture(zPort* port, const zMediaRef& ref) : zPicture(port, ref.GetName()) {}

zPicture::~zPicture() = default;

void zPicture::Draw(uint8_t flag)
{
    // Reduced to 0 or 1 so that flags 1 and 2 in a row count as the same state and set the shifts
    // once.
    const uint8_t dimmed = flag != 0 ? 1 : 0;
    if (dimmed != mShifted) {
        mShifted = dimmed;
        mSprite->SetShiftAll(dimmed ? -64 : 0);
    }
    mSprite->Draw();
}

void zPicture::DrawShifted(int16_t red, int16_t green, int16_t blue)
{
    if (!mSprite) return;
    mSprite->SetShift(red, green, blue);
    mSprite->Draw();
}

void zPicture::UpdateCanvas()
{
    if (mSprite) mSprite->UpdateCanvas();
}

void zPicture::SetHighlight(bool on)
{
    mSprite->SetMasked(on);
}

void zPicture::MakePalette(zPalette& palette)
{
    mSprite->MakePalette(palette);
}

zPoint zPicture::GetSize() const
{
    return mSprite->GetSize();
}

const zRect& zPicture::GetRect()
{
    const zRect& frame = mSprite->GetFrame();
    const zPoint size = mSprite->GetSize();
    // A frame at (10, 20) with a 30 by 40 picture gives (10, 20, 40, 60), whatever the frame's own
    // right and bottom are.
    return mResult.Set(frame.mLeft, frame.mTop, frame.mLeft + size.mX, frame.mTop + size.mY);
}

const zRect& zPicture::GetBounds()
{
    return mSprite->GetBounds(mResult);
}

void zPicture::SetFrame(const zRect& frame)
{
    mSprite->SetFrame(frame);
}

const zRect& zPicture::GetFrame() const
{
    return mSprite->GetFrame();
}

void zPicture::MoveTo(int32_t x, int32_t y)
{
    zRect frame = mSprite->GetFrame();
    frame.MoveTo(x, y);
    mSprite->SetFrame(frame);
}
