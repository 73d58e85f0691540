/*
 * Draws a button base and, once a nation is set, its flag on top. Number and state change
 * together: SetNumber makes the button usable, while Clear returns it to -1 and disabled, as it
 * was when built.
 */
#include "game/windows/NationFlagButton.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zShape.h"
#include "game/mapview/MapPictureSheets.h"

NationFlagButton* NationFlagButton::Create(zPane* parent, const zRect& frame, const char* pressedName,
                                           const char* upName)
{
    NationFlagButton* button = new (std::nothrow) NationFlagButton(parent, frame, pressedName, upName);
    // With nothrow a failed allocation gives null, which is reported here as exNilPtr.
    if (button == nullptr) ThrowException(exNilPtr);
    return button;
}

NationFlagButton::NationFlagButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
    : PushButton(parent, frame, pressedName, upName)
{
    mFlagShape.reset(new (std::nothrow) zRectShape());
    if (!mFlagShape) ThrowException(exNilPtr);
    mFlagShape->mFrame.Set(0, 0, kFlagWidth, kFlagHeight);
    mState = kStateDisabled;
    // Qualified because this class's own Open is empty: a plain Open() would leave the button
    // unshown.
    PushButton::Open();
}

NationFlagButton::~NationFlagButton() = default;

void NationFlagButton::Draw(const zRect& rect)
{
    PushButton::Draw(rect);
    // No nation, or a code no flag stands for.
    if (FlagPicture() < 0) return;
    if (zRLEPicture* flags = GetFlagPictureSheet()) {
        // Pictures count from 0 and nations from 1, so nation 3 selects picture 2.
        flags->SetNumber(uint32_t(FlagPicture()));
        flags->PlaceAt(kFlagInset, kFlagInset);
        flags->Draw();
    }
}

void NationFlagButton::SetNumber(int32_t nation, bool redraw)
{
    mNumber = nation;
    mState = kStateUp;
    if (redraw) Redraw(kEmptyRect);
}

void NationFlagButton::Clear(bool redraw)
{
    mNumber = -1;
    mState = kStateDisabled;
    if (redraw) Redraw(kEmptyRect);
}
