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
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

GameTableHooks gameTableHooks;

namespace {

using enum TableLifetime;

struct GameTable {
    const char* name;
    TableLifetime lifetime;
    void (*reset)();
};

void runHook(void (*reset)())
{
    if (reset != nullptr)
        reset();
}

void resetComputerTargets() { runHook(gameTableHooks.resetComputerTargets); }
void resetDeploymentList() { runHook(gameTableHooks.resetDeploymentList); }
void resetRecordsCarriedValues() { runHook(gameTableHooks.resetCarriedValues); }
void resetGameStartFlag() { gameStartFlag = 0; }

// Every table of the game, with what it lives for. A table that starts anew with each scenario is refilled or
// begun again by the scenario's load; one that lives for a campaign is carried by the load that continues a
// campaign; one that lives for a game begins with the game, before anything of the game is chosen or read.
const GameTable kGameTables[] = {
    // The program's data, and the player's choices kept from game to game.
    {"equipment table", Run, &resetEquipmentTable},
    {"map layer descriptions and storage", Run, &resetMapLayers},
    {"map names and map file values", Run, &resetMapFiles},
    {"map view position", Run, &resetMapViewState},
    {"shell and map view flags", Run, &resetEngineFlags},
    {"options and opponent settings", Run, &resetGameSettings},
    {"who plays each side", Run, &resetSideControl},
    {"art side, career counters, play mode and difficulty", Run, &resetProgressSettings},

    // One game.
    {"scenario numbers, campaign start, result, start count and clocks", Game, &resetGameCourse},
    {"days elapsed, campaign path result, branch and flags, scenario file number", Game, &resetGameCourseState},
    {"values game files carry (legacy bytes, look mode, income bonuses)", Game, &resetCarriedGameValues},
    {"player records", Game, &resetPlayerRecordTables},
    {"game start flag", Game, &resetGameStartFlag},
    {"values game files carry for the records", Game, &resetRecordsCarriedValues},
    {"deployment list", Game, &resetDeploymentList},

    // A campaign's battle tables.
    {"side 0's core units", Campaign, &resetCoreUnits},
    {"core units' commission stamps and promotion history", Campaign, &resetCoreUnitRecords},
    {"prestige", Campaign, &resetSidePrestige},
    {"campaign losses", Campaign, &resetCampaignLosses},

    // One scenario.
    {"units of the scenario (side 0's auxiliary slots, all of side 1)", Scenario, &resetScenarioUnits},
    {"free slots (the core slots whose units were lost keep nothing of them)", Scenario, &clearFreeUnitSlots},
    {"computer slot roles and average experience", Scenario, &resetUnitRoles},
    {"sides' nations, income, transports, slot limits and first turns", Scenario, &resetScenarioSides},
    {"scenario state (date, turns, hexes, counts, outcome, weather, losses)", Scenario, &resetScenarioState},
    {"city, supply and victory hex lists", Scenario, &resetCityHexTables},
    {"captured-hex log", Scenario, &resetCaptures},
    {"move range work tables", Scenario, &resetMoveRange},
    {"last move and chosen target", Scenario, &resetMovement},
    {"next-unit cycle", Scenario, &resetUnitRules},
    {"placement lists", Scenario, &resetPlacement},
    {"computer's targets", Scenario, &resetComputerTargets},
};

} // namespace

void resetTablesLivingFor(TableLifetime longest)
{
    for (const GameTable& table : kGameTables)
        if (table.lifetime <= longest)
            table.reset();
}

void resetGameTables() { resetTablesLivingFor(Run); }
