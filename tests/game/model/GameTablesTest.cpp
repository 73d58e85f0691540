/*
 * Checks the game model's global tables and the small functions that read or change them. The
 * tables are shared by the whole process, so a test that depends on their starting values first
 * calls resetGameTables, and a test that swaps hooks or the random source puts the former one
 * back. The reset tests fill tables with values a game would leave, start a lifetime, and look at
 * what survived. The other tests set up a few records and compare derived values, packed bytes,
 * names and computer roles with worked results. Many also ask for an index just past the end,
 * where a lookup must give a neutral answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/base/Random.h"
#include "game/model/Captures.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitTable.h"

namespace {

TEST(GameTablesReset, InitialValuesBeforeTheFirstScenario)
{
    // These values are set first so that the zeros expected below prove the reset wrote them. On
    // untouched tables the same checks could pass without any reset.
    unitTable[7].strength = 5;
    equipmentTable[3].maxMove = 9;
    sidePrestige[1] = 4000;
    turnsRemaining = 3;
    scenarioLosses[4][1] = 8;
    resetGameTables();

    EXPECT_EQ(unitTable[7].strength, 0);
    EXPECT_EQ(equipmentTable[3].maxMove, 0);
    EXPECT_EQ(sidePrestige[1], 0);
    EXPECT_EQ(scenarioLosses[4][1], 0);
    // A reset is more than clearing memory: from here on, many of the expected starting values are
    // not zero.
    EXPECT_EQ(turnsRemaining, 100);
    EXPECT_EQ(gameDay, 5);
    EXPECT_EQ(gameMonth, 7);
    EXPECT_EQ(gameYear, 43);
    EXPECT_EQ(coreSlotLimit, 32);
    EXPECT_EQ(auxSlotLimit, 110);
    EXPECT_EQ(enemySlotLimit, 37);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(sideIsComputer[1], 1);
    EXPECT_EQ(airTransports[0], 1);
    EXPECT_EQ(airTransports[1], 2);
    EXPECT_EQ(seaTransports[0], 0);
    EXPECT_EQ(seaTransports[1], 5);
    EXPECT_EQ(enemyExperience, 3);
    EXPECT_EQ(enemyPrestige, 3);
    EXPECT_EQ(sideExperience[1], 3);
    EXPECT_EQ(sidePrestigeSetting[0], 3);
    EXPECT_EQ(legacySaveInfo[1][0], 3);
    EXPECT_EQ(legacySaveInfo[1][1], 0);
    EXPECT_EQ(rolledSky, 1u);
    EXPECT_EQ(weatherZone, 1u);
    for (uint8_t option : {speedMoveOption, hiddenUnitsOption, animationOption, weatherOption, supplyOption,
                           soundEffectsOption, musicOption, campaignGame, showStrengthsOption, goodEnemy,
                           difficultyLevel})
        EXPECT_EQ(option, 1);
    EXPECT_EQ(showMovesOption, 0);
    // An unassigned role needs its own marker because 0 is already a real role, INFANTRY. A table
    // merely zeroed would read as 200 infantry slots for a side.
    EXPECT_EQ(computerUnitRole[1][199], kNoRole);
    // Empty hex lists are marked as such.
    EXPECT_EQ(victoryHexes[0].x, kNoHex);
    EXPECT_EQ(deploymentHexes[383].x, kNoHex);
}

// One table of each lifetime, each marked with a value a game leaves; a walk puts back those that live no longer
// than what it starts and keeps the others.
struct LifetimeMarks {
    // Every mark must differ from the value its table begins with, or a kept table would look the
    // same as a restarted one. That is why weatherOption and sideIsComputer[1] are marked with 0:
    // a reset sets both to 1.
    void Leave()
    {
        equipmentTable[3].maxMove = 9;            // the run
        weatherOption = 0;
        sideIsComputer[1] = 0;
        decisiveWinCount = 4;
        scenarioNumber = 12;                      // a game
        campaignBranch = 2;
        lookMode = 1;
        playerRecords[0].password[0] = 'x';
        gameStartFlag = 1;
        unitRecordOf(5, 0)->strength = 7;         // a campaign
        commissionStamps[5] = 0x29030507u;
        campaignLosses[2][0] = 3;
        sidePrestige[0] = 900;
        // The unit table does not have one single lifetime. Slot 5 of side 0 lasts for a campaign,
        // while slot 85 of side 0 and slot 56 of side 1 last for one scenario, so a walk has to
        // clear the table by slot and side.
        unitRecordOf(85, 0)->x = 47;              // a scenario (side 0's auxiliary slots and side 1's)
        unitRecordOf(56, 1)->x = 47;
        capturedHexLog.count = 2;
        scenarioOutcome = 2;
        mudCounter = 4;
        scenarioLosses[1][1] = 6;
        computerUnitRole[1][3] = 2;
    }
    bool RunKept() const
    {
        return equipmentTable[3].maxMove == 9 && weatherOption == 0 && sideIsComputer[1] == 0 &&
               decisiveWinCount == 4;
    }
    bool GameKept() const
    {
        return scenarioNumber == 12 && campaignBranch == 2 && lookMode == 1 && playerRecords[0].password[0] == 'x' &&
               gameStartFlag == 1;
    }
    // This is not the same as the negation of GameKept, which turns false as soon as one mark is
    // lost. Here all five must be back at their start, so a table that is only partly restarted
    // satisfies neither method.
    bool GameBegun() const
    {
        return scenarioNumber == 0 && campaignBranch == 0 && lookMode == 0 && playerRecords[0].password[0] == 0 &&
               gameStartFlag == 0;
    }
    bool CampaignKept() const
    {
        return unitRecordOf(5, 0)->strength == 7 && commissionStamps[5] == 0x29030507u && campaignLosses[2][0] == 3 &&
               sidePrestige[0] == 900;
    }
    bool CampaignBegun() const
    {
        return unitRecordOf(5, 0)->strength == 0 && commissionStamps[5] == 0 && campaignLosses[2][0] == 0 &&
               sidePrestige[0] == 0;
    }
    bool ScenarioBegun() const
    {
        return unitRecordOf(85, 0)->x == 0 && unitRecordOf(56, 1)->x == 0 && capturedHexLog.count == 0 &&
               scenarioOutcome == 0 && mudCounter == 0 && scenarioLosses[1][1] == 0 &&
               computerUnitRole[1][3] == kNoRole;
    }
};

TEST(GameTablesReset, EachStartBeginsWhatLivesNoLongerAndKeepsTheRest)
{
    struct Case {
        const char* what;
        // Lifetimes nest from Scenario, the shortest, through Campaign and Game to Run. Starting
        // one also restarts all the shorter ones: with Campaign, the strength in slot 5 falls from
        // 7 to 0 while scenarioNumber stays 12.
        TableLifetime starts;
        bool campaignKept, gameKept, runKept;
    } cases[] = {
        {"a scenario that continues a campaign", TableLifetime::Scenario, true, true, true},
        {"the first scenario of a game", TableLifetime::Campaign, false, true, true},
        {"a game", TableLifetime::Game, false, false, true},
        {"the run", TableLifetime::Run, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins from the full reset, so marks left by the case before cannot influence
        // it.
        resetGameTables();
        LifetimeMarks marks;
        marks.Leave();
        resetTablesLivingFor(c.starts);
        // This holds in all four cases, because no start is shorter than a scenario.
        EXPECT_TRUE(marks.ScenarioBegun());
        EXPECT_EQ(marks.CampaignKept(), c.campaignKept);
        EXPECT_EQ(marks.CampaignBegun(), !c.campaignKept);
        EXPECT_EQ(marks.GameKept(), c.gameKept);
        EXPECT_EQ(marks.GameBegun(), !c.gameKept);
        EXPECT_EQ(marks.RunKept(), c.runKept);
    }
    resetGameTables();
}

// The tables of the layers above the model are reached through their hooks, each in its own walk.
int hookedTargetResets = 0, hookedDeploymentResets = 0, hookedCarriedResets = 0;

TEST(GameTablesReset, TablesOfOtherLayersBeginThroughTheirHooks)
{
    const GameTableHooks before = gameTableHooks;
    // The lambdas capture nothing; they can reach the counters because those live at namespace
    // scope.
    gameTableHooks.resetComputerTargets = [] { ++hookedTargetResets; };
    gameTableHooks.resetDeploymentList = [] { ++hookedDeploymentResets; };
    gameTableHooks.resetCarriedValues = [] { ++hookedCarriedResets; };
    resetTablesLivingFor(TableLifetime::Campaign);
    EXPECT_EQ(hookedTargetResets, 1);
    EXPECT_EQ(hookedDeploymentResets, 0);
    EXPECT_EQ(hookedCarriedResets, 0);
    resetTablesLivingFor(TableLifetime::Game);
    // A game start also runs the hook of the shorter campaign lifetime, so the target counter goes
    // from 1 to 2, while the other two hooks run for the first time.
    EXPECT_EQ(hookedTargetResets, 2);
    EXPECT_EQ(hookedDeploymentResets, 1);
    EXPECT_EQ(hookedCarriedResets, 1);
    // The former hooks go back before the final reset, so that reset and later tests no longer
    // reach the counters.
    gameTableHooks = before;
    resetGameTables();
}

TEST(UnitTable, SlotsOfBothSidesSitSideBySide)
{
    // The two sides alternate in the table, so the index is 2 * slot + side: slot 57 of side 1 is
    // 2 * 57 + 1 = 115.
    EXPECT_EQ(unitSlotOf(&unitTable[2 * 57 + 1]), 57);
    EXPECT_EQ(unitSlotOf(&unitTable[2 * 57]), 57);
    EXPECT_EQ(unitSideOf(&unitTable[2 * 57 + 1]), 1);
    EXPECT_EQ(unitRecordOf(57, 1), &unitTable[115]);
    // Slots run from 0 to 199 and sides from 0 to 1. Anything beyond gives a null pointer, so
    // callers with an unchecked slot or side must test the result.
    EXPECT_EQ(unitRecordOf(200, 0), nullptr);
    EXPECT_EQ(unitRecordOf(0, 2), nullptr);
    // A record outside the table has no slot, even though its type is right. It gets the same
    // kNoSlot as a null pointer.
    UnitRecord elsewhere{};
    EXPECT_EQ(unitSlotOf(&elsewhere), kNoSlot);
    EXPECT_EQ(unitSlotOf(nullptr), kNoSlot);
}

TEST(UnitTable, StrengthBadges)
{
    resetGameTables();
    // At strength 10, slot 80 in a campaign gives badge 9, while slot 79, or slot 80 outside a
    // campaign, gives 24. The other set moves the 9 to 39. Slots 79 and 80 are both listed to pin
    // the boundary.
    struct Case { unsigned slot; uint8_t campaign; uint16_t otherSet; uint16_t badge; } cases[] = {
        {80, 1, 1, 39}, {80, 1, 0, 9}, {79, 1, 0, 24}, {80, 0, 0, 24}, {3, 0, 0, 24}, {199, 1, 0, 9},
    };
    for (const Case& c : cases) {
        UnitRecord* unit = unitRecordOf(c.slot, 1);
        unit->strength = 10;
        campaignGame = c.campaign;
        // The cast makes the message print a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(strengthBadgeIndex(unit, c.otherSet), c.badge) << c.slot << " " << int(c.campaign);
    }
}

TEST(UnitTable, DerivedValues)
{
    UnitRecord unit{};
    unit.equipment = 10;
    unit.transport = 20;
    unit.carrier = 30;
    // Mode picks the row: 0 the unit itself, 1 its transport, 2 its carrier. Mode 3 falls back to
    // the unit's own equipment.
    const uint16_t rows[] = {10, 20, 30, 10};
    for (uint8_t mode = 0; mode < 4; ++mode) {
        unit.mode = mode;
        EXPECT_EQ(currentEquipmentRow(unit), rows[mode]);
    }
    unit.strength = 4;
    unit.suppression = 6;
    // Suppression above strength stops at 0: 4 - 6 must not come out negative or wrap to a large
    // number.
    EXPECT_EQ(effectiveStrength(unit), 0);
    unit.suppression = 1;
    EXPECT_EQ(effectiveStrength(unit), 3);
}

TEST(UnitTable, PacksTo49BytesInFieldOrder)
{
    UnitRecord unit{};
    std::strcpy(unit.name, "1st Panzer");
    // This byte lies after the text's terminator, in the last place of the name. It shows that
    // packing copies all 20 bytes and does not stop at the end of the string.
    unit.name[19] = 1;
    unit.nation = 8;
    // The two halves of each 16-bit value differ so that byte order shows: 0x0102 must be stored
    // low byte first, as 0x02 at offset 21 and 0x01 at 22.
    unit.equipment = 0x0102;
    unit.transport = 0x0304;
    unit.carrier = 0x0506;
    unit.x = 0x0708;
    unit.y = 0x090A;
    unit.strength = 10;
    unit.visible = 1;
    unit.seen = 2;
    unit.mode = 2;
    unit.fuel = 50;
    unit.ammo = 6;
    unit.entrenchment = 3;
    unit.entrenchProgress = 7;
    unit.experience = 99;
    unit.experienceLevel = 5;
    unit.movesLeft = 4;
    unit.hasMoved = 1;
    unit.spareFlag = 1;
    unit.hasActed = 1;
    unit.reserveStrength = 9;
    unit.kills = 0xABCD;
    unit.suppression = 2;
    uint8_t bytes[kUnitRecordBytes];
    packUnitRecord(unit, bytes);
    EXPECT_EQ(bytes[19], 1);
    EXPECT_EQ(bytes[20], 8);
    EXPECT_EQ(bytes[21], 0x02);
    EXPECT_EQ(bytes[22], 0x01);
    EXPECT_EQ(bytes[27], 0x08);
    EXPECT_EQ(bytes[31], 10);
    // The offset follows from the fields before it: 20 bytes of name, 1 of nation, five 16-bit
    // values up to offset 30, then ten single bytes from strength to experienceLevel at 31 to 40.
    // Inserting or reordering a field shifts everything behind it.
    EXPECT_EQ(bytes[41], 4);
    EXPECT_EQ(bytes[45], 9);
    EXPECT_EQ(bytes[46], 0xCD);
    EXPECT_EQ(bytes[47], 0xAB);
    EXPECT_EQ(bytes[48], 2);
    UnitRecord back{};
    unpackUnitRecord(bytes, back);
    EXPECT_EQ(std::memcmp(back.name, unit.name, sizeof unit.name), 0);
    uint8_t again[kUnitRecordBytes];
    // Packing the unpacked record again compares every stored field at once, without comparing the
    // structs directly, whose padding bytes need not match.
    packUnitRecord(back, again);
    EXPECT_EQ(std::memcmp(bytes, again, kUnitRecordBytes), 0);
    EXPECT_EQ(back.kills, unit.kills);
    EXPECT_EQ(back.y, unit.y);
}

TEST(SideTables, PrestigeSettingScale)
{
    // For 1500 the settings give one half, two thirds, four fifths, the same amount, then 1.25,
    // 1.5 and 2 times as much. Setting 3 is the neutral one, and also the value a reset chooses.
    const uint16_t expected[] = {750, 1000, 1200, 1500, 1875, 2250, 3000};
    for (unsigned setting = 0; setting < 7; ++setting)
        EXPECT_EQ(prestigeSetting(1500, setting), expected[setting]) << setting;
    // A setting past the last one leaves the amount unchanged.
    EXPECT_EQ(prestigeSetting(1500, 7), 1500);
    EXPECT_EQ(prestigeSetting(60000, 6), 65535);   // saturates, never wraps
    // 60000 * 1.25 is 75000, which would wrap to 9464 in 16 bits.
    EXPECT_EQ(prestigeSetting(60000, 4), 65535);
}

TEST(SideTables, NationListsEndAtZero)
{
    resetGameTables();
    // The sides alternate here too, at 2 * index + side. Side 0 reads 8, 13, 0 from the even
    // places, and side 1 reads 23, 0, 10 from the odd ones.
    const uint8_t nations[10] = {8, 23, 13, 0, 0, 10, 0, 0, 0, 0};
    std::memcpy(sideNations, nations, sizeof nations);
    EXPECT_EQ(sideNation(0, 0), 8);
    EXPECT_EQ(sideNation(0, 1), 13);
    EXPECT_EQ(sideNation(0, 2), 0);
    EXPECT_EQ(sideNation(1, 0), 23);
    EXPECT_EQ(sideNation(1, 1), 0);
    EXPECT_EQ(sideNation(1, 2), 0);   // 10 follows the side's ending 0
    // Side 2 does not exist, and index 5 of side 0 would be byte 10, just past the ten bytes. Both
    // answer 0, the same as the end of a list.
    EXPECT_EQ(sideNation(2, 0), 0);
    EXPECT_EQ(sideNation(0, 5), 0);
}

TEST(GameNames, ExactTextsAndBoundedLookups)
{
    EXPECT_STREQ(unitClassNames[SEATRANS], "Sea Transport");
    EXPECT_STREQ(unitClassNames[BATTLESHIP], "Capital Ship");
    // Texts are compared character by character, including this spelling and the trailing space of
    // "All Terrain ", so any edit to a name table shows up here.
    EXPECT_STREQ(nationName(4), "Czechoslavkia");
    EXPECT_STREQ(nationName(8), "German");
    EXPECT_STREQ(nationName(24), "Yugoslavia");
    // Nations are numbered 1 to 24. Numbers outside give an empty string and not a null pointer,
    // which EXPECT_STREQ would tell apart.
    EXPECT_STREQ(nationName(0), "");
    EXPECT_STREQ(nationName(25), "");
    EXPECT_STREQ(moveModeNames[ALLTERRAIN], "All Terrain ");
    EXPECT_STREQ(targetTypeShortNames[AIR_TARGET], "Plane");
    EXPECT_STREQ(targetTypeNames[NAVAL_TARGET], "Naval");
    EXPECT_STREQ(terrainName(8), "Rough Desert");
    EXPECT_STREQ(terrainName(10), "");
    EXPECT_STREQ(unitClassName(18), "");
    // Month 0 has a text of its own, unlike 13, which is out of range and gives an empty one.
    EXPECT_STREQ(monthName(0), "Error");
    EXPECT_STREQ(monthName(12), "December");
    EXPECT_STREQ(monthName(13), "");
}

TEST(GameState, LossesAndWeatherAreBounded)
{
    resetGameTables();
    countLoss(TANK, 1);
    // A class or side out of range is ignored, so only the first call may count and the tank loss
    // below stays at 1.
    countLoss(18, 0);
    countLoss(TANK, 2);
    EXPECT_EQ(scenarioLosses[TANK][1], 1);
    EXPECT_EQ(campaignLosses[TANK][1], 1);
    // A full counter stays at its maximum, since adding one more would overflow a signed integer.
    scenarioLosses[0][0] = INT32_MAX;
    countLoss(INFANTRY, 0);
    EXPECT_EQ(scenarioLosses[0][0], INT32_MAX);

    EXPECT_EQ(weatherEntry(2, 12).badLength, 14);
    EXPECT_EQ(weatherEntry(3, 2).fairLength, 3);
    EXPECT_EQ(weatherEntry(1, 1).precipitationChance, 60);
    // An index past either range yields an entry with zero length instead of reading beyond the
    // table.
    EXPECT_EQ(weatherEntry(4, 1).fairLength, 0);
    EXPECT_EQ(weatherEntry(1, 13).fairLength, 0);
}

// Computer roles: a fixed random source shows which draws are made.
std::vector<int32_t> gDraws;
size_t gDrawCount = 0;
// Hands out gDraws in order and then zeros. It goes on counting past the end of the list, so
// gDrawCount is the number of draws really made, even when a test scripted fewer.
int32_t scriptedRandom()
{
    const int32_t value = gDrawCount < gDraws.size() ? gDraws[gDrawCount] : 0;
    ++gDrawCount;
    return value;
}

class ComputerRolesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        gDraws.clear();
        gDrawCount = 0;
        // The source is process-wide, so the one it replaces is kept for TearDown to restore.
        mPrevious = SetRandomSource(scriptedRandom);
        // Rows 1 to 6 get these classes in order, so row 3 is a fighter and row 6 a level bomber.
        // Row 0 is left alone because it stands for no equipment.
        const uint32_t classes[] = {INFANTRY, FORT, FIGHTER, UBOAT, TRUCK, LVLBOMBER};
        for (uint16_t row = 1; row <= 6; ++row)
            equipmentTable[row].equipClass = classes[row - 1];
    }
    void TearDown() override { SetRandomSource(mPrevious); }
    void Place(unsigned slot, unsigned side, uint16_t row, uint8_t level)
    {
        UnitRecord* unit = unitRecordOf(slot, side);
        unit->strength = 10;
        unit->equipment = row;
        unit->experienceLevel = level;
    }
    RandomSource mPrevious = nullptr;
};

TEST_F(ComputerRolesTest, RolesFollowTheClassAndDrawsAreKept)
{
    Place(0, 0, 1, 1);   // infantry: role 0, one draw
    Place(1, 0, 2, 2);   // fortification: role 7, no draw
    Place(5, 0, 4, 0);   // submarine: no role, no draw
    Place(90, 0, 5, 0);  // truck: no role
    EXPECT_EQ(static_cast<int>(FORT), 7);
    assignComputerUnitRoles();
    EXPECT_EQ(computerUnitRole[0][0], INFANTRY);
    EXPECT_EQ(computerUnitRole[0][1], FORT);
    EXPECT_EQ(computerUnitRole[0][5], kNoRole);
    EXPECT_EQ(computerUnitRole[0][90], kNoRole);
    EXPECT_EQ(computerUnitRole[0][2], kNoRole);   // empty slot
    EXPECT_EQ(gDrawCount, 1u);                     // the draw is made though every chance is 0
    // Half the number of units is added before dividing, which rounds to the nearest level. The
    // levels 1 + 2 + 0 + 0 make 3, and 5 / 4 gives 1 where plain 3 / 4 would give 0.
    EXPECT_EQ(averageExperience[0], 1);            // (3 + 2) / 4
    // A side without units must give 0 and not divide by its count.
    EXPECT_EQ(averageExperience[1], 0);            // no units
}

TEST_F(ComputerRolesTest, EarlyAlliedAircraftMayBecomeTankSlots)
{
    gameYear = 41;
    Place(0, 1, 3, 1);   // fighter; draws: fort roll, then an odd number -> tank
    Place(1, 1, 6, 2);   // level bomber; draws: fort roll, then an even number -> stays
    Place(2, 0, 3, 0);   // side 0 fighter: only the fort roll
    // Side 0 is handled first and takes the first 0. Slot 0 of side 1 then takes 0 and the odd 5,
    // and slot 1 takes 0 and the even 2. Adding, dropping or reordering a draw in the assignment
    // would shift these values onto other units.
    gDraws = {0, 0, 5, 0, 2};
    assignComputerUnitRoles();
    EXPECT_EQ(computerUnitRole[0][2], FIGHTER);
    EXPECT_EQ(computerUnitRole[1][0], TANK);
    EXPECT_EQ(computerUnitRole[1][1], LVLBOMBER);
    EXPECT_EQ(gDrawCount, 5u);
    EXPECT_EQ(averageExperience[1], 2);   // (3 + 1) / 2

    gameYear = 42;
    // The count is also the read position in gDraws; without this the new list would start at its
    // sixth entry and yield only zeros.
    gDrawCount = 0;
    gDraws = {0, 1, 0};
    assignComputerUnitRoles();
    // The earlier run left TANK here, so this also shows that roles are worked out afresh from the
    // class and not from the previous role.
    EXPECT_EQ(computerUnitRole[1][0], FIGHTER);
    EXPECT_EQ(gDrawCount, 3u);   // one fort roll per unit, nothing more after 1941
}

TEST(EquipmentTable, RowsOutsideTheTableReadAsNone)
{
    resetGameTables();
    equipmentTable[0].maxMove = 0;
    equipmentTable[449].maxMove = 7;
    EXPECT_EQ(equipmentRow(449).maxMove, 7);
    // Addresses are compared to show that the result is row 0 itself and not a copy with equal
    // values. The table ends at row 449, so 450 is the first row to fall back.
    EXPECT_EQ(&equipmentRow(450), &equipmentTable[0]);
    EXPECT_EQ(&equipmentRow(0xFFFF), &equipmentTable[0]);
}

} // namespace
