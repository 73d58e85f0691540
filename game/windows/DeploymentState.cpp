/*
 * Holds the deployment record and its slot list, and resolves list entries to side 0's unit
 * records.
 */
#include "game/windows/DeploymentState.h"

#include "game/model/UnitTable.h"

DeploymentState deploymentState;
uint16_t deploymentWindowList[kDeploymentListSlots] = {};

UnitRecord* deploymentUnit(int32_t index)
{
    // A selection of -1 thus answers null, choosing no unit.
    if (index < 0 || index >= deploymentState.count || index >= kDeploymentListSlots) return nullptr;
    return unitRecordOf(deploymentWindowList[index], kDeploymentSide);
}

bool isWaitingForDeployment(int32_t index)
{
    const UnitRecord* unit = deploymentUnit(index);
    return unit != nullptr && unit->reserveStrength != 0;
}
