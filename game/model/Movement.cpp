#include "game/model/Movement.h"

#include <algorithm>

#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/MoveRange.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

uint8_t chosenTarget = 255;
HexPosition lastMoveDestination;
uint8_t unitJustMoved;

namespace {
// The unit drawn along its path and the hex it started from (null when none).
struct PathUnderWay {
    UnitRecord* unit = nullptr;
    HexPosition from{};
} pathUnderWay;

struct PathScope {
    PathScope(UnitRecord& unit) { pathUnderWay = {&unit, {unit.x, unit.y}}; }
    ~PathScope() { pathUnderWay = {}; }
};
}  // namespace

const UnitRecord* unitAlongItsPath(HexPosition* from)
{
    if (from != nullptr) *from = pathUnderWay.from;
    return pathUnderWay.unit;
}

MoveSetAside::MoveSetAside()
{
    if (pathUnderWay.unit == nullptr) return;
    mUnit = pathUnderWay.unit;
    mX = mUnit->x;
    mY = mUnit->y;
    mUnit->x = pathUnderWay.from.x;
    mUnit->y = pathUnderWay.from.y;
}

MoveSetAside::~MoveSetAside()
{
    if (mUnit == nullptr) return;
    mUnit->x = mX;
    mUnit->y = mY;
}

uint16_t moveSoundOf(uint16_t equipmentRow_)
{
    const EquipmentRecord& equipment = equipmentRow(equipmentRow_);
    switch (equipment.moveMode) {
    case TRACKED:
    case HALFTRACKED: return 11;
    case WHEELED:
    case ALLTERRAIN: return 10;
    case LEG:
    case TOWED: return 12;
    case AIR: return equipment.animShape == 47 || equipment.animShape == 49 ? 14 : 13;
    case NAVAL: return 15;
    default: return 0;
    }
}

// Whether a hex of the path (the start hex aside) is a harbour barred to the moving unit.
static bool pathEntersBarredHarbour(uint8_t side, uint16_t slot)
{
    for (int32_t k = 0; k < movePathCount && k < kMovePathRoom; ++k)
        if (shipBarredFrom(side, slot, movePath[k].x, movePath[k].y))
            return true;
    return false;
}

// False, nothing done, where the map view keeps the hex from a player looking on who does not see it.
static bool scrollIntoViewAndRedraw(uint16_t x, uint16_t y)
{
    MapViewSeam& view = mapViewSeam();
    if (!view.ScrollIntoView(x, y))
        return false;
    view.RefreshMapView();
    return true;
}

void executeMove(uint8_t side, uint16_t slot, uint16_t column, uint16_t row, uint8_t direct, uint8_t animate)
{
    const ActionUnderWay action;
    if (isComputerMoving())
        eventLoopSeam().ProcessEvent();
    UnitRecord* self = unitRecordOf(slot, side);
    if (self == nullptr || self->strength == 0)
        return;
    UnitRecord& unit = *self;
    MapViewSeam& view = mapViewSeam();
    const bool replaying = recordsSeam().EMailIsReplaying();

    uint8_t kind = MOVE_NORMAL;
    uint8_t left = 0;
    if (direct == 1) {
        movePath[0] = {column, row};
        movePath[1] = {unit.x, unit.y};
        movePathCount = 1;
        moveStopKind = MOVE_NORMAL;
    } else {
        const uint16_t result = tracePathBack(column, row, unit.x, unit.y);
        kind = static_cast<uint8_t>(result >> 8);
        left = static_cast<uint8_t>(result & 0xFF);
    }
    // A window or a retreat hex worked out before a harbour changed hands, or for another unit, may lead a
    // computer's ship into a harbour its side does not hold: such a move is not made, as one to a hex out of reach.
    if (kind != MOVE_UNREACHABLE && pathEntersBarredHarbour(side, slot)) {
        kind = MOVE_UNREACHABLE;
        moveStopKind = MOVE_UNREACHABLE;
    }

    if (kind == MOVE_AMBUSHED) {
        chosenTarget = 255;
        const uint8_t level = equipmentRow(currentEquipmentRow(unit)).moveMedium;
        const uint8_t enemySide = static_cast<uint8_t>(side ^ 1);
        for (unsigned s = 0; s < kUnitSlots; ++s) {
            const UnitRecord& enemy = *unitRecordOf(s, enemySide);
            if (enemy.strength != 0 && enemy.x == ambushHex.x && enemy.y == ambushHex.y &&
                equipmentRow(currentEquipmentRow(enemy)).moveMedium == level) {
                chosenTarget = static_cast<uint8_t>(s);
                break;
            }
        }
    }
    if (kind == MOVE_UNREACHABLE)
        return;

    if (animate != 0) {
        if (!(replaying && showMovesOption == 0))
            playSound(moveSoundOf(currentEquipmentRow(unit)), 0);
        const bool watched = showMovesOption != 0 || (!isComputerMoving() && !replaying);
        const PathScope path(unit);
        for (int32_t k = movePathCount; k >= 1; --k) {
            if (isComputerMoving())
                eventLoopSeam().ProcessEvent();
            const HexPosition from = {unit.x, unit.y};
            unit.x = movePath[k - 1].x;
            unit.y = movePath[k - 1].y;
            if (isFinishQuickly() || !watched)
                continue;
            // The view follows the unit where the map view lets it (only where a player looking on sees it);
            // elsewhere the hexes are redrawn (without it) and the view stays.
            if (view.HexEdgeFlags(unit.x, unit.y) == 0 || !scrollIntoViewAndRedraw(unit.x, unit.y)) {
                view.DrawHex(from.x, from.y);
                view.DrawHex(unit.x, unit.y);
            }
        }
    }

    unit.x = movePath[0].x;
    unit.y = movePath[0].y;
    lastMoveDestination = movePath[0];

    if (!isFinishQuickly() && (showMovesOption != 0 || !isComputerMoving()) && view.IsNearEdge(unit.x, unit.y))
        scrollIntoViewAndRedraw(unit.x, unit.y);
    if (animate != 0) {
        hiddenUnitMarker.side = 2;
        view.DiscardOverlay(0);
    }
    if (!isFinishQuickly() && view.HexEdgeFlags(unit.x, unit.y) != 0 && showMovesOption != 0)
        view.ScrollIntoView(unit.x, unit.y);

    if (direct == 0) {
        if (supplyOption != 0 && unit.fuel != 0 && unit.mode < MODE_EMBARKED) {
            const EquipmentRecord& equipment = equipmentRow(currentEquipmentRow(unit));
            const uint8_t start = std::min<uint8_t>(movesOf(slot, side), kMaxMovePoints);
            uint32_t used = static_cast<uint8_t>(start - left);
            if (equipment.moveMedium == 1) {
                if (equipment.maxMove / 2u > used)
                    used = equipment.maxMove / 2u;
            } else if (currentGround == GROUND_FROZEN) {
                used *= 2;
            }
            used = std::min<uint32_t>(used, unit.fuel);
            unit.fuel = static_cast<uint8_t>(unit.fuel - used);
        }
        unit.movesLeft = 0;
        unitJustMoved = 1;
    }
}

void resetMovement()
{
    chosenTarget = 255;
    lastMoveDestination = {0, 0};
    unitJustMoved = 0;
}
