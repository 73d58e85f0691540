/*
 * Builds and tears down the global state that the review window tests share. SetUp loads the
 * scenario and art, then has the window modules hand their creators to Register, which files them
 * by kind in a static table. A test calls Open to run one of those creators and get its window
 * with the concrete type, then drives it with ClickPane and Close. These helpers step the virtual
 * clock afterwards, so the window system has run before the test looks at the result.
 */
#pragma once
// The casualties and forces review windows on a demo scenario: the headless window system with the demo art,
// sounds and tile art, the unit and flag pictures, a window behind them in the art's colours, and the factory's
// creators of kinds 4 and 5 as the windows install them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/windows/CasualtiesWindow.h"
#include "game/windows/ForcesReviewWindow.h"
#include "tests/game/windows/DialogFixture.h"
#include "tests/support/DemoScenario.h"

class ReviewTest : public DialogTest {
protected:
    static constexpr unsigned kScenario = 12;

    void SetUp() override
    {
        DialogTest::SetUp();
        resetGameTables();
        resetSpecialHexes();
        // A failed ASSERT leaves SetUp at once and skips the test body, but TearDown still runs,
        // so it must cope with pointers that are still null.
        ASSERT_TRUE(loadDemoScenario(kScenario)) << "demo data: " << gFileErrorName.GetText();
        mTileArtFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mTileArtFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/TileArt.dat"));
        // The resource file is built on the zFile, which therefore has to outlive it; TearDown
        // resets the two in the opposite order.
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
        currentSide = 0;
        campaignGame = 0;
        installCasualtiesWindow(&Register);
        installForcesReviewWindow(&Register);
        ASSERT_NE(sCreators[4], nullptr);
        ASSERT_NE(sCreators[5], nullptr);
        backdrop = new zWindow(zRect(0, 0, 640, 480));
        backdrop->Open();
        UseArtPalette(backdrop);
        backdrop->Show();
        StepFor(20);
    }
    void TearDown() override
    {
        // The pane goes first because it was built on the backdrop.
        delete pane;
        pane = nullptr;
        delete backdrop;
        backdrop = nullptr;
        // The table is static and outlasts each test; emptied here, it lets the next SetUp's
        // checks prove that its own install calls filled kinds 4 and 5.
        sCreators[4] = sCreators[5] = nullptr;
        DialogTest::TearDown();
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        setEngineDataFolders(nullptr, nullptr);
        resetEngineSeams();
        resetGameTables();
        resetSpecialHexes();
        campaignGame = 0;
    }

    // Static so that it can be passed as a plain function pointer; kinds outside 0 to 7 are
    // ignored.
    static void Register(int32_t kind, zWindow* (*creator)())
    {
        if (kind >= 0 && kind < 8) sCreators[kind] = creator;
    }
    // The window of the kind as the factory makes it, drawn in the art's colours.
    template <class W> W* Open(int32_t kind)
    {
        // The kind must have a registered creator, as the entry is called without a check.
        zWindow* window = sCreators[kind]();
        auto* typed = dynamic_cast<W*>(window);
        EXPECT_NE(typed, nullptr);
        if (typed != nullptr && !typed->IsClosing()) UseArtPalette(typed);
        StepFor(40);
        return typed;
    }
    void Close(zWindow* window)
    {
        window->Close();
        StepFor(40);
    }
    void ClickPane(zPane* button)
    {
        const zRect frame = button->GetFrame();
        // The midpoint uses whole pixels: edges 10 and 31 give 20.
        const GdiPoint p = ScreenOf(button, (frame.mLeft + frame.mRight) / 2, (frame.mTop + frame.mBottom) / 2);
        headless->Click(p.x, p.y, 0);
        StepFor(400);
    }
    void OpenBattlefield()
    {
        // Call this once per test, since TearDown deletes only the pane stored last.
        pane = new BattlefieldPane(backdrop, zRect(0, 0, 640, 480));
        pane->Open();
        pane->SetMapLoaded();
        StepFor(20);
    }

    zWindow* backdrop = nullptr;
    BattlefieldPane* pane = nullptr;
    static inline zWindow* (*sCreators[8])() = {};

private:
    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
};
