#include "game/model/GameTables.h"

#include "game/model/Captures.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Placement.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

void resetGameTables()
{
    resetUnitTables();
    resetEquipmentTable();
    resetSideTables();
    resetGameState();
    resetMapLayers();
    resetMapFiles();
    resetMapViewState();
    resetEngineFlags();
    resetMoveRange();
    resetMovement();
    resetUnitRules();
    resetPlacement();
    resetCaptures();
    resetGameProgress();
    gameStartFlag = 0;
}
