// computeMoveRange for a unit of the largest movement: on the largest demo
// scenario as loaded, and on a synthetic full-size 69 x 52 map where the mover
// has 24 points (the whole 53 x 53 window) among units of both sides.
#include <benchmark/benchmark.h>

#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "tests/support/DemoScenario.h"

namespace {

// Times computeMoveRange on a synthetic position and on a loaded scenario. buildMap writes a
// repeatable map, 120 blocking units and one fast mover straight into the global tables, and
// runRange measures from there for a human or a computer side. The scenario benchmark instead
// searches the loaded units for the one with the highest maxMove. The benchmark argument, 0 or 1,
// becomes the last parameter of the measured call, and the tables are reset after measuring.
void buildMap()
{
    resetGameTables();
    mapWidth = kMapColumns - 1;
    mapHeight = kMapRows - 1;
    mapLayerCount = 9;
    std::memset(layerIndirect, 0, sizeof layerIndirect);
    for (int layer = 0; layer < 9; ++layer)
        layerKind[layer] = layer == 0 ? kWordLayer : kByteLayer;
    // A fixed pseudo-random mix of terrain, with a road every seventh row.
    uint32_t seed = 12345;
    for (uint32_t x = 0; x <= mapWidth; ++x) {
        for (uint32_t y = 0; y <= mapHeight; ++y) {
            // Unsigned arithmetic wraps around, so the fixed seed gives the same map on every run.
            // The terrain comes from bits 16 to 18, since the lowest bits of such a generator
            // repeat after very few steps.
            seed = seed * 1103515245u + 12345u;
            static const uint8_t terrains[8] = {1, 1, 1, 2, 4, 6, 10, 3};
            setMapData(x, y, TERRAIN_LAYER, terrains[(seed >> 16) & 7]);
            setMapData(x, y, OWNER_LAYER, 2);
            setMapData(x, y, ROAD_LAYER, y % 7 == 0 ? 0x11 : 0);
        }
    }
    EquipmentRecord& fast = equipmentTable[1];
    fast.equipClass = RECON;
    fast.moveMode = WHEELED;
    fast.maxMove = 24;
    EquipmentRecord& tank = equipmentTable[2];
    tank.equipClass = TANK;
    tank.moveMode = TRACKED;
    tank.maxMove = 6;
    for (unsigned slot = 0; slot < 60; ++slot) {
        for (unsigned side = 0; side < 2; ++side) {
            UnitRecord& u = *unitRecordOf(slot, side);
            u.equipment = 2;
            u.strength = 10;
            u.seen = 1;
            // Within one side no two units share a column, as slot * 7 modulo 64 does not repeat
            // within 60 slots. Slot 9 of side 1 gives 63 + 3 = 66, modulo 64 is 2, so x is 4. The
            // sides keep to rows 2 to 13 and 36 to 47, which leaves the mover's row 26 free.
            u.x = static_cast<uint16_t>(2 + (slot * 7 + side * 3) % 64);
            u.y = static_cast<uint16_t>(side == 0 ? 2 + slot % 12 : 36 + slot % 12);
        }
    }
    // Slot 100 lies beyond the 60 slots filled above, so the mover replaces none of those units.
    UnitRecord& mover = *unitRecordOf(100, 0);
    mover.equipment = 1;
    mover.strength = 10;
    mover.x = 34;
    mover.y = 26;
    mover.movesLeft = 24;
    supplyOption = 1;
    currentSide = 0;
    currentGround = GROUND_DRY;
}

// The position (34, 26), side 0 and slot 100 repeat what buildMap gave the mover, so the two must
// change together. The computer flag is set after buildMap, which resets the tables first.
void runRange(benchmark::State& state, uint8_t computer)
{
    buildMap();
    sideIsComputer[0] = computer;
    for (auto _ : state)
        benchmark::DoNotOptimize(computeMoveRange(34, 26, 0, 100, state.range(0) != 0));
    resetGameTables();
}

void BM_ComputeMoveRangeHuman(benchmark::State& state) { runRange(state, 0); }
void BM_ComputeMoveRangeComputer(benchmark::State& state) { runRange(state, 1); }

// The unit of the largest movement among both sides' units on the map, moving on its own equipment, with full
// movement points, for a human side.
void BM_ComputeMoveRangeLargestDemoScenario(benchmark::State& state)
{
    if (!loadDemoScenario(kLargestDemoScenario)) {
        state.SkipWithError("demo scenario 23 missing: build the demo_data target");
        return;
    }
    // 0xFFFF marks that nothing has been found. It also remains when every candidate has a maxMove
    // of 0, because the comparison below is strict.
    uint16_t bestSlot = 0xFFFF;
    uint8_t bestSide = 0, bestMove = 0;
    for (uint8_t side = 0; side < 2; ++side) {
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& u = *unitRecordOf(slot, side);
            // Passes over units without strength, units with a carrier and units off the map.
            if (u.strength == 0 || u.carrier != 0 || !isOnMap(u.x, u.y))
                continue;
            const uint8_t move = equipmentRow(u.equipment).maxMove;
            // On a tie the first unit found stays: with 6 points on both sides, the one of side 0
            // is kept.
            if (move > bestMove) {
                bestMove = move;
                bestSlot = slot;
                bestSide = side;
            }
        }
    }
    if (bestSlot == 0xFFFF) {
        state.SkipWithError("no unit on the map");
        return;
    }
    UnitRecord& mover = *unitRecordOf(bestSlot, bestSide);
    mover.movesLeft = bestMove;
    currentSide = bestSide;
    sideIsComputer[bestSide] = 0;
    moveRangeMode = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(computeMoveRange(mover.x, mover.y, bestSide, bestSlot, state.range(0) != 0));
    state.counters["movement"] = bestMove;
    resetGameTables();
}

}  // namespace

BENCHMARK(BM_ComputeMoveRangeLargestDemoScenario)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ComputeMoveRangeHuman)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ComputeMoveRangeComputer)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)->ReportAggregatesOnly(true);
