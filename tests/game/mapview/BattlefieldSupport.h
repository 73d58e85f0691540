#pragma once
// Helpers of the battlefield tests: a digest of the tables a turn changes, and open ground on the demo map.
#include <cstddef>
#include <cstdint>

#include "framework/base/zGeometry.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/opponent/ComputerTurn.h"
#include "tests/support/DemoScenario.h"

// A demo scenario (1 unless named) at the start of its first turn: side 0 played by the mouse, side 1 by the
// computer, no deployment, no move or combat animation. False when the demo data cannot be read.
inline bool loadPlayScenario(unsigned number = 1)
{
    resetComputerOpponent();
    if (!loadDemoScenario(number)) return false;
    setPlayMode(1);
    setDifficulty(1);
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    showMovesOption = 0;
    animationOption = 0;
    currentSide = 0;
    sideTurnCounter = 0;
    deploymentTurn = 0;
    scenarioOutcome = 0;
    return true;
}

// A fresh unit of nation 1 with full strength, seen and visible, a little ammunition and fuel and its whole
// movement, in the slot of the side on the hex.
inline UnitRecord& placeFreshUnit(uint16_t slot, uint8_t side, const zPoint& hex, uint16_t row)
{
    UnitRecord& u = *unitRecordOf(slot, side);
    u = UnitRecord{};
    u.nation = 1;
    u.equipment = row;
    u.x = uint16_t(hex.mX);
    u.y = uint16_t(hex.mY);
    u.strength = 10;
    u.seen = 1;
    u.visible = 1;
    u.ammo = 5;
    u.fuel = 50;
    u.movesLeft = equipmentRow(row).maxMove;
    return u;
}

// FNV-1a over the unit table, prestige, the hex owners and the turn and weather state.
inline uint32_t digestGameTables()
{
    uint32_t h = 2166136261u;
    auto bytes = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    };
    uint8_t packed[kUnitRecordBytes];
    for (const UnitRecord& unit : unitTable) {
        packUnitRecord(unit, packed);
        bytes(packed, sizeof packed);
    }
    bytes(sidePrestige, sizeof sidePrestige);
    for (uint32_t y = 0; y <= mapHeight; ++y)
        for (uint32_t x = 0; x <= mapWidth; ++x) {
            const uint16_t owner = getMapData(x, y, OWNER_LAYER);
            bytes(&owner, sizeof owner);
        }
    const uint32_t state[] = {turnsRemaining, currentSide, gameDay, gameMonth, gameYear, currentSky, mudCounter,
                              scenarioOutcome};
    bytes(state, sizeof state);
    return h;
}

// A hex away from the map's edges whose surround (three hexes) is land of the move mode, owned by no one and
// without a flag, and of the terrain when one is given (negative: any). False when the map has none.
inline bool findOpenGround(uint8_t moveMode, int terrain, zPoint& base)
{
    for (uint16_t y = 6; y + 6 < mapHeight; ++y)
        for (uint16_t x = 8; x + 8 < mapWidth; ++x) {
            bool open = true;
            for (int dy = -3; dy <= 3 && open; ++dy)
                for (int dx = -3; dx <= 3 && open; ++dx) {
                    const uint16_t cx = uint16_t(x + dx), cy = uint16_t(y + dy);
                    if (hexDistance(x, y, cx, cy) > 3) continue;
                    open = checkHexBlocked(cx, cy, moveMode, false) == 0 && getMapData(cx, cy, OWNER_LAYER) <= 1 &&
                           getMapData(cx, cy, FLAG_LAYER) == 0 &&
                           (terrain < 0 || getMapData(cx, cy, TERRAIN_LAYER) == uint16_t(terrain));
                }
            if (open) {
                base = zPoint(x, y);
                return true;
            }
        }
    return false;
}
