/*
 * Decides which of the computer's units acts next and ties level bombers to fighter escorts.
 * runRemainingUnits builds the pairs first, then sweeps the unit slots by class, twice over,
 * handing each living, unmoved unit to runUnitAction. The pair table is the shared state:
 * setEscortDestination writes a hex into a bomber's pair, and the fighter's side reads it through
 * escortReady and escortDestination. pairEscorts has to run before any of these, because it
 * empties the table.
 */
#include "game/opponent/ActionOrder.h"

#include <algorithm>

#include "framework/base/Random.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameEnums.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/WatchLists.h"

uint8_t actionPass;
uint8_t abortComputerTurn;
EscortPair escortPairs[kEscortRoom];
uint16_t escortPairCount;
uint32_t unitActionCount;

namespace {

bool inFirstSweep(uint32_t cls) { return (cls >= FIGHTER && cls <= LVLBOMBER) || cls == DESTROYER; }
bool inSecondSweep(uint32_t cls)
{
    return (cls >= UBOAT && cls <= BATTLESHIP) || cls == ARTILLERY || cls == FORT;
}

// False when the turn was aborted.
template <typename Test>
bool sweep(Test test)
{
    const unsigned side = currentSide & 1;
    for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        // Read afresh for each slot, so a unit lost or finished during an earlier unit's action is
        // passed over.
        if (unit.strength == 0 || unit.hasMoved != 0 || !test(ownEquipmentClass(unit)))
            continue;
        ++unitActionCount;
        runUnitAction(static_cast<uint16_t>(slot), 0, 99);
        if (abortComputerTurn != 0)
            return false;
    }
    return true;
}

}  // namespace

void runRemainingUnits()
{
    pairEscorts();
    for (actionPass = 0; actionPass < 2; ++actionPass) {
        // The last test accepts every class, so it also revisits units of the first two sweeps
        // that are still unmoved, such as a fighter whose bomber had no destination yet.
        if (!sweep(inFirstSweep) || !sweep(inSecondSweep) || !sweep([](uint32_t) { return true; }))
            return;
    }
    // The finished loop leaves 2 here, outside the 0 or 1 that actionPass stands for.
    actionPass = 1;
}

void pairEscorts()
{
    const unsigned side = currentSide & 1;
    escortPairCount = 0;
    for (unsigned bomber = 0; bomber < static_cast<unsigned>(kUnitSlots); ++bomber) {
        const UnitRecord& b = *unitRecordOf(bomber, side);
        if (b.strength == 0 || currentEquipmentClass(b) != LVLBOMBER)
            continue;
        int best = -1;
        int32_t bound = 100000;
        for (unsigned fighter = 0; fighter < static_cast<unsigned>(kUnitSlots); ++fighter) {
            const UnitRecord& f = *unitRecordOf(fighter, side);
            // isEscort sees the pairs added so far by this loop, so a fighter serves one bomber at
            // most and lower bomber slots choose first.
            if (f.strength == 0 || currentEquipmentClass(f) != FIGHTER || isEscort(static_cast<uint16_t>(fighter)))
                continue;
            const int32_t dx = static_cast<int32_t>(f.x) - b.x, dy = static_cast<int32_t>(f.y) - b.y;
            if (dx * dx + dy * dy < bound) {
                bound = dx * dx + dy * dy;
                best = static_cast<int>(fighter);
            }
        }
        if (best >= 0 && escortPairCount < kEscortRoom)
            escortPairs[escortPairCount++] = {static_cast<uint8_t>(bomber), static_cast<uint8_t>(best), 0xFFFF,
                                              0xFFFF};
    }
}

bool isEscort(uint16_t slot)
{
    for (unsigned i = 0; i < escortPairCount; ++i)
        if (escortPairs[i].fighter == slot)
            return true;
    return false;
}

bool escortReady(uint16_t fighter)
{
    for (unsigned i = 0; i < escortPairCount; ++i)
        if (escortPairs[i].fighter == fighter)
            return escortPairs[i].destinationColumn != 0xFFFF;
    return false;
}

bool setEscortDestination(uint16_t bomber, uint16_t x, uint16_t y)
{
    for (unsigned i = 0; i < escortPairCount; ++i) {
        EscortPair& pair = escortPairs[i];
        if (pair.bomber != bomber || pair.destinationColumn != 0xFFFF)
            continue;
        // The draw stands left of the &&, so two random numbers are used up whatever x and y are.
        // At x = 0 the step west is ruled out and the column becomes 1.
        const bool west = (NextRandom() & 1) != 0 && x != 0;
        const bool north = (NextRandom() & 1) != 0 && y != 0;
        // Kept on the map: a step past the last column or row stays on it.
        pair.destinationColumn = std::min<uint16_t>(west ? x - 1 : x + 1, mapWidth);
        pair.destinationRow = std::min<uint16_t>(north ? y - 1 : y + 1, mapHeight);
        return false;
    }
    return true;
}

void escortDestination(uint16_t fighter, uint16_t& x, uint16_t& y)
{
    // x and y keep the caller's values when the fighter has no pair or its pair is still unset.
    for (unsigned i = 0; i < escortPairCount; ++i)
        if (escortPairs[i].fighter == fighter && escortPairs[i].destinationColumn != 0xFFFF) {
            x = escortPairs[i].destinationColumn;
            y = escortPairs[i].destinationRow;
        }
}
