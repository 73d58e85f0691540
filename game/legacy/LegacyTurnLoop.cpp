/*
 * Plays one scenario to its end in nested loops: runTurnLoop goes through whole turns, and
 * runSideTurn takes the side in currentSide through income, supply marks, unit reset, banner, play
 * and end-of-turn rules. A fresh game may open with a deployment pass; then comes a setup pass in
 * which nobody moves, and after that the played turns count down. TurnLoopState carries the pass
 * flag and a pending resume between steps. The game itself lives in shared globals, so the order
 * of the steps matters.
 */
#include "game/legacy/LegacyTurnLoop.h"

#include <algorithm>

#include "framework/base/Random.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/mapview/OverlayPool.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ComputerTurn.h"

uint8_t startWithSecondSide = 0;
uint8_t frontEndAbort = 0;
uint8_t frontEndScenarioOver = 0;

namespace {

constexpr uint16_t kBonusCap = 60000;
constexpr uint16_t kSpotMarks = kReachableMark | kSpotMarkHigh | kSpottedMark;   // 0xE000

// Prestige additions that the earlier platform left to wrap stop at the field's top instead.
void addSaturated(uint8_t side, uint32_t gain)
{
    // The sum is clipped while still 32 bits wide: 65000 + 2000 stores 65535.
    sidePrestige[side] = static_cast<uint16_t>(std::min<uint32_t>(sidePrestige[side] + gain, 0xFFFF));
}

// The engine hooks of loading and of mailing a slot; nothing is kept behind them in this system.
bool handSlotToEngine(uint8_t) { return true; }
bool resumeFromSlot(uint8_t) { return true; }

const char* const kSkyWords[kSkyStateCount] = {"Fair", "Overcast", "Raining", "Snowing"};

// Steps 9 and 10 of a side's turn start: the other side's flags, then the side's own units and their spotting.
void resetUnitsOfSide(uint8_t side)
{
    const uint8_t other = static_cast<uint8_t>(side ^ 1);
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, other);
        unit.hasMoved = 0;
        unit.suppression = 0;
        unit.visible = unit.seen = lookMode != 0 ? 1 : 0;
        // The random number is drawn only for a live U-boat, so reordering these tests would shift
        // the random sequence for later users. An odd draw reveals the boat.
        if (unit.strength != 0 && equipmentRow(unit.equipment).equipClass == UBOAT && (NextRandom() & 1) != 0)
            unit.visible = unit.seen = 1;
    }
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0)
            continue;
        unit.hasActed = 0;
        unit.hasMoved = 0;
        unit.suppression = 0;
        unit.visible = unit.seen = 1;
        resetMovesLeft(unit);
        // A unit off the map has no hex to mark from. The whole side's marks must be down before
        // updateUnitVisibility runs for the other side.
        if (isOnMap(unit.x, unit.y))
            markHexesInRange(getSpotRange(slot, side), unit.x, unit.y, kSpotMarks);
    }
    updateUnitVisibility(other);
}

// The loop's state between its steps.
struct TurnLoopState {
    // 0 through the deployment and setup passes, 1 once turns are played or a game is resumed.
    uint8_t firstPass = 0;
    bool resume = false;
};

enum class SideEnd { NextSide, Return };

// One side's turn, steps 1 to 20; Return when the loop must end.
SideEnd runSideTurn(TurnLoopState& loop)
{
    // A game resumed from a slot also gets these two, then goes straight to the resume below.
    if (lookMode != 0 && sideIsComputer[0] != 0 && sideIsComputer[1] == 0)
        currentSide = 1;
    // Must precede payFrontEndIncome, which pays no slot income to a side marked offensive: from 4
    // turns left in scenario 19, side 0 goes without it.
    if ((currentSide & 1) == 0 && scenarioFileNumber == 19 && turnsRemaining < 5)
        sideOffensive[0] = 1;
    if (!loop.resume) {
        payFrontEndIncome();
        // Side 1 takes over here, and runTurnLoop then steps from 1 to 2, so side 0 makes no move
        // in this turn.
        if (startWithSecondSide != 0 && loop.firstPass == 1 && deploymentTurn == 0) {
            startWithSecondSide = 0;
            currentSide = 1;
        }
        updateSupplyMarks();
        viewAirLevel = 0;
        lastNextUnitSlot = kUnitSlots - 1;
        resetUnitsOfSide(currentSide & 1);
    }
    // A second round happens only when the command loop returns 2: the continue leads back to the
    // resume branch.
    for (;;) {
        if (loop.resume) {
            loop.resume = false;
            resumeFromSlot(chosenSaveSlot);
            updateGroundState();
            viewAirLevel = 0;
            lastNextUnitSlot = kUnitSlots - 1;
            // With 0 here the resumed side would leave at the setup-pass test below without
            // playing.
            loop.firstPass = 1;
            if (turnsRemaining == 0) {
                frontEndScenarioOver = 1;
                return SideEnd::Return;
            }
            // A play-by-mail slot holds a turn this side has played; 12 and 13 are no slot at all.
            if (chosenSaveSlot == 10 || chosenSaveSlot == 11)
                return SideEnd::NextSide;
        }
        const uint8_t side = currentSide & 1;
        // The setup pass stops here: income, supply marks and unit reset are done, but no side
        // plays.
        if (loop.firstPass == 0 && deploymentTurn == 0)
            break;
        showTurnBanner();
        if (sideIsComputer[side] != 0) {
            waitMilliseconds(500);
            setComputerMoving(true);
            runComputerTurn();
            setComputerMoving(false);
            if (frontEndAbort != 0)
                return SideEnd::Return;
            firstTurnPending[side] = 0;
        } else {
            updateSideEquipmentAvailability(side);
            // In a played turn 1 ends the whole loop, 2 asks for a resume and other values end the
            // side's turn. During deployment the value is ignored.
            const int32_t result = runCommandLoop();
            if (lookMode != 0)
                return SideEnd::Return;
            if (deploymentTurn == 0) {
                if (result == 1)
                    return SideEnd::Return;
                if (result == 2) {
                    loop.resume = true;
                    continue;
                }
            }
        }
        // The outcome is tested right after the captures, so a decided scenario ends without the
        // supply and entrenchment step.
        captureAtEndOfTurn();
        if (scenarioOutcome != 0)
            return SideEnd::Return;
        break;
    }
    if (deploymentTurn == 0) {
        EndOfTurnRules rules;
        rules.resupply = loop.firstPass == 1;
        rules.frontEnd = true;
        supplyAndEntrenchAtEndOfTurn(rules);
    } else {
        currentSide = 1;   // the deployment pass ends after one side
    }
    // The slot is written after the end-of-turn rules, with currentSide still on the side that
    // played. That is why resuming slot 10 or 11 goes straight on to the next side.
    if (legacyOption != 0 && deploymentTurn == 0 && loop.firstPass == 1) {
        const uint8_t side = currentSide & 1;
        saveToSlot(true);
        firstTurnPending[side] = 0;
        handSlotToEngine(chosenSaveSlot);
        frontEndAbort = 1;
        return SideEnd::Return;
    }
    return SideEnd::NextSide;
}

}  // namespace

void payFrontEndIncome()
{
    const uint8_t side = currentSide & 1;
    // The reset comes before the income, so a side that also earns income ends above 500: slot
    // limits of 10 and 4 make 14, raised to 20, which gives 520.
    if (lookMode == 0 && deploymentTurn == 0 && scenarioFileNumber == 36 && campaignGame != 0 && side == 0 &&
        totalTurns - turnsRemaining == 1)
        sidePrestige[0] = 500;
    if (sideIsComputer[side] == 0 && sideOffensive[side] == 0) {
        const uint32_t income = side == 0 ? uint32_t(coreSlotLimit) + auxSlotLimit : enemySlotLimit;
        addSaturated(side, std::max<uint32_t>(income, 20));
    }
    if (lookMode == 0 && deploymentTurn == 0 && campaignGame == 0 && turnsRemaining % 4 == 0) {
        const uint32_t sum = uint32_t(sidePrestige[side]) + periodicBonus[side];
        sidePrestige[side] = static_cast<uint16_t>(std::min<uint32_t>(sum, kBonusCap));
    }
}

void frontEndNewTurn(uint8_t firstPass)
{
    const int32_t turn = int32_t(totalTurns) - turnsRemaining;
    // This turn counts from 0, one below the banner's number: scenario 30 pays on 4, 9 and 14,
    // scenario 17 on 4, 13 and 22.
    if (scenarioFileNumber == 30 && (turn + 1) % 5 == 0)
        addSaturated(1, 2000);
    if (scenarioFileNumber == 17) {
        if ((turn + 5) % 9 == 0)
            addSaturated(1, 5000);
        if (firstPass == 0)
            mudCounter = 5;
    }
    rollWeather();
    updateGroundState();
}

void showTurnBanner()
{
    constexpr int32_t kBannerMode = 1;
    if (deploymentTurn != 0) {
        showEngineMessage(0, 0, 200, kBannerMode, "DEPLOY YOUR TROOPS");
    } else {
        showEngineMessage(0, 0, 210, kBannerMode, "%s %d, 19%d", monthName(gameMonth), gameDay, gameYear);
        if (turnsPerDay != 0) {
            // Hours between turns, at least 2. With 3 turns a day the step is 4, so counters 0, 1
            // and 2 show 8:00, 12:00 and 16:00.
            const int32_t step = std::max(2, 12 / int32_t(turnsPerDay));
            showEngineMessage(0, 0, 190, kBannerMode, "%d:00", int32_t(dayTurnCounter) * step + 8);
        }
        const int32_t turn = int32_t(totalTurns) - turnsRemaining + 1;
        showEngineMessage(0, 0, 170, kBannerMode, (currentSide & 1) == 0 ? "Axis Turn %d" : "Allied Turn %d", turn);
        showEngineMessage(0, 0, 230, kBannerMode, "%s", currentSky < kSkyStateCount ? kSkyWords[currentSky] : "");
        if (turnsRemaining > 1)
            showEngineMessage(0, 0, 250, kBannerMode, "%d turns remaining", int32_t(turnsRemaining));
        else
            showEngineMessage(0, 0, 250, kBannerMode, "Last Turn");
    }
    refreshStatusRegions();
    showOverlayBuffer(0);
}

void runTurnLoop(uint16_t mode)
{
    TurnLoopState loop;
    loop.resume = mode == 2;
    // The abort of an earlier call (a mailed turn) is over: this call plays on until its own ending.
    frontEndAbort = 0;
    for (;;) {
        // Skipped on a resume, or the turn under way would get its weather and prestige a second
        // time. The loaded currentSide is kept for the same turn.
        if (!loop.resume)
            frontEndNewTurn(loop.firstPass);
        if (!loop.resume)
            currentSide = 0;
        while (currentSide < 2) {
            if (runSideTurn(loop) == SideEnd::Return)
                return;
            ++currentSide;
        }
        currentSide = 0;
        if (loop.firstPass == 1 && deploymentTurn == 0 && countDownTurn())
            return;
        // firstPass stays 0, so the setup pass still follows deployment before the first played
        // turn.
        if (deploymentTurn != 0) {
            deploymentTurn = 0;
            continue;
        }
        loop.firstPass = 1;
    }
}
