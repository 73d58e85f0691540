/*
 * Runs one computer turn in a fixed order and works out the prestige that pays for it.
 * runComputerTurn clears the working state, builds the watch lists, books the income, picks
 * targets and purchases, and then hands over to the garrison phase and the remaining units. The
 * steps share global state, so each relies on what earlier ones left there.
 */
#include "game/opponent/ComputerTurn.h"

#include <algorithm>

#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameState.h"
#include "game/model/MapViewState.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/ComputerPurchase.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

namespace {

// Puts suppressUnitDrawing back however the turn ends.
class UnitDrawingRestorer {
public:
    // Saves the flag and clears it for the turn; copying is deleted so that only one object writes
    // the saved value back.
    UnitDrawingRestorer() : mSaved(suppressUnitDrawing) { suppressUnitDrawing = 0; }
    ~UnitDrawingRestorer() { suppressUnitDrawing = mSaved; }
    UnitDrawingRestorer(const UnitDrawingRestorer&) = delete;
    UnitDrawingRestorer& operator=(const UnitDrawingRestorer&) = delete;

private:
    uint8_t mSaved;
};

// (num, den) of the income step.
void incomeRatio(unsigned step, uint32_t& num, uint32_t& den)
{
    static const uint8_t kRatios[7][2] = {{1, 2}, {2, 3}, {4, 5}, {1, 1}, {5, 4}, {3, 2}, {2, 1}};
    // A step outside the table falls back to entry 3, the 1/1 ratio.
    if (step > 6)
        step = 3;
    num = kRatios[step][0];
    den = kRatios[step][1];
}

}  // namespace

void payComputerIncome()
{
    const unsigned side = currentSide & 1;
    // An interval of 0 counts as 1, which pays every turn and keeps the divisions below valid.
    const uint32_t d = computerIncomeInterval[side] == 0 ? 1u : computerIncomeInterval[side];
    if (turnsRemaining % d != 0)
        return;
    uint32_t num, den;
    incomeRatio(enemyPrestige, num, den);
    // Divides before multiplying, so the remainder is lost: 100 at 2/3 gives 33 * 2 = 66.
    const uint32_t allotment = computerIncome[side] / den * num;
    if (turnsRemaining == totalTurns) {
        sidePrestige[side] = static_cast<uint16_t>(std::min<uint32_t>(kPrestigeIncomeCap, sidePrestige[side] + allotment));
        return;
    }
    // With 20 turns, interval 5 and allotment 400, q is 4 and one share is 100. At 10 turns
    // remaining, elapsed / d is 2, leaving two shares, 200; a list count of 3 against a
    // victoryHexCount of 6 makes it 100.
    const uint32_t elapsed = static_cast<uint32_t>(totalTurns) - turnsRemaining;
    uint64_t t = allotment;
    const uint32_t q = totalTurns / d;
    if (q != 0)
        t /= q;
    t *= static_cast<uint16_t>(q - elapsed / d);
    t *= victoryHexListCount[side];
    if (victoryHexCount[side] != 0)
        t /= victoryHexCount[side];
    sidePrestige[side] = static_cast<uint16_t>(std::min<uint64_t>(t, kPrestigeIncomeCap));
}

void clearComputerTurnState()
{
    actionPass = 0;
    purchaseAverageExperience = averageExperience[currentSide & 1];
    computerViewRefreshed = 0;
    aircraftCount[0] = aircraftCount[1] = 0;
    fighterDefenseCount[0] = fighterDefenseCount[1] = 0;
    ownAirfieldCount = ownPortCount = ownCityHexCount = 0;
    freeSlotCount = 0;
    flushConsoleStub();
}

void runComputerTurn()
{
    UnitDrawingRestorer restorer;
    const unsigned side = currentSide & 1;
    const uint32_t elapsed = static_cast<uint32_t>(totalTurns) - turnsRemaining;
    // Must precede runGarrisonPhase, which holds fewer units in place when sideOffensive is set.
    if ((scenarioFileNumber == 30 || scenarioFileNumber == 17) && elapsed == 8)
        sideOffensive[1] = 1;
    clearComputerTurnState();
    buildHexWatchLists();
    // Reads victoryHexListCount and sets the prestige, so it stays ahead of the purchases in
    // runGarrisonPhase.
    payComputerIncome();
    countForces();
    buildLandReachMap();
    chooseTargets();
    chooseBuyChoices();
    runGarrisonPhase();
    runRemainingUnits();
    currentHex = viewOrigin;
    retargetFlag[side] = 0;
}

void resetComputerOpponent()
{
    resetWatchLists();
    clearComputerTargets();
    resetComputerPurchases();
    actionPass = 0;
    abortComputerTurn = 0;
    escortPairCount = 0;
    needGarrisonMoves = 0;
}
