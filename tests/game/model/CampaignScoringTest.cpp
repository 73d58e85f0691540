#include "game/model/CampaignScoring.h"

#include <gtest/gtest.h>

#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

class CampaignScoringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        mapLayerCount = 9;
        for (int layer = 0; layer < 9; ++layer) {
            layerKind[layer] = kByteLayer;
            layerIndirect[layer] = 0;
        }
        for (uint32_t x = 0; x <= mapWidth; ++x)
            for (uint32_t y = 0; y <= mapHeight; ++y)
                setMapData(x, y, OWNER_LAYER, 1);
        for (HexPosition& h : victoryHexes)
            h = {kNoHex, kNoHex};
        campaignGame = 1;
        scenarioOutcome = 0;
        sidePrestige[0] = 1000;
        unitRecordOf(0, 1)->strength = 5;   // side 1 still has a unit
    }
    void TearDown() override { resetGameTables(); }

    uint32_t score(uint8_t scenario, uint8_t turnsLeft)
    {
        scenarioFileNumber = scenario;
        turnsRemaining = turnsLeft;
        uint32_t level = 99;
        scoreCampaignScenario(level);
        return level;
    }
    static void hold(uint16_t x, uint16_t y) { setMapData(x, y, OWNER_LAYER, 0); }
};

TEST_F(CampaignScoringTest, NothingOutsideACampaign)
{
    campaignGame = 0;
    EXPECT_EQ(score(1, 0), 99u);
    EXPECT_EQ(scenarioOutcome, 0);
    EXPECT_EQ(sidePrestige[0], 1000);
}

TEST_F(CampaignScoringTest, TurnLimitScenarios)
{
    struct Case { uint8_t scenario, turns; uint8_t outcome; uint32_t level; uint16_t prestige; } cases[] = {
        {1, 0, 1, kResultDefeat, 1000},
        {1, 3, 2, kResultDecisive, 1500},
        {1, 2, 2, kResultMarginal, 1200},
        {2, 6, 2, kResultMarginal, 1575},   // a marginal win pays more than a decisive one here
        {2, 7, 2, kResultDecisive, 1500},
        {28, 14, 2, kResultDecisive, 1500},
        {30, 0, 2, kResultMarginal, 1200},
        {30, 1, 2, kResultDecisive, 1500},
    };
    for (const Case& c : cases) {
        sidePrestige[0] = 1000;
        scenarioOutcome = 0;
        EXPECT_EQ(score(c.scenario, c.turns), c.level) << int(c.scenario) << "/" << int(c.turns);
        EXPECT_EQ(scenarioOutcome, c.outcome) << int(c.scenario);
        EXPECT_EQ(sidePrestige[0], c.prestige) << int(c.scenario);
    }
}

TEST_F(CampaignScoringTest, ObjectiveScenarioFifteenCountsItsHexes)
{
    struct Case { int held; uint8_t outcome; uint32_t level; uint16_t prestige; } cases[] = {
        {3, 2, kResultDecisive, 3500}, {2, 2, kResultMarginal, 2500}, {1, 1, kResultDefeat, 1000},
        {0, 1, kResultDefeat, 1000},   // a loss is a defeat, never "decisive"
    };
    const HexPosition hexes[3] = {{11, 7}, {22, 28}, {43, 27}};
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.held; ++i)
            hold(hexes[i].x, hexes[i].y);
        EXPECT_EQ(score(15, 4), c.level) << c.held;
        EXPECT_EQ(scenarioOutcome, c.outcome) << c.held;
        EXPECT_EQ(sidePrestige[0], c.prestige) << c.held;
    }
}

TEST_F(CampaignScoringTest, VictoryHexesAndTheDestroyedEnemy)
{
    victoryHexes[0] = {27, 5};
    victoryHexes[1] = {3, 3};
    victoryHexes[2] = {4, 4};
    hold(27, 5);
    hold(3, 3);
    EXPECT_EQ(score(12, 3), kResultDefeat);   // V0 = 2, below 3
    SetUp();
    victoryHexes[0] = {27, 5};
    EXPECT_EQ(score(12, 3), kResultDefeat);   // (27, 5) not held
    SetUp();
    unitRecordOf(0, 1)->strength = 0;         // side 1 destroyed: decisive before any hex test
    EXPECT_EQ(score(12, 3), kResultDecisive);
}

TEST_F(CampaignScoringTest, BonusIsCappedWithoutWrapping)
{
    sidePrestige[0] = 65000;
    score(13, 3);   // V0 = 0 < 2: a loss, no bonus
    EXPECT_EQ(sidePrestige[0], 65000);
    victoryHexes[0] = {1, 1};
    hold(1, 1);
    victoryHexes[1] = {2, 2};
    hold(2, 2);
    scenarioOutcome = 0;
    score(13, 3);   // V0 = 2: marginal, + 1500 in 32 bits, then the cap
    EXPECT_EQ(sidePrestige[0], 60000);
}

}  // namespace
