// A small battlefield for the computer opponent's unit actions: the combat
// fixture's map and equipment rows, both sides computer-controlled, finishing
// quickly, and helpers to list special hexes and targets.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "game/model/EngineFlags.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/Targets.h"
#include "game/opponent/UnitAction.h"
#include "game/opponent/WatchLists.h"
#include "tests/game/model/CombatFixture.h"

// Resets the computer opponent's state before each test and offers helpers that fill it. SetUp()
// empties the watch lists, targets and counts, and special() and target() then append by raising
// those counts, so their entries start at index 0. special() writes one hex into the map layers,
// the city list and the owner's watch list together, so that these agree.
class OpponentWorld : public combat_fixture::CombatWorld {
protected:
    void SetUp() override
    {
        // Runs first, so the values below win over anything the base setup writes.
        CombatWorld::SetUp();
        sideIsComputer[0] = sideIsComputer[1] = 1;
        currentSide = 0;
        finishQuickly = 1;
        computerMoving = 1;
        goodEnemy = 0;
        sideOffensive[0] = 1;
        sideOffensive[1] = 0;
        totalTurns = 20;
        turnsRemaining = 20;
        actionPass = 1;
        computerTargetCount = 0;
        std::memset(victoryHexList, 0, sizeof victoryHexList);
        std::memset(otherHexList, 0, sizeof otherHexList);
        std::memset(victoryHexListCount, 0, sizeof victoryHexListCount);
        std::memset(otherHexListCount, 0, sizeof otherHexListCount);
        std::memset(computerTargets, 0, sizeof computerTargets);
        std::memset(landReachMap, 0, sizeof landReachMap);
        std::memset(cityHexes, 0, sizeof cityHexes);
        cityHexCount = 0;
        // Marked with kNoHex because special() takes the first entry whose x is kNoHex as free.
        for (HexPosition& hex : victoryHexes)
            hex = {kNoHex, kNoHex};
        actionBoundHits = 0;
        unitJustMoved = 0;
        unitHasAttacked = 0;
        aggressionBonus = 0;
    }

    void TearDown() override
    {
        finishQuickly = 0;
        computerMoving = 0;
        CombatWorld::TearDown();
    }

    // A special hex owned by `owner`: flag, owner and supply layers, a
    // cityHexes entry and the owner's watch-list entry.
    HexWatch& special(uint16_t x, uint16_t y, uint8_t owner, bool victory, uint8_t supplyKind = 3, uint8_t flag = 1)
    {
        setMapData(x, y, FLAG_LAYER, flag);
        setMapData(x, y, OWNER_LAYER, owner);
        setMapData(x, y, SUPPLY_LAYER, supplyKind);
        CityHex& c = cityHexes[cityHexCount++];
        c = {x, y, supplyKind, static_cast<uint8_t>(victory ? 1 : 0), {0, 0}, {0, 0}};
        // Only a victory hex takes an entry here. When no entry is free the loop ends without
        // storing it, while the other tables still get the hex.
        if (victory) {
            for (HexPosition& hex : victoryHexes)
                if (hex.x == kNoHex) {
                    hex = {x, y};
                    break;
                }
        }
        // The old count is the index of the new entry. The returned reference points into the list
        // itself, so a test can change the entry afterwards.
        HexWatch& w = victory ? victoryHexList[owner][victoryHexListCount[owner]++]
                              : otherHexList[owner][otherHexListCount[owner]++];
        w = {x, y, supplyKind, 0, 255, 255, 0, 0};
        return w;
    }

    // A unit ready to move: full moves for its equipment.
    UnitRecord& place(uint32_t side, uint32_t slot, uint16_t row, uint16_t x, uint16_t y, uint8_t strength = 10)
    {
        UnitRecord& u = CombatWorld::place(side, slot, row, x, y, strength);
        u.movesLeft = equipmentRow(row).maxMove;
        return u;
    }

    void target(uint8_t side, uint16_t ownX, uint16_t ownY, uint16_t enemyX, uint16_t enemyY)
    {
        // Both sides share one count: after target(0, ...) has filled [0][0], target(1, ...) would
        // fill [1][1], not [1][0].
        computerTargets[side][computerTargetCount++] = {ownX, ownY, enemyX, enemyY, 10, 1};
    }
};
