/*
 * Keeps own special hexes occupied during a computer turn and moves own units off enemy ones.
 * runGarrisonPhase buys first, then rechecks the marked hexes through checkGarrison, which pins
 * the unit it finds by setting hasActed. That flag is the lock between the steps: the later passes
 * act only on units that have neither moved nor acted. A hex found empty raises needGarrisonMoves,
 * which triggers the extra infantry and ground moves before the enemy hexes are cleared.
 */
#include "game/opponent/Garrison.h"

#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ComputerPurchase.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/WatchLists.h"

uint8_t needGarrisonMoves;
uint32_t garrisonRemovalCount;

namespace {

bool holdsHex(uint32_t cls) { return cls == INFANTRY || cls == ANTITANK || cls == FORT; }

bool idle(const UnitRecord& unit) { return unit.hasActed == 0 && unit.hasMoved == 0; }

// Each present idle unit of the side to move whose class passes the test gets
// runUnitAction(slot, 0, 0).
template <typename Test>
void garrisonMoves(Test test)
{
    const unsigned side = currentSide & 1;
    for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        // Tested afresh at each slot, so a unit pinned or used earlier in the phase is passed
        // over.
        if (unit.strength != 0 && idle(unit) && test(garrisonClass(unit)))
            runUnitAction(static_cast<uint16_t>(slot), 0, 0);
    }
}

// Own units that cannot capture, standing on the enemy's hex: sent on, or out of play.
void clearEnemyHex(const HexWatch& e)
{
    const unsigned side = currentSide & 1;
    for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        // Only surface units of class ARTILLERY or higher are affected; lower classes stay on the
        // hex.
        if (unit.strength == 0 || unit.x != e.column || unit.y != e.row || currentLevel(unit) != 0 ||
            currentEquipmentClass(unit) < ARTILLERY)
            continue;
        // A unit that has already moved or acted is left alone, so the removal below cannot hit
        // one pinned earlier in the phase.
        if (!idle(unit))
            continue;
        runUnitAction(static_cast<uint16_t>(slot), 1, 99);
        // Still idle means the action neither moved the unit nor used it, so it is taken out of
        // play to free the hex.
        if (idle(unit)) {
            unit.strength = 0;
            ++garrisonRemovalCount;
        }
    }
}

}  // namespace

// Looks at the first own surface unit on the hex. With hold 1 the unit is pinned whatever its
// class: infantry gives 2, a tank gives 1. With hold 0 a unit of another class may be sent away,
// and the result is 0 if runUnitAction returns true.
uint8_t checkGarrison(uint16_t x, uint16_t y, uint8_t hold)
{
    const unsigned side = currentSide & 1;
    uint8_t result = 0;
    bool found = false;
    for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots) && !found; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, side);
        if (unit.strength == 0 || unit.x != x || unit.y != y || currentLevel(unit) != 0)
            continue;
        found = true;
        // A unit that has moved or acted cannot be sent on, so it is treated as held even when the
        // caller passed 0.
        if (!idle(unit))
            hold = 1;
        if (hold == 1)
            unit.hasActed = 1;
        if (holdsHex(ownEquipmentClass(unit))) {
            unit.hasActed = 1;
            result = 2;
        } else if (hold == 1) {
            result = 1;
        } else {
            result = runUnitAction(static_cast<uint16_t>(slot), 1, 99) ? 0 : 1;
        }
    }
    // The enemy is looked for only when no own unit was found and hold is 1; otherwise an
    // unoccupied hex simply stays at 0.
    if (!found && hold == 1) {
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, 1 - side);
            if (unit.strength != 0 && unit.x == x && unit.y == y && currentLevel(unit) == 0) {
                result = 3;
                break;
            }
        }
    }
    // Result 3 does not raise the flag, so an enemy-occupied hex causes no garrison moves by
    // itself.
    if (result == 0)
        needGarrisonMoves = 1;
    return result;
}

// Does nothing for an empty slot or for the classes FIGHTER to LVLBOMBER. The victory list is
// searched first and the search ends at the first match, so at most one entry is marked.
void markGarrison(uint16_t slot)
{
    const unsigned side = currentSide & 1;
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr || unit->strength == 0)
        return;
    const uint32_t cls = ownEquipmentClass(*unit);
    if (cls >= FIGHTER && cls <= LVLBOMBER)
        return;
    const uint8_t mark = holdsHex(cls) ? 2 : 1;
    for (unsigned i = 0; i < victoryHexListCount[side]; ++i)
        if (victoryHexList[side][i].column == unit->x && victoryHexList[side][i].row == unit->y) {
            victoryHexList[side][i].garrison = mark;
            return;
        }
    for (unsigned i = 0; i < otherHexListCount[side]; ++i)
        if (otherHexList[side][i].column == unit->x && otherHexList[side][i].row == unit->y) {
            otherHexList[side][i].garrison = mark;
            return;
        }
}

void runGarrisonPhase()
{
    const unsigned side = currentSide & 1;
    const unsigned enemy = 1 - side;
    // Cleared before the checks, since checkGarrison only ever sets it.
    needGarrisonMoves = 0;
    buyGarrisons();
    buyForFreeSlots();

    for (unsigned i = 0; i < victoryHexListCount[side]; ++i) {
        HexWatch& e = victoryHexList[side][i];
        // Entries with other marks are not rechecked. The new result replaces the mark, so a hex
        // whose unit is gone drops to 0, or to 3 if an enemy surface unit stands there.
        if (e.garrison == 1 || e.garrison == 2)
            e.garrison = checkGarrison(e.column, e.row, 1);
    }
    // A side that is not on the offensive also pins units on its other hexes and the guns behind
    // them.
    if (sideOffensive[side] == 0) {
        for (unsigned i = 0; i < otherHexListCount[side]; ++i) {
            HexWatch& e = otherHexList[side][i];
            // A nearestHostile of 13 still gets the hex checked; at 14 its unit stays free to
            // move.
            if ((e.garrison == 1 || e.garrison == 2) && e.nearestHostile < 14)
                e.garrison = checkGarrison(e.column, e.row, 1);
        }
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            UnitRecord& unit = *unitRecordOf(slot, side);
            if (unit.strength == 0 || ownEquipmentClass(unit) != ARTILLERY)
                continue;
            // One victory hex at distance 0 or 1 is enough to pin the artillery for the turn.
            for (unsigned i = 0; i < victoryHexListCount[side]; ++i)
                if (hexDistance(unit.x, unit.y, victoryHexList[side][i].column, victoryHexList[side][i].row) <= 1) {
                    unit.hasActed = 1;
                    break;
                }
        }
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            UnitRecord& unit = *unitRecordOf(slot, side);
            if (unit.strength == 0 || ownEquipmentClass(unit) != AIRDEFENSE)
                continue;
            // Any own artillery within one hex counts, whether or not the loop above pinned it.
            for (unsigned other = 0; other < static_cast<unsigned>(kUnitSlots); ++other) {
                const UnitRecord& gun = *unitRecordOf(other, side);
                if (gun.strength != 0 && ownEquipmentClass(gun) == ARTILLERY &&
                    hexDistance(unit.x, unit.y, gun.x, gun.y) <= 1) {
                    unit.hasActed = 1;
                    break;
                }
            }
        }
    }
    // Infantry and antitank units go first. garrisonMoves does not clear the flag itself, so the
    // wider pass over classes below FIGHTER runs unless the actions reset it; units already used
    // are skipped as no longer idle.
    if (needGarrisonMoves != 0) {
        garrisonMoves([](uint32_t cls) { return cls == INFANTRY || cls == ANTITANK; });
        if (needGarrisonMoves != 0)
            garrisonMoves([](uint32_t cls) { return cls < FIGHTER; });
    }
    // Comes last, so units that the earlier moves took off these hexes are no longer found there.
    for (unsigned i = 0; i < victoryHexListCount[enemy]; ++i)
        clearEnemyHex(victoryHexList[enemy][i]);
    for (unsigned i = 0; i < otherHexListCount[enemy]; ++i)
        clearEnemyHex(otherHexList[enemy][i]);
}
