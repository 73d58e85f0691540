// The scroll bar through the headless window system: orientation and pictures, the thumb's place, the inactive
// bar, arrows held (the pace of their repeats), the track held, the thumb dragged; the owner's calls.
#include <gtest/gtest.h>

#include "ScrollTestSupport.h"

namespace {

// A vertical bar 18 x 236 at (20, 20) of the window: arrows 18 high, a track of 200 from y 18 to 218, with an
// owner that records its calls (not opened: it has no bars of its own).
struct VerticalBar {
    RecordingScroller* owner;
    ScrollBar* bar;
    VerticalBar(zWindow* window, int32_t maximum, int32_t value, int32_t line, int32_t page,
                const zRect& frame = zRect(20, 20, 38, 256))
    {
        owner = new RecordingScroller(window, zRect(100, 20, 200, 120), zPoint(1, 1));
        bar = new ScrollBar(window, frame, owner);
        bar->SetRange(0, maximum, value);
        bar->SetLineStep(line);
        bar->SetPageStep(page);
        bar->Show();
    }
    ~VerticalBar()
    {
        delete bar;
        delete owner;
    }
    VerticalBar(const VerticalBar&) = delete;
    VerticalBar& operator=(const VerticalBar&) = delete;
};

}  // namespace

TEST_F(ScrollTest, OrientationFollowsTheFrameAndChoosesPicturesIdAndAnchors)
{
    struct Case {
        zRect frame;
        bool horizontal;
        const char* id;
        int firstArrowColor;   // -1: not looked at
        zRect track;           // between the arrows, across the bar's whole thickness
    };
    const Case cases[] = {
        {zRect(10, 10, 310, 28), true, "hScr", ScrollArt::kFirstHorizontal, zRect(18, 0, 282, 18)},
        {zRect(10, 40, 28, 340), false, "vScr", ScrollArt::kFirstVertical, zRect(0, 18, 18, 282)},
        // Square: vertical; its arrows overlap and the track is crossed.
        {zRect(40, 40, 58, 58), false, "vScr", -1, zRect(0, 18, 18, 0)},
    };
    for (const Case& c : cases) {
        ScrollBar bar(window, c.frame, nullptr);
        bar.SetRange(0, 10, 0);
        bar.SetPageStep(1);
        bar.Show();
        EXPECT_EQ(bar.IsHorizontal(), c.horizontal) << c.id;
        EXPECT_EQ(bar.OrientationCode(), c.horizontal ? ScrollBar::kHorizontal : ScrollBar::kVertical);
        zCommandCode id;
        id.InitFromText(c.id);
        EXPECT_EQ(bar.Id(), id);
        if (c.firstArrowColor >= 0) {
            EXPECT_EQ(ColorAt(&bar, 2, 2), c.firstArrowColor) << c.id;
        }
        EXPECT_EQ(bar.TrackRect(), c.track) << c.id;
        // A horizontal bar rides on the parent's bottom edge and stretches sideways; a vertical one on its right
        // edge, stretching downwards.
        const uint32_t tie = 0xFFFF;
        if (c.horizontal) {
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeTop) & tie, kTieBottom);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeBottom) & tie, kTieBottom);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeLeft) & tie, kTieLeft);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeRight) & tie, kTieRight);
        } else {
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeLeft) & tie, kTieRight);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeRight) & tie, kTieRight);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeTop) & tie, kTieTop);
            EXPECT_EQ(bar.AnchorWord(kAnchorEdgeBottom) & tie, kTieBottom);
        }
        EXPECT_EQ(bar.AnchorWord(kAnchorEdgeLeft) & ~tie, 0x40000u);
    }
}

TEST_F(ScrollTest, ThumbSitsInProportionAlongTheTrackAndNeverPastItsStart)
{
    struct Case {
        int32_t bottom;   // of the bar's frame at top 20
        int32_t minimum, maximum, value;
        int32_t thumbTop;
    };
    const Case cases[] = {
        {256, 0, 90, 45, 18 + 91},   // (200 - 18) x 45 / 90
        {256, 0, 90, 0, 18},
        {256, 0, 90, 90, 18 + 182},
        {256, 10, 100, 55, 18 + 91},  // measured from the minimum
        {256, 0, 0, 0, 18},           // no span: divided by 1
        {256, 0, 9, 4, 18 + 80},      // 182 x 4 / 9 = 80.9, the remainder dropped
        {70, 0, 90, 90, 18},          // a track of 14, shorter than the thumb: held at its start
    };
    for (const Case& c : cases) {
        ScrollBar bar(window, zRect(20, 20, 38, c.bottom), nullptr);
        bar.SetRange(c.minimum, c.maximum, c.value);
        EXPECT_EQ(bar.ThumbRect(), zRect(0, c.thumbTop, 18, c.thumbTop + 18)) << c.maximum << " " << c.value;
    }
    // Horizontally the same along x.
    ScrollBar bar(window, zRect(20, 300, 256, 318), nullptr);
    bar.SetRange(0, 90, 45);
    EXPECT_EQ(bar.ThumbRect(), zRect(18 + 91, 0, 18 + 91 + 18, 18));
}

TEST_F(ScrollTest, MovingTheValueRedrawsThumbAndPatchAtOnce)
{
    VerticalBar b(window, 90, 0, 1, 9);
    StepFor(30);
    EXPECT_EQ(ColorAt(b.bar, 9, 20), ScrollArt::kThumb);
    EXPECT_EQ(ColorAt(b.bar, 9, 150), ScrollArt::kTrack);
    b.bar->SetValue(500);   // clamped to the maximum
    EXPECT_EQ(b.bar->Value(), 90);
    EXPECT_EQ(ColorAt(b.bar, 9, 20), ScrollArt::kPatch) << "the old place is covered by the patch";
    EXPECT_EQ(ColorAt(b.bar, 9, 205), ScrollArt::kThumb);
    b.bar->SetValue(-3);
    EXPECT_EQ(b.bar->Value(), 0);
    EXPECT_TRUE(b.owner->calls.empty()) << "setting the value tells nobody";
}

TEST_F(ScrollTest, InactiveBarDrawsGreyAndIgnoresPresses)
{
    // Nothing to scroll: range 0..0 with page step 1.
    VerticalBar b(window, 0, 0, 1, 1);
    EXPECT_FALSE(b.bar->IsBarActive());
    StepFor(30);
    EXPECT_EQ(ColorAt(b.bar, 9, 5), ScrollArt::kFirstDisabled);
    EXPECT_EQ(ColorAt(b.bar, 9, 230), ScrollArt::kSecondDisabled);
    EXPECT_EQ(ColorAt(b.bar, 9, 25), ScrollArt::kGreyTrack) << "no thumb on an inactive bar";
    EXPECT_EQ(ColorAt(b.bar, 9, 150), ScrollArt::kGreyTrack);
    Hold(b.bar, 9, 230, 400);
    Hold(b.bar, 9, 150, 400);
    EXPECT_EQ(b.bar->Value(), 0);
    EXPECT_TRUE(b.owner->calls.empty());
    EXPECT_EQ(ColorAt(b.bar, 9, 230), ScrollArt::kSecondDisabled);

    // Given something to scroll it turns active and is drawn so.
    b.bar->SetRange(0, 1, 0);
    EXPECT_TRUE(b.bar->IsBarActive());
    StepFor(30);
    EXPECT_EQ(ColorAt(b.bar, 9, 230), ScrollArt::kSecond);
    EXPECT_EQ(ColorAt(b.bar, 9, 25), ScrollArt::kThumb);
}

TEST_F(ScrollTest, ArrowHeldAtTheEndChangesNothingAndTellsNobody)
{
    VerticalBar b(window, 90, 90, 1, 9);
    Hold(b.bar, 9, 230, 600);
    EXPECT_EQ(b.bar->Value(), 90);
    EXPECT_TRUE(b.owner->calls.empty());
    VerticalBar top(window, 90, 0, 1, 9, zRect(300, 20, 318, 256));
    Hold(top.bar, 9, 5, 600);
    EXPECT_EQ(top.bar->Value(), 0);
    EXPECT_TRUE(top.owner->calls.empty());
}

TEST_F(ScrollTest, ArrowHeldStepsAtOnceThenRepeatsAtTimerTicksAfterAPause)
{
    // Released before the first repeat: one step. Held a second: the first step, then one per 10 ms tick from
    // 333 ms on, about 67 in all; never one per pass of the loop (a pass takes a few milliseconds here).
    struct Case {
        uint32_t held;
        int32_t low, high;
    };
    const Case cases[] = {{40, 1, 1}, {320, 1, 1}, {1000, 64, 70}, {2000, 163, 170}};
    for (const Case& c : cases) {
        VerticalBar b(window, 100000, 0, 1, 9);
        Hold(b.bar, 9, 230, c.held);
        EXPECT_GE(b.bar->Value(), c.low) << "held " << c.held;
        EXPECT_LE(b.bar->Value(), c.high) << "held " << c.held;
        ASSERT_EQ(int32_t(b.owner->calls.size()), b.bar->Value()) << "one owner call per step";
        for (size_t i = 0; i < b.owner->calls.size(); ++i) {
            EXPECT_EQ(b.owner->calls[i], std::make_pair(int32_t(i + 1), int32_t(kScrollLineDown)));
        }
        EXPECT_EQ(b.bar->LastAction(), kScrollLineDown);
    }
}

TEST_F(ScrollTest, ArrowShowsPressedWhileThePointerIsOnItAndPausesOffIt)
{
    VerticalBar b(window, 1000, 500, 2, 9);
    StepFor(30);
    std::vector<int> seen;
    auto look = [&] { seen.push_back(ColorAt(b.bar, 9, 5)); };
    headless->At(200, look);    // held on the arrow
    headless->At(600, look);    // moved off at 300 ms
    headless->At(1300, look);   // back on at 1000 ms
    const GdiPoint on = ScreenOf(b.bar, 9, 5);
    const GdiPoint off = ScreenOf(b.bar, 60, 5);
    headless->MoveMouse(on.x, on.y);
    headless->Press(0);
    headless->MoveMouse(off.x, off.y, 300);
    headless->MoveMouse(on.x, on.y, 1000);
    headless->Release(0, 1400);
    StepFor(1450);
    EXPECT_EQ(seen, (std::vector<int>{ScrollArt::kFirstPressed, ScrollArt::kFirstVertical, ScrollArt::kFirstPressed}));
    EXPECT_EQ(ColorAt(b.bar, 9, 5), ScrollArt::kFirstVertical) << "the normal arrow after the release";
    // One step at the press, none off the arrow, then the ticks from 1000 to 1400 ms: about 40 more, by 2.
    const int32_t steps = int32_t(b.owner->calls.size());
    EXPECT_GE(steps, 38);
    EXPECT_LE(steps, 42);
    EXPECT_EQ(b.bar->Value(), 500 - 2 * steps);
    EXPECT_EQ(b.owner->calls.front(), std::make_pair(498, int32_t(kScrollLineUp)));
}

TEST_F(ScrollTest, TrackHeldPagesUntilTheThumbPassesThePointerThenWaits)
{
    // Thumb top = 18 + 182 v / 90: after value 63 it is at 145, after 72 at 163, past the pointer at 150.
    VerticalBar below(window, 90, 0, 1, 9);
    Hold(below.bar, 9, 150, 3000);
    EXPECT_EQ(below.bar->Value(), 72);
    ASSERT_EQ(below.owner->calls.size(), 8u);
    EXPECT_EQ(below.owner->calls.back(), std::make_pair(72, int32_t(kScrollPageDown)));
    EXPECT_EQ(below.bar->ThumbRect().mTop, 163);

    // Above the thumb: pages up until the pointer is no longer before the thumb's top edge.
    VerticalBar above(window, 90, 90, 1, 9, zRect(300, 20, 318, 256));
    Hold(above.bar, 9, 100, 3000);
    // 81 -> top 181, ..., 36 -> 90: the first value whose top is at or above 100.
    EXPECT_EQ(above.bar->Value(), 36);
    EXPECT_EQ(above.owner->calls.back(), std::make_pair(36, int32_t(kScrollPageUp)));

    // A short press pages once.
    VerticalBar once(window, 90, 0, 1, 9, zRect(400, 20, 418, 256));
    Hold(once.bar, 9, 200, 100);
    EXPECT_EQ(once.bar->Value(), 9);
}

TEST_F(ScrollTest, ThumbDragTellsTheOwnerOnceAtTheReleaseWithCodeNine)
{
    // Released where it was pressed: one call with code 9 and the value unchanged.
    VerticalBar still(window, 90, 45, 1, 9);
    Hold(still.bar, 9, 115, 300);
    EXPECT_EQ(still.bar->Value(), 45);
    EXPECT_EQ(still.owner->calls, (std::vector<std::pair<int32_t, int32_t>>{{45, kScrollThumbReleased}}));

    // Dragged to the bottom: the value follows the pointer during the drag, with the lit thumb, and the owner
    // hears of it only at the release.
    VerticalBar drag(window, 90, 0, 1, 9, zRect(300, 20, 318, 256));
    StepFor(30);
    size_t callsDuring = 99;
    int32_t valueDuring = -1;
    int litDuring = -1;
    headless->At(300, [&] {
        callsDuring = drag.owner->calls.size();
        valueDuring = drag.bar->Value();
        litDuring = ColorAt(drag.bar, 9, drag.bar->ThumbRect().mTop + 2);
    });
    HoldAndMove(drag.bar, 9, 25, 9, 260, 100, 500);
    EXPECT_EQ(callsDuring, 0u);
    EXPECT_EQ(valueDuring, 90);
    EXPECT_EQ(litDuring, ScrollArt::kThumbLit);
    EXPECT_EQ(drag.owner->calls, (std::vector<std::pair<int32_t, int32_t>>{{90, kScrollThumbReleased}}));
    EXPECT_EQ(ColorAt(drag.bar, 9, 205), ScrollArt::kThumb) << "the thumb is drawn plainly after the release";

    // In the middle: low = 18 + 9 = 27, reach = 209 - 27 = 182; at y 118 the value is 90 x 91 / 182 = 45.
    VerticalBar middle(window, 90, 0, 1, 9, zRect(400, 20, 418, 256));
    HoldAndMove(middle.bar, 9, 25, 9, 118, 100, 300);
    EXPECT_EQ(middle.bar->Value(), 45);
    // y 120: 90 x 93 / 182 = 45.99 rounds to 46.
    VerticalBar rounding(window, 90, 0, 1, 9, zRect(460, 20, 478, 256));
    HoldAndMove(rounding.bar, 9, 25, 9, 120, 100, 300);
    EXPECT_EQ(rounding.bar->Value(), 46);
}

TEST_F(ScrollTest, HorizontalBarSendsTheHorizontalCodes)
{
    RecordingScroller owning(window, zRect(100, 300, 200, 400), zPoint(1, 1));
    RecordingScroller* owner = &owning;
    ScrollBar horizontal(window, zRect(20, 20, 256, 38), owner);
    ScrollBar* bar = &horizontal;
    bar->SetRange(0, 90, 45);
    bar->SetLineStep(1);
    bar->SetPageStep(9);
    bar->Show();
    Hold(bar, 5, 9, 100);     // first arrow
    Hold(bar, 230, 9, 100);   // second arrow
    Hold(bar, 30, 9, 100);    // track before the thumb
    Hold(bar, 200, 9, 100);   // track after it
    Hold(bar, bar->ThumbRect().mLeft + 5, 9, 100);
    const std::vector<std::pair<int32_t, int32_t>> expected = {
        {44, kScrollLineLeft}, {45, kScrollLineRight}, {36, kScrollPageLeft}, {45, kScrollPageRight},
        {45, kScrollThumbReleased}};
    EXPECT_EQ(owner->horizontalCalls, expected);
    EXPECT_TRUE(owner->calls.empty());
}
