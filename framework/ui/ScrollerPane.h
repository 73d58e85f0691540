#pragma once
// ScrollerPane: a pane whose content is a grid of equal cells that may be larger than the pane (the hex map, a list
// of text rows). It keeps the cell at the view's top left (the scroll position, in cells), the content size and the
// cells that fit in the view, and owns up to two ScrollBars that it places beside itself, as children of its own
// parent, and keeps in step with the position. It draws nothing and takes no input itself: derived panes draw the
// cells from the scroll position onward and answer the mouse.
//
// Every position, size and count here is in cells unless pixels are named. The bar options are set before Open
// and not changed afterwards; the bars live from Open to the destructor.
#include <cstdint>

#include "framework/base/zGeometry.h"
#include "framework/ui/zPane.h"

class ScrollBar;

// Whether centring a scroller pane on a cell is allowed now. The game refuses it while an e-mail turn replays
// (unless a replayed combat is shown or the computer's moves are watched); without a gate centring is allowed.
using ScrollCentringGate = bool (*)();
// Installs the gate (null: always allowed); answers the previous one.
ScrollCentringGate SetScrollCentringGate(ScrollCentringGate gate);

// Action codes of the bars' calls (HorizontalScroll takes the page and line codes plus 4).
enum : int32_t {
    kScrollPageUp = 1,
    kScrollPageDown = 2,
    kScrollLineUp = 3,
    kScrollLineDown = 4,
    kScrollPageLeft = 5,
    kScrollPageRight = 6,
    kScrollLineLeft = 7,
    kScrollLineRight = 8,
    kScrollThumbReleased = 9,
};

class ScrollerPane : public zPane {
public:
    // No bars, both options off. The cell size must be positive on both axes; a cell size of 0 or less on an axis
    // shows no cells on it.
    ScrollerPane(zPane* parent, const zRect& frame, const zPoint& cellSize);
    // Deletes the horizontal bar, then the vertical one.
    ~ScrollerPane() override;

    // ---- pane overrides ----
    // Shrinks the frame by the bar width for each bar, makes the platform window, creates the bars in the parent
    // (before this pane joins it), counts the visible cells, sets the bars, then links and realizes as a pane.
    void Open() override;
    // The pane, then its vertical and horizontal bars.
    void Hide() override;
    void Show() override;
    // A scroller keeps its drawing-suppressed byte when the main window shows.
    void BeforeHideHook() override {}
    void BeforeShowHook() override {}
    // The pane follows its anchors, then the view, the visible cells and the bars follow it, and it redraws.
    bool ParentResized(int32_t width, int32_t height) override;

    // ---- scroller operations, in this order ----
    // Called by the bars with their value and an action code (page, line, or thumb released).
    virtual void VerticalScroll(int32_t value, int32_t code);
    virtual void HorizontalScroll(int32_t value, int32_t code);
    virtual void SetHorizontalBar(bool flag) { mHasHorizontalBar = flag ? 1 : 0; }
    virtual void SetVerticalBar(bool flag) { mHasVerticalBar = flag ? 1 : 0; }
    virtual bool HasHorizontalBar() const { return mHasHorizontalBar != 0; }
    virtual bool HasVerticalBar() const { return mHasVerticalBar != 0; }
    // Visible cells from the view rectangle, a partly visible last cell counted.
    virtual void ComputeVisibleCells();
    // Where the bars go, in the parent's coordinates: a strip ScrollBar::Width() high directly below the pane,
    // and one as wide directly right of it.
    virtual void HorizontalBarRect(zRect& out);
    virtual void VerticalBarRect(zRect& out);

    // Content size, then the bars, then the current position again (clamped, redrawn).
    void SetContentSize(int32_t columns, int32_t rows);
    void SetContentExtent(const zPoint& size) { SetContentSize(size.mX, size.mY); }
    // Moves the view: each coordinate clamped to 0 .. the content size on its axis (not content - visible), the
    // bars told, the whole pane redrawn at once.
    void SetScrollPosition(const zPoint& position);
    void SetScrollPosition(int32_t column, int32_t row) { SetScrollPosition(zPoint(column, row)); }
    // Centres the view on a cell, stopping at the content's edges; nothing when the centring gate refuses. With an
    // odd number of visible cells the position may end one cell past the bars' maximum.
    void ScrollToPoint(const zPoint& cell) { ScrollIntoView(cell.mX, cell.mY); }
    void ScrollIntoView(int32_t column, int32_t row);
    // The cells on screen: the position to position + visible, cut at the content size.
    void VisibleCellRect(zRect& out) const;
    // Range (0 .. content - visible), value, page and line steps of each bar from the content and the view.
    void UpdateBars();
    // Each bar builds its pictures again (the art side changed).
    void LayoutBars();

    const zPoint& ScrollPosition() const { return mScrollPosition; }
    const zPoint& ContentSize() const { return mContentSize; }
    const zPoint& CellSize() const { return mCellSize; }
    const zPoint& VisibleCells() const { return mVisibleCells; }
    const zRect& ViewRect() const { return mViewRect; }
    ScrollBar* VerticalScrollBar() const { return mVerticalBar; }
    ScrollBar* HorizontalScrollBar() const { return mHorizontalBar; }

    // A bar being deleted by someone else (its parent's DeleteChildren) is forgotten, so it is not deleted twice.
    void ForgetBar(const ScrollBar* bar);

protected:
    // The view rectangle, the bars, the visible cells and the bars' ranges.
    void CreateBars();
    // The new position on one axis for a bar's action; answers false when the code is not one of that axis.
    bool ScrollTarget(const ScrollBar* bar, int32_t position, int32_t limit, int32_t value, int32_t code,
                      int32_t& target) const;

    zPoint mScrollPosition;
    zPoint mContentSize;
    zPoint mCellSize;
    zPoint mVisibleCells;
    ScrollBar* mVerticalBar = nullptr;
    ScrollBar* mHorizontalBar = nullptr;
    zRect mViewRect;
    uint8_t mHasHorizontalBar = 0;
    uint8_t mHasVerticalBar = 0;
};
