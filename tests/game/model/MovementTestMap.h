// A small hand-built battlefield for the rules tests: every layer direct, the
// tables cleared, the recording seams installed, and helpers to set equipment
// rows and place units.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "tests/seams/RecordingSeams.h"

// Each test starts from the same global state: the tables are reset, an open map is built and the
// options are set, and they are reset again afterwards because they outlive the fixture. Derived
// fixtures run this SetUp first, then fill equipment rows, then place units, since placing a unit
// reads its row.
class MovementTestMap : public ::testing::Test {
protected:
    // Built anew with the fixture for each test, before SetUp runs, and destroyed after TearDown.
    RecordingSeams seams;

    // A map of highest indexes `width` x `height`, terrain 1, owner 2, no roads.
    void MakeMap(uint16_t width, uint16_t height)
    {
        // These are highest indexes, not counts, so the loops below include them: 20 by 16 gives
        // 21 columns and 17 rows.
        mapWidth = width;
        mapHeight = height;
        mapLayerCount = 9;
        std::memset(layerIndirect, 0, sizeof layerIndirect);
        for (int layer = 0; layer < 9; ++layer)
            layerKind[layer] = layer == 0 ? kWordLayer : kByteLayer;
        for (uint32_t x = 0; x <= width; ++x) {
            for (uint32_t y = 0; y <= height; ++y) {
                for (uint32_t layer = 0; layer < 9; ++layer)
                    setMapData(x, y, layer, 0);
                setMapData(x, y, TERRAIN_LAYER, 1);
                // Owner 2 is neither side 0 nor side 1, so no side holds the hex.
                setMapData(x, y, OWNER_LAYER, 2);
            }
        }
        std::memset(cityHexes, 0, sizeof cityHexes);
        cityHexCount = 0;
        // Zeroed entries would name hex (0, 0), so unused ones get kNoHex in both coordinates.
        for (auto& list : supplyHexes)
            for (HexPosition& hex : list)
                hex = {kNoHex, kNoHex};
        for (HexPosition& hex : victoryHexes)
            hex = {kNoHex, kNoHex};
        for (HexPosition& hex : deploymentHexes)
            hex = {kNoHex, kNoHex};
    }

    void SetUp() override
    {
        resetGameTables();
        MakeMap(20, 16);
        // Side 0 is human and side 1 the computer; range tests rely on this, as a computer side
        // gets no reachable marks.
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        currentSide = 0;
        supplyOption = 1;
        hiddenUnitsOption = 0;
        weatherOption = 1;
    }

    void TearDown() override { resetGameTables(); }

    static EquipmentRecord& Equip(uint16_t row, uint32_t cls, uint8_t moveMode, uint8_t maxMove, uint8_t medium = 0)
    {
        EquipmentRecord& e = equipmentTable[row];
        // Clearing the row lets a test redefine it without leftovers; further fields can be set
        // through the returned reference.
        std::memset(&e, 0, sizeof e);
        std::snprintf(e.name, sizeof e.name, "Row%u", row);
        e.equipClass = cls;
        e.moveMode = moveMode;
        e.maxMove = maxMove;
        e.moveMedium = medium;
        // Medium 1 decides before the class does; a DESTROYER with medium 0 becomes a naval
        // target, a TANK a soft one.
        e.targetType = medium == 1 ? AIR_TARGET : (cls == UBOAT || cls == DESTROYER || cls == BATTLESHIP ||
                                                   cls == CARRIER) ? NAVAL_TARGET : SOFT_TARGET;
        e.spotRange = 2;
        return e;
    }

    static UnitRecord& Place(uint8_t side, uint16_t slot, uint16_t row, uint16_t x, uint16_t y, uint8_t strength = 10)
    {
        UnitRecord& u = *unitRecordOf(slot, side);
        // The whole record is replaced, so placing into a used slot starts afresh; strength 0
        // leaves the slot empty.
        u = UnitRecord{};
        u.equipment = row;
        u.x = x;
        u.y = y;
        u.strength = strength;
        u.nation = side == 0 ? 1 : 2;
        // Copied once: a row with maxMove 3 gives 3 points, and changing the unit's equipment
        // later does not update them.
        u.movesLeft = equipmentRow(row).maxMove;
        u.fuel = 50;
        u.ammo = 5;
        // Units start out known to the enemy; tests of hidden units clear seen afterwards.
        u.seen = u.visible = 1;
        return u;
    }

    static void Terrain(uint16_t x, uint16_t y, uint16_t terrain) { setMapData(x, y, TERRAIN_LAYER, terrain); }
};
