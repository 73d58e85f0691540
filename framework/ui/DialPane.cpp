/*
 * Paints a dial picture and, over it, a needle whose end points come from a table with one entry
 * for each value. SetValue limits and stores the value and redraws; Draw then looks up the end
 * points for it. The constructor opens the pane first, since the picture is made for the pane's
 * drawing port.
 */
#include "framework/ui/DialPane.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zShape.h"
#include "framework/ui/DialArt.h"

namespace {

struct NeedleEnds {
    zPoint outer;
    zPoint inner;
};

// Values -3 to +3.
constexpr NeedleEnds kNeedle[7] = {
    {zPoint(12, 43), zPoint(28, 44)}, {zPoint(20, 23), zPoint(32, 35)}, {zPoint(33, 13), zPoint(41, 28)},
    {zPoint(53, 7), zPoint(53, 25)},  {zPoint(74, 13), zPoint(66, 28)}, {zPoint(87, 23), zPoint(75, 35)},
    {zPoint(95, 43), zPoint(79, 44)},
};

const NeedleEnds& EndsOf(int16_t value)
{
    const int32_t held = value < DialPane::kMinimum ? DialPane::kMinimum : value > DialPane::kMaximum ? DialPane::kMaximum : value;
    // Subtracting the minimum turns -3..3 into the index 0..6: value 0 reads the upright entry 3,
    // and 5 is held to 3 and reads entry 6.
    return kNeedle[held - DialPane::kMinimum];
}

}  // namespace

DialPane::DialPane(zPane* parent, const zRect& frame, const DialArt& art) : zPane(parent, frame)
{
    zPane::Open();
    mDial.reset(new (std::nothrow) zPicture(DrawingPort(), art.mDial));
    if (!mDial) ThrowException(exNilPtr);
    mDial->SetFrame(zRect(0, 0, GetSize().mX, GetSize().mY));
    mNeedle.reset(new (std::nothrow) zLineShape());
    if (!mNeedle) ThrowException(exNilPtr);
    mNeedle->SetPenWidth(3);
    mNeedle->SetPenColor(zColor(55, 75, 75));
    zPane::Show();
}

DialPane::~DialPane()
{
    mDial.reset();
    mNeedle.reset();
}

zPoint DialPane::NeedleOuter(int16_t value)
{
    return EndsOf(value).outer;
}

zPoint DialPane::NeedleInner(int16_t value)
{
    return EndsOf(value).inner;
}

void DialPane::SetValue(int32_t value)
{
    // Limiting comes before the narrowing to 16 bits, so 70000 ends as 3 and not as a wrapped
    // number.
    if (value > kMaximum - 1) value = kMaximum;
    if (value < kMinimum + 1) value = kMinimum;
    mValue = int16_t(value);
    Redraw(kEmptyRect);
}

void DialPane::Draw(const zRect&)
{
    mNeedle->SetLine(NeedleOuter(mValue), NeedleInner(mValue));
    mDial->Draw(0);
    mNeedle->Draw();
}
