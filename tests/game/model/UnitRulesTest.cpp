/*
 * Checks the rules for single units: how many strength points and supplies a unit can get, who
 * stands around a hex, default names, the walk to the next unit, and small queries about the
 * cursor, hex marks and moves. The replacement and supply functions only compute; they return
 * their amounts through reference parameters and leave the unit as it is, so a test can ask again
 * and again about the same unit. The selection tests depend on two globals, the selected slot and
 * the last slot the walk chose.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/model/EngineFlags.h"
#include "game/model/MapViewState.h"
#include "game/model/UnitRules.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

class UnitRulesTest : public MovementTestMap {
protected:
    void SetUp() override
    {
        MovementTestMap::SetUp();
        // A strength point costs a quarter of this multiple: 40 makes it 10 prestige.
        Equip(1, INFANTRY, LEG, 3).prestigeMultiple = 40;
        Equip(2, DESTROYER, NAVAL, 5).prestigeMultiple = 10;
        Equip(3, CARRIER, NAVAL, 5).prestigeMultiple = 10;
        Equip(4, LVLBOMBER, AIR, 8, 1);
        Equip(5, FIGHTER, AIR, 8, 1);
        Equip(6, TANK, TRACKED, 4).prestigeMultiple = 0;
    }
};

// The unit has strength 5 and misses 5 points, but prestige 30 pays for three at 10 each. The new
// men dilute the experience: 2 levels and 50 points are 250, and with three of ten replaced 7/10
// remain, 175. With all five replaced it is 125.
TEST_F(UnitRulesTest, NormalReplacementsAreLimitedByPrestigePointByPoint)
{
    UnitRecord& u = Place(0, 0, 1, 5, 5, 5);
    u.experienceLevel = 2;
    u.experience = 50;
    sidePrestige[0] = 30;
    uint16_t experience = 0, cost = 0;
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 3);   // 4 x 30 = 120 covers 40 x 3
    EXPECT_EQ(cost, 30);
    EXPECT_EQ(experience, (10 - 3) * 250 / 10);

    sidePrestige[0] = 1000;
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 5);
    EXPECT_EQ(experience, 125);
    // One enemy leaves 5 x 2/3 = 3 after rounding down. The second argument is that number of
    // enemies, given by the caller and not looked up on the map.
    EXPECT_EQ(computeReplacements(0, 1, experience, cost, 0), 3);   // a third off per adjacent enemy
    EXPECT_EQ(computeReplacements(0, 7, experience, cost, 0), 0);   // three or more: nothing
    EXPECT_EQ(cost, 0);

    setMapData(5, 5, TERRAIN_LAYER, 6);
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 1);   // a quarter, at least 1

    // A large prestige is compared wide.
    setMapData(5, 5, TERRAIN_LAYER, 1);
    // 4 x 20000 = 80000 is more than 16 bits can hold.
    sidePrestige[0] = 20000;
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 5);
}

// A ship at strength 5 misses as many points as the infantry did but gets at most 2, a carrier 1.
TEST_F(UnitRulesTest, ShipsReplaceFewAndEliteReplacesOnePointAtFullPrice)
{
    sidePrestige[0] = 5000;
    uint16_t experience = 0, cost = 0;
    Place(0, 0, 2, 5, 5, 5);
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 2);
    Place(0, 0, 3, 5, 5, 5);
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 1);

    UnitRecord& u = Place(0, 0, 1, 5, 5, 10);
    u.experienceLevel = 2;
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 0);
    // The last argument asks for an elite point. It costs the full 40 instead of 10 and leaves the
    // experience of 200 undiluted, and it can lift the unit above 10, up to 10 plus its level,
    // here 12.
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 1), 1);
    EXPECT_EQ(cost, 40);
    EXPECT_EQ(experience, 200);
    u.strength = 12;
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 1), 0);   // at 10 + level
    u.strength = 11;
    EXPECT_EQ(computeReplacements(0, 1, experience, cost, 1), 0);   // an enemy next to it

    // Free equipment costs nothing, even with no prestige.
    sidePrestige[0] = 0;
    // With a multiple of 0, prestige sets no limit and the unit gets all 6 missing points.
    Place(0, 0, 6, 5, 5, 4);
    EXPECT_EQ(computeReplacements(0, 0, experience, cost, 0), 6);
    EXPECT_EQ(cost, 0);
}

TEST_F(UnitRulesTest, ResupplyByKindSourceAndEnemies)
{
    equipmentTable[1].maxFuel = 0;
    equipmentTable[1].maxAmmo = 10;
    equipmentTable[4].maxFuel = 40;
    equipmentTable[4].maxAmmo = 6;
    equipmentTable[5].maxFuel = 40;
    equipmentTable[5].maxAmmo = 6;
    uint8_t fuel = 0, ammo = 0;

    // Ground, away from a source: half the capacity; one enemy next to it stops it.
    UnitRecord& foot = Place(0, 0, 1, 5, 5);
    foot.ammo = 0;
    EXPECT_TRUE(computeResupply(0, 0, fuel, ammo));
    EXPECT_EQ(ammo, 5);
    EXPECT_EQ(fuel, 0);
    EXPECT_FALSE(computeResupply(0, 1, fuel, ammo));
    // Two thirds of 5 are 3 after rounding down.
    currentSky = SKY_RAIN;   // rain costs a third away from a source
    EXPECT_TRUE(computeResupply(0, 0, fuel, ammo));
    EXPECT_EQ(ammo, 3);
    // On an own supply city, enemies cut by thirds and rain costs nothing.
    setMapData(5, 5, SUPPLY_LAYER, 3);
    setMapData(5, 5, OWNER_LAYER, 0);
    // Half the capacity, 5, is still the starting amount on a source; two enemies leave a third of
    // it, 1 after rounding down.
    EXPECT_TRUE(computeResupply(0, 2, fuel, ammo));
    EXPECT_EQ(ammo, 1);
    currentSky = SKY_CLEAR;
    foot.ammo = 9;
    EXPECT_TRUE(computeResupply(0, 0, fuel, ammo));
    EXPECT_EQ(ammo, 1);   // never beyond what is missing

    // Air units only at an own airfield or, for fighters, over an own carrier.
    Place(0, 1, 2, 9, 9).equipment = 3;
    UnitRecord& bomber = Place(0, 2, 4, 9, 9);
    bomber.fuel = 0;
    bomber.ammo = 0;
    EXPECT_FALSE(computeResupply(2, 0, fuel, ammo));
    UnitRecord& fighter = Place(0, 3, 5, 9, 9);
    fighter.fuel = 0;
    fighter.ammo = 0;
    EXPECT_TRUE(computeResupply(3, 0, fuel, ammo));
    EXPECT_EQ(fuel, 40);
    EXPECT_EQ(ammo, 6);
}

TEST_F(UnitRulesTest, UnitsAroundAHex)
{
    Equip(7, FIGHTER, AIR, 6, 1);
    Place(1, 0, 1, 6, 6);
    Place(1, 1, 1, 6, 5);
    Place(1, 2, 7, 7, 6);
    Place(1, 3, 1, 6, 8);       // two rows away
    Place(1, 4, 1, 6, 7, 0);    // empty slot
    // The unit on the centre hex counts as well, with the two next to it. The ground count leaves
    // out the fighter at (7, 6).
    EXPECT_EQ(countUnitsAround(6, 6, 1), 3);
    EXPECT_EQ(countGroundUnitsAround(6, 6, 1), 2);
    EXPECT_EQ(countUnitsAround(6, 6, 0), 0);
    // Coordinates off the map give 0.
    EXPECT_EQ(countUnitsAround(255, 255, 1), 0);
}

// A name holds 19 characters and a closing zero, so a longer ordinal cuts more off the equipment
// name: "112th " leaves 13 characters. Numbers ending in 11 or 12 take "th", while 22 takes "nd".
// Slot 255 plus one wraps to 0 in a byte.
TEST_F(UnitRulesTest, DefaultNames)
{
    std::strcpy(equipmentTable[1].name, "Grenadiers 1943 Mk");
    const struct {
        uint8_t slot;
        const char* name;
    } cases[] = {{0, "1st Grenadiers 1943"}, {1, "2nd Grenadiers 1943"}, {2, "3rd Grenadiers 1943"},
                 {10, "11th Grenadiers 194"}, {11, "12th Grenadiers 194"}, {21, "22nd Grenadiers 194"},
                 {111, "112th Grenadiers 19"}, {255, "0th Grenadiers 1943"}};
    for (const auto& c : cases) {
        UnitRecord& u = Place(0, c.slot == 255 ? 5 : c.slot, 1, 5, 5);
        // Filling the field first shows that the function writes the closing zero itself.
        std::memset(u.name, 'x', sizeof u.name);
        makeDefaultUnitName(u, c.slot);
        EXPECT_STREQ(u.name, c.name);
        EXPECT_EQ(u.name[19], '\0');
    }
}

// Slot 7 has moved and slot 12 is in reserve, so the walk goes 3, 9 and round to 3 again. The
// selected unit is passed over, otherwise the walk would stay where it is.
TEST_F(UnitRulesTest, NextUnitCycleSkipsTheSelectedAndFinishedUnits)
{
    Place(0, 3, 1, 5, 5);
    Place(0, 7, 1, 5, 6).hasMoved = 1;
    Place(0, 9, 1, 5, 7);
    Place(0, 12, 1, 5, 8).reserveStrength = 3;
    selectedUnitSlot = 199;   // the start of a side's turn
    ASSERT_TRUE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, 3);
    ASSERT_TRUE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, 9);
    ASSERT_TRUE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, 3);

    // Deselected: the walk goes on after the last unit chosen.
    selectedUnitSlot = kNoSlot;
    ASSERT_TRUE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, 9);

    // hasNextUnit is a query: no selection changes.
    selectedUnitSlot = kNoSlot;
    EXPECT_TRUE(hasNextUnit());
    EXPECT_EQ(selectedUnitSlot, kNoSlot);
    // Now slots 3 and 9 are finished too, and the two functions differ: the query finds the
    // reserve unit in slot 12, but the selection does not take it and leaves selectedUnitSlot
    // unchanged.
    unitRecordOf(3, 0)->hasActed = 1;
    unitRecordOf(9, 0)->hasActed = 1;
    EXPECT_TRUE(hasNextUnit());   // the reserve unit counts here
    EXPECT_FALSE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, kNoSlot);

    // At start-up every slot is examined, slot 0 included.
    lastNextUnitSlot = kNoSlot;
    Place(0, 0, 1, 6, 5);
    ASSERT_TRUE(selectNextUnit());
    EXPECT_EQ(selectedUnitSlot, 0);
}

// Two units share a hex on different levels, and the last argument says which is wanted first: 0
// finds the infantry, 1 the fighter. On an empty hex both outputs become 255, so the old values
// cannot be taken for a unit.
TEST_F(UnitRulesTest, UnitAtCursorPrefersTheLevelAndReportsNone)
{
    Equip(7, FIGHTER, AIR, 6, 1);
    Place(1, 4, 1, 6, 6);
    Place(0, 8, 7, 6, 6);
    currentHex = {6, 6};
    uint8_t side = 0, slot = 0;
    ASSERT_TRUE(unitAtCursor(side, slot, 0));
    EXPECT_EQ(side, 1);
    EXPECT_EQ(slot, 4);
    ASSERT_TRUE(unitAtCursor(side, slot, 1));
    EXPECT_EQ(side, 0);
    EXPECT_EQ(slot, 8);
    currentHex = {7, 7};
    EXPECT_FALSE(unitAtCursor(side, slot, 0));
    EXPECT_EQ(side, 255);
    EXPECT_EQ(slot, 255);
}

TEST_F(UnitRulesTest, HexFlagsAreClearedOrCopiedFromAnotherMark)
{
    setHexFlags(2, 2, 0x2000 | 0x8000 | 0x0123);
    setHexFlags(3, 3, 0x8000 | 0x0456);
    // The first argument is the mark to read and the second the mark to rewrite. (2, 2) has 0x2000
    // and so keeps 0x8000, while (3, 3) lacks it and loses 0x8000.
    resetHexFlags(0x2000, 0x8000);
    EXPECT_EQ(getHexFlags(2, 2), 0xA123);
    EXPECT_EQ(getHexFlags(3, 3), 0x0456);
    // With no mark to read, the second one is simply cleared on the map; other bits stay.
    resetHexFlags(0, 0x2000);
    EXPECT_EQ(getHexFlags(2, 2), 0x8123);
}

// Side 0 is to move, so its unit shows the 1 move left, while side 1's shows the full 3. Without
// the supply option the full allowance is shown for side 0 too.
TEST_F(UnitRulesTest, MovesShownForTheSideToMoveOrTheFullAllowance)
{
    Place(0, 0, 1, 5, 5).movesLeft = 1;
    Place(1, 0, 1, 6, 6).movesLeft = 1;
    EXPECT_EQ(movesOf(0, 0), 1);
    EXPECT_EQ(movesOf(0, 1), 3);
    supplyOption = 0;
    EXPECT_EQ(movesOf(0, 0), 3);
}

}  // namespace
