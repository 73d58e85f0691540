#include "game/model/TurnCycle.h"

#include <algorithm>

#include "framework/base/EndSignals.h"
#include "framework/base/Random.h"
#include "game/model/Captures.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

uint8_t gameStartFlag;

// clang-format off
const uint8_t entrenchmentRate[18] = {
    3,  // INFANTRY
    1,  // TANK
    2,  // RECON
    2,  // ANTITANK
    2,  // ARTILLERY
    1,  // FLAK
    2,  // AIRDEFENSE
    1,  // FORT
    0, 0, 0, 0, 0, 0, 0,
    1,  // TRUCK
    0, 0,
};
// clang-format on

void TurnCycleHost::StatusNewTurn() { weatherRolledByTurnScreen = 0; }

namespace {

// Adds income toward a cap; prestige already at or above the cap stays.
void addCappedPrestige(uint8_t side, uint32_t gain, uint32_t cap)
{
    const uint32_t now = sidePrestige[side];
    if (now >= cap)
        return;
    sidePrestige[side] = static_cast<uint16_t>(std::min(now + gain, cap));
}

uint32_t percentRoll() { return static_cast<uint32_t>(NextRandom() & 255) * 100u / 256u; }

// Refill of one supply value toward its maximum.
void refill(uint8_t& value, uint8_t maximum, bool fullRefill, bool rough, uint32_t adjacent)
{
    if (value >= maximum)
        return;
    uint32_t amount = fullRefill ? maximum : (maximum + 1u) / 2u;
    if (rough)
        amount /= 4;
    amount = (3u - adjacent) * amount / 3u;
    if (amount < 1)
        amount = 1;
    value = static_cast<uint8_t>(std::min<uint32_t>(value + amount, maximum));
}

void entrench(UnitRecord& unit, uint32_t cls, bool stayed)
{
    const uint8_t rate = cls < 18 ? entrenchmentRate[cls] : 0;
    if (rate == 0 || (cls == TANK && unit.entrenchment >= 2))
        return;
    const uint32_t base = layerOr0(unit.x, unit.y, ENTRENCH_LAYER) & 0xFF;
    if (unit.entrenchment < base) {
        unit.entrenchment = static_cast<uint8_t>(base);
    } else if (unit.entrenchment < base + 5 && stayed) {
        // The points are one byte: a deep base hex saturates them.
        unit.entrenchProgress =
            static_cast<uint8_t>(std::min<uint32_t>(unit.entrenchProgress + rate * (base + 1), 255));
        for (;;) {
            const uint32_t threshold = (unit.entrenchment - base) * 9u + 4u;
            if (unit.entrenchProgress < threshold || unit.entrenchment >= base + 5 || unit.entrenchment == 255)
                break;
            unit.entrenchProgress = static_cast<uint8_t>(unit.entrenchProgress - threshold);
            ++unit.entrenchment;
        }
    }
    if (cls == TANK && unit.entrenchment > 2)
        unit.entrenchment = 2;
}

}  // namespace

void rollWeather()
{
    // The zone and the month come from files: a zone outside 1-3 is no zone,
    // a month outside 1-12 the nearest month.
    const uint32_t zone = weatherZone >= 1 && weatherZone <= 3 ? weatherZone : 0;
    const uint32_t month = std::clamp<uint32_t>(gameMonth, 1, 12);
    const WeatherEntry& entry = weatherEntry(zone, month);
    if (weatherPhaseTurns > 0)
        --weatherPhaseTurns;
    if (weatherPhaseTurns == 0) {
        if (zone == 0) {
            rolledSky = SKY_CLEAR;
            weatherPhaseTurns = 5;
        } else {
            uint32_t length;
            const bool toFair = rolledSky != SKY_CLEAR;
            if (!toFair) {
                precipitationKind = percentRoll() < entry.snowChance ? SKY_SNOW : SKY_RAIN;
                rolledSky = SKY_OVERCAST;
                length = entry.badLength;
            } else {
                rolledSky = SKY_CLEAR;
                length = entry.fairLength;
            }
            uint32_t sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<uint32_t>(NextRandom() & 255) * length / 256u;
            uint32_t turns = (sum + 2) / 2;
            turns = std::max(turns, length / 2);
            turns = std::min(turns, 2 * length - length / 2);
            if (toFair && deploymentTurn != 0)
                ++turns;
            weatherPhaseTurns = static_cast<uint8_t>(std::min<uint32_t>(turns, 255));
        }
    }
    if (rolledSky == SKY_CLEAR) {
        mudCounter = mudCounter > 2 ? static_cast<uint8_t>(mudCounter - 2) : 0;
    } else if (percentRoll() < (zone != 0 ? entry.precipitationChance : 0u)) {
        rolledSky = precipitationKind;
        mudCounter = static_cast<uint8_t>(std::min<uint32_t>(mudCounter + 2u, 5));
    } else {
        rolledSky = SKY_OVERCAST;
        if (mudCounter != 0 && precipitationKind == SKY_RAIN)
            --mudCounter;
    }
}

namespace {
// The Ardennes is fought on wet ground: its counter is full at every turn start of a game not marked as started.
void applyScenarioGroundRule()
{
    if (scenarioFileNumber == 17 && gameStartFlag == 0)
        mudCounter = 5;
}
}  // namespace

void startWeather()
{
    currentSide = 0;
    weatherPhaseTurns = 1;
    rolledGround = GROUND_DRY;
    currentGround = GROUND_DRY;
    mudCounter = 0;
    rollWeather();
    // The turn screen that opens the scenario shows this ground: the scenario's own rule is in it already.
    applyScenarioGroundRule();
    updateGroundState();
}

WeatherForecast forecastWeather()
{
    const uint32_t zone = weatherZone >= 1 && weatherZone <= 3 ? weatherZone : 0;
    const WeatherEntry& entry = weatherEntry(zone, std::clamp<uint32_t>(gameMonth, 1, 12));
    WeatherForecast forecast{rolledSky, precipitationKind, currentGround};
    const uint32_t bit = static_cast<uint32_t>(NextRandom() & 1);
    if (bit + weatherPhaseTurns < 2) {
        if (zone == 0)
            forecast.sky = SKY_OVERCAST;
        if (forecast.sky != SKY_CLEAR) {
            forecast.sky = SKY_CLEAR;
        } else {
            forecast.kind = percentRoll() < entry.snowChance ? SKY_SNOW : SKY_RAIN;
            forecast.sky = SKY_OVERCAST;
        }
    }
    if (forecast.sky == SKY_CLEAR) {
        if (mudCounter < 5)
            forecast.ground = GROUND_DRY;
    } else if (percentRoll() < (zone != 0 ? entry.precipitationChance : 0u)) {
        forecast.sky = forecast.kind;
        if (mudCounter > 0)
            forecast.ground = forecast.sky == SKY_SNOW ? GROUND_FROZEN : GROUND_MUDDY;
    } else {
        forecast.sky = SKY_OVERCAST;
        if (mudCounter < 4)
            forecast.ground = GROUND_DRY;
    }
    return forecast;
}

void captureAtEndOfTurn()
{
    for (uint8_t side = 0; side < kSideCount; ++side)
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
            if (unitRecordOf(slot, side)->strength != 0)
                captureHex(slot, side);
}

void supplyAndEntrenchAtEndOfTurn(const EndOfTurnRules& rules)
{
    const uint8_t side = currentSide & 1;
    const uint8_t enemySide = static_cast<uint8_t>(side ^ 1);
    const uint32_t badWeatherPenalty = currentSky > SKY_OVERCAST ? 1 : 0;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        const EquipmentRecord& current = equipmentRow(currentEquipmentRow(unit));
        const EquipmentRecord& own = equipmentRow(unit.equipment);
        const uint32_t cls = current.equipClass;
        const bool air = isAirClass(cls);
        const bool naval = isNavalClass(cls);

        uint8_t supply;
        if (air) {
            supply = supplySourceAt(unit.x, unit.y, true);
            if (supply != 1) {
                const uint32_t count = std::min<uint32_t>(cityHexCount, kMaxCityHexes);
                for (uint32_t i = 0; i < count; ++i) {
                    const CityHex& hex = cityHexes[i];
                    if (hex.supplyKind == 1 && hexDistance(hex.x, hex.y, unit.x, unit.y) <= 1 &&
                        layerOr0(hex.x, hex.y, OWNER_LAYER) == side) {
                        supply = 1;
                        break;
                    }
                }
            }
            if (supply != 1)
                supply = 0;
        } else {
            supply = supplySourceAt(unit.x, unit.y, false);
            if (naval && supply != 2)
                supply = 0;
        }

        // Whether the unit stayed put this turn, and whether it burns flying fuel.
        const bool stayed = rules.frontEnd ? unit.hasMoved == 0 : unit.hasActed == 0;
        const bool idleInAir = rules.frontEnd ? unit.hasActed == 0 : unit.hasMoved == 0;
        if (rules.resupply && supplyOption != 0 && (stayed || air || naval)) {
            uint8_t maxFuel = own.maxFuel;
            if (maxFuel == 0 && unit.transport != 0)
                maxFuel = equipmentRow(unit.transport).maxFuel;
            const uint8_t maxAmmo = own.maxAmmo;
            if (air && maxFuel != 0 && idleInAir) {
                const uint8_t burn = current.maxMove / 2;
                unit.fuel = unit.fuel > burn ? static_cast<uint8_t>(unit.fuel - burn) : 0;
            }
            const bool ground = !air && !naval;
            if ((unit.fuel < maxFuel || unit.ammo < maxAmmo) && (ground || supply != 0)) {
                uint32_t adjacent = countUnitsAround(unit.x, unit.y, enemySide);
                if (supply == 0) {
                    if (ground && adjacent > 0)
                        adjacent = 3;
                    adjacent += badWeatherPenalty;
                }
                if (adjacent < 3) {
                    const bool rough = layerOr0(unit.x, unit.y, TERRAIN_LAYER) == 6 && own.moveMode != AIR;
                    refill(unit.fuel, maxFuel, !ground, rough, adjacent);
                    refill(unit.ammo, maxAmmo, !ground, rough, adjacent);
                }
            }
        }
        if (supplyOption != 0 && air && supply != 1 && unit.fuel == 0)
            unit.strength = 0;   // out of fuel away from an airfield
        if (unit.strength != 0)
            entrench(unit, rules.frontEnd ? cls : own.equipClass, stayed);
    }
}

bool countDownTurn()
{
    if (turnsRemaining > 0)
        --turnsRemaining;
    if (turnsPerDay != 0) {
        ++dayTurnCounter;
        if (dayTurnCounter >= turnsPerDay) {
            dayTurnCounter = 0;
            advanceDate();
        }
    } else {
        const uint32_t days = daysPerTurn != 0 ? daysPerTurn : 1;
        for (uint32_t d = 0; d < days; ++d)
            advanceDate();
    }
    return turnsRemaining == 0;
}

void payTurnIncome()
{
    const uint8_t side = currentSide & 1;
    if (lookMode == 0 && deploymentTurn == 0 && scenarioFileNumber == 36 && campaignGame != 0 &&
        totalTurns - turnsRemaining == 1 && side == 0)
        sidePrestige[0] = 500;
    if (sideOffensive[side] == 0 && sideIsComputer[side] == 0) {
        uint32_t income = side == 0 ? turnIncome[0] + turnIncome[1] : turnIncome[2];
        income = std::max<uint32_t>(income, 20);
        addCappedPrestige(side, 2 * income, kPrestigeIncomeCap);
    }
    if (lookMode == 0 && deploymentTurn == 0 && turnsRemaining % 4 == 0 && campaignGame == 0)
        addCappedPrestige(side, periodicBonus[side], kPrestigeIncomeCap);
}

void resetUnitsForSideTurn(uint32_t& sumColumns, uint32_t& sumRows, uint32_t& count)
{
    const uint8_t side = currentSide & 1;
    const uint8_t otherSide = static_cast<uint8_t>(side ^ 1);
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, otherSide);
        unit.hasActed = 0;
        unit.suppression = 0;
        unit.visible = unit.seen = lookMode != 0 ? 1 : 0;
        if (unit.strength != 0 && equipmentRow(unit.equipment).equipClass == UBOAT && (NextRandom() & 1) != 0)
            unit.visible = unit.seen = 1;
    }
    sumColumns = sumRows = count = 0;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        unit.hasMoved = 0;
        unit.hasActed = 0;
        unit.suppression = 0;
        unit.visible = unit.seen = 1;
        resetMovesLeft(unit);
        if (!isOnMap(unit.x, unit.y))
            continue;   // waiting off the map
        sumColumns += unit.x;
        sumRows += unit.y;
        ++count;
        markHexesInRange(getSpotRange(slot, side), unit.x, unit.y, kReachableMark | kSpotMarkHigh | kSpottedMark);
    }
    updateUnitVisibility(otherSide);
}

namespace {

// The steps of a turn chain: each answers the step that follows it.
enum class TurnStep { Done, EndTurn, StartNewTurn, BeginSideTurn };

// `redraw` is set when the pane is to be redrawn once the chain is over.
TurnStep endTurnStep(TurnCycleHost& host, bool& redraw)
{
    host.EndPurchasePlacement();
    firstTurnPending[currentSide & 1] = 0;
    if (scenarioOutcome == 0)
        captureAtEndOfTurn();
    if (scenarioOutcome != 0) {
        host.FinishScenario(scenarioOutcome == 1 ? 2 : 0);
        return TurnStep::Done;
    }
    if (deploymentTurn == 0) {
        host.SetBadWeatherPenalty(currentSky > SKY_OVERCAST ? 1 : 0);
        supplyAndEntrenchAtEndOfTurn();
    }

    ++currentSide;
    if (currentSide == 1) {
        redraw = true;
        return TurnStep::BeginSideTurn;
    }
    if (deploymentTurn == 0) {
        if (countDownTurn()) {
            // Both sides have moved and no game turn follows: the side counter goes back to the side that would
            // move first, as a new game turn would set it, so that a game saved or mailed from here on holds a
            // side that exists.
            currentSide = 0;
            host.FinishScenario(2);
            return TurnStep::Done;
        }
    } else {
        deploymentTurn = 0;
    }
    redraw = true;
    return TurnStep::StartNewTurn;
}

TurnStep startNewTurnStep(TurnCycleHost& host)
{
    currentSide = 0;
    selectedUnitSlot = kNoSlot;
    host.Deselect();
    const int32_t turn = static_cast<int32_t>(totalTurns) - turnsRemaining + 1;
    // The campaign's bonuses stop at the prestige cap like every other gain.
    if (scenarioFileNumber == 30 && turn % 5 == 0)
        addCappedPrestige(1, 2000, kPrestigeIncomeCap);
    if (scenarioFileNumber == 17 && (turn + 4) % 9 == 0)
        addCappedPrestige(1, 5000, kPrestigeIncomeCap);
    applyScenarioGroundRule();
    // The ground in force is derived from the counter at every turn start, also when the turn screen rolled the
    // day's weather and the scenario's own rule changed the counter since: a game saved in this turn derives it
    // again when opened, and must find the same ground.
    if (weatherRolledByTurnScreen == 0)
        rollWeather();
    updateGroundState();
    host.StatusNewTurn();
    return TurnStep::BeginSideTurn;
}

TurnStep beginSideTurnStep(TurnCycleHost& host, bool& redraw)
{
    host.ClearPlacement();
    // A side's turn starts with nothing selected: the unit the other side's player left selected is not theirs.
    host.Deselect();
    clearFinishQuickly();
    RecordsSeam& records = recordsSeam();
    if (sideTurnCounter != 0 || records.EMailIsRecording()) {
        if (records.EMailIsRecording()) {
            records.FlushJournal(TURN_END);
            shellSeam().ShowMainWindow(false);
            host.FinishEMailTurn();
            return TurnStep::Done;
        }
        records.FlushJournal(TURN_END);
    }
    if (sideTurnCounter < 0xFFFF)
        ++sideTurnCounter;
    records.FlushJournal(TURN_START);

    if (lookMode != 0 && sideIsComputer[0] != 0 && sideIsComputer[1] == 0)
        currentSide = 1;
    const uint8_t side = currentSide & 1;
    if (side == 0 && scenarioFileNumber == 19 && turnsRemaining < 5)
        sideOffensive[0] = 1;
    payTurnIncome();

    updateSupplyMarks();
    host.BuildSpecialHexList();
    host.RedrawPane();
    shellSeam().ShowMainWindow(true);
    updateSideEquipmentAvailability(side);
    viewAirLevel = 0;
    selectedUnitSlot = kUnitSlots - 1;

    uint32_t sumColumns, sumRows, count;
    resetUnitsForSideTurn(sumColumns, sumRows, count);

    if (!(turnsRemaining == totalTurns && side == 0) && host.GetPendingRequest() == PendingRequest::kNone) {
        try {
            host.PlayTurnSequence();
        } catch (const zRunEndedBySignal&) {
            throw;
        } catch (...) {
            host.SetPendingRequest(PendingRequest::kEmergencySave);
        }
    }
    // A request taken during the turn screen, or the game closed there on the
    // program's way out: the side's turn goes no further.
    if (host.GetPendingRequest() != PendingRequest::kNone || eventLoopSeam().RunEnding())
        return TurnStep::Done;

    if (sideIsComputer[side] != 0) {
        waitMilliseconds(500);
        host.RedrawMainWindow();
        setComputerMoving(true);
        host.RunComputerTurn();
        setComputerMoving(false);
        firstTurnPending[side] = 0;
        redraw = true;
        return TurnStep::EndTurn;
    }
    suppressUnitDrawing = 0;
    if (count > 0)
        host.ScrollToPoint(static_cast<uint16_t>(sumColumns / count), static_cast<uint16_t>(sumRows / count));
    if (host.GetPendingRequest() == PendingRequest::kNone) {
        if (host.RunNewEquipmentWindow())
            host.RedrawPane();
        else
            host.SetPendingRequest(PendingRequest::kEmergencySave);
    }
    if (host.IsEMailFinished() && host.GetPendingRequest() == PendingRequest::kNone) {
        // 0: recording began; anything else: the player cancelled.
        if (records.EMailBeginRecording() != 0) {
            records.EMailReset();
            shellSeam().ShowMainWindow(false);
            host.OpenGameSelection();
        }
    }
    host.SetCursorInMap();
    return TurnStep::Done;
}

// Runs the chain from its first step until a human side's turn has begun or
// the scenario is over. The redraws that follow each nested step in the
// chain's order of effects all come after its last step, and are one.
void runTurnChain(TurnCycleHost& host, TurnStep step)
{
    bool redraw = false;
    while (step != TurnStep::Done) {
        switch (step) {
        case TurnStep::EndTurn: step = endTurnStep(host, redraw); break;
        case TurnStep::StartNewTurn: step = startNewTurnStep(host); break;
        case TurnStep::BeginSideTurn: step = beginSideTurnStep(host, redraw); break;
        case TurnStep::Done: break;
        }
    }
    if (redraw)
        host.RedrawPane();
}

}  // namespace

void endTurn(TurnCycleHost& host) { runTurnChain(host, TurnStep::EndTurn); }

void startNewTurn(TurnCycleHost& host) { runTurnChain(host, TurnStep::StartNewTurn); }

void beginSideTurn(TurnCycleHost& host) { runTurnChain(host, TurnStep::BeginSideTurn); }
