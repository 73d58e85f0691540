// A whole combat and the combat estimate on a small battlefield: a tank attacks
// entrenched infantry backed by two batteries. The seams are the null ones and
// the waits return at once (the computer's turn is being finished quickly).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "framework/base/Random.h"
#include "game/model/CombatEstimate.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatDraws.h"
#include "game/model/CombatResolution.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

// Times one full combat and one combat estimate over the same hand-built position.
// buildBattlefield fills the global equipment, unit and map tables and keeps a copy of the first
// six unit slots of both sides. The resolving benchmark copies those units back before each
// combat, while the estimating one runs on the tables as built. Both name the attacker and the
// defender again in every iteration, before the timed call, and reset the game tables at the end.
void defineRow(uint16_t row, uint32_t cls, uint32_t target, uint8_t soft, uint8_t hard, uint8_t ground,
               uint8_t initiative, uint8_t range, uint8_t mode)
{
    EquipmentRecord& e = equipmentTable[row];
    std::memset(&e, 0, sizeof e);
    std::snprintf(e.name, sizeof e.name, "Row %u", row);
    e.equipClass = cls;
    e.targetType = target;
    e.softAttack = soft;
    e.hardAttack = hard;
    e.groundDefense = ground;
    e.airDefense = ground;
    e.closeDefense = ground;
    e.initiative = initiative;
    e.range = range;
    e.moveMode = mode;
    e.maxAmmo = 10;
    e.prestigeMultiple = 10;
    e.animShape = 1;
}

// Overwrites the whole record, then returns it so that the caller can set a further field, as the
// entrenched infantry does. Mind the order: side comes before slot here, but unitRecordOf takes
// the slot first.
UnitRecord& place(uint32_t side, uint32_t slot, uint16_t row, uint16_t x, uint16_t y, uint8_t strength)
{
    UnitRecord& u = *unitRecordOf(slot, side);
    std::memset(&u, 0, sizeof u);
    std::snprintf(u.name, sizeof u.name, "Unit %u", slot);
    u.equipment = row;
    u.x = x;
    u.y = y;
    u.strength = strength;
    u.fuel = 20;
    u.ammo = 5;
    return u;
}

// Six slots are enough because the units placed use slots 0 to 4; a unit placed in slot 6 or above
// would not be restored.
UnitRecord saved[2][6];

void buildBattlefield()
{
    resetGameTables();
    resetCombatWorkArea();
    resetEngineSeams();
    mapLayerCount = 9;
    for (int layer = 0; layer < 9; ++layer) {
        layerKind[layer] = kByteLayer;
        layerIndirect[layer] = 0;
    }
    // mapWidth and mapHeight are the last valid indices, not counts, so both loops include them.
    for (uint32_t x = 0; x <= mapWidth; ++x)
        for (uint32_t y = 0; y <= mapHeight; ++y) {
            setMapData(x, y, TERRAIN_LAYER, 1);
            setMapData(x, y, OWNER_LAYER, 2);
            setMapData(x, y, INITIATIVE_LAYER, 99);
        }
    defineRow(1, TANK, HARD_TARGET, 9, 8, 8, 6, 0, TRACKED);
    defineRow(2, INFANTRY, SOFT_TARGET, 6, 3, 6, 3, 0, LEG);
    defineRow(3, ARTILLERY, SOFT_TARGET, 9, 6, 4, 4, 2, TOWED);
    supplyOption = 1;
    finishQuickly = 1;
    // The tank at (10, 10) faces the infantry at (11, 10), with the batteries at (12, 10) and (11,
    // 11); the last infantry unit stands far off at (30, 30).
    place(0, 0, 1, 10, 10, 12);
    place(1, 1, 2, 11, 10, 10).entrenchment = 3;
    place(1, 2, 3, 12, 10, 8);
    place(1, 3, 3, 11, 11, 6);
    place(1, 4, 2, 30, 30, 10);
    // The copy has to follow the last placement, or restoreUnits would bring back an unfinished
    // position.
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t slot = 0; slot < 6; ++slot)
            saved[side][slot] = *unitRecordOf(slot, side);
}

void restoreUnits()
{
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t slot = 0; slot < 6; ++slot)
            *unitRecordOf(slot, side) = saved[side][slot];
}

void BM_ResolveCombat(benchmark::State& state)
{
    buildBattlefield();
    CombatOutcome& outcome = combatOutcome();
    for (auto _ : state) {
        // Losses would otherwise carry over, and later iterations would fight with weaker units;
        // the defender starts at strength 10 each time. The copying counts in the measured time.
        restoreUnits();
        sidePrestige[0] = sidePrestige[1] = 1000;
        scenarioOutcome = 0;
        setCombatParticipant(0, 0, kAttackerRole);
        setCombatParticipant(1, 1, kDefenderRole);
        outcome.Reset();
        outcome.SetRecording(1);
        resolveCombat(1, 0, 0);
        benchmark::DoNotOptimize(unitRecordOf(1, 1)->strength);
    }
    resetGameTables();
}
BENCHMARK(BM_ResolveCombat);

void BM_EstimateCombat(benchmark::State& state)
{
    buildBattlefield();
    for (auto _ : state) {
        setCombatParticipant(0, 0, kAttackerRole);
        setCombatParticipant(1, 1, kDefenderRole);
        uint8_t attackerLoss = 0;
        uint8_t defenderLoss = 0;
        estimateCombat(attackerLoss, defenderLoss);
        benchmark::DoNotOptimize(attackerLoss);
        benchmark::DoNotOptimize(defenderLoss);
    }
    resetGameTables();
}
BENCHMARK(BM_EstimateCombat);

}  // namespace
