// The special hex list: rebuilds from the map layers and the carriers, captures.
#include <gtest/gtest.h>

#include "game/mapview/SpecialHexes.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

// Tests a list derived from the map layers, the victory hexes and the carriers. A rebuild scans
// the layers column by column, raises the flag of a victory hex to its objective form (7 becomes
// 31), and then appends the carriers. A capture changes the entries at its hex in place, or
// appends one, without a new scan. Layers, `victoryHexes` and units are therefore set before
// `buildSpecialHexList` is called, and captures come after it.
class SpecialHexesTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        resetSpecialHexes();
        Equip(1, INFANTRY, LEG, 3);
        // Equipment row 9 is what makes a placed unit a carrier in these tests; row 1 is the plain
        // unit that must not be listed.
        Equip(9, CARRIER, NAVAL, 6);
    }
    void TearDown() override
    {
        resetSpecialHexes();
        MovementTestMap::TearDown();
    }

    // Writes the layers only; the list does not see the change until the next rebuild.
    static void Flag(uint16_t x, uint16_t y, uint16_t owner, uint16_t flag, uint16_t source = 0)
    {
        setMapData(x, y, OWNER_LAYER, owner);
        setMapData(x, y, FLAG_LAYER, flag);
        setMapData(x, y, SUPPLY_LAYER, source);
    }

    // Returns copies in list order. A flagged hex with a carrier on it has two entries, the flag's
    // first.
    static std::vector<SpecialHex> EntriesAt(int16_t x, int16_t y)
    {
        std::vector<SpecialHex> found;
        for (int i = 0; i < specialHexCount; ++i)
            if (specialHexes[i].column == x && specialHexes[i].row == y)
                found.push_back(specialHexes[i]);
        return found;
    }
};

TEST_F(SpecialHexesTest, RebuildListsFlagsInColumnOrderThenCarriers)
{
    // Set out of column and row order on purpose, so that a sorted result can only come from the
    // scan.
    Flag(4, 2, 1, 7, 3);
    Flag(2, 9, 0, 5, 1);
    Flag(2, 3, 2, 50, 0);    // unflagged objective: listed, never drawn
    Flag(7, 7, 1, 7, 2);     // a victory hex
    Flag(6, 6, 1, 30, 0);    // already an objective form: not raised again
    victoryHexes[0] = {7, 7};
    victoryHexes[1] = {6, 6};
    victoryHexes[2] = {2, 3};
    Place(1, 4, 9, 11, 12);  // a carrier of side 1
    Place(0, 3, 9, 2, 9);    // a carrier of side 0 on a flagged hex
    Place(0, 5, 9, 255, 255).x = kOffMap;   // waiting off the map: no entry
    Place(0, 6, 1, 8, 8);    // not a carrier
    buildSpecialHexList();

    struct Expected {
        int16_t x, y;
        // Hex 2,9 appears twice, once for its flag and once for the carrier. The carriers come
        // last, side 0 before side 1 although side 1's was placed first. Flag 30 at 6,6 stays as
        // it is and gets no objective mark.
        uint8_t owner, flag, source, objective;
    } expected[] = {
        {2, 3, 2, 50, 0, 0}, {2, 9, 0, 5, 1, 0}, {4, 2, 1, 7, 3, 0}, {6, 6, 1, 30, 0, 0},
        {7, 7, 1, 31, 2, 1}, {2, 9, 0, 100, 1, 0}, {11, 12, 1, 100, 1, 0},
    };
    ASSERT_EQ(specialHexCount, std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const SpecialHex& e = specialHexes[i];
        const Expected& x = expected[i];
        EXPECT_EQ(e.column, x.x) << i;
        EXPECT_EQ(e.row, x.y) << i;
        EXPECT_EQ(e.owner, x.owner) << i;
        EXPECT_EQ(e.flag, x.flag) << i;
        EXPECT_EQ(e.source, x.source) << i;
        EXPECT_EQ(e.objective, x.objective) << i;
        EXPECT_EQ(e.valid, 1) << i;
    }
}

TEST_F(SpecialHexesTest, RebuildScansTheLastColumnAndRow)
{
    // `mapWidth` and `mapHeight` are the last indexes, not counts, so a scan that stopped short of
    // them would miss these hexes.
    Flag(mapWidth, 0, 1, 3);
    Flag(0, mapHeight, 0, 4);
    Flag(mapWidth, mapHeight, 1, 5);
    buildSpecialHexList();
    EXPECT_EQ(EntriesAt(static_cast<int16_t>(mapWidth), 0).size(), 1u);
    EXPECT_EQ(EntriesAt(0, static_cast<int16_t>(mapHeight)).size(), 1u);
    EXPECT_EQ(EntriesAt(static_cast<int16_t>(mapWidth), static_cast<int16_t>(mapHeight)).size(), 1u);
}

TEST_F(SpecialHexesTest, AFullListKeepsTheFirst255InColumnOrderAndNoCarriers)
{
    // 21 * 17 = 357 flagged hexes, more than the 255 the list holds.
    MakeMap(20, 16);   // 21 x 17 hexes, every one flagged
    for (uint16_t x = 0; x <= mapWidth; ++x)
        for (uint16_t y = 0; y <= mapHeight; ++y)
            Flag(x, y, 0, 1);
    Place(0, 0, 9, 3, 3);
    buildSpecialHexList();
    ASSERT_EQ(specialHexCount, kSpecialHexCapacity);
    // Columns of 17 rows: entry 254 is column 14, row 16.
    EXPECT_EQ(specialHexes[254].column, 14);
    // 14 full columns of 17 make 238 entries, and 238 + 16 = 254.
    EXPECT_EQ(specialHexes[254].row, 16);
    // Carriers are appended after the flags, so a list filled by flags has no room for them.
    for (int i = 0; i < specialHexCount; ++i)
        EXPECT_NE(specialHexes[i].flag, kCarrierFlag);
    // A capture on a hex past the list appends nothing.
    setSpecialHexOwner(20, 16, 1, 2);
    EXPECT_EQ(specialHexCount, kSpecialHexCapacity);
    EXPECT_TRUE(EntriesAt(20, 16).empty());
}

TEST_F(SpecialHexesTest, CaptureSetsOwnerAndFlagOfEveryEntryAtTheHex)
{
    Flag(5, 5, 1, 7);   // objective
    Flag(9, 9, 1, 7);   // plain, with a carrier on it
    victoryHexes[0] = {5, 5};
    Place(1, 2, 9, 9, 9);
    buildSpecialHexList();

    setSpecialHexOwner(5, 5, 0, 7);
    ASSERT_EQ(EntriesAt(5, 5).size(), 1u);
    EXPECT_EQ(EntriesAt(5, 5)[0].owner, 0);
    EXPECT_EQ(EntriesAt(5, 5)[0].flag, 31);

    setSpecialHexOwner(9, 9, 0, 7);
    const std::vector<SpecialHex> both = EntriesAt(9, 9);
    ASSERT_EQ(both.size(), 2u);
    // The carrier's entry is changed along with the flag's: its flag goes from 100 to 7.
    for (const SpecialHex& e : both) {
        EXPECT_EQ(e.owner, 0);
        EXPECT_EQ(e.flag, 7);
    }
}

TEST_F(SpecialHexesTest, CaptureOfAHexWithoutEntryAppendsOne)
{
    victoryHexes[0] = {3, 4};
    // A victory hex without a flag in the layers gets no entry, so the list is empty here and both
    // captures append.
    buildSpecialHexList();
    setSpecialHexOwner(3, 4, 1, 6);
    setSpecialHexOwner(8, 1, 0, 2);
    ASSERT_EQ(specialHexCount, 2);
    // Flag 6 in its objective form, 6 + 24 = 30; the plain hex keeps its flag 2.
    EXPECT_EQ(specialHexes[0].flag, 30);
    EXPECT_EQ(specialHexes[0].objective, 1);
    EXPECT_EQ(specialHexes[0].owner, 1);
    EXPECT_EQ(specialHexes[1].flag, 2);
    EXPECT_EQ(specialHexes[1].objective, 0);
    EXPECT_EQ(specialHexes[1].valid, 1);
    EXPECT_TRUE(findSpecialHex(3, 4));
}

TEST_F(SpecialHexesTest, FindAnswersFromTheFirstEntryAtTheHex)
{
    Flag(4, 4, 1, 3);
    victoryHexes[0] = {4, 4};
    Place(1, 0, 9, 4, 4);    // carrier on the objective
    Place(1, 1, 9, 10, 10);  // carrier alone
    Flag(6, 6, 1, 3);        // plain
    buildSpecialHexList();
    // Two entries share this hex and the carrier's is no objective; the answer is true because the
    // flag's entry comes first.
    EXPECT_TRUE(findSpecialHex(4, 4));
    EXPECT_FALSE(findSpecialHex(10, 10));
    // Being listed is not enough: the entry has to be an objective.
    EXPECT_FALSE(findSpecialHex(6, 6));
    EXPECT_FALSE(findSpecialHex(1, 1));
}

TEST_F(SpecialHexesTest, StoredFormIsNineBytesFieldByField)
{
    const SpecialHex entry{-2, 300, 1, 31, 3, 1, 1};
    uint8_t bytes[kSpecialHexBytes];
    packSpecialHex(entry, bytes);
    // The two coordinates are 16-bit with the low byte first: -2 is FE FF, and 300 = 0x012C is 2C
    // 01. Five single bytes follow, 4 + 5 = 9.
    const uint8_t expected[kSpecialHexBytes] = {0xFE, 0xFF, 0x2C, 0x01, 1, 31, 3, 1, 1};
    EXPECT_EQ(0, std::memcmp(bytes, expected, sizeof bytes));
    SpecialHex back{};
    unpackSpecialHex(bytes, back);
    EXPECT_EQ(back.column, -2);
    EXPECT_EQ(back.row, 300);
    EXPECT_EQ(back.flag, 31);
}

} // namespace
