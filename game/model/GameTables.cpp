#include "game/model/GameTables.h"

#include "game/model/EngineFlags.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

void resetGameTables()
{
    resetUnitTables();
    resetEquipmentTable();
    resetSideTables();
    resetGameState();
    resetMapLayers();
    resetMapViewState();
    resetEngineFlags();
}
