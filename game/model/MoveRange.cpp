#include "game/model/MoveRange.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

namespace {
constexpr uint8_t F = kFirstStepOnly;
constexpr uint8_t X = kNoEntry;

// The supply kinds of harbours: ports (2) and cities (3 and up), which a ship enters only where they lie on a
// harbour basin.
bool isHarbourKind(uint16_t supplyKind) { return supplyKind >= 2 && supplyKind != kNoMapValue; }
}

// clang-format off
const uint8_t moveCostTable[9][12][3] = {
    // 0 Tracked
    {{1,1,1}, {1,2,1}, {2,3,2}, {4,F,F}, {2,3,2}, {F,F,F}, {1,1,1}, {4,X,2}, {X,X,X}, {F,X,2}, {1,2,1}, {1,1,1}},
    // 1 Half Tracked
    {{1,1,1}, {1,3,2}, {2,3,2}, {F,F,F}, {2,4,3}, {F,F,F}, {1,1,1}, {4,X,2}, {X,X,X}, {F,X,2}, {1,2,1}, {1,1,1}},
    // 2 Wheeled
    {{1,2,2}, {2,3,2}, {4,F,F}, {F,F,F}, {4,F,F}, {F,F,F}, {3,3,3}, {F,X,3}, {X,X,X}, {F,X,3}, {2,4,3}, {1,2,2}},
    // 3 Leg
    {{1,1,1}, {1,1,1}, {2,2,2}, {2,2,2}, {2,2,2}, {F,F,F}, {2,2,2}, {2,F,1}, {X,X,X}, {F,F,2}, {1,1,1}, {1,1,1}},
    // 4 Towed
    {{1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {F,F,F}, {1,1,1}, {X,X,X}, {X,X,X}, {F,F,F}, {1,1,1}, {1,1,1}},
    // 5 Air
    {{1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}, {1,1,1}},
    // 6 Naval
    {{X,X,X}, {X,X,X}, {X,X,X}, {X,X,X}, {X,X,X}, {X,X,X}, {X,X,X}, {X,X,X}, {1,1,1}, {X,X,X}, {X,X,X}, {1,1,1}},
    // 7 All Terrain
    {{1,1,1}, {1,2,2}, {3,4,4}, {3,F,3}, {3,F,3}, {F,F,F}, {2,2,2}, {F,X,3}, {X,X,X}, {F,X,2}, {1,3,2}, {1,1,1}},
    // 8
    {{0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}, {0,0,0}},
};
// clang-format on

const uint16_t bridgingEquipment[4] = {215, 276, 330, 388};

uint8_t moveRangeMode;
uint16_t moveWindow[kMoveWindowSize][kMoveWindowSize];
uint8_t moveDirections[kMoveWindowSize][kMoveWindowSize];
MoveQueueEntry moveQueue[kMoveQueueRoom];
uint16_t moveQueueCount;
uint8_t moveDetail[kMoveWindowSize][kMoveWindowSize][7];
HexPosition moveWindowOrigin;
HexPosition moveWindowLast;
MoveRangeBox moveRangeBox = {255, 255, 0, 0};
HexPosition movePath[kMovePathRoom];
uint8_t movePathCount;
uint8_t moveStopKind;
HexPosition ambushHex;

namespace {

// What the flood needs of the mover, set by computeMoveRange.
struct Mover {
    uint8_t mode = 0;
    uint8_t roadCost = 0;
    bool air = false;
    uint8_t level = 0;
    uint8_t windowSize = 5;
    uint8_t startValue = 0;
};
Mover mover;

// Hexes holding a present bridging unit of the side to move, for this range.
bool bridgedHex[kMapCells];

// Per window cell, filled with the window: the cost of a step into its hex
// before roads, and the road byte the step tests (0xFF on a bridged terrain 9
// hex without a road; 0 where the road costs no less than the terrain). Only
// the cells of the window's map part are filled, and only for a mover on the
// ground.
uint8_t stepCost[kMoveWindowSize][kMoveWindowSize];
uint8_t stepRoad[kMoveWindowSize][kMoveWindowSize];

// The last window column and row on the map part of the window (which runs
// from column and row 0); negative when the window is empty.
int32_t spanColumns() { return static_cast<int32_t>(moveWindowLast.x) - moveWindowOrigin.x; }
int32_t spanRows() { return static_cast<int32_t>(moveWindowLast.y) - moveWindowOrigin.y; }

uint16_t or0(uint16_t value) { return value == kNoMapValue ? 0 : value; }

// Window steps to the hex neighbours, in the order of neighbourDirections,
// for an even and an odd window column. The origin column is even, so window
// columns have the parity of map columns and the map's neighbour rule holds.
struct WindowStep {
    int8_t column;
    int8_t row;
};
constexpr WindowStep kWindowSteps[2][6] = {
    {{0, -1}, {1, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}},   // even column
    {{0, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}},     // odd column
};

// The neighbour of window cell (i, j) in the k-th direction of
// neighbourDirections, within the window's map part (columns 0..lastColumn,
// rows 0..lastRow).
bool windowNeighbour(int k, int32_t i, int32_t j, int32_t lastColumn, int32_t lastRow, int32_t& ni, int32_t& nj)
{
    const WindowStep& step = kWindowSteps[i & 1][k];
    ni = i + step.column;
    nj = j + step.row;
    return ni >= 0 && nj >= 0 && ni <= lastColumn && nj <= lastRow;
}

// The same for a hex direction; false for a direction that does not exist.
bool windowNeighbourInDirection(uint32_t d, int32_t i, int32_t j, int32_t& ni, int32_t& nj)
{
    for (int k = 0; k < 6; ++k)
        if (neighbourDirections[k] == d)
            return windowNeighbour(k, i, j, spanColumns(), spanRows(), ni, nj);
    return false;
}

bool insideWindow(uint16_t x, uint16_t y)
{
    return x >= moveWindowOrigin.x && x <= moveWindowLast.x && y >= moveWindowOrigin.y && y <= moveWindowLast.y;
}

bool bridgedAt(uint32_t x, uint32_t y)
{
    const int32_t cell = mapCellIndex(x, y);
    return cell >= 0 && bridgedHex[cell];
}

void findBridges()
{
    std::memset(bridgedHex, 0, sizeof bridgedHex);
    if (currentSide > 1)
        return;
    for (unsigned slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, currentSide);
        if (unit.strength == 0 || !isBridgingEquipment(currentEquipmentRow(unit)))
            continue;
        const int32_t cell = mapCellIndex(unit.x, unit.y);
        if (cell >= 0)
            bridgedHex[cell] = true;
    }
}

void orNeighbours(int32_t i, int32_t j, uint16_t mark)
{
    const int32_t lastColumn = spanColumns();
    const int32_t lastRow = spanRows();
    for (int k = 0; k < 6; ++k) {
        int32_t ni, nj;
        if (windowNeighbour(k, i, j, lastColumn, lastRow, ni, nj))
            moveWindow[nj][ni] |= mark;
    }
}

}  // namespace

uint8_t moveCost(uint32_t mode, uint32_t terrain, uint32_t ground)
{
    if (mode >= static_cast<uint32_t>(kMoveCostRows) || terrain >= static_cast<uint32_t>(kTerrainTypeCount) ||
        ground >= static_cast<uint32_t>(kGroundStateCount))
        return kNoEntry;
    return moveCostTable[mode][terrain][ground];
}

bool isBridgingEquipment(uint16_t row)
{
    for (uint16_t bridging : bridgingEquipment)
        if (bridging == row)
            return true;
    return false;
}

uint8_t unitLevelOf(uint32_t slot, uint32_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    return unit != nullptr ? equipmentRow(currentEquipmentRow(*unit)).moveMedium : 0;
}

void placeMoveWindow(uint16_t column, uint16_t row)
{
    const uint16_t half = mover.windowSize / 2;
    uint16_t originColumn = column > half ? static_cast<uint16_t>(column - half) : 0;
    if (originColumn & 1)
        --originColumn;
    uint16_t originRow = row > half ? static_cast<uint16_t>(row - half) : 0;
    if (originRow & 1)
        --originRow;
    moveWindowOrigin = {originColumn, originRow};
    const uint32_t lastColumn = std::min<uint32_t>(originColumn + mover.windowSize - 1u, mapWidth - 1u);
    const uint32_t lastRow = std::min<uint32_t>(originRow + mover.windowSize - 1u, mapHeight - 1u);
    moveWindowLast = {static_cast<uint16_t>(lastColumn), static_cast<uint16_t>(lastRow)};
}

namespace {

// The queue keeps one first-in first-out list per points value through the
// entries of moveQueue; entries taken off go to a free list for reuse.
constexpr uint16_t kNoEntryIndex = 0xFFFF;
uint16_t queueNext[kMoveQueueRoom];
uint16_t queueHead[256];
uint16_t queueTail[256];
uint16_t queueFree = kNoEntryIndex;
uint16_t queueUsed = 0;   // entries of moveQueue handed out since the queue was last empty
int32_t queueTop = -1;    // no list above this value holds an entry

void resetQueueLists()
{
    std::memset(queueHead, 0xFF, sizeof queueHead);
    queueFree = kNoEntryIndex;
    queueUsed = 0;
    queueTop = -1;
}

}  // namespace

void pushMoveQueue(uint8_t windowColumn, uint8_t windowRow, uint8_t pointsLeft)
{
    if (moveQueueCount >= kMoveQueueRoom)
        return;
    // An empty count empties the queue, however it was set.
    if (moveQueueCount == 0)
        resetQueueLists();
    uint16_t entry = queueFree;
    if (entry != kNoEntryIndex)
        queueFree = queueNext[entry];
    else
        entry = queueUsed++;
    moveQueue[entry] = {windowColumn, windowRow, pointsLeft};
    queueNext[entry] = kNoEntryIndex;
    if (queueHead[pointsLeft] == kNoEntryIndex)
        queueHead[pointsLeft] = entry;
    else
        queueNext[queueTail[pointsLeft]] = entry;
    queueTail[pointsLeft] = entry;
    queueTop = std::max<int32_t>(queueTop, pointsLeft);
    ++moveQueueCount;
}

MoveQueueEntry popMoveQueue()
{
    if (moveQueueCount == 0)
        return {0, 0, 0};
    while (queueHead[queueTop] == kNoEntryIndex)
        --queueTop;
    const uint16_t entry = queueHead[queueTop];
    queueHead[queueTop] = queueNext[entry];
    queueNext[entry] = queueFree;
    queueFree = entry;
    --moveQueueCount;
    return moveQueue[entry];
}

bool shipBarredFrom(uint8_t side, uint16_t slot, uint16_t x, uint16_t y)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr || sideIsComputer[side & 1] == 0 || equipmentRow(unit->equipment).targetType != NAVAL_TARGET)
        return false;
    if (x == 0 || y == 0 || x >= mapWidth || y >= mapHeight)
        return false;
    return getMapData(x, y, OWNER_LAYER) != (side & 1) && isHarbourKind(getMapData(x, y, SUPPLY_LAYER));
}

void prepareMoveWindow(uint8_t side, uint16_t slot, bool wantDetail)
{
    const UnitRecord* self = unitRecordOf(slot, side);
    if (self == nullptr)
        return;
    const UnitRecord& unit = *self;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const bool isInfantry = own.equipClass == INFANTRY;
    uint8_t transportMode = 255;
    if (unit.mode == MODE_OWN && unit.transport != 0 && !isBridgingEquipment(unit.equipment))
        transportMode = equipmentRow(unit.transport).moveMode;
    const uint8_t ground = currentGround;
    const bool computerSide = sideIsComputer[side & 1] != 0;

    findBridges();

    // Every cell: blocked, or unvisited. The layers are read a window row at a
    // time over the window's map part (columns 0..spanColumns); the cells
    // beyond it lie past the map's last inner column or row.
    const int32_t size = mover.windowSize;
    const int32_t mapColumns = std::min<int32_t>(spanColumns() + 1, size);
    const int32_t mapRows = std::min<int32_t>(spanRows() + 1, size);
    const bool readSupply = computerSide && own.targetType == NAVAL_TARGET;
    const bool flood = !mover.air;
    const bool scenario50 = scenarioFileNumber == 50;
    const uint8_t roadCost = mover.roadCost;
    // The cost tables' lines of the mover and of its organic transport for the ground in force.
    uint8_t moverCost[kTerrainTypeCount];
    uint8_t transportCost[kTerrainTypeCount];
    for (uint32_t t = 0; t < static_cast<uint32_t>(kTerrainTypeCount); ++t) {
        moverCost[t] = moveCost(mover.mode, t, ground);
        transportCost[t] = moveCost(transportMode, t, ground);
    }
    auto costOf = [](const uint8_t* line, uint16_t terrain) {
        return terrain < kTerrainTypeCount ? line[terrain] : kNoEntry;
    };
    uint16_t terrainRow[kMoveWindowSize];
    uint16_t roadRow[kMoveWindowSize];
    uint16_t ownerRow[kMoveWindowSize];
    uint16_t supplyRow[kMoveWindowSize];
    uint16_t entrenchRow[kMoveWindowSize];
    // Cells may be entered on map columns 1 .. mapWidth - 1 and rows 1 .. mapHeight - 1.
    const uint32_t originX = moveWindowOrigin.x;
    const uint32_t originY = moveWindowOrigin.y;
    const int32_t firstOpenColumn = originX == 0 ? 1 : 0;
    const int32_t endOpenColumn =
        std::min<int32_t>(std::max<int32_t>(mapColumns, 0), static_cast<int32_t>(mapWidth) - static_cast<int32_t>(originX));
    const uint32_t lastRowBound = mapHeight;
    for (int32_t j = 0; j < size; ++j) {
        uint16_t* cells = moveWindow[j];
        uint8_t* costs = stepCost[j];
        uint8_t* roads = stepRoad[j];
        const uint32_t y = originY + static_cast<uint32_t>(j);
        const int32_t columns = j < mapRows ? std::max<int32_t>(mapColumns, 0) : 0;
        if (columns > 0) {
            const uint32_t n = static_cast<uint32_t>(columns);
            getMapDataRow(originX, y, TERRAIN_LAYER, n, terrainRow);
            getMapDataRow(originX, y, ROAD_LAYER, n, roadRow);
            getMapDataRow(originX, y, OWNER_LAYER, n, ownerRow);
            if (readSupply)
                getMapDataRow(originX, y, SUPPLY_LAYER, n, supplyRow);
            if (wantDetail)
                getMapDataRow(originX, y, ENTRENCH_LAYER, n, entrenchRow);
        }
        if (flood) {
            for (int32_t i = 0; i < columns; ++i) {
                uint16_t t = or0(terrainRow[i]);
                uint16_t rd = or0(roadRow[i]);
                if (scenario50 && or0(ownerRow[i]) == 2) {
                    t = 9;
                    rd = 0;
                }
                if (t == 9 && rd == 0 && bridgedAt(originX + static_cast<uint32_t>(i), y))
                    rd = 0xFF;
                const uint8_t c = costOf(moverCost, t);
                costs[i] = c;
                // A road only matters where it is cheaper than the terrain.
                roads[i] = roadCost < c ? static_cast<uint8_t>(rd) : 0;
            }
        }
        const bool rowOpen = y != 0 && y < lastRowBound;
        const int32_t openFrom = rowOpen ? firstOpenColumn : size;
        const int32_t openTo = rowOpen ? endOpenColumn : 0;
        for (int32_t i = 0; i < size; ++i) {
            uint16_t& cell = cells[i];
            if (i < openFrom || i >= openTo) {
                cell = kCellBlocked;
                continue;
            }
            const uint16_t terrain = or0(terrainRow[i]);
            const uint16_t owner = or0(ownerRow[i]);
            uint8_t restriction = 0;
            if (transportMode != 255) {
                restriction = costOf(transportCost, terrain);
                if (restriction == kNoEntry &&
                    (or0(roadRow[i]) != 0 || (terrain == 9 && bridgedAt(originX + static_cast<uint32_t>(i), y))))
                    restriction = 1;
            }
            if (owner == 3 || restriction == kNoEntry) {
                cell = kCellBlocked;
            } else if (readSupply && owner != side && isHarbourKind(or0(supplyRow[i]))) {
                cell = kCellBlocked;
            } else {
                cell = kCellUnvisited;
                if (wantDetail) {
                    uint16_t base = or0(entrenchRow[i]);
                    if (!isInfantry && (terrain == 0 || terrain == 2))
                        base = 0;
                    moveDetail[j][i][6] = static_cast<uint8_t>(base);
                }
            }
        }
    }

    // Enemy units: a known one blocks its hex and puts its neighbours in its
    // zone of control; a hidden one only marks.
    const uint8_t enemySide = static_cast<uint8_t>((side & 1) ^ 1);
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& enemy = *unitRecordOf(s, enemySide);
        if (enemy.strength == 0 || !insideWindow(enemy.x, enemy.y))
            continue;
        const int32_t i = enemy.x - moveWindowOrigin.x;
        const int32_t j = enemy.y - moveWindowOrigin.y;
        const uint8_t level = unitLevelOf(s, enemySide);
        const bool known = enemy.seen != 0 || hiddenUnitsOption == 0;
        if (wantDetail && level <= 1) {
            moveDetail[j][i][level] = static_cast<uint8_t>(s);
            moveDetail[j][i][2 + level] = enemySide;
            moveDetail[j][i][4 + level] = known ? 1 : 0;
        }
        if (level != mover.level)
            continue;
        if (known) {
            moveWindow[j][i] = kCellBlocked;
            orNeighbours(i, j, kCellZoneOfControl);
        } else {
            moveWindow[j][i] |= kCellHiddenEnemy;
            orNeighbours(i, j, kCellNearHidden);
        }
    }

    // Own units: the mover's hex starts the flood; others may be passed.
    for (unsigned s = 0; s < kUnitSlots; ++s) {
        const UnitRecord& own_ = *unitRecordOf(s, side);
        if (own_.strength == 0 || !insideWindow(own_.x, own_.y))
            continue;
        const int32_t i = own_.x - moveWindowOrigin.x;
        const int32_t j = own_.y - moveWindowOrigin.y;
        const uint8_t level = unitLevelOf(s, side);
        if (wantDetail && level <= 1) {
            moveDetail[j][i][level] = static_cast<uint8_t>(s);
            moveDetail[j][i][2 + level] = side;
            moveDetail[j][i][4 + level] = 1;
        }
        if (s == slot) {
            // A plain store: the marks go, so a unit can always leave its hex.
            const uint8_t start = std::min<uint8_t>(movesOf(slot, side), kMaxMovePoints);
            moveWindow[j][i] = start;
            moveDirections[j][i] = kStartDirection;
            mover.startValue = start;
            pushMoveQueue(static_cast<uint8_t>(i), static_cast<uint8_t>(j), start);
        } else if (level == mover.level) {
            moveWindow[j][i] |= kCellOwnUnit;
        }
    }
}

void floodMoveWindow()
{
    const int32_t lastColumn = spanColumns();
    const int32_t lastRow = spanRows();
    const bool air = mover.air;
    const uint8_t roadCost = mover.roadCost;
    const uint8_t startValue = mover.startValue;
    while (moveQueueCount > 0) {
        const MoveQueueEntry entry = popMoveQueue();
        const int32_t i = entry.column;
        const int32_t j = entry.row;
        const uint16_t cur = moveWindow[j][i];
        const uint8_t m = cur & kCellPoints;
        // A stale entry, no points, or a stop in a known enemy's zone of control.
        if (cur == kCellBlocked || entry.points < m || m == 0 || (cur & kCellZoneOfControl) != 0)
            continue;
        // windowNeighbour spelt out: the flood is the range's hot loop.
        const WindowStep* steps = kWindowSteps[i & 1];
        for (int k = 0; k < 6; ++k) {
            const int32_t ni = i + steps[k].column;
            const int32_t nj = j + steps[k].row;
            if (ni < 0 || nj < 0 || ni > lastColumn || nj > lastRow)
                continue;
            const uint16_t nc = moveWindow[nj][ni];
            const uint8_t nm = nc & kCellPoints;
            if (nc == kCellBlocked || m <= nm)
                continue;
            // The direction from the neighbour back to this cell.
            const uint8_t back = oppositeDirection(neighbourDirections[k]);
            uint8_t c = 1;
            if (!air) {
                c = stepCost[nj][ni];
                if ((stepRoad[nj][ni] & (1u << back)) != 0)
                    c = roadCost;
            }
            int32_t w;
            if (c == kFirstStepOnly && m == startValue) {
                w = 0;
            } else if (m < c) {
                continue;
            } else {
                w = m - c;
                if (w < nm)
                    continue;
            }
            if ((nc & kCellUnvisited) != 0 || w > nm) {
                moveWindow[nj][ni] = static_cast<uint16_t>((nc & ~0x3Fu) | static_cast<uint16_t>(w));
                moveDirections[nj][ni] = back;
                if (w > 0)
                    pushMoveQueue(static_cast<uint8_t>(ni), static_cast<uint8_t>(nj), static_cast<uint8_t>(w));
            }
        }
    }
}

static bool cellReachable(uint16_t cell)
{
    return cell != kCellBlocked && (cell & (kCellUnvisited | kCellOwnUnit)) == 0;
}

uint8_t computeMoveRange(uint16_t column, uint16_t row, uint8_t side, uint16_t slot, bool wantDetail)
{
    moveQueueCount = 0;
    uint8_t result = 0;
    const UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr)
        return 0;
    const bool human = sideIsComputer[side] == 0;
    if (human)
        for (uint32_t cell = 0; cell < static_cast<uint32_t>(kMapCells); ++cell)
            gmMap[cell] &= static_cast<uint16_t>(~kReachableMark);
    if (wantDetail)
        std::memset(moveDetail, 0, sizeof moveDetail);

    // The row that moves, and the range size.
    uint16_t row_ = unit->equipment;
    if (moveRangeMode == MODE_MOUNTED)
        row_ = unit->transport;
    else if (moveRangeMode == MODE_EMBARKED)
        row_ = unit->carrier;
    const EquipmentRecord& moving = equipmentRow(row_);
    uint8_t range = moving.maxMove;
    if (moveRangeMode == MODE_MOUNTED)
        range = std::max(range, equipmentRow(unit->equipment).maxMove);
    else if (moveRangeMode == MODE_OWN && unit->transport != 0)
        range = std::max(range, equipmentRow(unit->transport).maxMove);
    range = std::min(range, kMaxRangeSize);   // the window holds 53 cells a side
    mover.windowSize = static_cast<uint8_t>(2 * range + 5);
    mover.mode = moving.moveMode;
    mover.roadCost = moveCost(mover.mode, 0, currentGround);
    mover.air = moving.moveMedium == 1;
    mover.level = moving.moveMedium;
    mover.startValue = 0;

    placeMoveWindow(column, row);
    for (auto& line : moveDirections)
        std::memset(line, kStartDirection, sizeof line);
    prepareMoveWindow(side, slot, wantDetail);
    floodMoveWindow();

    if (human) {
        for (int32_t j = 0; j <= spanRows(); ++j) {
            for (int32_t i = 0; i <= spanColumns(); ++i) {
                if (!cellReachable(moveWindow[j][i]))
                    continue;
                const uint32_t x = moveWindowOrigin.x + static_cast<uint32_t>(i);
                const uint32_t y = moveWindowOrigin.y + static_cast<uint32_t>(j);
                if (x == 0 || y == 0 || x >= mapWidth || y >= mapHeight)
                    continue;
                setHexFlags(x, y, static_cast<uint16_t>(getHexFlags(x, y) | kReachableMark));
                if (x != unit->x || y != unit->y)
                    result = 1;
            }
        }
    } else {
        moveRangeBox = {255, 255, 0, 0};
        for (int32_t j = 0; j < spanRows(); ++j) {
            for (int32_t i = 0; i < spanColumns(); ++i) {
                if (!cellReachable(moveWindow[j][i]))
                    continue;
                moveRangeBox.minColumn = std::min<uint8_t>(moveRangeBox.minColumn, static_cast<uint8_t>(i));
                moveRangeBox.minRow = std::min<uint8_t>(moveRangeBox.minRow, static_cast<uint8_t>(j));
                moveRangeBox.maxColumn = std::max<uint8_t>(moveRangeBox.maxColumn, static_cast<uint8_t>(i));
                moveRangeBox.maxRow = std::max<uint8_t>(moveRangeBox.maxRow, static_cast<uint8_t>(j));
            }
        }
    }
    return result;
}

static uint16_t windowCellAt(uint16_t column, uint16_t row)
{
    return moveWindow[row - moveWindowOrigin.y][column - moveWindowOrigin.x];
}

uint16_t reachCostAt(uint16_t column, uint16_t row)
{
    if (!insideWindow(column, row))
        return 255;
    const uint16_t cell = windowCellAt(column, row);
    if (!cellReachable(cell))
        return 255;
    return cell & kCellPoints;
}

static uint32_t startDistance(int32_t i, int32_t j, int32_t si, int32_t sj)
{
    return static_cast<uint32_t>(std::abs(sj - j) + std::abs(si - i));
}

uint16_t tracePathBack(uint16_t column, uint16_t row, uint16_t startColumn, uint16_t startRow)
{
    movePathCount = 0;
    if (reachCostAt(column, row) == 255 || !insideWindow(startColumn, startRow)) {
        moveStopKind = MOVE_UNREACHABLE;
        return 0x300;
    }
    const int32_t si = startColumn - moveWindowOrigin.x;
    const int32_t sj = startRow - moveWindowOrigin.y;
    // The window must have been flooded from this start: one worked out for another unit (or another hex) says
    // nothing of what this one can reach.
    if (moveDirections[sj][si] != kStartDirection) {
        moveStopKind = MOVE_UNREACHABLE;
        return 0x300;
    }
    movePath[0] = {column, row};
    int32_t i = column - moveWindowOrigin.x;
    int32_t j = row - moveWindowOrigin.y;
    while (i != si || j != sj) {
        const uint8_t d = moveDirections[j][i];
        int32_t bi, bj;
        // The path room is 255 entries; a walk that would not end within it
        // (only a table row of zero costs can make one) has no path.
        if (movePathCount + 1 >= kMovePathRoom || !windowNeighbourInDirection(d, i, j, bi, bj)) {
            movePathCount = 0;
            moveStopKind = MOVE_UNREACHABLE;
            return 0x300;
        }
        const uint16_t pm = moveWindow[bj][bi] & kCellPoints;
        uint32_t bestDistance = startDistance(bi, bj, si, sj);
        // Straighten: another neighbour holding exactly the same points and no
        // mark that lies nearer the start wins.
        for (int k = 0; k < 6; ++k) {
            if (neighbourDirections[k] == d)
                continue;
            int32_t ni, nj;
            if (!windowNeighbour(k, i, j, spanColumns(), spanRows(), ni, nj) || moveWindow[nj][ni] != pm)
                continue;
            const uint32_t distance = startDistance(ni, nj, si, sj);
            if (distance < bestDistance) {
                bi = ni;
                bj = nj;
                bestDistance = distance;
            }
        }
        i = bi;
        j = bj;
        ++movePathCount;
        movePath[movePathCount] = {static_cast<uint16_t>(moveWindowOrigin.x + i),
                                   static_cast<uint16_t>(moveWindowOrigin.y + j)};
    }

    // Cut at the first hex next to a hidden enemy, or in front of a hidden
    // enemy's own hex (met when the move starts next to it). A hidden enemy's
    // hex may be next to another hidden enemy too: it is never entered.
    uint8_t kind = MOVE_NORMAL;
    int32_t stopIndex = 0;
    for (int32_t k = movePathCount; k >= 0; --k) {
        const uint16_t cell = windowCellAt(movePath[k].x, movePath[k].y);
        if ((cell & kCellHiddenEnemy) != 0 && k < movePathCount) {
            kind = MOVE_AMBUSHED;
            ambushHex = movePath[k];
            stopIndex = k + 1;
            break;
        }
        if ((cell & kCellNearHidden) != 0) {
            kind = MOVE_NEAR_HIDDEN;
            if (k > 0) {
                ambushHex = movePath[k - 1];
                if ((windowCellAt(ambushHex.x, ambushHex.y) & kCellHiddenEnemy) != 0)
                    kind = MOVE_AMBUSHED;
                stopIndex = k;
            }
            break;
        }
    }
    // A hex an own unit holds at the mover's level may be passed, never stopped in: a cut that falls on one backs
    // off to the nearest hex before it that is free (at worst the start), and the hex after that holds no enemy.
    if (stopIndex > 0 && (windowCellAt(movePath[stopIndex].x, movePath[stopIndex].y) & kCellOwnUnit) != 0) {
        while (stopIndex < movePathCount &&
               (windowCellAt(movePath[stopIndex].x, movePath[stopIndex].y) & kCellOwnUnit) != 0)
            ++stopIndex;
        kind = MOVE_NEAR_HIDDEN;
        ambushHex = movePath[stopIndex - 1];
    }
    if (stopIndex > 0) {
        for (int32_t k = stopIndex; k <= movePathCount; ++k)
            movePath[k - stopIndex] = movePath[k];
        movePathCount = static_cast<uint8_t>(movePathCount - stopIndex);
    }
    moveStopKind = kind;
    return static_cast<uint16_t>((windowCellAt(movePath[0].x, movePath[0].y) & kCellPoints) + 256u * kind);
}

uint8_t hexViewEdgeFlags(uint16_t column, uint16_t row)
{
    MapViewSeam& view = mapViewSeam();
    const SeamPoint origin = view.OriginPoint();
    const SeamPoint counts = view.OffsetPoint();
    const int32_t firstColumn = origin.x;
    const int32_t firstRow = origin.y;
    const int32_t lastColumn = firstColumn + counts.x - 1;
    const int32_t lastRow = firstRow + counts.y - 1;
    const bool oddFirst = (firstColumn & 1) != 0;
    uint8_t flags = 0;
    if (column < firstColumn)
        flags |= 1;
    if (column > lastColumn)
        flags |= 2;
    if (row < firstRow || (row == firstRow && oddFirst))
        flags |= 4;
    if (row > lastRow)
        flags |= 8;
    if (row == firstRow && (column & 1) == 0 && oddFirst)
        flags |= 0x10;
    return flags;
}

void resetMoveRange()
{
    moveRangeMode = 0;
    std::memset(moveWindow, 0, sizeof moveWindow);
    std::memset(moveDirections, 0, sizeof moveDirections);
    moveQueueCount = 0;
    std::memset(moveDetail, 0, sizeof moveDetail);
    moveWindowOrigin = {0, 0};
    moveWindowLast = {0, 0};
    moveRangeBox = {255, 255, 0, 0};
    std::memset(movePath, 0, sizeof movePath);
    movePathCount = 0;
    moveStopKind = MOVE_NORMAL;
    ambushHex = {0, 0};
    mover = Mover{};
}
