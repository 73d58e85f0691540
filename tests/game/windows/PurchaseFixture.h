#pragma once
// The purchase window on a demo scenario: the headless window system with the demo art, sounds and tile art, a
// window holding the battlefield pane over the scenario's map, the purchase window's installation, and seams that
// record the journal's deployments and the main window's deployment mode.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/StatePictureButton.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/windows/EquipmentSlotButton.h"
#include "game/windows/NationFlagButton.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/Purchasing.h"
#include "tests/game/windows/DialogFixture.h"
#include "tests/support/DemoScenario.h"

// What the journal and the main window were told.
class ShopRecords : public RecordsSeam {
public:
    struct Deploy {
        uint8_t kind, side;
        uint16_t slot;
        UnitRecord unit;
    };
    int32_t PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit) override
    {
        deploys.push_back({kind, side, slot, unit});
        return RecordsSeam::PostDeploy(kind, side, slot, unit);
    }
    std::vector<Deploy> deploys;
};

class ShopShell : public ShellSeam {
public:
    void EnterDeploymentMode(bool flag) override { calls.push_back(flag ? "enter 1" : "enter 0"); }
    void LeaveDeploymentMode() override { calls.push_back("leave"); }
    std::vector<std::string> calls;
};

class PurchaseTest : public DialogTest {
protected:
    // The demo scenario the shop is tested on: side 0 with its nations, cities to place at.
    static constexpr unsigned kScenario = 12;

    void SetUp() override
    {
        DialogTest::SetUp();
        resetGameTables();
        resetSpecialHexes();
        ASSERT_TRUE(loadDemoScenario(kScenario)) << "demo data: " << gFileErrorName.GetText();
        mTileArtFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mTileArtFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/TileArt.dat"));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
        updateSideEquipmentAvailability(0);
        updateSideEquipmentAvailability(1);
        setRecordsSeam(&records);
        setShellSeam(&shell);
        currentSide = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        sidePrestige[0] = 3000;
        sidePrestige[1] = 3000;
        for (auto& memory : gPurchaseMemory)
            for (int16_t& value : memory) value = 0;
        gPurchasePlacing = 0;
        gBattlefieldClickHooks = BattlefieldClickHooks{};
        gEndPurchasePlacementHook = nullptr;
        installPurchaseWindow(&Register);
        ASSERT_NE(sCreator, nullptr) << "kind 0 registered";
    }
    void TearDown() override
    {
        delete pane;
        pane = nullptr;
        delete mapWindow;
        mapWindow = nullptr;
        gBattlefieldClickHooks = BattlefieldClickHooks{};
        gEndPurchasePlacementHook = nullptr;
        sCreator = nullptr;
        DialogTest::TearDown();
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        setEngineDataFolders(nullptr, nullptr);
        resetEngineSeams();
        resetGameTables();
        resetSpecialHexes();
        gPurchasePlacing = 0;
        purchaseState = 0;
        deploymentMode = 0;
    }

    static void Register(int32_t kind, zWindow* (*creator)())
    {
        if (kind == 0) sCreator = creator;
    }
    // The window as the factory makes it, drawn in the art's colours (as the main window behind it gives them).
    PurchaseWindow* Open()
    {
        if (mapWindow == nullptr) {
            mapWindow = new zWindow(zRect(0, 0, 640, 480));
            mapWindow->Open();
            UseArtPalette(mapWindow);
            mapWindow->Show();
            StepFor(20);
        }
        zWindow* window = sCreator();
        auto* shop = dynamic_cast<PurchaseWindow*>(window);
        EXPECT_NE(shop, nullptr);
        if (shop != nullptr) UseArtPalette(shop);
        StepFor(20);
        return shop;
    }
    // The window closed (deleted at the next tick).
    void CloseShop(PurchaseWindow* shop)
    {
        shop->Close();
        StepFor(30);
    }
    // A click in the middle of a pane's hit area, as a player gives it.
    void ClickPane(zPane* button, int x = -1, int y = -1)
    {
        const zRect frame = button->GetFrame();
        const int cx = x >= 0 ? x : (frame.mLeft + frame.mRight) / 2;
        const int cy = y >= 0 ? y : (frame.mTop + frame.mBottom) / 2;
        const GdiPoint p = ScreenOf(button, cx, cy);
        headless->Click(p.x, p.y, 0);
        StepFor(400);
    }
    // The slot button's base (its left part) clicked.
    void ClickSlot(EquipmentSlotButton* button) { ClickPane(button, 20, 20); }

    // The battlefield over the scenario's map.
    void OpenBattlefield()
    {
        if (mapWindow == nullptr) {
            mapWindow = new zWindow(zRect(0, 0, 640, 480));
            mapWindow->Open();
            UseArtPalette(mapWindow);
            mapWindow->Show();
        }
        pane = new BattlefieldPane(mapWindow, zRect(0, 0, 640, 480));
        pane->Open();
        pane->SetMapLoaded();
        StepFor(20);
    }
    void ClickHex(const zPoint& hex, int button = 0)
    {
        pane->ScrollToPoint(hex);
        StepFor(20);
        zRect r;
        pane->HexToPixelRect(r, hex.mX, hex.mY);
        const GdiPoint p = ScreenOf(pane, r.mLeft, r.mTop);
        headless->Click(p.x, p.y, button);
        StepFor(60);
    }
    // The first hex marked for placement, (-1, -1) when none.
    static zPoint FirstMarkedHex()
    {
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x)
                if ((getHexFlags(x, y) & kReachableMark) != 0) return zPoint(int32_t(x), int32_t(y));
        return zPoint(-1, -1);
    }

    ShopRecords records;
    ShopShell shell;
    zWindow* mapWindow = nullptr;
    BattlefieldPane* pane = nullptr;
    static inline zWindow* (*sCreator)() = nullptr;

private:
    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
};
