/*
 * Draws rectangles and lines into the current port with a pen and brush built from the shape's
 * colours, width and style. The setters only mark the tools stale, and Draw calls MakeTools, so
 * several changes in a row cost one rebuild. Both Draw methods do nothing without a device context
 * and put the earlier tools back before they return or throw.
 */
#include "framework/graphics/zShape.h"

#include "framework/base/zException.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"

zShape::~zShape() = default;

void zShape::MakeTools()
{
    if (!mToolsStale) return;
    GdiPenStyle style;
    switch (mPenStyle) {
    case kDotted: style = GdiPenStyle::Dot; break;
    case kDashed: style = GdiPenStyle::Dash; break;
    case kDashDot: style = GdiPenStyle::DashDot; break;
    case kDashDotDot: style = GdiPenStyle::DashDotDot; break;
    // Any style value not listed above draws solid.
    default: style = GdiPenStyle::Solid; break;
    }
    mBrush = GdiBrush::Solid(PaletteRelative(mFillColor));
    mPen = GdiPen::Make(style, mPenWidth, PaletteRelative(mPenColor));
    mToolsStale = 0;
    ++mToolBuilds;
}

void zShape::SetPenColor(const zColor& color)
{
    mPenColor = color;
    mToolsStale = 1;
}

void zShape::SetFillColor(const zColor& color)
{
    mFillColor = color;
    mToolsStale = 1;
}

void zShape::SetFilled(bool filled)
{
    mFilled = filled ? 1 : 0;
    mToolsStale = 1;
}

void zShape::SetPenStyle(int32_t style)
{
    mPenStyle = style;
    mToolsStale = 1;
}

void zShape::SetPenWidth(int16_t width)
{
    mPenWidth = width;
    mToolsStale = 1;
}

void zRectShape::Draw()
{
    GdiContext* dc = CurrentPortDC();
    if (dc == nullptr) return;
    MakeTools();
    const GdiPen oldPen = dc->SelectPen(mPen);
    if (mFilled) {
        const GdiBrush oldBrush = dc->SelectBrush(mBrush);
        const bool ok = dc->Rectangle(mFrame.mLeft, mFrame.mTop, mFrame.mRight, mFrame.mBottom);
        // Both tools are restored before the exception, or the port's context would keep this
        // shape's pen and brush selected.
        dc->SelectBrush(oldBrush);
        if (!ok) {
            dc->SelectPen(oldPen);
            ThrowException(exFalse);
        }
    } else {
        // Rectangle would also paint the interior with whatever brush is selected, so an unfilled
        // frame is traced as four lines ending at the starting corner.
        dc->MoveTo(mFrame.mLeft, mFrame.mTop);
        dc->LineTo(mFrame.mRight, mFrame.mTop);
        dc->LineTo(mFrame.mRight, mFrame.mBottom);
        dc->LineTo(mFrame.mLeft, mFrame.mBottom);
        dc->LineTo(mFrame.mLeft, mFrame.mTop);
    }
    dc->SelectPen(oldPen);
}

void zLineShape::Draw()
{
    GdiContext* dc = CurrentPortDC();
    if (dc == nullptr) return;
    MakeTools();
    const GdiPen oldPen = dc->SelectPen(mPen);
    dc->MoveTo(mStart.mX, mStart.mY);
    // The result is kept so that the old pen can be selected again before throwing.
    const bool ok = dc->LineTo(mEnd.mX, mEnd.mY);
    dc->SelectPen(oldPen);
    if (!ok) ThrowException(exFalse);
}

void zLineShape::SetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    mStart.Set(x1, y1);
    mEnd.Set(x2, y2);
}

void zLineShape::SetLine(const zPoint& start, const zPoint& end)
{
    mStart = start;
    mEnd = end;
}
