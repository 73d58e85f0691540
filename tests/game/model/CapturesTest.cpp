#include <gtest/gtest.h>

#include <vector>

#include "game/model/Captures.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

class CapturesTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        Equip(1, INFANTRY, LEG, 3);
        Equip(2, TANK, TRACKED, 4);
        Equip(3, ARTILLERY, TOWED, 2);
        // (5,5) a town of side 1, (8,8) and (12,8) victory hexes of side 1,
        // (3,3) a victory hex of side 0.
        Flagged(5, 5, 1, 7, false);
        Flagged(8, 8, 1, 7, true);
        Flagged(12, 8, 1, 7, true);
        Flagged(3, 3, 0, 6, true);
        victoryHexes[0] = {8, 8};
        victoryHexes[1] = {12, 8};
        victoryHexes[2] = {3, 3};
        turnsRemaining = 10;
        sidePrestige[0] = 100;
        sidePrestige[1] = 100;
    }

    static void Flagged(uint16_t x, uint16_t y, uint16_t owner, uint16_t flag, bool victory)
    {
        setMapData(x, y, OWNER_LAYER, owner);
        setMapData(x, y, FLAG_LAYER, flag);
        CityHex& hex = cityHexes[cityHexCount++];
        hex = {};
        hex.x = x;
        hex.y = y;
        hex.victory = victory ? 1 : 0;
    }
};

TEST_F(CapturesTest, OnlyLandCombatClassesCapture)
{
    struct Case {
        uint16_t row;
        uint8_t mode;
        uint16_t carrier;
        bool captures;
    } cases[] = {
        {1, MODE_OWN, 0, true},
        {2, MODE_OWN, 0, true},
        {1, MODE_MOUNTED, 0, true},   // on its organic transport
        {1, MODE_EMBARKED, 9, false}, // carried by a ship or plane
        {3, MODE_OWN, 0, false},      // artillery
    };
    for (const Case& c : cases) {
        setMapData(5, 5, OWNER_LAYER, 1);
        UnitRecord& u = Place(0, 0, c.row, 5, 5);
        u.mode = c.mode;
        u.carrier = c.carrier;
        captureHex(0, 0);
        EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), c.captures ? 0 : 1) << c.row << " mode " << int(c.mode);
    }
    // A unit in the reserve does not capture either.
    setMapData(5, 5, OWNER_LAYER, 1);
    Place(0, 0, 1, 5, 5).reserveStrength = 4;
    captureHex(0, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 1);
}

TEST_F(CapturesTest, CaptureChangesOwnerFlagAndPostsTheEvent)
{
    sideIsComputer[1] = 0;
    Place(0, 4, 2, 5, 5).nation = 3;
    seams.log.Clear();
    captureHex(4, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 0);
    EXPECT_EQ(getMapData(5, 5, FLAG_LAYER), 3);
    EXPECT_EQ(sidePrestige[0], 140);
    EXPECT_EQ(sidePrestige[1], 100);   // a human loser loses nothing
    const std::vector<std::string> expected = {"Records.PostCapture 16 0 4 5 5 1 \"\"",
                                               "MapView.SetSpecialHexOwner 5 5 0 3"};
    EXPECT_EQ(seams.log.calls, expected);
    EXPECT_EQ(capturedHexLog.count, 1);
    EXPECT_EQ(capturedHexLog.turn[0], 10);
    EXPECT_EQ(captureCount, 0);   // only victory hexes count
}

TEST_F(CapturesTest, FlagFiftyFallsOnlyToInfantryOnFoot)
{
    setMapData(5, 5, FLAG_LAYER, 50);
    Place(0, 0, 2, 5, 5);
    captureHex(0, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 1);
    UnitRecord& foot = Place(0, 0, 1, 5, 5);
    foot.mode = MODE_MOUNTED;
    captureHex(0, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 1);
    foot.mode = MODE_OWN;
    captureHex(0, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 0);
    EXPECT_EQ(getMapData(5, 5, FLAG_LAYER), 1);   // now the captor's flag: any class may retake it
    Place(1, 0, 2, 5, 5);
    captureHex(0, 1);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 1);
}

TEST_F(CapturesTest, PrestigeIsPaidOncePerSideAndComputerLoserPaysOnce)
{
    sideIsComputer[1] = 1;
    Place(0, 0, 2, 5, 5);
    Place(1, 0, 2, 5, 5);
    captureHex(0, 0);                 // side 0 takes it: +40, the computer loses 20
    EXPECT_EQ(sidePrestige[0], 140);
    EXPECT_EQ(sidePrestige[1], 80);
    captureHex(0, 1);                 // side 1 retakes it: +40; side 0 is human
    EXPECT_EQ(sidePrestige[1], 120);
    EXPECT_EQ(sidePrestige[0], 140);
    captureHex(0, 0);                 // again: nothing more either way
    EXPECT_EQ(sidePrestige[0], 140);
    EXPECT_EQ(sidePrestige[1], 120);

    // The cap: no gain at 65000 - gain or more; a loss stops at 0.
    setMapData(12, 8, OWNER_LAYER, 1);
    sidePrestige[0] = 64920;
    sidePrestige[1] = 10;
    Place(0, 1, 2, 12, 8);
    captureHex(1, 0);
    EXPECT_EQ(sidePrestige[0], 64920);
    EXPECT_EQ(sidePrestige[1], 0);
    EXPECT_EQ(captureCount, 1);
}

TEST_F(CapturesTest, LastVictoryHexEndsTheBattle)
{
    Place(0, 0, 2, 8, 8);
    captureHex(0, 0);
    EXPECT_EQ(scenarioOutcome, 0);   // side 1 still holds (12,8)
    Place(0, 1, 2, 12, 8);
    captureHex(1, 0);
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(outcomeByCapture, 1);
    EXPECT_EQ(sidePrestige[0], 260);
}

TEST_F(CapturesTest, FlaggedHexWithoutAnEntryChangesHandsWithoutPrestige)
{
    setMapData(14, 4, OWNER_LAYER, 1);
    setMapData(14, 4, FLAG_LAYER, 7);
    Place(0, 0, 2, 14, 4);
    captureHex(0, 0);
    EXPECT_EQ(getMapData(14, 4, OWNER_LAYER), 0);
    EXPECT_EQ(getMapData(14, 4, FLAG_LAYER), 1);
    EXPECT_EQ(sidePrestige[0], 100);
    EXPECT_EQ(seams.log.Count("Records.PostCapture"), 1u);
}

TEST_F(CapturesTest, LogKeepsAHexForTwoTurns)
{
    Place(0, 0, 2, 5, 5);
    captureHex(0, 0);   // captured at turnsRemaining 10
    const struct {
        uint8_t turnsRemaining;
        bool recent;
    } cases[] = {{10, true}, {9, true}, {8, false}};
    for (const auto& c : cases) {
        turnsRemaining = c.turnsRemaining;
        EXPECT_EQ(capturedRecently(5, 5), c.recent) << int(c.turnsRemaining);
    }
    EXPECT_EQ(capturedHexLog.count, 0);

    // A full log takes no entry; the capture still happens.
    capturedHexLog.count = kCapturedHexRoom;
    for (int i = 0; i < kCapturedHexRoom; ++i) {
        capturedHexLog.column[i] = 1;
        capturedHexLog.row[i] = static_cast<uint16_t>(i);
        capturedHexLog.turn[i] = turnsRemaining;
    }
    setMapData(5, 5, OWNER_LAYER, 1);
    captureHex(0, 0);
    EXPECT_EQ(getMapData(5, 5, OWNER_LAYER), 0);
    EXPECT_EQ(capturedHexLog.count, kCapturedHexRoom);
    EXPECT_FALSE(capturedRecently(5, 5));

    // A damaged count is brought back into range.
    capturedHexLog.count = 3000;
    expireCapturedHexes();
    EXPECT_EQ(capturedHexLog.count, kCapturedHexRoom);
    capturedHexLog.count = -4;
    EXPECT_FALSE(capturedRecently(1, 0));
    EXPECT_EQ(capturedHexLog.count, 0);
}

// A log read from a file keeps only what can matter on its map at its turn: entries off the map (a scenario's log
// an earlier build carried into a smaller map) or expired go, the rest keep their order; a damaged count is left for
// the reader to refuse.
TEST(CapturedHexLogOnReading, DropsEntriesOffTheMapAndExpired)
{
    struct Entry {
        uint16_t column, row, turn;
    };
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::vector<Entry> kept;
    } cases[] = {
        {"all in play", {{3, 4, 10}, {45, 33, 11}}, {{3, 4, 10}, {45, 33, 11}}},
        {"off the map", {{47, 4, 10}, {3, 4, 10}, {5, 34, 10}, {45, 33, 10}}, {{3, 4, 10}, {45, 33, 10}}},
        {"expired", {{3, 4, 12}, {3, 5, 11}, {3, 6, 9}}, {{3, 5, 11}, {3, 6, 9}}},
        {"nothing left", {{47, 4, 10}, {3, 4, 40}}, {}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        CapturedHexLog log{};
        log.count = static_cast<int16_t>(c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            log.column[i] = c.entries[i].column;
            log.row[i] = c.entries[i].row;
            log.turn[i] = c.entries[i].turn;
        }
        dropStaleCapturedHexes(log, 45, 33, 10);   // a 46 x 34 map, 10 turns left
        ASSERT_EQ(log.count, static_cast<int16_t>(c.kept.size())) << c.what;
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(log.column[i], c.kept[i].column) << c.what << " entry " << i;
            EXPECT_EQ(log.row[i], c.kept[i].row) << c.what << " entry " << i;
            EXPECT_EQ(log.turn[i], c.kept[i].turn) << c.what << " entry " << i;
        }
    }
    for (int16_t damaged : {int16_t(-1), int16_t(kCapturedHexRoom + 1)}) {
        CapturedHexLog log{};
        log.count = damaged;
        dropStaleCapturedHexes(log, 45, 33, 10);
        EXPECT_EQ(log.count, damaged);
    }
}

}  // namespace
