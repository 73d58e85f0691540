/*
 * Carries out a computer unit's move with its consequences, and searches a move window for hexes
 * worth going to. The searches read the window's cells relative to moveWindowOrigin, return map
 * coordinates and change no game state. moveComputerUnit needs a freshly computed move range; it
 * runs the move for currentSide, journals it, spots along the path, fights a submarine that
 * ambushed the unit and passes a survivor to occupyHex. That step marks garrisons in the watch
 * lists, captures flagged hexes, shifts prestige and can decide the scenario.
 */
#include "game/opponent/ComputerMoves.h"

#include <algorithm>

#include "game/model/Captures.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/Movement.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

namespace {

UnitRecord* ownUnit(uint16_t slot) { return unitRecordOf(slot, currentSide); }

// Signed, so that a hex left of or above the origin gives a negative index which cellOf and
// isInsideBox can reject. Column 10 with the origin at 14 gives -4 instead of a huge unsigned
// number.
int32_t windowColumnOf(uint16_t x) { return static_cast<int32_t>(x) - moveWindowOrigin.x; }
int32_t windowRowOf(uint16_t y) { return static_cast<int32_t>(y) - moveWindowOrigin.y; }

// A minimum beyond its maximum on either axis stands for a window without reachable cells.
bool boxIsEmpty(const MoveRangeBox& box) { return box.minColumn > box.maxColumn || box.minRow > box.maxRow; }

uint16_t cellOf(const MoveWindowView& window, int32_t i, int32_t j)
{
    // Outside the window counts as blocked, so callers may pass any index without a bounds test of
    // their own. Cells are stored row first, hence [j][i].
    if (i < 0 || j < 0 || i >= kMoveWindowSize || j >= kMoveWindowSize)
        return kCellBlocked;
    return window.cells[j][i];
}

// Any listKind other than 1 selects the other-hex list. The count comes back as a pointer to the
// live counter, because takeListEntry has to increase it.
HexWatch* listOf(uint8_t listKind, uint8_t side, uint8_t*& count)
{
    if (listKind == 1) {
        count = &victoryHexListCount[side & 1];
        return victoryHexList[side & 1];
    }
    count = &otherHexListCount[side & 1];
    return otherHexList[side & 1];
}

// Moves the enemy's list entry of a captured hex into the side's list.
void takeListEntry(uint8_t listKind, uint8_t side, uint16_t x, uint16_t y)
{
    uint8_t* enemyCount = nullptr;
    uint8_t* ownCount = nullptr;
    HexWatch* enemyList = listOf(listKind, side ^ 1, enemyCount);
    HexWatch* ownList = listOf(listKind, side, ownCount);
    HexWatch* entry = findWatch(enemyList, *enemyCount, x, y);
    // Without an entry on the enemy's side there is nothing to copy, and the side's own list stays
    // as it is.
    if (entry == nullptr)
        return;
    // The entry is copied only when the side does not list the hex yet and has room. The enemy's
    // entry is marked below in either case.
    if (findWatch(ownList, *ownCount, x, y) == nullptr && *ownCount < kHexWatchRoom) {
        ownList[*ownCount] = *entry;
        ownList[*ownCount].garrison = 1;
        ++*ownCount;
    }
    // The entry stays in the enemy's list, so its count and order do not change. At 3 it fails
    // both the garrison test (below 2) and the airfield test (below 3) of the purchase code.
    entry->garrison = 3;
}

// The map view goes to the level (air or ground) of the unit about to act, unless the player looking on does not see
// it where it stands: which units stand in front would tell of it.
void showLevelOf(const UnitRecord& unit, uint8_t side)
{
    if (isShownToWatcher(unit, side))
        viewAirLevel = equipmentRow(currentEquipmentRow(unit)).moveMedium == 1 ? 1 : 0;
}

}  // namespace

MoveWindowView footWindow() { return {moveWindow, moveRangeBox}; }

bool isUsableCell(uint16_t cell) { return cell != kCellBlocked && (cell & (kCellUnvisited | kCellOwnUnit)) == 0; }

uint16_t windowCellAt(const MoveWindowView& window, uint16_t x, uint16_t y)
{
    return cellOf(window, windowColumnOf(x), windowRowOf(y));
}

bool isInsideBox(const MoveWindowView& window, uint16_t x, uint16_t y)
{
    const int32_t i = windowColumnOf(x);
    const int32_t j = windowRowOf(y);
    return !boxIsEmpty(window.box) && i >= window.box.minColumn && i <= window.box.maxColumn &&
           j >= window.box.minRow && j <= window.box.maxRow;
}

uint8_t lowestDirection(uint8_t mask)
{
    for (uint8_t d = 0; d < 8; ++d)
        if ((mask & (1u << d)) != 0)
            return d;
    return 8;
}

void moveComputerUnit(uint16_t slot, uint16_t x, uint16_t y)
{
    UnitRecord* self = ownUnit(slot);
    // An empty slot or a dead unit is ignored before any global is touched.
    if (self == nullptr || self->strength == 0)
        return;
    UnitRecord& unit = *self;
    const uint8_t side = currentSide;
    const uint8_t enemySide = side ^ 1;
    // Reset so that the ambush test further down cannot react to how an earlier move stopped.
    moveStopKind = MOVE_NORMAL;
    showLevelOf(unit, side);

    const HexPosition from = {unit.x, unit.y};
    // The flag doubles as the success signal of executeMove. It is cleared before the call, so a
    // non-zero value afterwards means this move took place; a flag set by an earlier move is then
    // put back.
    const uint8_t justMovedBefore = unitJustMoved;
    unitJustMoved = 0;
    const bool watching = showMovesOption != 0 && !isFinishQuickly();
    executeMove(side, slot, x, y, 0, watching ? 1 : 0);
    const bool moved = unitJustMoved != 0;
    unitJustMoved = moved || justMovedBefore != 0 ? 1 : 0;
    // A unit that stayed where it was gets no journal entry, keeps its entrenchment and captures
    // nothing.
    if (!moved)
        return;

    // The journal gets the move that happened, to the hex actually reached.
    recordsSeam().PostUnitMove(UNIT_MOVE, side, slot, from.x, from.y, unit.x, unit.y);

    const uint8_t spot = getSpotRange(slot, side);
    // Spotting covers the whole path, not just the hex reached. The index movePathCount is
    // included: with a count of 3, entries 0 to 3 are marked, and kMovePathRoom bounds the walk.
    for (int k = 0; k <= movePathCount && k < kMovePathRoom; ++k)
        markHexesInRange(spot, movePath[k].x, movePath[k].y, kSpottedMark | kReachableMark);
    unit.entrenchment = 0;
    unit.entrenchProgress = 0;
    unit.hasActed = 1;
    updateUnitVisibility(enemySide);

    // 255 means that no target was recorded. The ambush is fought only against a living UBOAT of
    // the enemy side.
    if (moveStopKind == MOVE_AMBUSHED && chosenTarget != 255) {
        const UnitRecord* sub = unitRecordOf(chosenTarget, enemySide);
        if (sub != nullptr && sub->strength != 0 && equipmentRow(sub->equipment).equipClass == UBOAT) {
            // Copied because chosenTarget is a global, and the calls below must keep working on
            // the same submarine.
            const uint8_t submarine = chosenTarget;
            // Both roles have to be set before isNavalRole and the attack values are consulted,
            // since those are looked up by role and not by slot.
            setCombatParticipant(slot, side, kAttackerRole);
            setCombatParticipant(submarine, enemySide, kDefenderRole);
            showComputerUnit(slot);
            // When both units are naval, or neither is, the combat values are computed first and
            // the attack is made as a surprise. A mixed pair attacks without surprise. In both
            // cases each side needs a non-zero attack value.
            if (isNavalRole(kAttackerRole) == isNavalRole(kDefenderRole)) {
                computeCombatValues(kDefenderRole, 1);
                if (attackValue[kAttackerRole] != 0 && attackValue[kDefenderRole] != 0)
                    executeComputerAttack(submarine, side, 1);
            } else if (attackValue[kAttackerRole] != 0 && attackValue[kDefenderRole] != 0) {
                executeComputerAttack(submarine, side, 0);
            }
            // The ambush uses up the unit's move and attack even when a zero attack value kept the
            // fight from happening.
            unit.hasMoved = 1;
            unitHasAttacked = 1;
        }
    }
    // The unit may have been destroyed in the ambush, and a dead unit must not garrison or capture
    // the hex.
    if (unit.strength == 0)
        return;
    occupyHex(slot);
    unit.movesLeft = 0;
    // Every living enemy unit that is visible after the move is also recorded as seen.
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        UnitRecord& enemy = *unitRecordOf(s, enemySide);
        if (enemy.strength != 0 && enemy.visible != 0)
            enemy.seen = 1;
    }
    if (watching)
        showComputerUnit(slot);
}

void occupyHex(uint16_t slot)
{
    UnitRecord* self = ownUnit(slot);
    // A unit in reserve is turned away along with empty slots and dead units, so it neither
    // garrisons nor captures.
    if (self == nullptr || self->strength == 0 || self->reserveStrength != 0)
        return;
    UnitRecord& unit = *self;
    const uint8_t side = currentSide;
    const uint8_t enemySide = side ^ 1;
    showLevelOf(unit, side);
    uint32_t cls = equipmentRow(unit.equipment).equipClass;
    // An embarked unit takes 16 in place of its own class, so that the class tests below do not
    // treat it as the infantry or tank it carries.
    if (unit.mode == MODE_EMBARKED)
        cls = 16;
    const uint16_t x = unit.x;
    const uint16_t y = unit.y;

    if (cls < FIGHTER) {
        // Infantry, antitank and fort units leave a 2, other classes below FIGHTER a 1. The
        // purchase code looks for garrisons below 2, so a hex held by a tank remains a candidate
        // for a bought garrison.
        const uint8_t mark = cls == INFANTRY || cls == ANTITANK || cls == FORT ? 2 : 1;
        if (HexWatch* w = findWatch(victoryHexList[side], victoryHexListCount[side], x, y))
            w->garrison = mark;
        if (HexWatch* w = findWatch(otherHexList[side], otherHexListCount[side], x, y))
            w->garrison = mark;
    }
    // Classes from ARTILLERY up cannot capture; a garrison mark set above still stands.
    if (cls >= ARTILLERY)
        return;
    const uint16_t flag = getMapData(x, y, FLAG_LAYER);
    // Only a hex with a flag can be captured, and one with flag 50 only by INFANTRY.
    if (flag == 0 || flag == kNoMapValue || (flag == 50 && cls != INFANTRY))
        return;
    const uint16_t previousOwner = getMapData(x, y, OWNER_LAYER);
    if (previousOwner == side || previousOwner == kNoMapValue)
        return;

    setMapData(x, y, OWNER_LAYER, side);
    CityHex* entry = findCityHex(x, y);
    // A flagged hex without an entry changes hands with no prestige and no
    // list moves.
    if (entry != nullptr) {
        const bool victory = entry->victory != 0;
        const uint16_t gain = victory ? 80 : 40;
        // The counter stops at 0xFFFF instead of wrapping round to 0.
        if (victory && captureCount < 0xFFFF)
            ++captureCount;
        takeListEntry(victory ? 1 : 0, side, x, y);
        // A side is paid for a hex once, however often it changes hands. The limit keeps the
        // 16-bit sum from wrapping: a gain of 80 needs less than 64920 beforehand. When the limit
        // blocks the payment, gained stays 0 and a later capture can still pay.
        if (entry->gained[side] == 0 && sidePrestige[side] < 65000 - gain) {
            sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] + gain);
            entry->gained[side] = 1;
        }
        // The previous owner can be a value other than the two sides, so it is checked before it
        // serves as an index. Only a computer side pays, once per hex, and half the gain: 40 for a
        // victory hex, with 30 left falling to 0.
        if (previousOwner <= 1 && sideIsComputer[previousOwner] != 0 && entry->lost[previousOwner] == 0) {
            const uint16_t loss = gain / 2;
            sidePrestige[previousOwner] =
                sidePrestige[previousOwner] > loss ? static_cast<uint16_t>(sidePrestige[previousOwner] - loss) : 0;
            entry->lost[previousOwner] = 1;
        }
    }
    // The purchase code reads this layer to decide whose units it buys at the hex, so the flag has
    // to follow the capturing unit's nation.
    setMapData(x, y, FLAG_LAYER, unit.nation);
    mapViewSeam().SetSpecialHexOwner(x, y, side, unit.nation);
    const bool victory = entry != nullptr ? entry->victory != 0 : isVictoryHex(x, y);
    // The scenario ends when the enemy holds no victory hex any more. The outcome is the loser's
    // number plus 1: when side 0 takes the last one from side 1, it becomes 2.
    if (victory && !sideHoldsVictoryHex(enemySide)) {
        scenarioOutcome = static_cast<uint8_t>(enemySide + 1);
        outcomeByCapture = 1;
    }
    // A capture ends the unit's movement, also when occupyHex is called without a move before it.
    unit.movesLeft = 0;
}

bool findListedHexInRange(const MoveWindowView& window, uint16_t& x, uint16_t& y, uint8_t listKind, uint8_t side)
{
    x = y = kNoSearchHex;
    uint8_t* count = nullptr;
    const HexWatch* list = listOf(listKind, side, count);
    // Capped at the list's room so that a larger count cannot lead the loop past the array.
    const int n = std::min<int>(*count, kHexWatchRoom);
    // List order decides, not distance: the first entry that passes is returned even if a later
    // one lies closer.
    for (int k = 0; k < n; ++k) {
        const HexWatch& w = list[k];
        if (!isInsideBox(window, w.column, w.row))
            continue;
        const uint16_t cell = windowCellAt(window, w.column, w.row);
        if (isUsableCell(cell) && (cell & kCellHiddenEnemy) == 0) {
            x = w.column;
            y = w.row;
            return true;
        }
    }
    return false;
}

namespace {

// Holds the window by reference, so it must not outlive it, together with the positions of the
// enemies near the box.
struct RetreatScan {
    const MoveWindowView& window;
    HexPosition enemies[kUnitSlots];
    int enemyCount = 0;

    // A cell is safe when the unit may stop there, it lies outside any marked zone of control and
    // no collected enemy is on it or next to it. The distance test also catches enemies that left
    // no zone mark in the window.
    bool Safe(int32_t i, int32_t j) const
    {
        const uint16_t cell = cellOf(window, i, j);
        if (cell == kCellBlocked || (cell & (kCellUnvisited | kCellOwnUnit | kCellZoneOfControl)) != 0)
            return false;
        const uint32_t x = moveWindowOrigin.x + static_cast<uint32_t>(i);
        const uint32_t y = moveWindowOrigin.y + static_cast<uint32_t>(j);
        for (int e = 0; e < enemyCount; ++e)
            if (hexDistance(x, y, enemies[e].x, enemies[e].y) <= 1)
                return false;
        return true;
    }
};

}  // namespace

bool findRetreatHex(const MoveWindowView& window, uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    if (boxIsEmpty(window.box))
        return false;
    RetreatScan scan{window, {}, 0};
    // Enemies are gathered from the box widened by 3 hexes on each side, which is ample for a test
    // that looks 1 hex far. Their visibility is not asked, so hidden units keep a retreat away as
    // well.
    const int32_t left0 = std::max<int32_t>(1, moveWindowOrigin.x + window.box.minColumn - 3);
    const int32_t top0 = std::max<int32_t>(1, moveWindowOrigin.y + window.box.minRow - 3);
    const int32_t right0 = moveWindowOrigin.x + window.box.maxColumn + 3;
    const int32_t bottom0 = moveWindowOrigin.y + window.box.maxRow + 3;
    const uint8_t enemySide = currentSide ^ 1;
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& e = *unitRecordOf(s, enemySide);
        if (e.strength == 0 || e.x < left0 || e.x > right0 || e.y < top0 || e.y > bottom0)
            continue;
        scan.enemies[scan.enemyCount++] = {e.x, e.y};
    }

    int32_t left = window.box.minColumn;
    int32_t right = window.box.maxColumn;
    int32_t top = window.box.minRow;
    int32_t bottom = window.box.maxRow;
    // Writes the result only for a safe cell; until then x and y keep kNoSearchHex.
    auto found = [&](int32_t i, int32_t j) {
        if (!scan.Safe(i, j))
            return false;
        x = static_cast<uint16_t>(moveWindowOrigin.x + i);
        y = static_cast<uint16_t>(moveWindowOrigin.y + j);
        return true;
    };
    // Each ring narrows the box, so the scan ends within the window's size.
    for (int ring = 0; ring <= kMoveWindowSize && (top < bottom || left < right); ++ring) {
        if (top < bottom) {
            for (int32_t r = top; r <= bottom; ++r)
                if (found(left, r) || found(right, r))
                    return true;
            // With fewer than two columns between the edges nothing is left inside, so both axes
            // are collapsed to end the loop.
            if (right - left < 2) {
                left = right;
                top = bottom;
            } else {
                ++left;
                --right;
            }
        }
        if (left < right) {
            for (int32_t c = left; c <= right; ++c)
                if (found(c, top) || found(c, bottom))
                    return true;
            if (bottom - top < 2) {
                top = bottom;
                left = right;
            } else {
                ++top;
                --bottom;
            }
        }
    }
    return false;
}

bool findBestPositionNear(uint16_t slot, uint16_t goalX, uint16_t goalY, const MoveWindowView& window, uint16_t& x,
                          uint16_t& y, uint8_t noOwnStart, uint8_t radius)
{
    x = y = kNoSearchHex;
    const UnitRecord* self = ownUnit(slot);
    if (self == nullptr || boxIsEmpty(window.box))
        return false;
    const UnitRecord& unit = *self;
    const int32_t gi = windowColumnOf(goalX);
    const int32_t gj = windowRowOf(goalY);
    // The search area is the square around the goal cut down to the box. If the two do not meet,
    // the loops below do not run.
    const int32_t left = std::max<int32_t>(gi - radius, window.box.minColumn);
    const int32_t right = std::min<int32_t>(gi + radius, window.box.maxColumn);
    const int32_t top = std::max<int32_t>(gj - radius, window.box.minRow);
    const int32_t bottom = std::min<int32_t>(gj + radius, window.box.maxRow);
    const int32_t ui = windowColumnOf(unit.x);
    const int32_t uj = windowRowOf(unit.y);

    int32_t best = -1;
    uint32_t bestDistance = 255;
    int32_t bestI = ui;
    int32_t bestJ = uj;
    // The unit's own hex is the first candidate, scored with the entrenchment it really has, so
    // another hex must beat what moving would give up. noOwnStart drops this candidate.
    if (noOwnStart == 0 && ui >= left && ui <= right && uj >= top && uj <= bottom) {
        best = unit.entrenchment;
        bestDistance = hexDistance(unit.x, unit.y, goalX, goalY);
    }
    for (int32_t i = left; i <= right; ++i) {
        for (int32_t j = top; j <= bottom; ++j) {
            if (i < 0 || j < 0 || i >= kMoveWindowSize || j >= kMoveWindowSize)
                continue;
            // The own hex has been dealt with above. moveDetail is a global and not part of the
            // view, so it must describe the same window as the cells passed in.
            if ((i == ui && j == uj) || !isUsableCell(window.cells[j][i]) || moveDetail[j][i][4] != 0)
                continue;
            const int32_t value = static_cast<int8_t>(moveDetail[j][i][6]);
            const uint32_t d = hexDistance(moveWindowOrigin.x + i, moveWindowOrigin.y + j, goalX, goalY);
            // With 3 at distance 2 as the best so far, a cell with 3 at distance 1 replaces it,
            // while a cell with 2 on the goal itself does not.
            if (value > best || (value == best && d < bestDistance)) {
                best = value;
                bestDistance = d;
                bestI = i;
                bestJ = j;
            }
        }
    }
    // True both when the unit already stands best and when no cell qualified; either way there is
    // no reason to move.
    if (bestI == ui && bestJ == uj)
        return false;
    x = static_cast<uint16_t>(moveWindowOrigin.x + bestI);
    y = static_cast<uint16_t>(moveWindowOrigin.y + bestJ);
    return true;
}

uint8_t findNearestReachableHex(uint16_t goalX, uint16_t goalY, const MoveWindowView& window, bool transportWindow,
                                uint16_t& x, uint16_t& y)
{
    x = y = kNoSearchHex;
    if (boxIsEmpty(window.box))
        return 255;
    uint32_t best = 255;
    for (int32_t i = window.box.minColumn; i <= window.box.maxColumn && i < kMoveWindowSize; ++i) {
        for (int32_t j = window.box.minRow; j <= window.box.maxRow && j < kMoveWindowSize; ++j) {
            const uint16_t cell = window.cells[j][i];
            // For the transport window, cells in an enemy zone of control are left out as well.
            if (!isUsableCell(cell) || (transportWindow && (cell & kCellZoneOfControl) != 0))
                continue;
            const uint32_t d = hexDistance(moveWindowOrigin.x + i, moveWindowOrigin.y + j, goalX, goalY);
            // Strictly nearer is required, so among equal distances the lowest column wins, and
            // within it the lowest row.
            if (d < best) {
                best = d;
                x = static_cast<uint16_t>(moveWindowOrigin.x + i);
                y = static_cast<uint16_t>(moveWindowOrigin.y + j);
            }
        }
    }
    if (best == 255)
        return 255;
    // A transport's distance of 4 is returned as 6. The limit of 252 keeps the raised value at 254
    // or less, clear of the 255 that means nothing was found.
    if (transportWindow && best <= 252)
        best += 2;
    return static_cast<uint8_t>(best);
}
