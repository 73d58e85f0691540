// The full-screen turn loop: prestige at a side's turn start, the new-turn bonuses, the banners and calendar of
// whole turns, and the front end's own end-of-side rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyTurnLoop.h"
#include "game/legacy/LegacyUnitOrders.h"
#include "game/model/EngineSeams.h"
#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/Supply.h"
#include "game/model/TurnRules.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/MapLayers.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitTable.h"
#include "tests/game/legacy/QuickWaits.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {


// One row of the income table. The flags, bonus and prestige are written to the entry of the row's
// own side, and "after" is that side's prestige following a single payFrontEndIncome call. "hold"
// goes into sideOffensive, which stops the slot income.
struct IncomeCase {
    const char* what;
    uint8_t side;
    bool computer;
    bool hold;
    uint8_t limits[3];      // core, auxiliary, side 1
    uint8_t remaining;      // turns remaining: a multiple of 4 pays the bonus
    uint8_t campaign;
    uint16_t bonus;
    uint16_t before;
    uint16_t after;
};

class FrontEndIncomeTest : public ::testing::TestWithParam<IncomeCase> {};

// The expected sum has two steps: slot income first, then the periodic bonus. Side 0 adds two
// limits (30 + 12 = 42) and side 1 takes its single one (25), with 20 as the floor, so 5 + 3 = 8
// still pays 20. Only the bonus step applies the cap of 60000.
TEST_P(FrontEndIncomeTest, PaysTheSlotLimitsAtLeastTwentyAndCapsOnlyTheBonus)
{
    const IncomeCase& c = GetParam();
    resetGameTables();
    currentSide = c.side;
    sideIsComputer[c.side] = c.computer ? 1 : 0;
    sideOffensive[c.side] = c.hold ? 1 : 0;
    coreSlotLimit = c.limits[0];
    auxSlotLimit = c.limits[1];
    enemySlotLimit = c.limits[2];
    // Twenty is itself a multiple of four, so turns played and turns remaining reach a fourth turn
    // together: with 8 remaining, 12 have gone.
    totalTurns = 20;
    turnsRemaining = c.remaining;
    campaignGame = c.campaign;
    periodicBonus[c.side] = c.bonus;
    sidePrestige[c.side] = c.before;
    payFrontEndIncome();
    EXPECT_EQ(sidePrestige[c.side], c.after) << c.what;
}

// The limits are traced by these rows: 59990 + 40 gives 60030, since income ignores the cap, while
// 65500 + 400 stops at 65535 instead of wrapping. With a bonus due, 59900 + 40 + 500 would be
// 60440 and is cut to 60000. A balance of 62000 is even lowered to 60000 by a bonus of 1. A
// computer side gets no slot income but does get the bonus.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontEndIncomeTest,
    ::testing::Values(
        IncomeCase{"small limits still give 20", 0, false, false, {5, 3, 9}, 7, 0, 0, 100, 120},
        IncomeCase{"side 0 takes core and auxiliary", 0, false, false, {30, 12, 9}, 7, 0, 0, 100, 142},
        IncomeCase{"side 1 takes the third byte", 1, false, false, {30, 12, 25}, 7, 0, 0, 100, 125},
        IncomeCase{"the computer gets none here", 1, true, false, {30, 12, 25}, 7, 0, 0, 100, 100},
        IncomeCase{"a held side gets none", 0, false, true, {30, 12, 25}, 7, 0, 0, 100, 100},
        IncomeCase{"income is not capped at 60000", 0, false, false, {40, 0, 0}, 7, 0, 0, 59990, 60030},
        IncomeCase{"income stops at the field's top", 0, false, false, {200, 200, 0}, 7, 0, 0, 65500, 65535},
        IncomeCase{"bonus every fourth turn", 1, true, false, {0, 0, 0}, 8, 0, 300, 1000, 1300},
        IncomeCase{"bonus reaching the cap gives exactly 60000", 1, true, false, {0, 0, 0}, 8, 0, 300, 59700, 60000},
        IncomeCase{"bonus past the cap gives exactly 60000", 0, false, false, {40, 0, 0}, 8, 0, 500, 59900, 60000},
        IncomeCase{"prestige above the cap comes down to it", 1, true, false, {0, 0, 0}, 4, 0, 1, 62000, 60000},
        IncomeCase{"no bonus off the fourth turn", 1, true, false, {0, 0, 0}, 9, 0, 300, 1000, 1000},
        IncomeCase{"no bonus in a campaign", 1, true, false, {0, 0, 0}, 8, 1, 300, 1000, 1000}));

TEST(FrontEndNewTurnTest, ScenarioBonusesGoToSideOneWithoutWrappingAndScenario17SetsMudOnTheFirstPass)
{
    struct Case {
        const char* what;
        uint8_t scenario;
        uint8_t remaining;   // of 20 turns
        // Handed to frontEndNewTurn as it stands: 0 is the first pass and 1 a later one, so the
        // sense is the reverse of what a flag of this name suggests.
        uint8_t firstPass;
        uint16_t before;
        uint16_t after;
        uint8_t mud;         // the mud counter afterwards (1 before)
    };
    // Scenario 30 adds 2000 and scenario 17 adds 5000 to side 1. The rows at the top of the field
    // guard the 16-bit sum: 64000 + 2000 would wrap to 464 and 62000 + 5000 to 1464, so both must
    // stop at 65535. The first-pass row expects no prestige, only the mud counter going from 1 to
    // 5.
    const Case cases[] = {
        {"scenario 30 on its fifth turn", 30, 16, 1, 1000, 3000, 1},
        {"scenario 30 off it", 30, 15, 1, 1000, 1000, 1},
        {"scenario 30 at the top of the field", 30, 16, 1, 64000, 65535, 1},
        {"scenario 17 every ninth turn", 17, 16, 1, 1000, 6000, 1},
        {"scenario 17 first pass", 17, 15, 0, 61000, 61000, 5},
        {"scenario 17 at the top of the field", 17, 16, 1, 62000, 65535, 1},
    };
    for (const Case& c : cases) {
        resetGameTables();
        scenarioFileNumber = c.scenario;
        totalTurns = 20;
        turnsRemaining = c.remaining;
        sidePrestige[1] = c.before;
        // A long overcast spell without a zone: the weather step leaves the mud counter alone.
        weatherZone = 0;
        // Ten turns keep the spell running after this call has counted one off, so a change in the
        // mud counter can be put down to the scenario rule alone.
        weatherPhaseTurns = 10;
        rolledSky = SKY_OVERCAST;
        precipitationKind = SKY_SNOW;
        mudCounter = 1;
        frontEndNewTurn(c.firstPass);
        EXPECT_EQ(sidePrestige[1], c.after) << c.what;
        EXPECT_EQ(mudCounter, c.mud) << c.what;
        EXPECT_EQ(weatherPhaseTurns, 9) << c.what << ": the weather moved one turn on";
    }
}

// The banner lines of the computer turns of a whole run, without the computer's own status lines.
std::vector<std::string> bannerLines(const std::vector<std::string>& lines)
{
    // The order of the input is kept, because one caller compares the whole sequence. " Turn "
    // needs a space on both sides and so misses "Last Turn", which is matched as a whole line.
    // Dates are recognised by ", 19", so a scenario year outside the 1900s would drop out.
    std::vector<std::string> banners;
    for (const std::string& line : lines)
        if (line.find(":00") != std::string::npos || line.find(" Turn ") != std::string::npos ||
            line.find("remaining") != std::string::npos || line == "Last Turn" || line.find(", 19") != std::string::npos)
            banners.push_back(line);
    return banners;
}

TEST(LegacyTurnLoopTest, TwoTurnsADayShowEightThenFourteenAndTheDateMovesEverySecondTurn)
{
    ASSERT_TRUE(loadLegacyScenario());
    // With both sides played by the computer the loop needs no scripted input and runs until the
    // turns are used up.
    sideIsComputer[0] = sideIsComputer[1] = 1;
    turnsPerDay = 2;
    dayTurnCounter = 0;
    totalTurns = 12;
    // The banner number is total minus remaining plus one, so 12 - 2 + 1 = 11 comes first and 12
    // is the last. The day counter starts at 0, which puts turn 11 at 8:00 and turn 12 at 14:00.
    // After that second turn the counter is back at 0 and the day goes from 3 to 4.
    turnsRemaining = 2;
    gameDay = 3;
    gameMonth = 5;
    gameYear = 40;
    QuickWaits quick;
    LegacyMessages messages;
    runTurnLoop(0);
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_EQ(gameDay, 4);
    EXPECT_EQ(dayTurnCounter, 0);
    // Sixteen lines: two turns of two sides with four lines apiece, in the order date, hour, turn
    // and turns left. Both sides of a turn show the same date and hour, so the clock must move
    // only after side 1 has finished.
    const std::vector<std::string> expected = {
        "May 3, 1940", "8:00",  "Axis Turn 11", "2 turns remaining", "May 3, 1940", "8:00",  "Allied Turn 11",
        "2 turns remaining", "May 3, 1940", "14:00", "Axis Turn 12", "Last Turn", "May 3, 1940", "14:00",
        "Allied Turn 12", "Last Turn",
    };
    EXPECT_EQ(bannerLines(messages.lines), expected);
}

TEST(LegacyTurnLoopTest, AResumedGameWithoutTurnsLeftEndsAtOnceAndAMailedSlotPassesItsSideOver)
{
    ASSERT_TRUE(loadLegacyScenario());
    sideIsComputer[0] = sideIsComputer[1] = 1;
    QuickWaits quick;
    LegacyMessages messages;
    turnsRemaining = 0;
    frontEndScenarioOver = 0;
    chosenSaveSlot = 3;
    // The argument 2 enters the loop as a resumed game, where 0 starts a fresh one. With no turns
    // left the resume must set the scenario-over flag before any banner or computer move is shown.
    runTurnLoop(2);
    EXPECT_EQ(frontEndScenarioOver, 1);
    EXPECT_TRUE(messages.lines.empty());

    // Side 0 saved its turn into its play-by-mail slot: the loaded game goes on with side 1, then the next turn.
    totalTurns = 10;
    // Two of ten turns left makes this turn 9. Side 0's banner for it must be missing, while turn
    // 10 runs for both sides and brings the count to 0. The message list was just checked to be
    // empty, so the banners counted below come from this second run alone.
    turnsRemaining = 2;
    turnsPerDay = 0;
    currentSide = 0;
    chosenSaveSlot = 10;
    runTurnLoop(2);
    const std::vector<std::string> banners = bannerLines(messages.lines);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 9"), 0);
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "Allied Turn 9"), 1);
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 10"), 1);
    EXPECT_EQ(turnsRemaining, 0);
}

TEST(LegacyTurnLoopTest, AResumedGameFirstRunsTheSideChecksThenTheResume)
{
    // Looking at a game whose side 0 the computer plays: the resume goes to side 1 at once.
    ASSERT_TRUE(loadLegacyScenario());
    QuickWaits quick;
    {
        LegacyMessages messages;
        lookMode = 1;
        sideIsComputer[0] = 1;
        sideIsComputer[1] = 0;
        totalTurns = 10;
        turnsRemaining = 4;
        turnsPerDay = 0;
        currentSide = 0;
        chosenSaveSlot = 3;
        runTurnLoop(2);
        const std::vector<std::string> banners = bannerLines(messages.lines);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Allied Turn 7"), 1);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 7"), 0);
        lookMode = 0;
    }

    // Scenario 19 near its end holds side 0's income from the resume on. A game loaded again from the command
    // loop goes straight back to the banner: no prestige on either way in (the fourth-turn bonus would pay).
    ASSERT_TRUE(loadLegacyScenario());
    // The setup makes an unwanted payment visible: a human side 0, no campaign, a bonus of 100 and
    // 4 turns remaining, which is a bonus turn. The hold starts at 0, so the 1 found afterwards
    // was set by the loop.
    scenarioFileNumber = 19;
    campaignGame = 0;
    periodicBonus[0] = 100;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    sideOffensive[0] = 0;
    totalTurns = 10;
    turnsRemaining = 4;
    turnsPerDay = 0;
    currentSide = 0;
    chosenSaveSlot = 3;
    legacySaveSlots[3].control = 1;
    const uint16_t prestige = sidePrestige[0];
    LegacyMessages messages;
    LegacyScript script;
    // Key supplies one full pass of the map input, key and resting pointer together, while the two
    // menu answers go to their own queue. Once slot 3 is loaded the script is dry, so the command
    // loop ends there.
    script.Key('X').Menu({1, 3});   // main menu, "Load", slot 3
    runTurnLoop(2);
    EXPECT_FALSE(script.HasInput());
    EXPECT_EQ(sideOffensive[0], 1);
    EXPECT_EQ(sidePrestige[0], prestige);
    const std::vector<std::string> banners = bannerLines(messages.lines);
    // One banner belongs to the resume and one to the load from the command loop, both for turn 10
    // - 4 + 1 = 7. Side 1 never gets its turn because the input ends during side 0's.
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 7"), 2);
    EXPECT_EQ(std::count(banners.begin(), banners.end(), "Allied Turn 7"), 0);
}

TEST(LegacyTurnLoopTest, TheDeploymentPassShowsOnlyItsBannerAndCountsNoTurn)
{
    ASSERT_TRUE(loadLegacyScenario());
    sideIsComputer[0] = sideIsComputer[1] = 1;
    QuickWaits quick;
    LegacyMessages messages;
    deploymentTurn = 1;
    totalTurns = 10;
    // A single remaining turn makes a wrong count show: if the deployment pass used it up, the
    // banners of turn 10 would never appear.
    turnsRemaining = 1;
    turnsPerDay = 0;
    runTurnLoop(0);
    EXPECT_EQ(deploymentTurn, 0);
    EXPECT_EQ(turnsRemaining, 0);
    const std::vector<std::string> turns = bannerLines(messages.lines);
    // Counted in the unfiltered messages, since bannerLines drops this text. The two "Last Turn"
    // lines expected below are one for each side of the real turn.
    EXPECT_EQ(std::count(messages.lines.begin(), messages.lines.end(), "DEPLOY YOUR TROOPS"), 1);
    EXPECT_EQ(std::count(turns.begin(), turns.end(), "Axis Turn 10"), 1);
    EXPECT_EQ(std::count(turns.begin(), turns.end(), "Allied Turn 10"), 1);
    EXPECT_EQ(std::count(turns.begin(), turns.end(), "Last Turn"), 2);
}

TEST(LegacyTurnLoopTest, APlayByMailTurnEndsWithTheMailSlotAndTheLoadedSlotGoesOnWithTheOtherSide)
{
    ASSERT_TRUE(loadLegacyScenario());
    sideIsComputer[0] = sideIsComputer[1] = 1;
    QuickWaits quick;
    legacyOption = 1;
    // Both flags start set so that the test can tell whose turn was played: side 0's is cleared in
    // the first run and side 1's must survive until the second.
    firstTurnPending[0] = firstTurnPending[1] = 1;
    totalTurns = 10;
    turnsRemaining = 10;
    turnsPerDay = 0;
    {
        LegacyMessages messages;
        LegacyScript script;
        // Slot 10, its name, its description; the computer's turn has cleared its side's first-turn flag, so no
        // password is asked.
        script.Menu({0}).Type("Mail").Type("", true);
        runTurnLoop(0);
        EXPECT_EQ(frontEndAbort, 1);
        EXPECT_EQ(chosenSaveSlot, 10);
        EXPECT_EQ(firstTurnPending[0], 0);
        EXPECT_EQ(firstTurnPending[1], 1);
        EXPECT_STREQ(legacySaveSlots[10].name, "Mail");
        EXPECT_EQ(legacySaveSlots[10].noPassword, 1);
        const std::vector<std::string> banners = bannerLines(messages.lines);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 1"), 1);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Allied Turn 1"), 0);
        // The turn count drops only after side 1 has played, so mailing after side 0's half leaves
        // all ten turns.
        EXPECT_EQ(turnsRemaining, 10);
    }
    {
        // The other player loads slot 10: side 0 is passed over, side 1 plays and mails its turn into slot 11.
        LegacyMessages messages;
        LegacyScript script;
        // The menu entry counts from slot 10, so answer 0 chose slot 10 before and answer 1
        // chooses slot 11 here. This block builds on the state the first run left, with slot 10
        // still chosen and the mail option still on.
        script.Menu({1}).Type("Back").Type("", true);
        runTurnLoop(2);
        EXPECT_EQ(frontEndAbort, 1);
        EXPECT_EQ(chosenSaveSlot, 11);
        EXPECT_EQ(firstTurnPending[1], 0);
        EXPECT_STREQ(legacySaveSlots[11].name, "Back");
        const std::vector<std::string> banners = bannerLines(messages.lines);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Axis Turn 1"), 0);
        EXPECT_EQ(std::count(banners.begin(), banners.end(), "Allied Turn 1"), 1);
    }
    // The option is a global that outlives the test, so it is cleared for the tests that run after
    // this one.
    legacyOption = 0;
}

// A present unit of the side on the map that the front end's end-of-side step entrenches.
UnitRecord* firstPlacedUnit(uint8_t side)
{
    // Slots are searched in ascending order and a strength of 0 counts as empty. The result points
    // into the live unit table, so a caller's writes change the game state directly. It is null
    // when no unit matches, which callers must check before use.
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord* unit = unitRecordOf(slot, side);
        if (unit->strength != 0 && isOnMap(unit->x, unit->y) && unit->mode == MODE_OWN &&
            equipmentRow(unit->equipment).equipClass == INFANTRY)
            return unit;
    }
    return nullptr;
}

TEST(FrontEndEndOfSideTest, EntrenchmentStopsFiveAboveTheTerrainAndTanksAtTwo)
{
    ASSERT_TRUE(loadLegacyScenario());
    currentSide = 0;
    supplyOption = 0;
    // One infantry unit becomes a tank.
    UnitRecord* tank = firstPlacedUnit(0);
    ASSERT_NE(tank, nullptr);
    // The search takes the first tank row that has a name and changes only the unit's equipment;
    // its position and entrenchment stay. The assertion after the loop catches a table without
    // such a row.
    for (uint16_t row = 1; row < kEquipmentRows; ++row)
        if (equipmentRow(row).equipClass == TANK && equipmentRow(row).name[0] != 0) {
            tank->equipment = row;
            break;
        }
    ASSERT_EQ(equipmentRow(tank->equipment).equipClass, TANK);
    EndOfTurnRules rules;
    rules.frontEnd = true;
    // The moved flag is cleared before every pass because a unit that moved does not dig in. Forty
    // passes give slow terrain enough time, so infantry can be held to exactly base + 5 and not
    // merely to an upper bound.
    for (int turn = 0; turn < 40; ++turn) {
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
            unitRecordOf(slot, 0)->hasMoved = 0;
        supplyAndEntrenchAtEndOfTurn(rules);
    }
    // The counters prove that both kinds were really met. Without them the loop would pass even if
    // the scenario held no infantry or the converted tank had gone.
    int infantry = 0, tanks = 0;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, 0);
        if (unit.strength == 0 || !isOnMap(unit.x, unit.y))
            continue;
        const uint32_t base = getMapData(unit.x, unit.y, ENTRENCH_LAYER) & 0xFF;
        const uint32_t cls = equipmentRow(currentEquipmentRow(unit)).equipClass;
        EXPECT_LE(unit.entrenchment, base + 5) << "slot " << slot;
        if (cls == TANK) {
            EXPECT_LE(unit.entrenchment, 2) << "slot " << slot;
            ++tanks;
        }
        if (cls == INFANTRY) {
            EXPECT_EQ(unit.entrenchment, base + 5) << "slot " << slot << ": forty quiet turns dig in fully";
            ++infantry;
        }
    }
    EXPECT_GT(infantry, 0);
    EXPECT_GT(tanks, 0);
}

TEST(FrontEndEndOfSideTest, AUnitThatFoughtWithoutMovingDigsInOnlyUnderTheFrontEndsRules)
{
    ASSERT_TRUE(loadLegacyScenario());
    currentSide = 0;
    supplyOption = 0;
    UnitRecord* unit = firstPlacedUnit(0);
    ASSERT_NE(unit, nullptr);
    const uint8_t base = static_cast<uint8_t>(getMapData(unit->x, unit->y, ENTRENCH_LAYER));
    // The entrenchment, progress and flags are set again for each rule set, so what one run gained
    // cannot count for the other. Only the acted flag is raised, which is the point where the two
    // rule sets differ.
    for (bool frontEnd : {false, true}) {
        unit->entrenchment = base;
        unit->entrenchProgress = 0;
        unit->hasMoved = 0;
        unit->hasActed = 1;
        EndOfTurnRules rules;
        rules.frontEnd = frontEnd;
        supplyAndEntrenchAtEndOfTurn(rules);
        // Digging in may first show as progress and only later as a higher level, so either one
        // counts. The expected value is the rule flag itself: true for the front end, false for
        // the live game.
        EXPECT_EQ(unit->entrenchProgress != 0 || unit->entrenchment > base, frontEnd)
            << (frontEnd ? "front end" : "live game");
    }
    // A unit that moved stays as it was under the front end's rules.
    unit->entrenchment = base;
    unit->entrenchProgress = 0;
    unit->hasMoved = 1;
    unit->hasActed = 0;
    EndOfTurnRules rules;
    rules.frontEnd = true;
    supplyAndEntrenchAtEndOfTurn(rules);
    EXPECT_EQ(unit->entrenchment, base);
    EXPECT_EQ(unit->entrenchProgress, 0);
}

TEST(FrontEndEndOfSideTest, AnAirUnitThatDidNotActBurnsHalfItsMovesAndIsLostAtNoFuelAwayFromAnAirfield)
{
    ASSERT_TRUE(loadLegacyScenario());
    currentSide = 0;
    supplyOption = 1;
    uint16_t fighterRow = 0;
    // Stops at the first named fighter that carries fuel and moves at least 2. A smaller move
    // allowance would halve to 0 and the burn could not be seen. Row 0 is left out, so 0 can mean
    // that nothing was found.
    for (uint16_t row = 1; row < kEquipmentRows && fighterRow == 0; ++row) {
        const EquipmentRecord& e = equipmentRow(row);
        if (e.equipClass == FIGHTER && e.name[0] != 0 && e.maxFuel != 0 && e.maxMove >= 2)
            fighterRow = row;
    }
    ASSERT_NE(fighterRow, 0);
    // Whole-number division rounds down, so a fighter with 9 moves would burn 4.
    const uint8_t burn = equipmentRow(fighterRow).maxMove / 2;
    // A hex with no airfield on or next to it.
    uint16_t hexX = 0, hexY = 0;
    // Coordinates start at 2, which lets hexX == 0 stand for "not found yet" and ends both loops
    // on the first hit. The margin of two also keeps the hex away from the map edge.
    for (uint16_t y = 2; y + 2 < mapHeight && hexX == 0; ++y)
        for (uint16_t x = 2; x + 2 < mapWidth && hexX == 0; ++x) {
            // Two sources are checked: the supply lookup for the hex itself and the list of cities
            // of supply kind 1 within one hex. An airfield in reach would spoil the rows below,
            // since the loss applies only away from one.
            bool nearAirfield = supplySourceAt(x, y, true) == 1;
            for (uint16_t k = 0; k < cityHexCount; ++k)
                nearAirfield = nearAirfield || (cityHexes[k].supplyKind == 1 &&
                                                hexDistance(cityHexes[k].x, cityHexes[k].y, x, y) <= 1);
            if (!nearAirfield) {
                hexX = x;
                hexY = y;
            }
        }
    ASSERT_NE(hexX, 0);
    // A strength of 0 marks a free slot, so the test aircraft does not overwrite a unit of the
    // scenario.
    uint16_t slot = 0;
    while (slot < kUnitSlots && unitRecordOf(slot, 0)->strength != 0) ++slot;
    ASSERT_LT(slot, kUnitSlots);
    UnitRecord& fighter = *unitRecordOf(slot, 0);

    // The front end burns fuel by "has not acted", the live game by "has not moved".
    struct Case {
        const char* what;
        bool frontEnd;
        uint8_t moved;
        uint8_t acted;
        uint8_t fuel;       // before
        uint8_t fuelAfter;
        bool lost;
    };
    // Fuel is given relative to the burn, so the rows hold for whichever fighter was found: burn +
    // 3 must leave 3, and exactly burn must leave 0 and lose the unit. The moved and acted flags
    // are always opposite, so every row tells the two rule sets apart.
    const Case cases[] = {
        {"front end: moved without acting burns", true, 1, 0, uint8_t(burn + 3), 3, false},
        {"front end: acted without moving keeps its fuel", true, 0, 1, uint8_t(burn + 3), uint8_t(burn + 3), false},
        {"front end: the burn empties the tank and the unit is lost", true, 1, 0, burn, 0, true},
        {"live game: moved, so no burn", false, 1, 0, burn, burn, false},
        {"live game: acted without moving burns", false, 0, 1, uint8_t(burn + 3), 3, false},
    };
    for (const Case& c : cases) {
        // The record is rebuilt from scratch for each row, because the row that loses the unit
        // leaves its strength at 0 and would otherwise affect the rows after it.
        fighter = UnitRecord{};
        fighter.strength = 10;
        fighter.equipment = fighterRow;
        fighter.mode = MODE_OWN;
        fighter.x = hexX;
        fighter.y = hexY;
        fighter.ammo = equipmentRow(fighterRow).maxAmmo;
        fighter.fuel = c.fuel;
        fighter.hasMoved = c.moved;
        fighter.hasActed = c.acted;
        EndOfTurnRules rules;
        rules.frontEnd = c.frontEnd;
        supplyAndEntrenchAtEndOfTurn(rules);
        EXPECT_EQ(fighter.fuel, c.fuelAfter) << c.what;
        EXPECT_EQ(fighter.strength == 0, c.lost) << c.what;
    }
    // Without the supply rules nothing burns and nothing is lost.
    supplyOption = 0;
    // The strength, fuel and flags match the row that lost the aircraft, so the supply option is
    // the only reason it survives here.
    fighter.strength = 10;
    fighter.fuel = burn;
    fighter.hasMoved = 1;
    fighter.hasActed = 0;
    EndOfTurnRules rules;
    rules.frontEnd = true;
    supplyAndEntrenchAtEndOfTurn(rules);
    EXPECT_EQ(fighter.fuel, burn);
    EXPECT_EQ(fighter.strength, 10);
}

}  // namespace

namespace {

// Counts the moves the computer opponent posts for each side.
class MoveCounter : public RecordsSeam {
public:
    uint32_t moves[2] = {};
    MoveCounter() { setRecordsSeam(this); }
    ~MoveCounter() override { setRecordsSeam(nullptr); }
    MoveCounter(const MoveCounter&) = delete;
    MoveCounter& operator=(const MoveCounter&) = delete;
    int32_t PostUnitMove(uint8_t, uint8_t side, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t) override
    {
        // The mask keeps the index within the two entries whatever side value arrives.
        ++moves[side & 1];
        return 0;
    }
};

TEST(LegacyTurnLoopTest, AWholeTurnAgainstTheComputerWithAScriptedMoveAndEndTurn)
{
    ASSERT_TRUE(loadLegacyScenario());
    QuickWaits quick;
    LegacyMapGeometry geometry;
    LegacyMessages messages;
    MoveCounter journal;
    weatherOption = 0;   // a clear sky: no mud on the way
    sideOffensive[0] = 0;   // the human defends, so each of his turns pays the allowance
    // A ground unit of side 0 with a free neighbour it can reach.
    uint16_t slot = kNoSlot, toX = 0, toY = 0;
    // The first suitable unit ends the search. The limits on x and y keep the unit and its
    // neighbours clear of the screen edges in LegacyMapGeometry: row 50 lies at pixel 408 at most,
    // well inside the height of 480.
    for (uint16_t s = 0; s < kUnitSlots && slot == kNoSlot; ++s) {
        UnitRecord& unit = *unitRecordOf(s, 0);
        const EquipmentRecord& row = equipmentRow(currentEquipmentRow(unit));
        if (unit.strength == 0 || !isOnMap(unit.x, unit.y) || row.moveMedium != 0 || unit.x < 3 || unit.y < 3 ||
            unit.y > 50 || unit.mode != MODE_OWN)
            continue;
        // The range is computed for the unit's full allowance, as it will have when the turn loop
        // lets it move. computeMoveRange fills the shared table that reachCostAt reads, so it must
        // run for this unit before its neighbours are tested.
        resetMovesLeft(unit);
        moveRangeMode = unit.mode;
        computeMoveRange(unit.x, unit.y, 0, s, false);
        for (uint8_t direction : neighbourDirections) {
            // The copies are taken afresh for each direction because neighbourHex changes its
            // arguments into the neighbour's position. A reach cost of 255 means out of range, and
            // the hex must also be free to enter.
            uint16_t nx = unit.x, ny = unit.y;
            if (neighbourHex(direction, nx, ny) && reachCostAt(nx, ny) != 255 && checkHexBlocked(nx, ny, row.moveMode, false) == 0) {
                slot = s;
                toX = nx;
                toY = ny;
                break;
            }
        }
    }
    ASSERT_NE(slot, kNoSlot);
    // A reference into the unit table, so after the loop it shows where the unit ended up. The
    // turn count and prestige below are copies, because they must keep their values from before
    // the run.
    const UnitRecord& unit = *unitRecordOf(slot, 0);
    const uint8_t remaining = turnsRemaining;
    const uint16_t prestige = sidePrestige[0];
    {
        LegacyScript script;
        // The unit's orders open on its hex; it moves beside it; "Exit Menu", then "End Turn" and "Yes".
        script.ClickHex(unit.x, unit.y).ClickHex(toX, toY).ClickMenu(ORDER_EXIT).ClickMenu(12).Menu({0});
        runTurnLoop(0);
        EXPECT_FALSE(script.HasInput());
    }
    // The second turn's command loop found no more input and left the game.
    EXPECT_EQ(unit.x, toX);
    EXPECT_EQ(unit.y, toY);
    EXPECT_TRUE(messages.Shown("END"));
    // Only one turn is counted off, since the second one stops in side 0's command loop; that is
    // also why "Allied Turn 2" must not appear.
    EXPECT_EQ(turnsRemaining, remaining - 1);
    EXPECT_GT(journal.moves[1], 0u) << "the computer moved its units";
    const std::vector<std::string> banners = bannerLines(messages.lines);
    const auto shown = [&](const std::string& text) { return std::count(banners.begin(), banners.end(), text); };
    EXPECT_EQ(shown("Axis Turn 1"), 1);
    EXPECT_EQ(shown("Allied Turn 1"), 1);
    EXPECT_EQ(shown("Axis Turn 2"), 1);
    EXPECT_EQ(shown("Allied Turn 2"), 0);
    // Income on the first pass, the first turn and the second turn, each at least 20.
    EXPECT_GE(sidePrestige[0], prestige + 60);
}

}  // namespace
