#pragma once
// The upgrade rules and window on a demo scenario: the purchase fixture's scenario, art and seams, a journal that
// records the upgrades posted, the upgrade window's installation, and a side-0 unit put where the test wants it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/mapview/MapPaneGlobals.h"
#include "game/model/GameEnums.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitRules.h"
#include "game/model/Upgrade.h"
#include "game/windows/UpgradeWindow.h"
#include "tests/game/windows/PurchaseFixture.h"

class UpgradeRecords : public RecordsSeam {
public:
    struct Post {
        uint8_t kind, side;
        uint16_t slot, equipment, transport;
        bool operator==(const Post&) const = default;
    };
    int32_t PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport) override
    {
        posts.push_back({kind, side, slot, equipment, transport});
        return RecordsSeam::PostUpgrade(kind, side, slot, equipment, transport);
    }
    std::vector<Post> posts;
};

class UpgradeTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        setRecordsSeam(&upgrades);
        selectionFired = 0;
        showMovesOption = 0;
        gCanUpgradeUnitHook = nullptr;
        gOpenUpgradeWindowHook = nullptr;
        gUpgradeRedrawHook = nullptr;
        installUpgradeWindow();
        nation = sideNation(0, 0);
        ASSERT_NE(nation, 0);
        buildPurchaseLists(nation);
        OwnLayersDirectly();
    }
    void TearDown() override
    {
        gCanUpgradeUnitHook = nullptr;
        gOpenUpgradeWindowHook = nullptr;
        gUpgradeRedrawHook = nullptr;
        selectionFired = 0;
        showMovesOption = 0;
        RestoreLayers();
        PurchaseTest::TearDown();
    }

    // The nation's offered rows of a group (list order), as the purchase lists hold them now.
    static std::vector<uint16_t> Offered(int32_t group)
    {
        std::vector<uint16_t> rows;
        for (int32_t i = 0; i < kPurchaseEntries && purchaseTable[group][i].row != 0; ++i)
            rows.push_back(purchaseTable[group][i].row);
        return rows;
    }
    // The first group of classes 0-6 or 8-10 whose offered rows satisfy the test; -1 none.
    template <typename Test>
    static int32_t GroupWhere(Test test)
    {
        for (int32_t g : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10})
            if (test(Offered(g))) return g;
        return -1;
    }
    static bool Walks(uint16_t row)
    {
        const uint8_t mode = equipmentRow(row).moveMode;
        return (mode == LEG || mode == TOWED) && row != 120 && row != 275;
    }
    // A used row of the class anywhere in the table (offered or not); 0 none.
    static uint16_t RowOfClass(uint32_t cls)
    {
        for (uint16_t r = 1; r < kEquipmentRows; ++r)
            if (equipmentTable[r].name[0] != 0 && equipmentTable[r].equipClass == cls) return r;
        return 0;
    }

    // The owner and hex-kind layers held hex by hex for the test (a layer read through tile groups would change a
    // whole group with one hex), as they read now.
    void OwnLayersDirectly()
    {
        for (uint8_t layer : {uint8_t(OWNER_LAYER), uint8_t(SUPPLY_LAYER)}) {
            if (layerIndirect[layer] == 0 && dataMapArray[layer] != nullptr) continue;
            std::vector<uint16_t>& cells = mLayers[layer == OWNER_LAYER ? 0 : 1];
            cells.assign(kMapCells, 0);
            for (uint32_t y = 0; y <= mapHeight; ++y)
                for (uint32_t x = 0; x <= mapWidth; ++x) {
                    const int32_t cell = mapCellIndex(x, y);
                    if (cell >= 0) cells[size_t(cell)] = getMapData(x, y, layer);
                }
            mSaved.push_back({layer, layerIndirect[layer], layerKind[layer], dataMapArray[layer]});
            layerIndirect[layer] = 0;
            layerKind[layer] = kWordLayer;
            dataMapArray[layer] = cells.data();
        }
    }
    void RestoreLayers()
    {
        for (const Saved& s : mSaved) {
            layerIndirect[s.layer] = s.indirect;
            layerKind[s.layer] = s.kind;
            dataMapArray[s.layer] = s.data;
        }
        mSaved.clear();
    }

    // A hex of the map with no unit of either side on it or around it; it is given to `owner` with the hex kind.
    zPoint QuietHex(uint16_t owner, uint16_t kind, zPoint avoid = zPoint(-9, -9))
    {
        for (uint16_t y = 2; y + 2 <= mapHeight; ++y)
            for (uint16_t x = 2; x + 2 <= mapWidth; ++x) {
                if (std::abs(int(x) - avoid.mX) < 4 && std::abs(int(y) - avoid.mY) < 4) continue;
                if (countUnitsAround(x, y, 0) != 0 || countUnitsAround(x, y, 1) != 0) continue;
                setMapData(x, y, OWNER_LAYER, owner);
                setMapData(x, y, SUPPLY_LAYER, kind);
                if (getMapData(x, y, OWNER_LAYER) == owner && getMapData(x, y, SUPPLY_LAYER) == kind)
                    return zPoint(x, y);
            }
        return zPoint(-1, -1);
    }

    // The side's last empty slot, filled with a unit of the rows on the hex, fresh for the turn.
    uint16_t PutUnit(uint8_t side, uint16_t row, uint16_t transport, const zPoint& hex)
    {
        for (int slot = kUnitSlots - 1; slot >= 0; --slot) {
            UnitRecord* unit = unitRecordOf(unsigned(slot), side);
            if (unit->strength != 0 || unit->reserveStrength != 0) continue;
            *unit = UnitRecord{};
            unit->nation = side == 0 ? nation : sideNation(1, 0);
            unit->equipment = row;
            unit->transport = transport;
            makeDefaultUnitName(*unit, uint8_t(slot));
            unit->x = uint16_t(hex.mX);
            unit->y = uint16_t(hex.mY);
            unit->strength = 7;
            unit->experience = 42;
            unit->experienceLevel = 2;
            unit->kills = 5;
            unit->fuel = 1;
            unit->ammo = 1;
            return uint16_t(slot);
        }
        ADD_FAILURE() << "no free slot";
        return 0;
    }

    UpgradeRecords upgrades;
    uint8_t nation = 0;

private:
    struct Saved {
        uint8_t layer, indirect, kind;
        void* data;
    };
    std::vector<Saved> mSaved;
    std::vector<uint16_t> mLayers[2];
};
