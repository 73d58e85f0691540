/*
 * Holds the flags as plain globals that callers read and write directly, with a few functions
 * where more than a store is wanted.
 */
#include "game/model/EngineFlags.h"

#include "game/model/EngineSeams.h"

uint8_t computerMoving;
uint8_t finishQuickly;
uint8_t slowCombat;
uint16_t selectedUnitSlot = 0xFFFF;
uint8_t unitHasAttacked;
uint8_t suppressUnitDrawing;
uint8_t viewAirLevel;
uint8_t showHexMarks;
HiddenUnitMarker hiddenUnitMarker = {2, 0};
uint8_t deploymentMode;
uint8_t purchaseState;
uint8_t statusPaneDisplayFlag;

bool isComputerMoving() { return computerMoving != 0; }
bool isFinishQuickly() { return finishQuickly != 0; }

void setComputerMoving(bool on)
{
    // Stored before the shell is told, so code the shell runs inside the call already sees the new
    // value.
    computerMoving = on ? 1 : 0;
    shellSeam().SetComputerTurnMode(on);
}

void clearFinishQuickly() { finishQuickly = 0; }

namespace {
// A count, not a flag: when a nested action ends, the outer one still keeps isActionUnderWay()
// true. resetEngineFlags leaves it alone, because a live guard's destructor would take a cleared
// count from 0 to its maximum.
uint32_t actionsUnderWay = 0;
}

ActionUnderWay::ActionUnderWay() { ++actionsUnderWay; }
ActionUnderWay::~ActionUnderWay() { --actionsUnderWay; }
bool isActionUnderWay() { return actionsUnderWay != 0; }

void resetEngineFlags()
{
    computerMoving = 0;
    finishQuickly = 0;
    slowCombat = 0;
    selectedUnitSlot = 0xFFFF;
    unitHasAttacked = 0;
    suppressUnitDrawing = 0;
    viewAirLevel = 0;
    showHexMarks = 0;
    hiddenUnitMarker = {2, 0};
    deploymentMode = 0;
    purchaseState = 0;
    statusPaneDisplayFlag = 0;
}
