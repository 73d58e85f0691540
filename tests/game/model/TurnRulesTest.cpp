/*
 * Checks the single rules that a turn is built from, each on its own: ground and sky, moves and
 * fuel, the calendar, hex marks, unit visibility, spotting range and supply lines. The functions
 * read and write global state, so a test sets the globals, calls one rule and reads the globals or
 * the return value back. The hex marks link several of them: marking a range writes bits into the
 * map, and visibility is then worked out from those bits.
 */
#include <gtest/gtest.h>

#include "game/model/HexGrid.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnRules.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

using TurnRulesTest = MovementTestMap;

// With weather switched off the ground is dry and the sky clear, whatever was rolled. With it on,
// the ground changes once the mud counter reaches 3, and the kind of precipitation decides between
// mud and frost. In the last case the sky is only overcast, yet the ground freezes, because ground
// and sky come from different variables.
TEST_F(TurnRulesTest, GroundFollowsTheMudCounterOnlyWithWeatherOn)
{
    struct Case {
        uint8_t weather, mud;
        uint32_t precipitation, rolled;
        uint8_t ground;
        uint32_t sky;
    } cases[] = {
        {0, 5, SKY_RAIN, SKY_RAIN, GROUND_DRY, SKY_CLEAR},
        {1, 2, SKY_RAIN, SKY_RAIN, GROUND_DRY, SKY_RAIN},
        {1, 3, SKY_RAIN, SKY_RAIN, GROUND_MUDDY, SKY_RAIN},
        {1, 3, SKY_SNOW, SKY_OVERCAST, GROUND_FROZEN, SKY_OVERCAST},
    };
    for (const Case& c : cases) {
        weatherOption = c.weather;
        mudCounter = c.mud;
        precipitationKind = c.precipitation;
        rolledSky = c.rolled;
        seams.log.Clear();
        updateGroundState();
        EXPECT_EQ(currentGround, c.ground) << int(c.weather) << int(c.mud);
        EXPECT_EQ(currentSky, c.sky) << int(c.weather) << int(c.mud);
        // Comparing the whole log shows that the view is told exactly once, even when the ground
        // is dry.
        EXPECT_EQ(seams.log.calls, std::vector<std::string>{"MapView.SetGroundState " + std::to_string(c.ground)});
    }
}

// Moves are the smaller of allowance and fuel, but only where fuel is used. A mounted unit takes
// its truck's 6 moves, so fuel 4 leaves 4. Infantry without a transport keeps its 3 moves at fuel
// 0.
TEST_F(TurnRulesTest, MovesLeftAreCappedByFuelWhenTheUnitUsesFuel)
{
    Equip(1, INFANTRY, LEG, 3);                   // no fuel
    Equip(2, TRUCK, WHEELED, 6).maxFuel = 40;     // organic transport with fuel
    Equip(3, TRUCK, NAVAL, 8).maxFuel = 40;       // a carrier
    struct Case {
        uint16_t transport, carrier;
        uint8_t mode, fuel, moves;
    } cases[] = {
        {0, 0, MODE_OWN, 0, 3},
        {2, 0, MODE_OWN, 1, 1},       // walking, capped through the transport
        {2, 0, MODE_MOUNTED, 4, 4},
        {2, 0, MODE_MOUNTED, 0, 0},
        {2, 3, MODE_EMBARKED, 0, 8},  // embarked: never capped
    };
    for (const Case& c : cases) {
        UnitRecord& u = Place(0, 0, 1, 5, 5);
        u.transport = c.transport;
        u.carrier = c.carrier;
        u.mode = c.mode;
        u.fuel = c.fuel;
        resetMovesLeft(u);
        EXPECT_EQ(u.movesLeft, c.moves) << int(c.mode) << " fuel " << int(c.fuel);
    }
}

// Year 40 divides by 4, so February has a 29th; year 41 goes from the 28th straight to March.
// Month 0 has no length to compare with, so the day just goes from 15 to 16. daysElapsed rises by
// one in each case.
TEST_F(TurnRulesTest, DateAdvancesOverMonthsLeapYearsAndYears)
{
    struct Case {
        uint8_t day, month, year, nextDay, nextMonth, nextYear;
    } cases[] = {
        {28, 2, 40, 29, 2, 40}, {29, 2, 40, 1, 3, 40}, {28, 2, 41, 1, 3, 41},
        {31, 12, 41, 1, 1, 42}, {30, 4, 42, 1, 5, 42}, {15, 0, 42, 16, 0, 42},
    };
    for (const Case& c : cases) {
        gameDay = c.day;
        gameMonth = c.month;
        gameYear = c.year;
        daysElapsed = 7;
        advanceDate();
        EXPECT_EQ(gameDay, c.nextDay);
        EXPECT_EQ(gameMonth, c.nextMonth);
        EXPECT_EQ(gameYear, c.nextYear);
        EXPECT_EQ(daysElapsed, 8);
    }
}

TEST_F(TurnRulesTest, RangeMarksAreClippedAtTheMapEdge)
{
    // Range 0 marks the centre alone. Scanning the whole map, with mapWidth and mapHeight as the
    // last valid indexes, also finds a mark that landed in a wrong cell.
    markHexesInRange(0, 6, 6, 0x2000);
    for (uint16_t x = 0; x <= mapWidth; ++x)
        for (uint16_t y = 0; y <= mapHeight; ++y)
            EXPECT_EQ(getHexFlags(x, y), (x == 6 && y == 6) ? 0x2000 : 0);
    // A range of 3 around (1, 1) reaches past two edges. Only bit 0x4000 is compared, since (6, 6)
    // still carries 0x2000 from the first call.
    markHexesInRange(3, 1, 1, 0x4000);
    for (uint16_t x = 0; x <= mapWidth; ++x)
        for (uint16_t y = 0; y <= mapHeight; ++y)
            EXPECT_EQ((getHexFlags(x, y) & 0x4000) != 0, hexDistance(x, y, 1, 1) <= 3) << x << "," << y;
}

// A spotted tank is shown at once, while a submarine also needs an enemy next to it. Without one
// its flags are left alone rather than cleared, which is why the same call keeps 0 in one step and
// 1 in the next.
TEST_F(TurnRulesTest, SubmarineShowsOnlyWithAnEnemyNextToIt)
{
    Equip(1, UBOAT, NAVAL, 3);
    Equip(2, TANK, TRACKED, 3);
    UnitRecord& sub = Place(1, 0, 1, 6, 6);
    UnitRecord& tank = Place(1, 1, 2, 9, 9);
    sub.visible = sub.seen = 0;
    tank.visible = tank.seen = 0;
    markHexesInRange(1, 6, 6, kSpottedMark);
    markHexesInRange(0, 9, 9, kSpottedMark);
    updateUnitVisibility(1);
    EXPECT_EQ(sub.seen, 0);    // spotted, but nobody next to it: flags as they were
    EXPECT_EQ(tank.seen, 1);
    sub.seen = sub.visible = 1;
    updateUnitVisibility(1);
    EXPECT_EQ(sub.seen, 1);
    Place(0, 0, 2, 6, 7);
    sub.seen = sub.visible = 0;
    updateUnitVisibility(1);
    EXPECT_EQ(sub.seen, 1);
    EXPECT_EQ(sub.visible, 1);

    // Unspotted units hide, unless every unit is visible.
    setHexFlags(9, 9, 0);
    updateUnitVisibility(1);
    EXPECT_EQ(tank.seen, 0);
    // lookMode 1 shows the tank although its hex has no mark any more.
    lookMode = 1;
    updateUnitVisibility(1);
    EXPECT_EQ(tank.seen, 1);
}

TEST_F(TurnRulesTest, SpotRangeShrinksInBadWeather)
{
    Equip(1, FIGHTER, AIR, 6, 1).spotRange = 4;
    Equip(2, TANK, TRACKED, 3).spotRange = 3;
    Place(0, 0, 1, 5, 5);
    Place(0, 1, 2, 6, 6);
    struct Case {
        uint8_t weather;
        uint32_t sky;
        uint8_t air, ground;
    } cases[] = {{1, SKY_CLEAR, 4, 3}, {1, SKY_OVERCAST, 2, 3}, {1, SKY_RAIN, 1, 1},
                 {1, SKY_SNOW, 1, 1},  {0, SKY_SNOW, 4, 3}};
    for (const Case& c : cases) {
        weatherOption = c.weather;
        currentSky = c.sky;
        // getSpotRange takes the slot first and the side second, the other way round from Place,
        // so (1, 0) is the tank of side 0.
        EXPECT_EQ(getSpotRange(0, 0), c.air) << c.sky;
        EXPECT_EQ(getSpotRange(1, 0), c.ground) << c.sky;
    }
    // Even a range of 0 in the table counts as 1, so a unit sees the hexes next to it.
    equipmentTable[2].spotRange = 0;
    EXPECT_EQ(getSpotRange(1, 0), 1);
}

TEST_F(TurnRulesTest, SupplyMarksCoverOwnSupplyHexesAndTheirNeighboursOnly)
{
    // The filling pattern shows which bits are touched: the top four are cleared from each cell
    // checked, 0xE000 is set near own supply, and the low twelve (0x234) survive.
    for (uint32_t c = 0; c < mapCellCount(); ++c)
        gmMap[c] = 0x1234;
    setMapData(0, 0, SUPPLY_LAYER, 3);   // a corner hex of side 0
    setMapData(0, 0, OWNER_LAYER, 0);
    setMapData(8, 8, SUPPLY_LAYER, 1);   // an airfield of side 1
    setMapData(8, 8, OWNER_LAYER, 1);
    updateSupplyMarks();
    EXPECT_EQ(getHexFlags(0, 0), 0xE234);
    EXPECT_EQ(getHexFlags(0, 1), 0xE234);
    EXPECT_EQ(getHexFlags(1, 0), 0xE234);
    EXPECT_EQ(getHexFlags(2, 2), 0x0234);
    EXPECT_EQ(getHexFlags(8, 8), 0x0234);
    EXPECT_EQ(getHexFlags(mapWidth, mapHeight), 0x0234);
}

TEST_F(TurnRulesTest, StraightLineMeetsEnemiesOnlyWithinTheSegment)
{
    Equip(2, TANK, TRACKED, 3);
    // (2,2) to (3,12): the walk goes down column 2 to row 12, then one column.
    Place(1, 0, 2, 3, 16);   // beyond the end row of the last column
    EXPECT_FALSE(lineMeetsEnemy(2, 2, 3, 12));
    Place(1, 0, 2, 3, 13);   // next to the end hex
    EXPECT_TRUE(lineMeetsEnemy(2, 2, 3, 12));
    // Swapping the ends must not change the answer.
    EXPECT_TRUE(lineMeetsEnemy(3, 12, 2, 2));
    Place(1, 0, 2, 12, 2);
    EXPECT_FALSE(lineMeetsEnemy(2, 2, 3, 12));
    EXPECT_TRUE(lineMeetsEnemy(2, 2, 14, 2));   // along a row
    EXPECT_TRUE(lineMeetsEnemy(12, 0, 12, 9));  // along a column
    EXPECT_FALSE(lineMeetsEnemy(-5, -5, -1, 40)); // off the map: nothing to meet
}

// The side's own start hex is supplied by itself, so (4, 4) still counts after an enemy has cut
// the line that (10, 4) depends on. That line runs along row 4 to (16, 4), and a tank at (13, 5)
// blocks it without standing on it.
TEST_F(TurnRulesTest, SupplyLineFromOwnStartHexOrAFreeLine)
{
    Equip(2, TANK, TRACKED, 3);
    supplyHexes[0][0] = {4, 4};
    EXPECT_TRUE(hasSupplyLine(4, 4));
    EXPECT_FALSE(hasSupplyLine(10, 4));   // no own flagged supply hex anywhere
    setMapData(16, 4, FLAG_LAYER, 1);
    setMapData(16, 4, SUPPLY_LAYER, 3);
    setMapData(16, 4, OWNER_LAYER, 0);
    EXPECT_TRUE(hasSupplyLine(10, 4));
    Place(1, 0, 2, 13, 5);                // next to the line
    EXPECT_FALSE(hasSupplyLine(10, 4));
    EXPECT_TRUE(hasSupplyLine(4, 4));
}

}  // namespace
