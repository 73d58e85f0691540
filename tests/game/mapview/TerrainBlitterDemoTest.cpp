// The terrain blitter over the demo data's maps: the whole view of every distinct demo map, in every ground state
// and with and without shading, equals DrawHex of every hex in column order, and no write leaves the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/game/mapview/BlitterCanvas.h"
#include "tests/support/DemoScenario.h"

namespace {

const std::string kDemo = ORRINDEL_DEMO_DIR;
constexpr unsigned kDemoScenarios = 38;

class TerrainBlitterDemoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(loadDemoStartupData());
        mEncode = MapEncode::Load();
        ASSERT_NE(mEncode, nullptr) << "the demo data has no map encode files";
    }

    void TearDown() override
    {
        mEncode.reset();
        shadeOutsideRange = 0;
        resetSpecialHexes();
        resetGameTables();
    }

    // The scenario's tables on top of the start-up data loaded once for the test.
    static ::testing::AssertionResult LoadScenario(unsigned number)
    {
        campaignGame = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        try {
            ScenarioFile file;
            if (!file.OpenNumber(number))
                return ::testing::AssertionFailure() << "scenario " << number << " did not load";
            return ::testing::AssertionSuccess();
        } catch (const zException& e) {
            return ::testing::AssertionFailure() << "scenario " << number << " did not load: " << e.GetText();
        }
    }

    std::unique_ptr<MapEncode> mEncode;
};

TEST_F(TerrainBlitterDemoTest, WholeViewOfEveryDemoMapEqualsDrawHexOfEveryHexInEveryGroundState)
{
    std::set<std::vector<uint16_t>> seen;
    unsigned maps = 0;
    for (unsigned number = 1; number <= kDemoScenarios; ++number) {
        // Every demo scenario loads: one that does not is a fault of the data or of the reader.
        ASSERT_TRUE(LoadScenario(number));
        std::vector<uint16_t> map(gmMap, gmMap + mapCellCount());
        map.push_back(mapWidth);
        if (!seen.insert(map).second)
            continue;
        ++maps;
        // Mark a few hexes reachable and out of fuel, so every art plane shows.
        for (uint32_t c = 0; c <= mapWidth; ++c)
            for (uint32_t r = 0; r <= mapHeight; ++r)
                setHexFlags(c, r, static_cast<uint16_t>(getHexFlags(c, r) | ((c + r) % 3 == 0 ? 0x8000 : 0) |
                                                        ((c * r) % 7 == 0 ? 0x1000 : 0)));
        // The whole map from (0, 0); its rightmost column ends 29 pixels right of its centre, the last row of odd
        // columns 50 lines below their centre.
        const int32_t width = mapWidth * 45 + 30;
        const int32_t height = mapHeight * 50 + 51;
        for (const int16_t ground : {kGroundMud, kGroundFrozen, kGroundDry}) {
            mEncode->SetGroundState(ground);
            for (const uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
                SCOPED_TRACE(::testing::Message() << "scenario " << number << " ground " << ground << " shade "
                                                  << int(shade));
                shadeOutsideRange = shade;
                const bool bottomUp = ground == kGroundFrozen;
                BlitterCanvas view(width, height, bottomUp);
                mEncode->DrawView(0, 0, view.FirstLine(), view.Stride(), width, height, -1);
                ASSERT_TRUE(view.GuardsIntact());
                BlitterCanvas hexes(width, height, bottomUp, 0);
                for (int32_t column = 0; column <= mapWidth; ++column)
                    for (int32_t row = 0; row <= mapHeight; ++row)
                        mEncode->DrawHex(0, 0, column, row, hexes.FirstLine(), hexes.Stride(), width, height, -1);
                ASSERT_TRUE(hexes.GuardsIntact());
                ASSERT_TRUE(hexes.Matches(view.Contents()));
            }
        }
    }
    // The demo scenarios share their maps; every distinct one was drawn.
    EXPECT_GT(maps, 1u);
}

}  // namespace
