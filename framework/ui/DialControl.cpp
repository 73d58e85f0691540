/*
 * Joins a dial pane and two repeating buttons into one control that steps a value. Both buttons
 * report to Step, which tells them apart by user value, reads the pane's value, sets the next one
 * and then informs the listeners. The value lives in the pane, which also keeps it in range, so
 * the control holds no copy.
 */
#include "framework/ui/DialControl.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zShape.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialPane.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/zPaneEvents.h"

namespace {

constexpr zColor kNeedleEnabled(55, 75, 75);
constexpr zColor kNeedleDisabled(115, 131, 131);

RepeatButton* MakeButton(zPane* parent, const zRect& placement, const zRect& rect, const zMediaRef& down,
                         const zMediaRef& up)
{
    zRect frame = rect;
    // Art rectangles are relative to the control: for a placement at (200, 100) the standard minus
    // rectangle (0, 53, 32, 75) becomes (200, 153, 232, 175).
    frame.Offset(placement.mLeft, placement.mTop);
    return RepeatButton::Create(parent, frame, down.GetName(), up.GetName());
}

}  // namespace

DialControl::DialControl(zPane* parent, const zRect& placement, const DialArt& art)
{
    try {
        mMinus = MakeButton(parent, placement, art.mMinusRect, art.mMinusDown, art.mMinusUp);
        mMinus->SetClickHandler(this, &DialControl::Step);
        mMinus->SetUserValue(kMinusUserValue);
        mPlus = MakeButton(parent, placement, art.mPlusRect, art.mPlusDown, art.mPlusUp);
        mPlus->SetClickHandler(this, &DialControl::Step);
        mPlus->SetUserValue(kPlusUserValue);
        mPane = new (std::nothrow) DialPane(parent, placement, art);
        if (mPane == nullptr) ThrowException(exNilPtr);
    } catch (...) {
        // The destructor does not run when the constructor throws, so buttons already made are
        // deleted here. One not yet made is still null, which delete ignores.
        delete mPlus;
        delete mMinus;
        throw;
    }
}

DialControl::~DialControl()
{
    delete mPlus;
    delete mMinus;
    delete mPane;
}

void DialControl::Invalidate()
{
    mMinus->InvalidateRect(kEmptyRect);
    mPlus->InvalidateRect(kEmptyRect);
    mPane->InvalidateRect(kEmptyRect);
}

int16_t DialControl::Value() const
{
    return mPane->Value();
}

void DialControl::SetValue(int32_t value)
{
    mPane->SetValue(value);
}

void DialControl::Enable()
{
    SetEnabled(true);
}

void DialControl::Disable()
{
    SetEnabled(false);
}

void DialControl::SetEnabled(bool enabled)
{
    const uint8_t flag = enabled ? 1 : 0;
    if (flag == mEnabled) return;
    mEnabled = flag;
    mMinus->Enable(enabled);
    mPlus->Enable(enabled);
    // Changing the pen colour draws nothing by itself; the Invalidate below makes the needle
    // appear in it.
    mPane->Needle()->SetPenColor(enabled ? kNeedleEnabled : kNeedleDisabled);
    Invalidate();
}

void DialControl::Step(const zPaneByteEvent* event)
{
    if (event == nullptr || event->value == 0) return;
    // The sum may leave the range: at 3 the plus button asks for 4, and the pane holds it at 3.
    if (event->userValue == kPlusUserValue) SetValue(Value() + 1);
    else if (event->userValue == kMinusUserValue) SetValue(Value() - 1);
    mListeners.Broadcast(0);
}
