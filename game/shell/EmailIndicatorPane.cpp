/*
 * A small pane that blinks by drawing two pictures in turn, a sign and a patch that covers it.
 * Tick keeps the time and draws straight to the screen; Draw paints whichever picture
 * mShowingPatch selects, so a redraw from outside does not disturb the rhythm.
 */
#include "game/shell/EmailIndicatorPane.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/SideTheme.h"

namespace {

const char* const kPatchNames[3] = {"arecpch", "grecpch", "rrecpch"};
// The anchors keep the pane's distance from the parent's edges unscaled.
constexpr uint32_t kAnchorFactor = 0x10000;

zPicture* NewIndicatorPicture(zPane* pane, const char* name)
{
    zPicture* picture = new (std::nothrow) zPicture(pane->DrawingPort(), name);
    if (picture == nullptr) ThrowException(exNilPtr);
    return picture;
}

}  // namespace

const char* EmailIndicatorPane::PatchPictureName()
{
    const uint32_t side = CurrentSideTheme();
    // A side number of 3 or more falls back to the first name, which keeps the index inside the
    // table.
    return kPatchNames[side < 3 ? side : 0];
}

EmailIndicatorPane* EmailIndicatorPane::Create(zPane* parent, const zPoint& position, const char* signName,
                                               const char* patchName)
{
    auto* pane = new (std::nothrow) EmailIndicatorPane(parent, position, signName, patchName);
    if (pane == nullptr) ThrowException(exNilPtr);
    return pane;
}

EmailIndicatorPane::EmailIndicatorPane(zPane* parent, const zPoint& position, const char* signName,
                                       const char* patchName)
    : EmailIndicatorPane(parent, position, zPoint(0, 0), signName, patchName, true)
{
}

// Both pictures are made before the frame is set, because a size of (0, 0) takes the sign's own
// bounds. One positive measure is enough for the given size to be used as it stands.
EmailIndicatorPane::EmailIndicatorPane(zPane* parent, const zPoint& position, const zPoint& size,
                                       const char* signName, const char* patchName, bool highlight)
    : zPane(parent, kEmptyRect)
{
    SetWantsTicks(zTriState(1));
    Open();
    mLastFlipTime = 0;
    mShowingPatch = 0;
    mSign.reset(NewIndicatorPicture(this, signName));
    if (highlight) mSign->SetHighlight(true);
    mPatch.reset(NewIndicatorPicture(this, patchName));

    zRect frame = size.mX > 0 || size.mY > 0 ? zRect(0, 0, size.mX, size.mY) : mSign->GetBounds();
    // Moves the frame from the origin to its place: a 40 by 20 sign at position (100, 50) covers
    // 100 to 140 across and 50 to 70 down.
    frame.Offset(position.mX, position.mY);
    SetFrame(frame);

    // Left and right edges are both tied to the parent's right, top and bottom both to its bottom,
    // so on a resize the pane moves with that corner and keeps its size.
    SetAnchor(kAnchorEdgeLeft, kTieRight, kAnchorFactor);
    SetAnchor(kAnchorEdgeRight, kTieRight, kAnchorFactor);
    SetAnchor(kAnchorEdgeTop, kTieBottom, kAnchorFactor);
    SetAnchor(kAnchorEdgeBottom, kTieBottom, kAnchorFactor);
    Show();
}

EmailIndicatorPane::~EmailIndicatorPane()
{
    mSign.reset();
    mPatch.reset();
}

void EmailIndicatorPane::Draw(const zRect&)
{
    zPicture* picture = mShowingPatch != 0 ? mPatch.get() : mSign.get();
    if (picture == nullptr) return;
    // The pane draws in its own coordinates: its frame there starts at (0, 0).
    picture->SetFrame(zRect(0, 0, int32_t(FrameRect().Width()), int32_t(FrameRect().Height())));
    picture->Draw(0);
    mLastDrawn = picture;
}

void EmailIndicatorPane::Tick()
{
    const uint32_t now = GetMilliseconds();
    // Compared by signed difference so that the clock's wrap does not stop the blink.
    if (mFlipped != 0 && int32_t(now - uint32_t(mLastFlipTime)) <= int32_t(kBlinkMs)) return;
    // Drawn before the flip, so mShowingPatch names the picture for this tick and the first one
    // shows the sign. Without a peer nothing is drawn, but the blink goes on.
    if (mPeer != nullptr) {
        zPortFocus focus(this);
        Draw(kEmptyRect);
    }
    mShowingPatch = mShowingPatch != 0 ? 0 : 1;
    // Read again after drawing, so the interval runs from the end of the draw.
    mLastFlipTime = int32_t(GetMilliseconds());
    mFlipped = 1;
}

void EmailIndicatorPane::SetPatchPicture(const char* name)
{
    // The old patch is freed first; if the new one cannot be made, mPatch stays null and Draw
    // skips the patch's turn.
    mPatch.reset();
    mPatch.reset(NewIndicatorPicture(this, name));
}
