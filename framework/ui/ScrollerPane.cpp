/*
 * Keeps a view onto a grid of cells in step with up to two scroll bars. Opening shrinks the pane
 * to make room, creates the bars, counts the cells the view covers and gives each bar its range.
 * After that a bar reports an action to VerticalScroll or HorizontalScroll, ScrollTarget turns it
 * into a position, and SetScrollPosition stores it, tells the bars and redraws. The visible cells
 * come from the view rectangle, and the bar ranges from the visible cells and the content, so a
 * change to one must be followed by recomputing the later ones, as ParentResized does.
 */
#include "framework/ui/ScrollerPane.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/ScrollBar.h"

namespace {

// One gate serves all scroller panes. Only ScrollIntoView asks it, so bar actions and direct calls
// of SetScrollPosition still move the view while it refuses.
ScrollCentringGate sCentringGate = nullptr;

bool CentringAllowed()
{
    return sCentringGate == nullptr || sCentringGate();
}

// Cells of `size` pixels needed to cover `pixels`, the last one partly shown; none for a cell size below 1.
int32_t CellsCovering(int32_t pixels, int32_t size)
{
    if (size <= 0) return 0;
    // Unsigned arithmetic lets s - 1 be added to a very large pixel count without signed overflow.
    // 100 pixels in cells of 32 give (100 + 31) / 32 = 4, the fourth cell showing 4 pixels.
    const uint32_t p = uint32_t(pixels);
    const uint32_t s = uint32_t(size);
    return int32_t((p + s - 1) / s);
}

// One axis of UpdateBars: the bar's range, value and steps, the position held within the range.
void UpdateAxis(ScrollBar* bar, int32_t content, int32_t visible, int32_t& position)
{
    // With 50 cells of content and 12 visible the range is 0 to 38 and a page is 11, so one cell
    // of the old view stays on screen. With 15 and 12 the range ends at 3 and the page is cut to
    // 3. Content that fits gives range 0 and page 1.
    int32_t max = content - visible;
    if (max < 0) max = 0;
    if (position > max) position = max;
    int32_t page = visible - 1;
    if (max < page) page = max == 0 ? 1 : max;
    // A view showing one cell or none would page by 0 or backwards.
    if (page < 1) page = 1;
    // The position belongs to the caller and has already been limited by now, so it stays within
    // the range even while no bar object exists.
    if (bar == nullptr) return;
    bar->SetRange(0, max, position);
    bar->SetPageStep(page);
    bar->SetLineStep(1);
    bar->InvalidateRect(kEmptyRect);
}

int32_t ClampScroll(int32_t v, int32_t low, int32_t high)
{
    // The low bound is applied last and so wins when high is below it: a negative content size
    // gives position 0.
    if (v > high) v = high;
    if (v < low) v = low;
    return v;
}

}  // namespace

ScrollCentringGate SetScrollCentringGate(ScrollCentringGate gate)
{
    const ScrollCentringGate previous = sCentringGate;
    sCentringGate = gate;
    return previous;
}

ScrollerPane::ScrollerPane(zPane* parent, const zRect& frame, const zPoint& cellSize)
    : zPane(parent, frame), mCellSize(cellSize)
{
}

ScrollerPane::~ScrollerPane()
{
    // Each member is cleared before its bar is deleted, so a ForgetBar call arriving during the
    // deletion finds nothing to match.
    ScrollBar* horizontal = mHorizontalBar;
    mHorizontalBar = nullptr;
    delete horizontal;
    ScrollBar* vertical = mVerticalBar;
    mVerticalBar = nullptr;
    delete vertical;
}

void ScrollerPane::ForgetBar(const ScrollBar* bar)
{
    if (bar == nullptr) return;
    // The pointer is only compared, never followed, so a bar already being destroyed may be
    // passed.
    if (mHorizontalBar == bar) mHorizontalBar = nullptr;
    if (mVerticalBar == bar) mVerticalBar = nullptr;
}

// ---- opening ----
void ScrollerPane::Open()
{
    zRect frame = mPaneFrame;
    // Room for the bars is taken from the pane itself. With both bars and a bar width of 16, a 200
    // by 100 frame becomes 184 by 84.
    if (HasHorizontalBar()) frame.mBottom -= ScrollBar::Width();
    if (HasVerticalBar()) frame.mRight -= ScrollBar::Width();
    SetFrame(frame);
    CreateNativePeer(nullptr);
    CreateBars();
    LinkToParent();
    Realize();
}

void ScrollerPane::CreateBars()
{
    mViewRect = mPaneFrame;
    // The null test keeps a second call from replacing, and leaking, a bar that already exists.
    if (HasHorizontalBar() && mHorizontalBar == nullptr) {
        zRect r;
        HorizontalBarRect(r);
        mHorizontalBar = new (std::nothrow) ScrollBar(mParentPane, r, this);
        if (mHorizontalBar == nullptr) ThrowException(exNilPtr);
    }
    if (HasVerticalBar() && mVerticalBar == nullptr) {
        zRect r;
        VerticalBarRect(r);
        mVerticalBar = new (std::nothrow) ScrollBar(mParentPane, r, this);
        if (mVerticalBar == nullptr) ThrowException(exNilPtr);
    }
    // This call is virtual, so a derived pane's own count feeds the ranges; it must come before
    // UpdateBars, which reads it.
    ComputeVisibleCells();
    UpdateBars();
}

void ScrollerPane::HorizontalBarRect(zRect& out)
{
    out.Set(0, 0, int32_t(mPaneFrame.Width()), ScrollBar::Width());
    out.Offset(mPaneFrame.mLeft, mPaneFrame.mBottom);
}

void ScrollerPane::VerticalBarRect(zRect& out)
{
    out.Set(0, 0, ScrollBar::Width(), int32_t(mPaneFrame.Height()));
    out.Offset(mPaneFrame.mRight, mPaneFrame.mTop);
}

// ---- cells and bars ----
void ScrollerPane::ComputeVisibleCells()
{
    mVisibleCells.Set(CellsCovering(int32_t(mViewRect.Width()), mCellSize.mX),
                      CellsCovering(int32_t(mViewRect.Height()), mCellSize.mY));
}

void ScrollerPane::UpdateBars()
{
    // An axis without a bar is skipped entirely, so its position is not cut to content minus
    // visible here.
    if (HasHorizontalBar()) UpdateAxis(mHorizontalBar, mContentSize.mX, mVisibleCells.mX, mScrollPosition.mX);
    if (HasVerticalBar()) UpdateAxis(mVerticalBar, mContentSize.mY, mVisibleCells.mY, mScrollPosition.mY);
}

void ScrollerPane::LayoutBars()
{
    if (HasHorizontalBar() && mHorizontalBar != nullptr) mHorizontalBar->BuildArt();
    if (HasVerticalBar() && mVerticalBar != nullptr) mVerticalBar->BuildArt();
}

void ScrollerPane::SetContentSize(int32_t columns, int32_t rows)
{
    mContentSize.Set(columns, rows);
    UpdateBars();
    // The member is passed by reference to the method that overwrites it. Both clamped values are
    // computed before Set stores either, so the overlap does no harm.
    SetScrollPosition(mScrollPosition);
}

void ScrollerPane::VisibleCellRect(zRect& out) const
{
    // The right and bottom edges are exclusive. At position 42 with 9 visible and 50 in the
    // content, the right edge is 50, not 51.
    const int32_t right = mScrollPosition.mX + mVisibleCells.mX;
    const int32_t bottom = mScrollPosition.mY + mVisibleCells.mY;
    out.Set(mScrollPosition.mX, mScrollPosition.mY, right < mContentSize.mX ? right : mContentSize.mX,
            bottom < mContentSize.mY ? bottom : mContentSize.mY);
}

// ---- moving the view ----
void ScrollerPane::SetScrollPosition(const zPoint& position)
{
    mScrollPosition.Set(ClampScroll(position.mX, 0, mContentSize.mX), ClampScroll(position.mY, 0, mContentSize.mY));
    if (HasHorizontalBar() && mHorizontalBar != nullptr) mHorizontalBar->SetValue(mScrollPosition.mX);
    if (HasVerticalBar() && mVerticalBar != nullptr) mVerticalBar->SetValue(mScrollPosition.mY);
    Redraw(kEmptyRect);
}

void ScrollerPane::ScrollIntoView(int32_t column, int32_t row)
{
    if (!CentringAllowed()) return;
    const int32_t halfX = mVisibleCells.mX / 2;
    const int32_t halfY = mVisibleCells.mY / 2;
    // The column is first held so that half a view fits on each side, then moved back by that
    // half. With 10 visible of 50, column 2 becomes 5 and gives position 0, while column 49
    // becomes 45 and gives position 40.
    int32_t x = column > halfX ? column : halfX;
    const int32_t lastX = mContentSize.mX - halfX;
    // When the content is smaller than the view this can fall below halfX: 6 columns with 10
    // visible give 1 - 5 = -4, which SetScrollPosition raises to 0.
    if (x > lastX) x = lastX;
    int32_t y = row > halfY ? row : halfY;
    const int32_t lastY = mContentSize.mY - halfY;
    if (y > lastY) y = lastY;
    SetScrollPosition(x - halfX, y - halfY);
}

bool ScrollerPane::ScrollTarget(const ScrollBar* bar, int32_t position, int32_t limit, int32_t value, int32_t code,
                                int32_t& target) const
{
    int32_t p = 0;
    switch (code) {
    case kScrollPageUp: p = position - bar->PageStep(); break;
    // From position 30 with a page of 11 and a limit of 38, the sum 41 is cut to 38.
    case kScrollPageDown: p = position + bar->PageStep() < limit ? position + bar->PageStep() : limit; break;
    case kScrollLineUp: p = position - bar->LineStep(); break;
    case kScrollLineDown: p = position + bar->LineStep() < limit ? position + bar->LineStep() : limit; break;
    case kScrollThumbReleased: {
        int32_t minimum = 0, maximum = 0;
        bar->GetRange(minimum, maximum);
        p = value - minimum < limit ? value - minimum : limit;
        break;
    }
    default: return false;
    }
    // Covers a step back past the start, and also a negative limit, which arises when fewer cells
    // exist than are visible.
    target = p < 0 ? 0 : p;
    return true;
}

void ScrollerPane::VerticalScroll(int32_t value, int32_t code)
{
    // Codes 5 to 8 belong to the horizontal bar and are dropped here; a code below 1 passes this
    // test but is refused by ScrollTarget.
    if (mVerticalBar == nullptr || (code > kScrollLineDown && code != kScrollThumbReleased)) return;
    int32_t target = 0;
    if (!ScrollTarget(mVerticalBar, mScrollPosition.mY, mContentSize.mY - mVisibleCells.mY, value, code, target))
        return;
    if (target != mScrollPosition.mY) SetScrollPosition(mScrollPosition.mX, target);
}

void ScrollerPane::HorizontalScroll(int32_t value, int32_t code)
{
    if (mHorizontalBar == nullptr) return;
    // The horizontal codes are the vertical ones plus 4; the thumb's code is shared.
    if (code >= kScrollPageLeft && code <= kScrollLineRight) code -= kScrollPageLeft - kScrollPageUp;
    else if (code != kScrollThumbReleased) return;
    int32_t target = 0;
    if (!ScrollTarget(mHorizontalBar, mScrollPosition.mX, mContentSize.mX - mVisibleCells.mX, value, code, target))
        return;
    // An action that leads to the same position, such as paging right at the end, costs no redraw.
    if (target != mScrollPosition.mX) SetScrollPosition(target, mScrollPosition.mY);
}

// ---- showing, hiding, resizing ----
void ScrollerPane::Show()
{
    zPane::Show();
    if (mVerticalBar != nullptr) mVerticalBar->Show();
    if (mHorizontalBar != nullptr) mHorizontalBar->Show();
}

void ScrollerPane::Hide()
{
    zPane::Hide();
    if (mVerticalBar != nullptr) mVerticalBar->Hide();
    if (mHorizontalBar != nullptr) mHorizontalBar->Hide();
}

bool ScrollerPane::ParentResized(int32_t width, int32_t height)
{
    // The base class goes first because it may change the frame that everything below is computed
    // from. A larger view can also pull the position back: with 50 rows, growing from 12 visible
    // to 20 lowers the maximum from 38 to 30.
    const bool result = zPane::ParentResized(width, height);
    mViewRect = mPaneFrame;
    ComputeVisibleCells();
    UpdateBars();
    Redraw(kEmptyRect);
    return result;
}
