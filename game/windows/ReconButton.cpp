/*
 * Switches a two-picture button between released and pressed. Press and Release do nothing when
 * the state already fits; otherwise they draw at once, so callers set the port focus first.
 */
#include "game/windows/ReconButton.h"

#include <utility>

#include "framework/graphics/zPicture.h"

ReconButton::ReconButton(std::unique_ptr<zPicture> down, std::unique_ptr<zPicture> up)
    : mUp(std::move(up)), mDown(std::move(down))
{
}

ReconButton::~ReconButton() = default;

void ReconButton::Draw(bool force)
{
    if (!force && mDirty == 0) return;
    mDirty = 0;
    zPicture* picture = mReleased != 0 ? mUp.get() : mDown.get();
    if (picture != nullptr) picture->Draw();
}

void ReconButton::Press()
{
    if (mReleased == 0) return;
    mReleased = 0;
    mDirty = 1;
    Draw(false);
}

void ReconButton::Release()
{
    if (mReleased != 0) return;
    mReleased = 1;
    mDirty = 1;
    Draw(false);
}

void ReconButton::SetFrame(const zRect& frame)
{
    mFrame = frame;
    // Both pictures move together, so a change of state draws in the same place.
    for (zPicture* picture : {mUp.get(), mDown.get()})
        if (picture != nullptr) picture->MoveTo(frame.mLeft, frame.mTop);
}
