/*
 * Draws a shop slot as a base button with a unit picture on it and one of five status panels
 * beside it. The constructor loads all five panels at the same place, and ShownPanel picks one
 * from the button state and the affordable mark each time Draw runs. The item and the mark are
 * kept apart: setting or clearing an item leaves the mark alone, and neither changes the button
 * state.
 */
#include "game/windows/EquipmentSlotButton.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/ui/PushButtonArt.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/EquipmentTable.h"

namespace {

// The unit picture stands this much below the base's centre.
constexpr int32_t kUnitPictureDrop = 4;

}  // namespace

EquipmentSlotButton* EquipmentSlotButton::Create(zPane* parent, const zRect& frame, const char* basePressed,
                                                 const char* baseReleased, const char* emptyPanel,
                                                 const char* affordablePanel, const char* affordableChosenPanel,
                                                 const char* dearPanel, const char* dearChosenPanel)
{
    // This order must match the Panel enum, because Draw indexes the panels with the value
    // ShownPanel returns.
    const char* const panels[5] = {emptyPanel, affordablePanel, affordableChosenPanel, dearPanel, dearChosenPanel};
    EquipmentSlotButton* button =
        new (std::nothrow) EquipmentSlotButton(parent, frame, basePressed, baseReleased, panels);
    if (button == nullptr) ThrowException(exNilPtr);
    return button;
}

EquipmentSlotButton::EquipmentSlotButton(zPane* parent, const zRect& frame, const char* basePressed,
                                         const char* baseReleased, const char* const panels[5])
    : PushButton(parent, frame, basePressed, baseReleased)
{
    const zPoint base = mUpPicture->GetSize();
    for (int32_t i = 0; i < 5; ++i) {
        mPanels[i].reset(new (std::nothrow) zPicture(this, panels[i]));
        if (!mPanels[i]) ThrowException(exNilPtr);
        mPanels[i]->MoveTo(base.mX, 0);
    }
    // The width counts the empty panel alone and the height comes from the base, so the frame
    // passed in does not fix the final size.
    SetSize(mPanels[0]->GetSize().mX + base.mX, base.mY);
    mHitRect.Set(0, 0, base.mX, base.mY);
    // Called by its qualified name because this class overrides Open with an empty body; a plain
    // call would not open the button.
    PushButton::Open();
}

EquipmentSlotButton::~EquipmentSlotButton()
{
    for (auto& panel : mPanels) panel.reset();
}

void EquipmentSlotButton::UpdatePictureCanvases()
{
    PushButton::UpdatePictureCanvases();
    // A panel can still be null while the constructor is filling the array.
    for (auto& panel : mPanels)
        if (panel) panel->UpdateCanvas();
}

EquipmentSlotButton::Panel EquipmentSlotButton::ShownPanel() const
{
    // Disabled is tested first, so an empty slot shows the empty panel whatever its affordable
    // mark says.
    if (mState == kStateDisabled) return kEmptyPanel;
    const bool chosen = mState == kStateLatched;
    if (mAffordable != 0) return chosen ? kAffordableChosenPanel : kAffordablePanel;
    return chosen ? kDearChosenPanel : kDearPanel;
}

zPicture* EquipmentSlotButton::PanelPicture(int32_t panel) const
{
    return panel >= 0 && panel < 5 ? mPanels[panel].get() : nullptr;
}

zRect EquipmentSlotButton::UnitPictureFrame(const zPoint& pictureSize) const
{
    const zPoint base = mUpPicture->GetSize();
    // Right and bottom are the last column and row. A 40 by 30 picture on a 60 by 50 base moves by
    // 10 and 10 + 4, giving (10, 14, 49, 43).
    zRect frame(0, 0, pictureSize.mX - 1, pictureSize.mY - 1);
    frame.Offset((base.mX - pictureSize.mX) / 2, (base.mY - pictureSize.mY) / 2 + kUnitPictureDrop);
    return frame;
}

void EquipmentSlotButton::Draw(const zRect&)
{
    if (mState == kStateDisabled && mGreyPicture) mGreyPicture->Draw(0);
    else (mHighlighted ? mPressedPicture : mUpPicture)->Draw(0);
    mPanels[ShownPanel()]->Draw(0);
    // The range test comes before the narrowing to 16 bits below; otherwise an item of 65536 would
    // turn into row 0.
    if (mHasItem != 0 && mItem < uint32_t(kEquipmentRows)) {
        if (zRLEPicture* units = GetUnitPictureSheet()) {
            units->SetNumber(equipmentRow(uint16_t(mItem)).shape);
            const zRect frame = UnitPictureFrame(units->GetSize());
            units->PlaceAt(frame.mLeft, frame.mTop);
            units->Draw();
        }
    }
    DrawLabel(mState == kStateDisabled ? SideLabelColor() : LabelColor(mState));
}

void EquipmentSlotButton::SetItem(uint32_t row, bool redraw)
{
    mItem = row;
    // A flag of its own tells that an item is set, since 0 is a valid row. The row is not checked
    // here; Draw does that.
    mHasItem = 1;
    if (redraw) Redraw(kEmptyRect);
}

void EquipmentSlotButton::ClearItem(bool redraw)
{
    mItem = 0;
    mHasItem = 0;
    if (redraw) Redraw(kEmptyRect);
}

void EquipmentSlotButton::MarkAffordable()
{
    mAffordable = 1;
    InvalidateRect(kEmptyRect);
}

void EquipmentSlotButton::MarkUnaffordable()
{
    mAffordable = 0;
    InvalidateRect(kEmptyRect);
}
