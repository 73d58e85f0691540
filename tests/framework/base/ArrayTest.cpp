/*
 * Checks how a pointer array keeps its count and its capacity in step, and how a fixed-size colour
 * table answers the same calls. Most tests append addresses with Fill, change the array through
 * its public methods, then read the result back through Elements or GetAt. Only the addresses
 * identify elements, so the integers behind them are never read. Position -1 stands for the end in
 * both insertion and removal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/base/zArray.h"

namespace {

// Fill indexes this from 0, so a count above 40 would form addresses outside it.
int gItems[40];

// Fills an array with count distinct pointers by appending.
void Fill(zArray& array, int count)
{
    for (int i = 0; i < count; ++i)
        array.Insert(&gItems[i], -1);
}

// Copies only the counted elements, so one vector comparison checks length, order and content,
// while spare capacity stays out of it.
std::vector<void*> Elements(const zArray& array)
{
    std::vector<void*> out;
    for (uint32_t i = 0; i < array.GetCount(); ++i)
        out.push_back(array.GetAt(i));
    return out;
}

} // namespace

TEST(Array, StorageGrowsAndShrinksInSteps)
{
    zArray array(0);
    EXPECT_EQ(array.GetCapacity(), 0u);
    EXPECT_EQ(array.GetCount(), 0u);
    array.Insert(&gItems[0], -1);
    EXPECT_EQ(array.GetCapacity(), 10u);

    // Fill starts again at gItems[0], so from here index i holds gItems[i - 1] for every i above
    // 0.
    Fill(array, 24); // 25 in all
    EXPECT_EQ(array.GetCount(), 25u);
    EXPECT_EQ(array.GetCapacity(), 30u);

    // The count falls from 25 to 20. Capacity stays at 30 until a whole step of 10 slots is spare,
    // which first happens at 30 - 20.
    const uint32_t capacityAfter[] = {30, 30, 30, 30, 20}; // the fifth removal frees 10 slots
    for (uint32_t expected : capacityAfter) {
        ASSERT_TRUE(array.RemoveAt(-1));
        EXPECT_EQ(array.GetCapacity(), expected) << "count " << array.GetCount();
    }
    EXPECT_EQ(array.GetCount(), 20u);
    EXPECT_EQ(array.GetAt(19), &gItems[18]); // the 20th element survived the shrink
}

TEST(Array, SetCountMakesCapacityExactAndNewSlotsEmpty)
{
    zArray array(0);
    Fill(array, 12);
    ASSERT_EQ(array.GetCapacity(), 20u);

    // Twelve elements had taken two steps of 10; setting the count drops the spare slots too, so
    // capacity becomes 3 and not a multiple of the step.
    array.SetCount(3);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.GetCapacity(), 3u);
    EXPECT_EQ(Elements(array), (std::vector<void*>{&gItems[0], &gItems[1], &gItems[2]}));

    // Growing past the old storage keeps the elements and leaves the new ones null.
    array.SetCount(15);
    EXPECT_EQ(array.GetCapacity(), 15u);
    EXPECT_EQ(array.GetAt(2), &gItems[2]);
    for (uint32_t i = 3; i < 15; ++i)
        EXPECT_EQ(array.GetAt(i), nullptr) << i;

    // A slot vacated by a removal is empty when the count grows over it again.
    zArray stale(0);
    // Ten elements fill one step exactly. After the removal the capacity is still 10, so the count
    // can grow back over the slot that held the old pointer.
    Fill(stale, 10);
    ASSERT_TRUE(stale.RemoveAt(9));
    ASSERT_EQ(stale.GetCapacity(), 10u);
    stale.SetCount(10);
    EXPECT_EQ(stale.GetAt(9), nullptr);

    zArray sized(7);
    EXPECT_EQ(sized.GetCount(), 7u);
    EXPECT_EQ(sized.GetCapacity(), 7u);
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_EQ(sized.GetAt(i), nullptr);
}

TEST(Array, InsertAndRemoveAtPositions)
{
    int p, q, r;
    zArrayOf<int> array;
    array.Insert(&q);
    array.Insert(&r);
    array.Insert(&p, 0);
    EXPECT_EQ(Elements(array), (std::vector<void*>{&p, &q, &r}));
    // Inserting before index 2 moves r up, giving p, q, p, r; the two removals below then take the
    // second p and the last element r.
    array.Insert(&p, 2);
    EXPECT_EQ(Elements(array), (std::vector<void*>{&p, &q, &p, &r}));
    EXPECT_TRUE(array.RemoveAt(2));
    EXPECT_TRUE(array.RemoveAt(-1));
    EXPECT_EQ(Elements(array), (std::vector<void*>{&p, &q}));

    // Positions past the count are refused without change.
    EXPECT_EQ(array.Insert(&r, 3), nullptr);
    // -1 is the only negative position with a meaning; -2 is refused like one beyond the end.
    EXPECT_EQ(array.Insert(&r, -2), nullptr);
    // With two elements, index 2 is already out of range for removing, setting and reading.
    EXPECT_FALSE(array.RemoveAt(2));
    EXPECT_FALSE(array.SetAt(2, &r));
    EXPECT_EQ(array.GetAt(2), nullptr);
    EXPECT_EQ(Elements(array), (std::vector<void*>{&p, &q}));

    zArray five(0);
    Fill(five, 5);
    EXPECT_FALSE(five.RemoveAt(5));
    EXPECT_EQ(five.GetCount(), 5u);
    zArray empty(0);
    EXPECT_FALSE(empty.RemoveAt(-1));
}

TEST(Array, FindIsEqualAndAssign)
{
    int p, q, r;
    zArrayOf<int> a;
    a.Insert(&p);
    a.Insert(&q);
    a.Insert(&p);
    // p is stored at 0 and 2, and the search reports the lowest index.
    EXPECT_EQ(a.Find(&p), 0);
    EXPECT_EQ(a.Find(&q), 1);
    EXPECT_EQ(a.Find(&r), -1);

    zArrayOf<int> longer;
    longer.Assign(a);
    EXPECT_EQ(Elements(longer), Elements(a));
    longer.Insert(&r);
    EXPECT_TRUE(a.IsEqual(longer));  // only this array's count is compared
    EXPECT_FALSE(longer.IsEqual(a)); // the other has fewer elements
    // Index 1 lies within the three elements that a compares, so the difference now shows from its
    // side too.
    longer.SetAt(1, &r);
    EXPECT_FALSE(a.IsEqual(longer));

    a.Assign(longer);
    EXPECT_EQ(Elements(a), Elements(longer));
}

TEST(Array, GrowStepIsKeptUsable)
{
    zArray array(0);
    // A step of 0 could never add a slot, so it is raised to 1 and three appends give a capacity
    // of exactly 3.
    array.SetGrowStep(0);
    EXPECT_EQ(array.GetGrowStep(), 1);
    Fill(array, 3);
    EXPECT_EQ(array.GetCount(), 3u);
    EXPECT_EQ(array.GetCapacity(), 3u);

    array.SetGrowStep(4);
    array.Shrink(10); // more than it has: no slots left, and no elements
    EXPECT_EQ(array.GetCapacity(), 0u);
    EXPECT_EQ(array.GetCount(), 0u);
    array.Insert(&gItems[0]);
    EXPECT_EQ(array.GetCapacity(), 4u);
}

TEST(ColorTable, FixedTableOfBlackColours)
{
    zColorTable table;
    EXPECT_EQ(table.GetCount(), 256u);
    // The table ignores a new count and keeps its 256 entries.
    table.SetCount(3);
    EXPECT_EQ(table.GetCount(), 256u);
    EXPECT_EQ(table[255], kBlack);

    table[17].Set(1, 2, 3);
    zColor wanted(1, 2, 3);
    // The search compares colour values, since the address of this local object is not in the
    // table.
    EXPECT_EQ(table.Find(&wanted), 17);
    EXPECT_EQ(table.Find(&kWhite), -1);

    zColorTable other;
    EXPECT_FALSE(other.IsEqual(table));
    other.Assign(table);
    EXPECT_TRUE(other.IsEqual(table));
}
