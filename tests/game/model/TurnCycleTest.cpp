/*
 * Plays the turn cycle on a test map held in global state: a side's turn begins and ends, the game
 * turns count down, and supply, entrenchment, income and weather are settled in between. Where the
 * turn code needs a screen or a computer player it calls a host object, and the host here writes
 * those calls into the log that the map's seams also use, so one log shows what ran and how often.
 * The fixture lays down a fixed calendar and three equipment rows first, and a test then changes
 * just the globals it is about.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/model/EngineFlags.h"
#include "game/model/TurnCycle.h"
#include "tests/game/model/MovementTestMap.h"

namespace {

// Writes the host calls of the turn code into the log it is given. It keeps a reference, so the
// log must outlive the host. Two entries carry currentSide as it stands at the moment of the call,
// which lets a test see whose turn it was.
class LoggingHost : public TurnCycleHost {
public:
    explicit LoggingHost(SeamLog& log) : mLog(log) {}
    // The throw comes after the call has been logged, so a failed turn screen still leaves its
    // entry.
    bool throwInTurnSequence = false;
    int computerTurns = 0;
    // -1 cannot come from the uint8_t level, so a finish at level 0 stays distinct from no finish
    // at all.
    int finishLevel = -1;

    void FinishScenario(uint8_t level) override
    {
        finishLevel = level;
        mLog.Add("Host.FinishScenario " + std::to_string(level));
    }
    void PlayTurnSequence() override
    {
        mLog.Add("Host.PlayTurnSequence");
        if (throwInTurnSequence)
            throw std::runtime_error("screen failed");
    }
    void RunComputerTurn() override
    {
        ++computerTurns;
        mLog.Add("Host.RunComputerTurn " + std::to_string(currentSide));
    }
    bool RunNewEquipmentWindow() override
    {
        mLog.Add("Host.NewEquipment " + std::to_string(currentSide));
        return true;
    }

private:
    SeamLog& mLog;
};

class TurnCycleTest : public MovementTestMap {
protected:
    LoggingHost host{seams.log};

    void SetUp() override
    {
        MovementTestMap::SetUp();
        // With a human side 1, endTurn returns at the start of that side's turn. With a computer
        // there, the same call would run on to side 0 of the next game turn.
        sideIsComputer[1] = 0;
        // Equal values put the game on its first turn, where side 0 gets no turn screen.
        totalTurns = 5;
        turnsRemaining = 5;
        gameDay = 10;
        gameMonth = 6;
        gameYear = 41;
        // Zone 0 gives clear skies without a random phase, so chance weather stays out of the turn
        // tests.
        weatherZone = 0;
        weatherPhaseTurns = 3;
        Equip(1, INFANTRY, LEG, 3);
        Equip(2, TANK, TRACKED, 4);
        Equip(3, FIGHTER, AIR, 8, 1).maxFuel = 40;
        equipmentTable[1].maxAmmo = 9;
    }
};

// Two endTurn calls make one game turn. The first hands over from side 0 to side 1 and leaves
// turnsRemaining alone. The second passes the last side, so the countdown runs once (5 to 4, day
// 10 to 11) and side 0 begins again. sideTurnCounter counts side turns, not game turns, hence 3.
TEST_F(TurnCycleTest, GameTurnRunsBothSidesThenCountsDownAndAdvancesTheDate)
{
    startNewTurn(host);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(sideTurnCounter, 1);
    EXPECT_EQ(seams.log.Count("Records.FlushJournal 2"), 0u);   // nothing ended yet
    EXPECT_EQ(seams.log.Count("Host.PlayTurnSequence"), 0u);    // the first turn of side 0 shows no screen
    endTurn(host);
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(turnsRemaining, 5);
    EXPECT_EQ(seams.log.Count("Host.PlayTurnSequence"), 1u);
    endTurn(host);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(turnsRemaining, 4);
    EXPECT_EQ(gameDay, 11);
    EXPECT_EQ(sideTurnCounter, 3);
    // Three side turns have begun and two have ended, which gives the counts 3 and 2. Count also
    // accepts a shortened entry, so the NewEquipment calls of both sides add up to 3.
    EXPECT_EQ(seams.log.Count("Records.FlushJournal 2"), 2u);
    EXPECT_EQ(seams.log.Count("Records.FlushJournal 1"), 3u);
    EXPECT_EQ(seams.log.Count("Host.NewEquipment"), 3u);
}

// turnsPerDay 2 gives two days in four turns, daysPerTurn 3 gives 4 x 3 = 12, and with both at 0 a
// turn is one day. Starting on 1 March keeps even the twelve days inside one month.
TEST_F(TurnCycleTest, CalendarByTurnsPerDayOrDaysPerTurn)
{
    struct Case {
        uint8_t turnsPerDay, daysPerTurn;
        uint8_t daysAfterFourTurns;
    } cases[] = {{2, 0, 2}, {0, 3, 12}, {0, 0, 4}};
    for (const Case& c : cases) {
        turnsPerDay = c.turnsPerDay;
        daysPerTurn = c.daysPerTurn;
        // The counter lives on between calls, so a leftover from an earlier case would shift the
        // day on which the date changes.
        dayTurnCounter = 0;
        turnsRemaining = 10;
        gameDay = 1;
        gameMonth = 3;
        for (int turn = 0; turn < 4; ++turn)
            EXPECT_FALSE(countDownTurn());
        EXPECT_EQ(gameDay, 1 + c.daysAfterFourTurns) << int(c.turnsPerDay) << " " << int(c.daysPerTurn);
        EXPECT_EQ(turnsRemaining, 6);
    }
}

// Side 1 ends the final game turn: the countdown goes from 1 to 0 and the scenario finishes
// instead of starting side 0's turn.
TEST_F(TurnCycleTest, LastTurnEndsTheScenarioWithoutANewTurn)
{
    turnsRemaining = 1;
    currentSide = 1;
    seams.log.Clear();
    endTurn(host);
    EXPECT_EQ(host.finishLevel, 2);
    EXPECT_EQ(turnsRemaining, 0);
    EXPECT_EQ(currentSide, 0) << "the side counter is left on a side that exists";
    EXPECT_EQ(seams.log.Count("Records.FlushJournal"), 0u);   // no side turn began
}

// The outcome is decided before supply is handed out. Side 0's unit stands on side 1's victory
// hex, so ending the turn takes the hex and finishes the scenario with level 0.
TEST_F(TurnCycleTest, CaptureOfTheLastVictoryHexEndsTheTurnBeforeResupply)
{
    setMapData(8, 8, FLAG_LAYER, 2);
    setMapData(8, 8, OWNER_LAYER, 1);
    CityHex& hex = cityHexes[cityHexCount++];
    hex = {};
    hex.x = 8;
    hex.y = 8;
    hex.victory = 1;
    victoryHexes[0] = {8, 8};
    UnitRecord& u = Place(0, 0, 1, 8, 8);
    // Ammunition at 0 is the probe: had the supply step run after the capture, the unit could have
    // been refilled.
    u.ammo = 0;
    endTurn(host);
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(host.finishLevel, 0);
    EXPECT_EQ(u.ammo, 0);
    EXPECT_EQ(currentSide, 0);
}

// A plane that has not moved burns half its movement of 8, so 6 units of fuel become 2.
TEST_F(TurnCycleTest, AirUnitsBurnFuelAwayFromAirfieldsAndFallWhenEmpty)
{
    UnitRecord& plane = Place(0, 0, 3, 6, 6);
    plane.fuel = 6;
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(plane.fuel, 2);          // half its movement, not having moved
    EXPECT_EQ(plane.strength, 10);
    // The next burn of 4 is more than the 2 left: fuel stops at 0 instead of wrapping, and the
    // unit is lost in the same step.
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(plane.fuel, 0);
    EXPECT_EQ(plane.strength, 0);

    // An own airfield within one hex refills it instead.
    setMapData(7, 6, SUPPLY_LAYER, 1);
    setMapData(7, 6, OWNER_LAYER, 0);
    CityHex& field = cityHexes[cityHexCount++];
    field = {};
    field.x = 7;
    field.y = 6;
    field.supplyKind = 1;
    // The lost plane has strength 0, so a second one can take the same hex. With the airfield next
    // to it, its fuel goes from 6 to the full 40 and nothing is burnt.
    UnitRecord& other = Place(0, 1, 3, 6, 6);
    other.fuel = 6;
    other.ammo = 0;
    equipmentTable[3].maxAmmo = 4;
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(other.fuel, 40);
    EXPECT_EQ(other.ammo, 4);
    EXPECT_EQ(other.strength, 10);
}

// Enemies next to the unit, a supply source, hasActed and supplyOption are changed one after
// another on the same unit, so each expected value builds on the ammunition left by the step
// before.
TEST_F(TurnCycleTest, GroundResupplyDependsOnEnemiesAndSupplySource)
{
    UnitRecord& u = Place(0, 0, 1, 6, 6);
    u.ammo = 0;
    Place(1, 0, 2, 6, 5);
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(u.ammo, 0);              // an enemy next to it, no source: nothing
    setMapData(6, 6, SUPPLY_LAYER, 3);
    setMapData(6, 6, OWNER_LAYER, 0);
    Place(1, 1, 2, 7, 6);
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(u.ammo, 1);              // two enemies on a source: a third of 5
    // Strength 0 empties both enemy slots. With no enemy near any more, hasActed alone explains
    // why nothing is delivered.
    Place(1, 0, 2, 1, 1, 0);
    Place(1, 1, 2, 1, 1, 0);
    u.hasActed = 1;                    // a finished ground unit gets nothing
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(u.ammo, 1);
    supplyOption = 0;
    u.hasActed = 0;
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(u.ammo, 1);
}

// Infantry on a hex of base 0 earns 3 points a turn. The first 3 stay below the threshold of 4;
// the next turn makes 6, which buys one level for 4 and keeps 2.
TEST_F(TurnCycleTest, EntrenchmentGrowsByRateAndTanksStopAtTwo)
{
    UnitRecord& foot = Place(0, 0, 1, 6, 6);
    UnitRecord& tank = Place(0, 1, 2, 8, 8);
    setMapData(8, 8, ENTRENCH_LAYER, 3);
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(foot.entrenchment, 0);
    EXPECT_EQ(foot.entrenchProgress, 3);
    EXPECT_EQ(tank.entrenchment, 2);   // raised to the hex's base 3, capped at 2
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(foot.entrenchment, 1);   // 6 points pass the threshold 4
    EXPECT_EQ(foot.entrenchProgress, 2);
    // Forty turns are far more than the five levels need, so the result is the limit and not a
    // stage on the way.
    for (int turn = 0; turn < 40; ++turn)
        supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(foot.entrenchment, 5);   // base + 5 at most
    EXPECT_EQ(tank.entrenchment, 2);
}

// The points grow with the base: 3 x (60 + 1) = 183, and 100 + 183 = 283 is held at 255. A wrapped
// byte would give 27 instead. The level still stops at base + 5 = 65, with 145 points left over.
TEST_F(TurnCycleTest, DeepBaseHexSaturatesTheEntrenchmentPoints)
{
    UnitRecord& foot = Place(0, 0, 1, 6, 6);
    setMapData(6, 6, ENTRENCH_LAYER, 60);
    foot.entrenchment = 60;
    foot.entrenchProgress = 100;   // + 3 x 61 does not fit a byte
    supplyAndEntrenchAtEndOfTurn();
    EXPECT_EQ(foot.entrenchment, 65);
    EXPECT_EQ(foot.entrenchProgress, 145);
}

// A bonus fills side 1's prestige up to 60000 and no further: 58500 gains 1500, while 1000 gains
// the full 2000 in scenario 30. A value already above the cap, such as 64000, is neither raised
// nor cut back.
TEST_F(TurnCycleTest, CampaignBonusesStopAtThePrestigeCap)
{
    struct Case {
        uint8_t scenario;
        uint16_t before, after;
    };
    const Case cases[] = {{30, 58500, 60000}, {17, 58500, 60000}, {30, 1000, 3000}, {17, 64000, 64000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenario) + " from " + std::to_string(c.before));
        scenarioFileNumber = c.scenario;
        totalTurns = 10;
        turnsRemaining = 6;   // turn 5: a bonus turn of both scenarios
        currentSide = 0;
        sidePrestige[1] = c.before;
        startNewTurn(host);
        EXPECT_EQ(sidePrestige[1], c.after);
    }
}

TEST_F(TurnCycleTest, WeatherZoneAndMonthOutsideTheTable)
{
    // A zone the table does not have is no zone: clear skies that dry the ground.
    weatherZone = 7;
    gameMonth = 13;
    rolledSky = SKY_RAIN;
    mudCounter = 4;
    // One turn left makes this roll close the running phase, so the new length shows at once.
    weatherPhaseTurns = 1;
    rollWeather();
    EXPECT_EQ(rolledSky, SKY_CLEAR);
    EXPECT_EQ(weatherPhaseTurns, 5);
    EXPECT_EQ(mudCounter, 2);
    // A month outside 1-12 takes the nearest month's entry: a bad phase of January in zone 2 lasts 2-8 turns.
    weatherZone = 2;
    gameMonth = 0;
    // The length is drawn at random, so twenty phases are rolled. Setting the sky back to clear
    // makes each new phase a bad one.
    for (int phase = 0; phase < 20; ++phase) {
        rolledSky = SKY_CLEAR;
        weatherPhaseTurns = 1;
        rollWeather();
        EXPECT_GE(weatherPhaseTurns, 2);
        EXPECT_LE(weatherPhaseTurns, 8);
    }
}

TEST_F(TurnCycleTest, HumanSideTurnShowsTheUnitsAgain)
{
    suppressUnitDrawing = 1;
    beginSideTurn(host);
    EXPECT_EQ(suppressUnitDrawing, 0);
}

// A single endTurn from side 0 covers side 1's whole turn: the host plays it, the turn ends by
// itself, the game turn counts down and side 0 begins. Side 1 gets no equipment window, and
// computerMoving is back at 0 afterwards.
TEST_F(TurnCycleTest, ComputerSidePlaysAndEndsItsOwnTurn)
{
    sideIsComputer[1] = 1;
    currentSide = 0;
    endTurn(host);
    EXPECT_EQ(host.computerTurns, 1);
    EXPECT_EQ(seams.log.Count("Host.RunComputerTurn 1"), 1u);
    EXPECT_EQ(seams.log.Count("Shell.SetComputerTurnMode 1"), 1u);
    EXPECT_EQ(currentSide, 0);         // back to the human side of the next game turn
    EXPECT_EQ(turnsRemaining, 4);
    EXPECT_EQ(computerMoving, 0);
    EXPECT_EQ(seams.log.Count("Host.NewEquipment 1"), 0u);
}

// Side 0 is skipped rather than played here: the turn is side 1's at once and the host was not
// asked for a computer turn.
TEST_F(TurnCycleTest, AllUnitsVisibleWithAComputerSideZeroStartsWithSideOne)
{
    lookMode = 1;
    sideIsComputer[0] = 1;
    startNewTurn(host);
    EXPECT_EQ(currentSide, 1);
    EXPECT_EQ(host.computerTurns, 0);
}

TEST_F(TurnCycleTest, FailingTurnScreenBecomesAnEmergencySaveRequest)
{
    host.throwInTurnSequence = true;
    // Fewer turns than totalTurns means this is not the first turn; on the first one side 0 would
    // show no screen and nothing would throw.
    turnsRemaining = 4;
    beginSideTurn(host);
    EXPECT_EQ(host.GetPendingRequest(), PendingRequest::kEmergencySave);
    EXPECT_EQ(seams.log.Count("Host.NewEquipment"), 0u);
}

TEST_F(TurnCycleTest, IncomeAndBonusesAtTheStartOfASideTurn)
{
    turnIncome[0] = 30;
    turnIncome[1] = 15;
    turnIncome[2] = 5;
    periodicBonus[0] = 100;
    turnsRemaining = 3;
    sidePrestige[0] = 1000;
    sidePrestige[1] = 1000;
    payTurnIncome();
    EXPECT_EQ(sidePrestige[0], 1090);
    currentSide = 1;
    payTurnIncome();
    EXPECT_EQ(sidePrestige[1], 1040);   // at least 20, twice
    currentSide = 0;
    turnsRemaining = 4;                 // a multiple of 4: the periodic bonus
    // Only 50 points fit below the cap of 60000, so the rest of this payment is dropped.
    sidePrestige[0] = 59950;
    payTurnIncome();
    EXPECT_EQ(sidePrestige[0], 60000);
    sidePrestige[0] = 64000;            // above the cap already: kept
    payTurnIncome();
    EXPECT_EQ(sidePrestige[0], 64000);
    sideOffensive[0] = 1;               // income suspended
    sidePrestige[0] = 1000;
    turnsRemaining = 3;
    payTurnIncome();
    EXPECT_EQ(sidePrestige[0], 1000);
}

// The reset covers both sides: the enemy loses its hasActed and suppression too, and then becomes
// seen if it stands within sight of an own unit.
TEST_F(TurnCycleTest, SideTurnResetsUnitsAndMarksTheirSight)
{
    UnitRecord& own = Place(0, 0, 2, 6, 6);
    own.hasMoved = own.hasActed = 1;
    own.suppression = 3;
    own.movesLeft = 0;
    UnitRecord& enemy = Place(1, 0, 2, 7, 6);   // within spotting range 2
    UnitRecord& far = Place(1, 1, 2, 15, 12);
    enemy.hasActed = 1;
    enemy.suppression = 2;
    uint32_t sx, sy, n;
    resetUnitsForSideTurn(sx, sy, n);
    EXPECT_EQ(own.hasMoved, 0);
    EXPECT_EQ(own.suppression, 0);
    EXPECT_EQ(own.movesLeft, 4);
    EXPECT_EQ(enemy.hasActed, 0);
    EXPECT_EQ(enemy.suppression, 0);
    EXPECT_EQ(enemy.seen, 1);
    EXPECT_EQ(far.seen, 0);
    // (6, 8) lies two rows from the own unit, at the edge of its spotting range, and must carry
    // the three top bits together.
    EXPECT_EQ(getHexFlags(6, 8) & 0xE000, 0xE000);
    // Just the one unit of the side to move is counted; the two enemies add nothing to n or sx.
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(sx, 6u);
}

TEST_F(TurnCycleTest, WeatherWithoutAZoneStaysClearAndDries)
{
    mudCounter = 5;
    rolledSky = SKY_RAIN;
    weatherPhaseTurns = 1;
    rollWeather();
    EXPECT_EQ(rolledSky, SKY_CLEAR);
    EXPECT_EQ(weatherPhaseTurns, 5);
    EXPECT_EQ(mudCounter, 3);
    // The ground dries by 2 a roll, 5 to 3 to 1, and the last step stops at 0.
    rollWeather();
    rollWeather();
    EXPECT_EQ(mudCounter, 0);
    EXPECT_EQ(rolledSky, SKY_CLEAR);
}

// A phase lasts from half to one and a half times its table value: for 14 that is 7 to 21 turns.
TEST_F(TurnCycleTest, WeatherPhasesKeepTheirLengthBounds)
{
    weatherZone = 2;
    gameMonth = 12;   // zone 2, December: fair 5, bad 14, snow 100 %, precipitation 75 %
    rolledSky = SKY_CLEAR;
    weatherPhaseTurns = 1;
    rollWeather();
    EXPECT_NE(rolledSky, SKY_CLEAR);
    EXPECT_EQ(precipitationKind, SKY_SNOW);
    EXPECT_GE(weatherPhaseTurns, 7);
    EXPECT_LE(weatherPhaseTurns, 21);
    for (int turn = 0; turn < 200; ++turn) {
        rollWeather();
        EXPECT_LE(mudCounter, 5);
        EXPECT_LE(rolledSky, SKY_SNOW);
    }
}

}  // namespace
