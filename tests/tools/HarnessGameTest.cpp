// Whole demo scenarios played computer against computer: each reaches its end
// with every table check holding, and one seed always gives the same lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/UnitTable.h"
#include "tools/harness/HarnessGame.h"

namespace {

HarnessOptions options(uint32_t scenario, uint32_t seed)
{
    HarnessOptions o;
    o.dataFolder = ORRINDEL_DEMO_DIR;
    o.scenario = scenario;
    o.seed = seed;
    return o;
}

TEST(HarnessGameTest, ScenariosPlayToTheirEndAndRepeatWithTheSeed)
{
    for (uint32_t scenario : {1u, 7u, 12u, 23u, 33u})
        for (uint32_t seed : {1u, 2u}) {
            const HarnessResult first = playScenario(options(scenario, seed));
            ASSERT_TRUE(first.ok) << "scenario " << scenario << " seed " << seed << ": " << first.failure;
            EXPECT_FALSE(first.turns.empty());
            EXPECT_EQ(first.lines.size(), first.turns.size() + 1);
            const HarnessResult second = playScenario(options(scenario, seed));
            EXPECT_EQ(first.lines, second.lines) << "scenario " << scenario << " seed " << seed;
        }
}

TEST(HarnessGameTest, SeedsDivergeAndTheTurnLimitHolds)
{
    const HarnessResult a = playScenario(options(23, 1));
    const HarnessResult b = playScenario(options(23, 2));
    EXPECT_NE(a.lines, b.lines);
    HarnessOptions limited = options(23, 1);
    limited.maxTurns = 2;
    const HarnessResult c = playScenario(limited);
    ASSERT_TRUE(c.ok) << c.failure;
    EXPECT_EQ(c.turnsPlayed, 2u);
    EXPECT_EQ(c.turns.size(), 4u);
    for (size_t i = 0; i < c.turns.size(); ++i)
        EXPECT_EQ(c.lines[i], a.lines[i]);
}

TEST(HarnessGameTest, TheSideTurnHookBracketsEachTurnAndCanStopThePlay)
{
    const HarnessResult whole = playScenario(options(23, 1));
    ASSERT_TRUE(whole.ok) << whole.failure;
    ASSERT_GE(whole.turns.size(), 6u);

    // Every side turn, before and after, in play order; the lines are those of a play without the hook.
    std::vector<std::string> calls;
    HarnessOptions watched = options(23, 1);
    watched.sideTurnHook = [&](uint32_t turn, uint32_t side, bool after) {
        calls.push_back(std::to_string(turn) + "/" + std::to_string(side) + (after ? " after" : " before"));
        return true;
    };
    const HarnessResult seen = playScenario(watched);
    EXPECT_EQ(seen.lines, whole.lines);
    ASSERT_EQ(calls.size(), 2 * whole.turns.size());
    for (size_t i = 0; i < whole.turns.size(); ++i) {
        const std::string hex = std::to_string(whole.turns[i].turn) + "/" + std::to_string(whole.turns[i].side);
        EXPECT_EQ(calls[2 * i], hex + " before");
        EXPECT_EQ(calls[2 * i + 1], hex + " after");
    }

    // Stopping after turn 3 side 0 keeps its line; stopping before it leaves it unplayed.
    for (bool after : {true, false}) {
        HarnessOptions stopped = options(23, 1);
        stopped.sideTurnHook = [after](uint32_t turn, uint32_t side, bool isAfter) {
            return !(turn == 3 && side == 0 && isAfter == after);
        };
        const HarnessResult r = playScenario(stopped);
        ASSERT_TRUE(r.ok) << r.failure;
        const size_t played = after ? 5 : 4;
        ASSERT_EQ(r.turns.size(), played) << after;
        for (size_t i = 0; i < played; ++i)
            EXPECT_EQ(r.lines[i], whole.lines[i]);
    }
}

// The largest scenario is a long battle: played computer against computer, most games run three quarters of their
// turns or more, and none is decided within its first quarter.
TEST(HarnessGameTest, LargestScenarioRunsMostOfItsTurns)
{
    constexpr uint32_t kSeeds = 20;
    uint32_t longGames = 0, shortGames = 0;
    std::string ends;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const HarnessResult r = playScenario(options(23, seed));
        ASSERT_TRUE(r.ok) << "seed " << seed << ": " << r.failure;
        ASSERT_GE(totalTurns, 20);
        ends += ' ';
        ends += std::to_string(r.turnsPlayed);
        longGames += r.turnsPlayed * 4 >= totalTurns * 3u ? 1 : 0;
        shortGames += r.turnsPlayed * 4 <= totalTurns ? 1 : 0;
    }
    EXPECT_GE(longGames * 5, kSeeds * 4) << "turns played:" << ends;
    EXPECT_EQ(shortGames, 0u) << "turns played:" << ends;
}

// The demo scenarios with ships, played whole: every unit moved in a computer's turn is checked, and no computer
// ship ends a move in a harbour its side does not hold (Cobra's ships sailed into Coutances, an enemy harbour city
// and objective, in most games). Cobra is played as a campaign continues into it too.
TEST(HarnessGameTest, NoComputerShipSailsIntoAHarbourItsSideDoesNotHold)
{
    const struct {
        uint32_t scenario;
        bool continuing;
        uint32_t seeds;
    } plays[] = {{18, false, 20}, {18, true, 20}, {11, false, 5}, {12, false, 5}, {13, false, 5},
                 {14, false, 5},  {28, false, 5}, {32, false, 5}, {37, false, 5}};
    for (const auto& play : plays) {
        uint32_t shipMoves = 0;
        for (uint32_t seed = 1; seed <= play.seeds; ++seed) {
            HarnessOptions o = options(play.scenario, seed);
            o.continuing = play.continuing;
            const HarnessResult r = playScenario(o);
            EXPECT_TRUE(r.ok) << "scenario " << play.scenario << " seed " << seed << ": " << r.failure;
            shipMoves += r.shipMovesChecked;
        }
        EXPECT_GT(shipMoves, 0u) << "scenario " << play.scenario;
        std::printf("scenario %u%s: %u ship moves checked in %u games\n", play.scenario,
                    play.continuing ? " (continuing)" : "", shipMoves, play.seeds);
    }
}

// The check itself: a ship of the computer's side on Coutances, held by side 0, is found; not once side 1 holds
// it, nor when a player commands side 1.
TEST(HarnessGameTest, TheShipCheckFindsAComputerShipInAHarbourItsSideDoesNotHold)
{
    HarnessOptions o = options(18, 1);
    o.maxTurns = 1;
    ASSERT_TRUE(playScenario(o).ok);
    uint16_t slot = kUnitSlots;
    for (uint16_t s = 0; s < kUnitSlots && slot == kUnitSlots; ++s) {
        const UnitRecord& u = *unitRecordOf(s, 1);
        if (u.strength != 0 && isOnMap(u.x, u.y) && equipmentRow(u.equipment).targetType == NAVAL_TARGET)
            slot = s;
    }
    ASSERT_NE(slot, kUnitSlots);
    UnitRecord& ship = *unitRecordOf(slot, 1);
    EXPECT_EQ(checkShipHarbour(1, slot), "");
    ASSERT_GE(getMapData(50, 5, SUPPLY_LAYER), 2);
    ship.x = 50;
    ship.y = 5;
    setMapData(50, 5, OWNER_LAYER, 0);
    EXPECT_NE(checkShipHarbour(1, slot).find("harbour (50, 5) held by 0"), std::string::npos);
    sideIsComputer[1] = 0;
    EXPECT_EQ(checkShipHarbour(1, slot), "");
    sideIsComputer[1] = 1;
    setMapData(50, 5, OWNER_LAYER, 1);
    EXPECT_EQ(checkShipHarbour(1, slot), "");
}

// The outcome line names side 0's result as the game judges the scenario's end: by the turns left when side 1
// lost its last victory hex, by the victory hexes held at the end where the scenario counts them, and "undecided"
// when the play stops before the end. Nothing the computer does decides these ends: the forces are cleared before
// every turn (and their prestige, so that none is bought); where hexes are handed out, that is after the last turn,
// with one unit of side 1 left waiting off the map (a side without units would have lost outright).
TEST(HarnessGameTest, TheOutcomeLineNamesSideZerosResult)
{
    struct Case {
        uint32_t scenario;
        bool side0Stays;           // side 0's forces kept (side 1's are always cleared)
        int side0VictoryHexes;     // victory hexes handed to side 0 at the end, the rest to side 1; -1: none handed
        uint32_t maxTurns;
        const char* result;
    };
    const Case cases[] = {
        {1, true, -1, 255, "decisive"},   // side 1 undefended loses its hexes with turns to spare
        {1, false, -1, 255, "defeat"},    // nobody moves: side 1 holds its hexes at the turn limit
        {13, false, 5, 255, "decisive"},  // more than four of the seven hexes held at the end
        {13, false, 3, 255, "marginal"},
        {13, false, 1, 255, "defeat"},    // fewer than two
        {13, false, 5, 3, "undecided"},   // stopped at the third turn
    };
    for (const Case& c : cases) {
        HarnessOptions o = options(c.scenario, 1);
        o.maxTurns = c.maxTurns;
        o.sideTurnHook = [&c](uint32_t turn, uint32_t side, bool after) {
            for (unsigned cleared = c.side0Stays ? 1 : 0; cleared < 2; ++cleared) {
                sidePrestige[cleared] = 0;
                for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot)
                    unitRecordOf(slot, cleared)->strength = 0;
            }
            if (c.side0VictoryHexes >= 0 && after && side == 1 && turn == static_cast<uint32_t>(totalTurns)) {
                int given = 0;
                for (unsigned i = 0; i < cityHexCount; ++i)
                    if (cityHexes[i].victory != 0)
                        setMapData(cityHexes[i].x, cityHexes[i].y, OWNER_LAYER,
                                   given++ < c.side0VictoryHexes ? 0 : 1);
                UnitRecord& waiting = *unitRecordOf(0, 1);
                waiting.strength = 1;
                waiting.x = waiting.y = kOffMap;
            }
            return true;
        };
        const HarnessResult r = playScenario(o);
        const std::string label = "scenario " + std::to_string(c.scenario) + " expecting " + c.result;
        ASSERT_TRUE(r.ok) << label << ": " << r.failure;
        EXPECT_EQ(r.result, c.result) << label;
        const std::string last = r.lines.back();
        EXPECT_EQ(last.substr(last.rfind(" result ")), std::string(" result ") + c.result) << label;
    }
}

// The decided turn against the test's own count of the game turns: each side 0 turn begins one, and the play ends
// with the last side turn it played, whether that turn's capture or elimination set the outcome (during the turn or
// as it ended) or it was the last turn of the scenario; a play stopped by the turn limit is decided on no turn.
// Besides whole games of a few scenarios, side 1's forces are cleared before every turn so that side 0 takes its
// last victory hex early, and both sides' so that the scenario's turns run out.
TEST(HarnessGameTest, TheDecidedTurnIsTheGameTurnInWhichThePlayEnded)
{
    struct Case {
        uint32_t scenario;
        uint32_t seed;
        int clearedFrom;      // sides from this one on lose their forces before every turn (2: none)
        uint32_t maxTurns;
    };
    const Case cases[] = {
        {1, 1, 2, 255},   {7, 1, 2, 255},  {12, 2, 2, 255}, {33, 1, 2, 255},
        {1, 1, 1, 255},   // side 1 undefended loses its last victory hex
        {1, 1, 0, 255},   // nobody moves: the turns run out
        {1, 1, 0, 3},     // stopped at the third turn
    };
    bool endedByOutcome = false, endedByTheLastTurn = false;
    for (const Case& c : cases) {
        const std::string label = "scenario " + std::to_string(c.scenario) + " seed " + std::to_string(c.seed) +
                                  " cleared from side " + std::to_string(c.clearedFrom) + " max turns " +
                                  std::to_string(c.maxTurns);
        uint32_t gameTurns = 0, lastPlayed = 0;
        int outcomeBeforeTheLast = -1;
        HarnessOptions o = options(c.scenario, c.seed);
        o.maxTurns = c.maxTurns;
        o.sideTurnHook = [&](uint32_t, uint32_t side, bool after) {
            for (int cleared = c.clearedFrom; cleared < 2; ++cleared) {
                sidePrestige[cleared] = 0;
                for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot)
                    unitRecordOf(slot, static_cast<uint8_t>(cleared))->strength = 0;
            }
            if (!after) {
                gameTurns += side == 0 ? 1 : 0;
                outcomeBeforeTheLast = scenarioOutcome;
            } else {
                lastPlayed = gameTurns;
            }
            return true;
        };
        const HarnessResult r = playScenario(o);
        ASSERT_TRUE(r.ok) << label << ": " << r.failure;
        ASSERT_GT(lastPlayed, 0u) << label;
        EXPECT_EQ(outcomeBeforeTheLast, 0) << label << ": the play went on after the scenario's end";
        if (r.result == "undecided") {
            EXPECT_EQ(lastPlayed, c.maxTurns) << label;
            EXPECT_EQ(r.decidedOnTurn, 0u) << label;
            continue;
        }
        EXPECT_EQ(r.decidedOnTurn, lastPlayed) << label << ", ended with outcome " << r.outcome;
        if (r.outcome != 0) {
            endedByOutcome = true;
        } else {
            EXPECT_EQ(lastPlayed, static_cast<uint32_t>(totalTurns)) << label << ": ended with no outcome";
            endedByTheLastTurn = true;
        }
    }
    EXPECT_TRUE(endedByOutcome);
    EXPECT_TRUE(endedByTheLastTurn);
}

TEST(HarnessGameTest, MissingDataFails)
{
    HarnessOptions o = options(1, 1);
    o.dataFolder = "/nonexistent/orrindel";
    const HarnessResult r = playScenario(o);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.failure.empty());
}

TEST(HarnessGameTest, TableChecksCatchADoubleOccupation)
{
    HarnessOptions o = options(1, 1);
    o.maxTurns = 1;
    ASSERT_TRUE(playScenario(o).ok);
    ASSERT_EQ(checkGameTables(), "");
    // A copy of a unit into an empty slot stands on the same hex and level.
    const UnitRecord* present = nullptr;
    UnitRecord* empty = nullptr;
    for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
        UnitRecord* u = unitRecordOf(slot, 0);
        if (u->strength != 0 && isOnMap(u->x, u->y) && present == nullptr)
            present = u;
        if (u->strength == 0 && empty == nullptr)
            empty = u;
    }
    ASSERT_TRUE(present != nullptr && empty != nullptr);
    *empty = *present;
    EXPECT_NE(checkGameTables().find("two units on one hex"), std::string::npos);
    empty->strength = 0;
    UnitRecord* u = const_cast<UnitRecord*>(present);
    const uint8_t ammo = u->ammo;
    u->ammo = 255;
    EXPECT_NE(checkGameTables().find("ammunition"), std::string::npos);
    u->ammo = ammo;
}

}  // namespace

namespace {

// Side 0's core units as the play found them right before its first side turn (the play stopped there).
std::vector<UnitRecord> coreUnitsAtTheStart(uint32_t scenario, bool continuing)
{
    std::vector<UnitRecord> core;
    HarnessOptions o = options(scenario, 1);
    o.continuing = continuing;
    o.sideTurnHook = [&core](uint32_t, uint32_t, bool) {
        for (uint16_t slot = 0; slot < kCoreSlots; ++slot) core.push_back(*unitRecordOf(slot, 0));
        return false;
    };
    const HarnessResult r = playScenario(o);
    EXPECT_TRUE(r.ok) << r.failure;
    return core;
}

bool onDeploymentHex(const UnitRecord& u)
{
    for (const HexPosition& h : deploymentHexes) {
        if (h.x == kNoHex) break;
        if (h.x == u.x && h.y == u.y) return true;
    }
    return false;
}

}  // namespace

// A scenario loaded as a campaign's continuation gives side 0 the units its campaign carries, made ready as the
// deployment makes them: every core unit the plain load has, at full strength at the least, unentrenched, fuelled
// and armed, placed on a deployment hex other than a victory hex or waiting off the map. Where the file's own units
// start weakened or dug in, the two loads differ.
TEST(HarnessGameTest, AContinuingLoadReadiesTheCarriedUnits)
{
    unsigned weakened = 0, dugIn = 0;
    for (uint32_t scenario : {2u, 8u, 14u, 24u, 32u}) {
        SCOPED_TRACE("scenario " + std::to_string(scenario));
        const std::vector<UnitRecord> plain = coreUnitsAtTheStart(scenario, false);
        const std::vector<UnitRecord> carried = coreUnitsAtTheStart(scenario, true);
        ASSERT_EQ(plain.size(), size_t(kCoreSlots));
        ASSERT_EQ(carried.size(), size_t(kCoreSlots));
        for (uint16_t slot = 0; slot < kCoreSlots; ++slot) {
            const UnitRecord& p = plain[slot];
            const UnitRecord& c = carried[slot];
            SCOPED_TRACE("slot " + std::to_string(slot));
            EXPECT_EQ(c.strength != 0, p.strength != 0);
            if (p.strength == 0) continue;
            EXPECT_EQ(c.equipment, p.equipment);
            EXPECT_EQ(c.strength, std::max<uint8_t>(p.strength, 10));
            EXPECT_EQ(c.entrenchment, 0);
            EXPECT_EQ(c.ammo, equipmentRow(c.equipment).maxAmmo);
            const uint8_t fuel = equipmentRow(c.equipment).maxFuel;
            EXPECT_EQ(c.fuel, fuel != 0 || c.transport == 0 ? fuel : equipmentRow(c.transport).maxFuel);
            if (c.reserveStrength != 0) {
                EXPECT_EQ(c.x, kOffMap);
            } else {
                EXPECT_TRUE(onDeploymentHex(c)) << c.x << "," << c.y;
                EXPECT_FALSE(isVictoryHex(c.x, c.y)) << c.x << "," << c.y;
            }
            weakened += p.strength < 10 ? 1 : 0;
            dugIn += p.entrenchment != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(weakened + dugIn, 0u) << "no unit of the plain loads differs from its carried self";
}
