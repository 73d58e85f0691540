// The engine's overlay pool: buffers, views and the stacking list.
#include <gtest/gtest.h>

#include <cstring>

#include "game/mapview/OverlayPool.h"

namespace {

// Exercises a fixed pool held in global arrays: pixel buffers, views that tie a rectangle to a
// buffer's index, and a stacking list of the buffers in use, with kNoOverlay in the empty places.
// Freeing a buffer detaches its views. Closing and discarding also release the buffers stacked
// above; closing alone copies covered parts back to lower buffers, which `overlayRegionsCopied`
// counts. The fixture empties the pool around each test, so the indexes handed out start at 0.
class OverlayPoolTest : public ::testing::Test {
protected:
    void SetUp() override { initOverlayPool(); }
    void TearDown() override { initOverlayPool(); }

    // Counts occupied places wherever they are in the list, so it does not depend on the list
    // being packed.
    static int StackedCount()
    {
        int n = 0;
        for (uint8_t b : overlayStack)
            n += b != kNoOverlay ? 1 : 0;
        return n;
    }
};

TEST_F(OverlayPoolTest, BufferIsZeroFilledAndPlacedWhereItWasMade)
{
    const uint8_t b = allocOverlayBuffer(10, 20, 13, 21);
    ASSERT_EQ(b, 0);
    // Rectangles include their right and bottom edges, but width and height hold the plain
    // differences: 13 - 10 = 3 and 21 - 20 = 1. The pixels are therefore (3 + 1) * (1 + 1) = 8, as
    // the loop below reads.
    EXPECT_EQ(overlayBuffers[b].width, 3);
    EXPECT_EQ(overlayBuffers[b].height, 1);
    for (int i = 0; i < 4 * 2; ++i)
        EXPECT_EQ(overlayBuffers[b].pixels[i], 0);
    EXPECT_EQ(overlayScreenRects[b].left, 10);
    EXPECT_EQ(overlayScreenRects[b].bottom, 21);
    placeOverlayBuffer(100, 50, b);
    EXPECT_EQ(overlayScreenRects[b].left, 100);
    EXPECT_EQ(overlayScreenRects[b].top, 50);
    // Moving keeps the extent: 100 + 3 = 103 and 50 + 1 = 51.
    EXPECT_EQ(overlayScreenRects[b].right, 103);
    EXPECT_EQ(overlayScreenRects[b].bottom, 51);
    EXPECT_EQ(overlayStack[0], b);
}

TEST_F(OverlayPoolTest, FullPoolGives255AndChangesNothing)
{
    for (int i = 0; i < kOverlaySlots; ++i)
        ASSERT_EQ(allocOverlayBuffer(0, 0, 3, 3), i);
    uint8_t stackBefore[kOverlaySlots];
    std::memcpy(stackBefore, overlayStack, sizeof stackBefore);
    EXPECT_EQ(allocOverlayBuffer(0, 0, 3, 3), kNoOverlay);
    // The whole list is compared, so a refused allocation that still pushed an entry would be
    // caught.
    EXPECT_EQ(0, std::memcmp(stackBefore, overlayStack, sizeof stackBefore));
    EXPECT_EQ(countOverlays(), 30u);
    // Views run out the same way.
    for (int i = 0; i < kOverlaySlots; ++i)
        ASSERT_EQ(attachWholeBufferView(0), i);
    // The views have a table of their own: all of its slots are taken here by views of buffer 0,
    // so a view of buffer 1 is refused although that buffer is in use.
    EXPECT_EQ(attachOverlayView(0, 0, 1, 1, 1), kNoOverlay);
}

TEST_F(OverlayPoolTest, ViewsOfBuffersNotInUseAndIndexesPastTheTablesAreRefused)
{
    EXPECT_EQ(attachWholeBufferView(engineScreenBuffer), kNoOverlay);   // the screen was never set up
    // Index 3 is inside the table but was not allocated; 200 on the next line is past its end.
    // Both get the same refusal.
    EXPECT_EQ(attachOverlayView(0, 0, 5, 5, 3), kNoOverlay);
    EXPECT_EQ(attachOverlayView(0, 0, 5, 5, 200), kNoOverlay);
    detachOverlayView(kNoOverlay);        // what the engine passes back
    // 30 is the first index past the tables. These calls report nothing, so the test asks only
    // that they return and leave the stack empty.
    setOverlayViewRect(1, 2, 3, 4, 30);
    freeOverlayBuffer(30);
    closeOverlay(255);
    discardOverlay(31);
    placeOverlayBuffer(5, 5, 40);
    EXPECT_EQ(StackedCount(), 0);
}

TEST_F(OverlayPoolTest, FreeingABufferDetachesItsViews)
{
    const uint8_t a = allocOverlayBuffer(0, 0, 9, 9);
    const uint8_t b = allocOverlayBuffer(0, 0, 9, 9);
    const uint8_t va = attachOverlayView(1, 1, 4, 4, a);
    const uint8_t vb = attachWholeBufferView(b);
    const uint8_t va2 = attachWholeBufferView(a);
    EXPECT_EQ(overlayViews[vb].rect.right, 9);
    freeOverlayBuffer(a);
    // A detached view loses both its pixel pointer and its buffer index; the view of `b` keeps its
    // index.
    EXPECT_EQ(overlayViews[va].buffer, nullptr);
    EXPECT_EQ(overlayViewBuffers[va], kNoOverlay);
    EXPECT_EQ(overlayViewBuffers[va2], kNoOverlay);
    EXPECT_EQ(overlayViewBuffers[vb], b);
    EXPECT_FALSE(isOverlayBufferInUse(a));
    // The slot and its stacking place are free again.
    EXPECT_EQ(allocOverlayBuffer(0, 0, 1, 1), a);
}

TEST_F(OverlayPoolTest, CloseMidStackFreesTheBuffersAboveAndCopiesBackOverlaps)
{
    const uint8_t bottom = allocOverlayBuffer(0, 0, 99, 99);
    const uint8_t middle = allocOverlayBuffer(50, 50, 149, 149);   // overlaps bottom
    const uint8_t top1 = allocOverlayBuffer(0, 0, 9, 9);
    const uint8_t top2 = allocOverlayBuffer(0, 0, 9, 9);
    const uint8_t aside = allocOverlayBuffer(300, 300, 309, 309);   // above middle, overlapping nothing
    ASSERT_EQ(StackedCount(), 5);
    // Taken as a starting value, so the check does not depend on what the counter held before.
    const uint32_t copied = overlayRegionsCopied();
    // Stacking order decides what goes, not position: `aside` is freed too although it touches
    // nothing.
    closeOverlay(middle);
    for (uint8_t b : {middle, top1, top2, aside})
        EXPECT_FALSE(isOverlayBufferInUse(b)) << int(b);
    EXPECT_TRUE(isOverlayBufferInUse(bottom));
    EXPECT_EQ(StackedCount(), 1);
    // `bottom` ends at 99 and `middle` starts at 50, so they share 50 to 99 on both axes, one
    // region.
    EXPECT_EQ(overlayRegionsCopied() - copied, 1u);   // the part of bottom that middle covered
    for (uint8_t view : overlayViewBuffers)
        EXPECT_EQ(view, kNoOverlay);   // the temporary views are gone
}

TEST_F(OverlayPoolTest, CloseOfTheBottomBufferCopiesNothingBack)
{
    const uint8_t bottom = allocOverlayBuffer(0, 0, 99, 99);
    const uint8_t above = allocOverlayBuffer(0, 0, 99, 99);
    const uint32_t copied = overlayRegionsCopied();
    // `above` overlaps `bottom`, but it is freed as well and nothing lies below, so no buffer is
    // left to copy to.
    closeOverlay(bottom);
    EXPECT_FALSE(isOverlayBufferInUse(bottom));
    EXPECT_FALSE(isOverlayBufferInUse(above));
    EXPECT_EQ(overlayRegionsCopied(), copied);
    EXPECT_EQ(StackedCount(), 0);
}

TEST_F(OverlayPoolTest, DiscardFreesWithoutCopyingBack)
{
    allocOverlayBuffer(0, 0, 99, 99);
    const uint8_t over = allocOverlayBuffer(0, 0, 99, 99);
    allocOverlayBuffer(0, 0, 9, 9);
    const uint32_t copied = overlayRegionsCopied();
    // `over` covers the first buffer completely, so closing it would have copied a region;
    // discarding leaves the counter alone.
    discardOverlay(over);
    EXPECT_EQ(StackedCount(), 1);
    EXPECT_EQ(overlayRegionsCopied(), copied);
}

TEST_F(OverlayPoolTest, RestoreCountsOnlyOverlappedBuffersBelow)
{
    allocOverlayBuffer(0, 0, 9, 9);
    allocOverlayBuffer(20, 0, 29, 9);
    allocOverlayBuffer(40, 40, 49, 49);
    const uint8_t top = allocOverlayBuffer(5, 5, 24, 14);   // covers the first two
    const uint8_t view = attachWholeBufferView(top);
    // `top` spans 5 to 24 across and 5 to 14 down. It meets the first buffer at 5 to 9 and the
    // second at 20 to 24; the third starts at 40.
    EXPECT_EQ(restoreOverlapped(top, view), 2u);
    // A view of part of it: only the first.
    const uint8_t part = attachOverlayView(0, 0, 3, 3, top);
    EXPECT_EQ(restoreOverlapped(top, part), 1u);
    OverlayRect screen{};
    ASSERT_TRUE(overlayViewScreenRect(part, screen));
    // View rectangles are relative to their buffer: 0 to 3 in a buffer placed at 5,5 is 5 to 8 on
    // the screen, short of the second buffer at 20.
    EXPECT_EQ(screen.left, 5);
    EXPECT_EQ(screen.bottom, 8);
}

TEST_F(OverlayPoolTest, PairGetsTwoBuffersWithWholeViewsOrNothing)
{
    EXPECT_EQ(allocOverlayPair(0, 0, 19, 9), 1);
    EXPECT_TRUE(isOverlayBufferInUse(overlayPairBuffers[0]));
    EXPECT_TRUE(isOverlayBufferInUse(overlayPairBuffers[1]));
    EXPECT_EQ(overlayViewBuffers[overlayPairViews[1]], overlayPairBuffers[1]);
    // The pair holds two slots and this loop takes all but one of the rest.
    for (int i = 2; i < kOverlaySlots - 1; ++i)
        allocOverlayBuffer(0, 0, 1, 1);
    // One slot left: the pair fails and gives it back.
    EXPECT_EQ(allocOverlayPair(0, 0, 19, 9), 0);
    EXPECT_EQ(StackedCount(), kOverlaySlots - 1);
    EXPECT_NE(allocOverlayBuffer(0, 0, 1, 1), kNoOverlay);
}

} // namespace
