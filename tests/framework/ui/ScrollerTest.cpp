// The scroller pane: its bars beside it, ranges and page steps, visible cells, moving and centring the view, the
// centring gate, the bars' actions, parent resizes, the art side, and deleting in either order.
#include <gtest/gtest.h>

#include "ScrollTestSupport.h"
#include "framework/ui/SideTheme.h"

namespace {

// Opens a scroller with the given bars in the window, shown.
RecordingScroller* OpenScroller(zWindow* window, const zRect& frame, const zPoint& cell, bool horizontal,
                                bool vertical)
{
    auto* s = new RecordingScroller(window, frame, cell);
    s->SetHorizontalBar(horizontal);
    s->SetVerticalBar(vertical);
    s->Open();
    s->Show();
    return s;
}

// A map-like scroller: cells 10 x 12, a view of 200 x 120 (20 columns, 10 rows) after the bars, content 50 x 100.
RecordingScroller* MapScroller(zWindow* window)
{
    RecordingScroller* s = OpenScroller(window, zRect(20, 20, 238, 158), zPoint(10, 12), true, true);
    s->SetContentSize(50, 100);
    return s;
}

uint32_t SideZero()
{
    return 0;
}

}  // namespace

TEST_F(ScrollTest, OpeningMakesRoomForTheBarsBesideThePaneInItsParent)
{
    RecordingScroller* s = OpenScroller(window, zRect(20, 20, 320, 220), zPoint(1, 1), true, true);
    EXPECT_EQ(s->FrameRect(), zRect(20, 20, 302, 202));
    EXPECT_EQ(s->ViewRect(), zRect(20, 20, 302, 202));
    ASSERT_NE(s->HorizontalScrollBar(), nullptr);
    ASSERT_NE(s->VerticalScrollBar(), nullptr);
    EXPECT_EQ(s->HorizontalScrollBar()->FrameRect(), zRect(20, 202, 302, 220));
    EXPECT_EQ(s->VerticalScrollBar()->FrameRect(), zRect(302, 20, 320, 202));
    EXPECT_TRUE(s->HorizontalScrollBar()->IsHorizontal());
    EXPECT_FALSE(s->VerticalScrollBar()->IsHorizontal());
    // The bars are the parent's children, ahead of the pane; the corner square belongs to nobody.
    ASSERT_EQ(window->ChildCount(), 3u);
    EXPECT_EQ(window->ChildAt(1), s->HorizontalScrollBar());
    EXPECT_EQ(window->ChildAt(2), s->VerticalScrollBar());
    EXPECT_EQ(window->ChildAt(3), s);
    EXPECT_EQ(s->VerticalScrollBar()->Owner(), s);

    // Bars show and hide with the pane.
    EXPECT_TRUE(s->VerticalScrollBar()->IsShown());
    s->Hide();
    EXPECT_FALSE(s->HorizontalScrollBar()->IsShown());
    EXPECT_FALSE(s->VerticalScrollBar()->IsShown());
    s->Show();
    EXPECT_TRUE(s->HorizontalScrollBar()->IsShown());

    // A vertical bar alone takes room on the right only.
    RecordingScroller* list = OpenScroller(window, zRect(330, 20, 500, 200), zPoint(1, 1), false, true);
    EXPECT_EQ(list->FrameRect(), zRect(330, 20, 482, 200));
    EXPECT_EQ(list->HorizontalScrollBar(), nullptr);
    EXPECT_EQ(list->VerticalScrollBar()->FrameRect(), zRect(482, 20, 500, 200));

    // The main window's show hook leaves a scroller's drawing-suppressed byte alone.
    s->SetDrawingSuppressed(true);
    s->BeforeShowHook();
    EXPECT_TRUE(s->IsDrawingSuppressed());
}

TEST_F(ScrollTest, BarRangesAndStepsFollowContentAndVisibleRows)
{
    struct Case {
        int32_t cellHeight;   // the view is 120 pixels high
        int32_t rows;
        int32_t maximum, page;
        bool active;
    };
    const Case cases[] = {
        {12, 100, 90, 9, true},    // 10 visible
        {12, 10, 0, 1, false},     // all visible: nothing to scroll
        {12, 11, 1, 1, true},      // page limited to the range
        {12, 5, 0, 1, false},
        {200, 100, 99, 1, true},   // one visible row would page by 0
        {0, 100, 100, 1, true},    // a cell of no height shows no rows, and pages forwards, never by -1
    };
    for (const Case& c : cases) {
        RecordingScroller* s = OpenScroller(window, zRect(20, 20, 138, 140), zPoint(1, c.cellHeight), false, true);
        s->SetContentSize(1, c.rows);
        ScrollBar* bar = s->VerticalScrollBar();
        int32_t minimum = -1, maximum = -1;
        bar->GetRange(minimum, maximum);
        EXPECT_EQ(minimum, 0);
        EXPECT_EQ(maximum, c.maximum) << c.cellHeight << " " << c.rows;
        EXPECT_EQ(bar->PageStep(), c.page) << c.cellHeight << " " << c.rows;
        EXPECT_EQ(bar->LineStep(), 1);
        EXPECT_EQ(bar->IsBarActive(), c.active) << c.cellHeight << " " << c.rows;
        delete s;
    }
    EXPECT_EQ(window->ChildCount(), 0u) << "a deleted scroller takes its bars with it";
}

TEST_F(ScrollTest, VisibleCellsCountAPartlyShownLastCell)
{
    struct Case {
        int32_t width, height;
        zPoint cell;
        zPoint visible;
    };
    const Case cases[] = {
        {100, 95, zPoint(10, 12), zPoint(10, 8)},
        {100, 96, zPoint(10, 12), zPoint(10, 8)},
        {101, 97, zPoint(10, 12), zPoint(11, 9)},
        {0, 0, zPoint(10, 12), zPoint(0, 0)},
        {100, 100, zPoint(0, -3), zPoint(0, 0)},   // no division by a cell of no size
    };
    for (const Case& c : cases) {
        RecordingScroller* s = OpenScroller(window, zRect(20, 20, 20 + c.width, 20 + c.height), c.cell, false, false);
        EXPECT_EQ(s->VisibleCells(), c.visible) << c.width << " x " << c.height;
        delete s;
    }
}

TEST_F(ScrollTest, PositionIsHeldWithinTheContentAndTheBarsWithinTheirRange)
{
    RecordingScroller* s = MapScroller(window);
    EXPECT_EQ(s->VisibleCells(), zPoint(20, 10));
    s->SetScrollPosition(1000, 1000);
    EXPECT_EQ(s->ScrollPosition(), zPoint(50, 100)) << "clamped to the content, not to content - visible";
    EXPECT_EQ(s->HorizontalScrollBar()->Value(), 30);
    EXPECT_EQ(s->VerticalScrollBar()->Value(), 90);
    zRect cells;
    s->SetScrollPosition(45, 95);
    s->VisibleCellRect(cells);
    EXPECT_EQ(cells, zRect(45, 95, 50, 100));
    const int draws = s->draws;
    s->SetScrollPosition(-5, -1);
    EXPECT_EQ(s->ScrollPosition(), zPoint(0, 0));
    EXPECT_GT(s->draws, draws) << "redrawn at once";
    s->VisibleCellRect(cells);
    EXPECT_EQ(cells, zRect(0, 0, 20, 10));

    // New content re-applies the position: past the new range it is held at content - visible.
    s->SetScrollPosition(40, 80);
    s->SetContentSize(30, 50);
    EXPECT_EQ(s->ScrollPosition(), zPoint(10, 40));
    EXPECT_EQ(s->VerticalScrollBar()->Value(), 40);
}

TEST_F(ScrollTest, BarActionsPageAndStepWithinTheRange)
{
    struct Case {
        bool vertical;
        int32_t from, value, code;
        int32_t to;
    };
    const Case cases[] = {
        {true, 85, 0, kScrollPageDown, 90},   // page 9, limit 90
        {true, 5, 0, kScrollPageUp, 0},
        {true, 40, 0, kScrollPageDown, 49},
        {true, 40, 0, kScrollLineDown, 41},
        {true, 90, 0, kScrollLineDown, 90},
        {true, 0, 0, kScrollLineUp, 0},
        {true, 40, 77, kScrollThumbReleased, 77},
        {true, 40, 120, kScrollThumbReleased, 90},
        {true, 40, 0, kScrollPageRight, 40},   // not a vertical code
        {false, 25, 0, kScrollPageRight, 30},   // page 19, limit 30
        {false, 25, 0, kScrollPageLeft, 6},
        {false, 25, 0, kScrollLineLeft, 24},
        {false, 25, 0, kScrollLineRight, 26},
        {false, 25, 3, kScrollThumbReleased, 3},
        {false, 25, 0, kScrollPageDown, 25},   // not a horizontal code
    };
    RecordingScroller* s = MapScroller(window);
    for (const Case& c : cases) {
        if (c.vertical) s->SetScrollPosition(7, c.from);
        else s->SetScrollPosition(c.from, 7);
        const int draws = s->draws;
        if (c.vertical) s->VerticalScroll(c.value, c.code);
        else s->HorizontalScroll(c.value, c.code);
        const zPoint expected = c.vertical ? zPoint(7, c.to) : zPoint(c.to, 7);
        EXPECT_EQ(s->ScrollPosition(), expected) << c.from << " code " << c.code;
        EXPECT_EQ(s->draws > draws, c.to != c.from) << "redrawn only when the position moves";
    }
}

TEST_F(ScrollTest, BarsMoveTheViewThroughTheMouse)
{
    RecordingScroller* s = MapScroller(window);
    ScrollBar* vertical = s->VerticalScrollBar();
    // Page down from row 85 by a press on the track below the thumb: 90, the end.
    s->SetScrollPosition(0, 85);
    Hold(vertical, 9, vertical->ThumbRect().mBottom + 2, 100);
    EXPECT_EQ(s->ScrollPosition(), zPoint(0, 90));
    EXPECT_EQ(s->calls.back(), std::make_pair(90, int32_t(kScrollPageDown)));

    // A thumb drag to the end moves the view once, at the release.
    s->SetScrollPosition(0, 0);
    s->calls.clear();
    StepFor(30);
    zPoint during(-1, -1);
    int drawsDuring = -1;
    const int drawsBefore = s->draws;
    headless->At(300, [&] {
        during = s->ScrollPosition();
        drawsDuring = s->draws;
    });
    const zRect thumb = vertical->ThumbRect();
    HoldAndMove(vertical, 9, thumb.mTop + 3, 9, 200, 100, 500);
    EXPECT_EQ(during, zPoint(0, 0));
    EXPECT_EQ(drawsDuring, drawsBefore);
    EXPECT_EQ(s->ScrollPosition(), zPoint(0, 90));
    EXPECT_EQ(s->calls, (std::vector<std::pair<int32_t, int32_t>>{{90, kScrollThumbReleased}}));

    // The horizontal bar's second arrow: one column right.
    ScrollBar* horizontal = s->HorizontalScrollBar();
    Hold(horizontal, int32_t(horizontal->FrameRect().Width()) - 5, 9, 100);
    EXPECT_EQ(s->ScrollPosition(), zPoint(1, 90));
}

TEST_F(ScrollTest, CentringStopsAtTheContentEdgesAndMayPassTheBarsMaximum)
{
    struct Case {
        int32_t viewHeight;   // cells 10 x 12, view 200 wide (20 columns)
        zPoint content;
        zPoint cell;
        zPoint position;
    };
    const Case cases[] = {
        {120, zPoint(50, 100), zPoint(0, 0), zPoint(0, 0)},
        {120, zPoint(50, 100), zPoint(49, 99), zPoint(30, 90)},   // content - 2 x (visible / 2)
        {120, zPoint(50, 100), zPoint(25, 50), zPoint(15, 45)},
        {120, zPoint(5, 5), zPoint(3, 4), zPoint(0, 0)},          // content smaller than the view
        // 9 visible rows: the last row centres at 100 - 4 - 4 = 92, one past the bars' maximum of 91.
        {108, zPoint(50, 100), zPoint(0, 99), zPoint(0, 92)},
    };
    for (const Case& c : cases) {
        RecordingScroller* s =
            OpenScroller(window, zRect(20, 20, 238, 38 + c.viewHeight), zPoint(10, 12), true, true);
        s->SetContentExtent(c.content);
        s->ScrollIntoView(c.cell.mX, c.cell.mY);
        EXPECT_EQ(s->ScrollPosition(), c.position) << c.cell.mX << ", " << c.cell.mY;
        s->SetScrollPosition(7, 7);
        s->ScrollToPoint(c.cell);
        EXPECT_EQ(s->ScrollPosition(), c.position) << "ScrollToPoint is ScrollIntoView";
        if (c.position.mY == 92) {
            int32_t minimum = 0, maximum = 0;
            s->VerticalScrollBar()->GetRange(minimum, maximum);
            EXPECT_EQ(maximum, 91);
            EXPECT_EQ(s->VerticalScrollBar()->Value(), 91) << "the bar itself stays within its range";
        }
        delete s;
    }
}

TEST_F(ScrollTest, CentringGateRefusesEveryScrollerButLeavesDirectMoves)
{
    RecordingScroller* s = MapScroller(window);
    const ScrollCentringGate previous = SetScrollCentringGate(RefuseCentring);
    const int draws = s->draws;
    s->ScrollIntoView(49, 99);
    s->ScrollToPoint(zPoint(30, 60));
    EXPECT_EQ(s->ScrollPosition(), zPoint(0, 0));
    EXPECT_EQ(s->draws, draws) << "nothing at all happens";
    s->SetScrollPosition(3, 4);
    EXPECT_EQ(s->ScrollPosition(), zPoint(3, 4)) << "moves other than centring are not gated";
    EXPECT_EQ(SetScrollCentringGate(previous), RefuseCentring);
    s->ScrollIntoView(49, 99);
    EXPECT_EQ(s->ScrollPosition(), zPoint(30, 90));
}

TEST_F(ScrollTest, ParentResizeStretchesTheViewAndCarriesTheBars)
{
    window->SetSizeLimits(zRect(0, 0, 1600, 1600));
    RecordingScroller* s = MapScroller(window);
    // Tied to all four parent edges, as the map is: it stretches both ways.
    s->SetAnchor(kAnchorEdgeRight, kTieRight, 0x40000);
    s->SetAnchor(kAnchorEdgeBottom, kTieBottom, 0x40000);
    s->SetScrollPosition(30, 90);
    const zRect frame = s->FrameRect();
    const zRect vertical = s->VerticalScrollBar()->FrameRect();
    const zRect horizontal = s->HorizontalScrollBar()->FrameRect();
    const GdiRect outer = WsGetWindowRect(window->Handle());
    WsMoveWindow(window->Handle(), outer.left, outer.top, outer.Width() + 60, outer.Height() + 48);
    StepFor(30);
    EXPECT_EQ(s->FrameRect(), zRect(frame.mLeft, frame.mTop, frame.mRight + 60, frame.mBottom + 48));
    EXPECT_EQ(s->ViewRect(), s->FrameRect());
    EXPECT_EQ(s->VisibleCells(), zPoint(26, 14));
    EXPECT_EQ(s->VerticalScrollBar()->FrameRect(),
              zRect(vertical.mLeft + 60, vertical.mTop, vertical.mRight + 60, vertical.mBottom + 48));
    EXPECT_EQ(s->HorizontalScrollBar()->FrameRect(),
              zRect(horizontal.mLeft, horizontal.mTop + 48, horizontal.mRight + 60, horizontal.mBottom + 48));
    // Ranges follow the larger view, and the position is held within them.
    int32_t minimum = 0, maximum = 0;
    s->VerticalScrollBar()->GetRange(minimum, maximum);
    EXPECT_EQ(maximum, 86);
    EXPECT_EQ(s->ScrollPosition(), zPoint(24, 86));
    EXPECT_EQ(s->VerticalScrollBar()->TrackRect().mBottom, int32_t(vertical.Height()) + 48 - 18);
}

TEST_F(ScrollTest, LayoutBarsBuildsThePicturesOfTheCurrentSide)
{
    RecordingScroller* s = MapScroller(window);
    StepFor(30);
    EXPECT_EQ(ColorAt(s->VerticalScrollBar(), 9, 5), ScrollArt::kFirstVertical);
    const SideThemeSource previous = SetSideThemeSource(SideZero);
    s->LayoutBars();
    StepFor(30);
    EXPECT_EQ(ColorAt(s->VerticalScrollBar(), 9, 5), ScrollArt::kSide0FirstVertical);
    EXPECT_EQ(ColorAt(s->HorizontalScrollBar(), 5, 9), ScrollArt::kSide0FirstHorizontal);
    EXPECT_EQ(s->VerticalScrollBar()->Value(), 0);
    SetSideThemeSource(previous);
}

TEST_F(ScrollTest, BarsDeletedBeforeTheirScrollerAreNotDeletedTwice)
{
    RecordingScroller* s = MapScroller(window);
    delete s->VerticalScrollBar();
    EXPECT_EQ(s->VerticalScrollBar(), nullptr);
    s->SetScrollPosition(3, 4);   // no bar to tell
    EXPECT_EQ(s->ScrollPosition(), zPoint(3, 4));
    // The parent deleting its children takes the remaining bar first, then the scroller.
    window->DeleteChildren();
    EXPECT_EQ(window->ChildCount(), 0u);
}
