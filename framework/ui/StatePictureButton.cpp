/*
 * Builds and draws a button made of a main picture, showing pressed or up, with a state picture
 * beside it. The constructor does the whole setup, so the object is open once Create returns.
 * Drawing and mouse release both depend on the state and the highlight, which ShownStatePicture
 * maps to a picture index.
 */
#include "framework/ui/StatePictureButton.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButtonArt.h"

StatePictureButton* StatePictureButton::Create(zPane* parent, const zRect& frame, const char* pressedName,
                                               const char* upName, const char* const stateNames[kStatePictureCount])
{
    StatePictureButton* button = new (std::nothrow) StatePictureButton(parent, frame, pressedName, upName, stateNames);
    if (button == nullptr) ThrowException(exNilPtr);
    return button;
}

StatePictureButton::StatePictureButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName,
                                       const char* const stateNames[kStatePictureCount])
    : PushButton(parent, frame, pressedName, upName)
{
    const zPoint up = mUpPicture->GetSize();
    for (int32_t i = 0; i < kStatePictureCount; ++i) {
        mStatePictures[i].reset(new (std::nothrow) zPicture(this, stateNames[i]));
        if (!mStatePictures[i]) ThrowException(exNilPtr);
        mStatePictures[i]->MoveTo(up.mX, 0);
    }
    // With an up picture of 40 by 20 and a first state picture 20 wide, the pane is 60 by 20 and
    // only its left 40 pixels form the hit rectangle.
    SetSize(mStatePictures[0]->GetSize().mX + up.mX, up.mY);
    mHitRect.Set(0, 0, up.mX, up.mY);
    // The qualified name is needed: a plain Open() would reach this class's empty override and
    // leave the button unopened.
    PushButton::Open();
}

StatePictureButton::~StatePictureButton()
{
    // Releases the pictures in index order; left to the array's own destruction they would go from
    // last to first.
    for (auto& picture : mStatePictures) picture.reset();
}

void StatePictureButton::UpdatePictureCanvases()
{
    PushButton::UpdatePictureCanvases();
    for (auto& picture : mStatePictures) {
        // The test skips pictures not yet made or already released.
        if (picture) picture->UpdateCanvas();
    }
}

int32_t StatePictureButton::ShownStatePicture() const
{
    switch (mState) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 3;
    case 3: return mHighlighted ? 2 : 1;
    case 4: return 2;
    default: return -1;
    }
}

// Repaints everything whatever rectangle is passed. The label goes last so that the pictures do
// not cover it.
void StatePictureButton::Draw(const zRect&)
{
    (mHighlighted ? mPressedPicture : mUpPicture)->Draw(0);
    const int32_t shown = ShownStatePicture();
    if (shown >= 0) mStatePictures[shown]->Draw(0);
    DrawLabel(mState == kStateDisabled ? SideLabelColor() : LabelColor(mState));
}

bool StatePictureButton::MouseUp(zEvent& event)
{
    const bool answer = PushButton::MouseUp(event);
    // The push button's release acts only in states 1 and 4; in the owner's states 2 and 3 the pressed look
    // must still go.
    if (mHighlighted && (mState == 2 || mState == 3)) {
        // Clearing the highlight alone would leave the old image on screen; in state 3 the state
        // picture also changes, from 2 back to 1.
        mHighlighted = 0;
        Redraw(kEmptyRect);
    }
    return answer;
}
