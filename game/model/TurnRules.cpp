/*
 * Derives turn state from the shared game globals and writes it back to them or to the unit passed
 * in. Rolled weather is kept apart from the weather in force, so updateGroundState has to run
 * after the mud counter, the precipitation kind, the rolled sky or the weather option changes. The
 * movement reset and the calendar are independent of it and of each other.
 */
#include "game/model/TurnRules.h"

#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"

void updateGroundState()
{
    // At a count of 3 the ground starts to change: rain gives mud, any other precipitation kind
    // frozen ground.
    if (mudCounter < 3)
        rolledGround = GROUND_DRY;
    else
        rolledGround = precipitationKind == SKY_RAIN ? GROUND_MUDDY : GROUND_FROZEN;
    if (weatherOption != 0) {
        currentGround = rolledGround;
        currentSky = rolledSky;
    } else {
        currentGround = GROUND_DRY;
        currentSky = SKY_CLEAR;
    }
    mapViewSeam().SetGroundState(currentGround);
}

void resetMovesLeft(UnitRecord& unit)
{
    bool usesFuel = false;
    if (unit.mode != MODE_EMBARKED)
        usesFuel = equipmentRow(unit.equipment).maxFuel != 0 ||
                   (unit.transport != 0 && equipmentRow(unit.transport).maxFuel != 0);
    // With maxMove 6 and 4 fuel a unit gets 4 moves; an embarked one keeps the full allowance.
    unit.movesLeft = equipmentRow(currentEquipmentRow(unit)).maxMove;
    if (usesFuel && unit.movesLeft > unit.fuel)
        unit.movesLeft = unit.fuel;
}

void advanceDate()
{
    static const uint8_t monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    uint8_t length = gameMonth >= 1 && gameMonth <= 12 ? monthLength[gameMonth - 1] : 31;
    if (gameMonth == 2 && gameYear % 4 == 0)
        length = 29;
    if (daysElapsed < 0xFFFF)
        ++daysElapsed;
    ++gameDay;
    if (gameDay > length) {
        gameDay = 1;
        ++gameMonth;
        if (gameMonth > 12) {
            gameMonth = 1;
            ++gameYear;
        }
    }
}

void refreshStatusRegions()
{
    for (int32_t region = 0; region < 4; ++region) {
        drawRegionItemStub(region == 0 ? currentSide : 0, region, region);
        mapViewSeam().OverlayViewScreenRect(static_cast<uint8_t>(region));
    }
}
