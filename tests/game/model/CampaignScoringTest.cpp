/*
 * These tests check how a finished scenario becomes a result, a level and a prestige bonus for
 * side 0. A fixture puts the global game tables in a known state, and each test then places hexes,
 * turns left and an earlier result before calling one of two entry points. scoreCampaignScenario,
 * reached through score(), acts only in a campaign and hands back a level code;
 * evaluateScenarioEnd works in any game and writes victoryLevel. Both read and change the same
 * globals, so whatever one call leaves behind must be cleared before the next case.
 */
#include "game/model/CampaignScoring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

namespace {

// Game state lives in globals, so the fixture rebuilds it before each test. Tests that run several
// cases also call SetUp() themselves to return to this starting point.
class CampaignScoringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameTables();
        // The layers are described as direct byte layers before the first setMapData call below,
        // which writes through them.
        mapLayerCount = 9;
        for (int layer = 0; layer < 9; ++layer) {
            layerKind[layer] = kByteLayer;
            layerIndirect[layer] = 0;
        }
        // Every hex starts with side 1, border included because both bounds are inclusive. Side 0
        // therefore owns just what a test passes to hold(), and a listed hex left alone counts for
        // side 1.
        for (uint32_t x = 0; x <= mapWidth; ++x)
            for (uint32_t y = 0; y <= mapHeight; ++y)
                setMapData(x, y, OWNER_LAYER, 1);
        // Zero cannot stand for an empty slot, since 0 is a usable coordinate: a test below lists
        // (0, 3).
        for (HexPosition& h : victoryHexes)
            h = {kNoHex, kNoHex};
        std::memset(cityHexes, 0, sizeof cityHexes);
        // victoryHex() appends at this count, so it must go back to zero or hexes from an earlier
        // case would still be scored.
        cityHexCount = 0;
        campaignGame = 1;
        scenarioOutcome = 0;
        sidePrestige[0] = 1000;
        // Without a living unit, side 1 would count as destroyed, and scenarios such as 12 would
        // be won before their hexes were looked at.
        unitRecordOf(0, 1)->strength = 5;   // side 1 still has a unit
    }
    // Leaves no hexes, units or results in the globals for the tests that follow.
    void TearDown() override { resetGameTables(); }

    // Sets the two inputs that vary most and returns the level. It starts at 99, so a call that
    // writes no level shows up as 99, which is how the test outside a campaign detects that
    // nothing happened.
    uint32_t score(uint8_t scenario, uint8_t turnsLeft)
    {
        scenarioFileNumber = scenario;
        turnsRemaining = turnsLeft;
        uint32_t level = 99;
        scoreCampaignScenario(level);
        return level;
    }
    // Gives a hex to side 0 without listing it. A hex adds to the victory count only if
    // victoryHex() or buildCityHexTables() has also listed it.
    static void hold(uint16_t x, uint16_t y) { setMapData(x, y, OWNER_LAYER, 0); }
    // A city hex of the scenario's victory hexes, as the scenario load lists it.
    static void victoryHex(uint16_t x, uint16_t y)
    {
        CityHex& entry = cityHexes[cityHexCount++];
        entry = CityHex{};
        entry.x = x;
        entry.y = y;
        entry.victory = 1;
    }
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
    // The prestige column is the starting 1000 plus the bonus. Scenario 1 turns on 2 turns left: 0
    // is a loss with no bonus, 2 is marginal for 200 and 3 is decisive for 500.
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
        // Turn-limit rules read no hexes, so resetting prestige and result is enough between
        // cases. Otherwise bonuses would add up from row to row.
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
    // Each case takes the first c.held entries, so two held means (11, 7) and (22, 28).
    const HexPosition hexes[3] = {{11, 7}, {22, 28}, {43, 27}};
    for (const Case& c : cases) {
        // Ownership outlives a case. The first row holds all three hexes, so without this reset
        // the later rows would still find them held.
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
    // Three hexes are listed but (4, 4) stays with side 1, so the count is 2 even though the
    // required (27, 5) is held.
    victoryHex(27, 5);
    victoryHex(3, 3);
    victoryHex(4, 4);
    hold(27, 5);
    hold(3, 3);
    EXPECT_EQ(score(12, 3), kResultDefeat);   // V0 = 2, below 3
    SetUp();
    victoryHex(27, 5);
    EXPECT_EQ(score(12, 3), kResultDefeat);   // (27, 5) not held
    SetUp();
    unitRecordOf(0, 1)->strength = 0;         // side 1 destroyed: decisive before any hex test
    EXPECT_EQ(score(12, 3), kResultDecisive);
}

// The hexes counted are those the scenario load lists as victory city hexes: a listed victory hex without a city
// flag, one on the map's border and one listed twice add nothing.
TEST_F(CampaignScoringTest, CountsTheVictoryCityHexesNotTheVictoryList)
{
    // Only these three get the city flag. Of the five list entries below, (5, 5) and (6, 6) count
    // once each, while (7, 7), the border hex and the repeat drop out, leaving 2.
    const HexPosition cities[] = {{5, 5}, {6, 6}, {0, 3}};   // (0, 3) lies on the border
    for (const HexPosition& h : cities) {
        setMapData(h.x, h.y, FLAG_LAYER, 1);
        hold(h.x, h.y);
    }
    hold(7, 7);   // held, listed, but no city
    const HexPosition listed[] = {{5, 5}, {6, 6}, {7, 7}, {0, 3}, {5, 5}};
    for (size_t i = 0; i < std::size(listed); ++i)
        victoryHexes[i] = listed[i];
    // Builds the city list from the flags and victoryHexes, so both must be in place first. A
    // failure ends the test here, because the score would then mean nothing.
    ASSERT_TRUE(buildCityHexTables());
    // Scenario 13: five Axis hexes would be decisive; the two counted make a marginal win.
    EXPECT_EQ(score(13, 3), kResultMarginal);
    EXPECT_EQ(scenarioOutcome, 2);
}

TEST_F(CampaignScoringTest, BonusIsCappedWithoutWrapping)
{
    // This starts above the 60000 cap. The loss leaves it at 65000, which shows that the cap is
    // applied along with a bonus and not on every call.
    sidePrestige[0] = 65000;
    score(13, 3);   // V0 = 0 < 2: a loss, no bonus
    EXPECT_EQ(sidePrestige[0], 65000);
    victoryHex(1, 1);
    hold(1, 1);
    victoryHex(2, 2);
    hold(2, 2);
    // The first call ended in a loss, so the result is cleared before the second. There 65000 +
    // 1500 = 66500 would wrap to 964 in 16 bits; the wide sum is cut to 60000 instead.
    scenarioOutcome = 0;
    score(13, 3);   // V0 = 2: marginal, + 1500 in 32 bits, then the cap
    EXPECT_EQ(sidePrestige[0], 60000);
}

// The end-of-scenario judging runs in every game and follows the scenario
// being played: its rule, the result already set by play, and the win bonus.
TEST_F(CampaignScoringTest, EndOfScenarioJudgingByRule)
{
    // before is the result already set when judging starts. axisHexes and alliedHexes are counted
    // victory hexes held by side 0 and side 1. In the expected values, outcome 2 is a win and 1 a
    // loss; level is separate, so a loss can carry level 2, as in scenario 15 with no hex held.
    struct Case {
        const char* what;
        uint8_t scenario, turns, before;
        std::vector<HexPosition> held;   // hexes the Axis holds besides the counted victory hexes
        int axisHexes, alliedHexes;
        bool alliedDestroyed;
        uint8_t outcome, level;
        uint16_t prestige;
    };
    // Rows sit on both sides of each threshold. With (27, 5) held, scenario 12 is lost at 2
    // counted hexes, marginal at 3 and 5, and decisive at 6. An earlier loss normally stands and
    // blocks the bonus while the level still follows the rule; scenario 30 with no turns left
    // replaces it with a marginal win. In scenario 17 the hexes side 1 keeps decide: none is
    // decisive, two lose, and with exactly one, holding (1, 10) turns the marginal win into a
    // loss.
    const Case cases[] = {
        {"T(2) out of turns", 1, 0, 0, {}, 0, 0, false, 1, 1, 1000},
        {"T(2) above n", 1, 3, 0, {}, 0, 0, false, 2, 2, 1500},
        {"T(2) at n", 1, 2, 0, {}, 0, 0, false, 2, 1, 1200},
        {"T(2) last turn", 1, 1, 0, {}, 0, 0, false, 2, 1, 1200},
        {"T(8) above n", 24, 9, 0, {}, 0, 0, false, 2, 2, 1500},
        {"T(8) at n", 24, 8, 0, {}, 0, 0, false, 2, 1, 1200},
        {"T(13) at n", 28, 13, 0, {}, 0, 0, false, 2, 1, 1200},
        {"T(6) marginal pays 575", 2, 6, 0, {}, 0, 0, false, 2, 1, 1575},
        {"T(6) decisive pays 500", 2, 7, 0, {}, 0, 0, false, 2, 2, 1500},
        {"loss set in play stands", 1, 5, 1, {}, 0, 0, false, 1, 2, 1000},
        {"no rule below 1", 0, 0, 0, {}, 0, 0, false, 2, 1, 1000},
        {"no rule past 38", 39, 0, 0, {}, 0, 0, false, 2, 1, 1000},
        {"Kursk out of turns after a loss", 30, 0, 1, {}, 0, 0, false, 2, 1, 1200},
        {"Kursk early", 30, 3, 0, {}, 0, 0, false, 2, 2, 1500},
        {"Kursk early after a loss", 30, 3, 1, {}, 0, 0, false, 1, 2, 1000},
        {"12 destroyed", 12, 5, 0, {}, 0, 0, true, 2, 2, 1500},
        {"12 without (27,5)", 12, 5, 0, {}, 6, 0, false, 1, 1, 1000},
        {"12 six hexes", 12, 5, 0, {{27, 5}}, 6, 0, false, 2, 2, 1500},
        {"12 three hexes", 12, 5, 0, {{27, 5}}, 3, 0, false, 2, 1, 1200},
        {"12 two hexes", 12, 5, 0, {{27, 5}}, 2, 0, false, 1, 1, 1000},
        {"12 five hexes", 12, 5, 0, {{27, 5}}, 5, 0, false, 2, 1, 1200},
        {"13 five hexes", 13, 5, 0, {}, 5, 0, false, 2, 2, 3500},
        {"13 two hexes", 13, 5, 0, {}, 2, 0, false, 2, 1, 2500},
        {"13 one hex", 13, 5, 0, {}, 1, 0, false, 1, 1, 1000},
        {"13 four hexes", 13, 5, 0, {}, 4, 0, false, 2, 1, 2500},
        {"13 none", 13, 5, 0, {}, 0, 3, false, 1, 1, 1000},
        {"14 without (13,17)", 14, 5, 0, {{15, 25}, {35, 7}, {30, 24}, {28, 29}}, 3, 0, false, 1, 1, 1000},
        {"14 two hexes", 14, 5, 0, {{13, 17}, {15, 25}, {35, 7}, {30, 24}, {28, 29}}, 2, 0, false, 1, 1, 1000},
        {"14 all four", 14, 5, 0, {{13, 17}, {15, 25}, {35, 7}, {30, 24}, {28, 29}}, 3, 0, false, 2, 2, 3500},
        {"14 three of four", 14, 5, 0, {{13, 17}, {15, 25}, {35, 7}, {30, 24}}, 3, 0, false, 2, 1, 2500},
        {"15 none held", 15, 5, 0, {}, 0, 0, false, 1, 2, 1000},
        {"15 one held", 15, 5, 0, {{11, 7}}, 0, 0, false, 1, 1, 1000},
        {"15 two held", 15, 5, 0, {{11, 7}, {43, 27}}, 0, 0, false, 2, 1, 2500},
        {"15 destroyed", 15, 5, 0, {}, 0, 0, true, 2, 2, 3500},
        {"15 all three", 15, 5, 0, {{11, 7}, {22, 28}, {43, 27}}, 0, 0, false, 2, 2, 3500},
        {"15 two held, a loss set in play", 15, 5, 1, {{11, 7}, {22, 28}}, 0, 0, false, 1, 1, 1000},
        {"16 one hex", 16, 5, 0, {{12, 27}}, 1, 0, false, 1, 1, 1000},
        {"16 (12,27) and three", 16, 5, 0, {{12, 27}}, 3, 0, false, 2, 2, 1500},
        {"16 three without (12,27)", 16, 5, 0, {}, 3, 0, false, 2, 1, 1200},
        {"16 (12,27) and two", 16, 5, 0, {{12, 27}}, 2, 0, false, 2, 1, 1200},
        {"16 two without (12,27)", 16, 5, 0, {}, 2, 0, false, 2, 1, 1200},
        {"16 destroyed", 16, 5, 0, {}, 0, 0, true, 2, 2, 1500},
        {"17 no allied hex", 17, 5, 0, {}, 0, 0, false, 2, 2, 1500},
        {"17 one allied hex", 17, 5, 0, {}, 0, 1, false, 2, 1, 1200},
        {"17 one allied hex, (1,10) held", 17, 5, 0, {{1, 10}}, 0, 1, false, 1, 1, 1000},
        {"17 two allied hexes", 17, 5, 0, {}, 0, 2, false, 1, 1, 1000},
        {"17 two allied hexes, (1,10) held", 17, 5, 0, {{1, 10}}, 3, 2, false, 1, 1, 1000},
        {"17 no allied hex, (1,10) held", 17, 5, 0, {{1, 10}}, 3, 0, false, 2, 2, 1500},
        {"18 all four", 18, 5, 0, {{50, 5}, {50, 22}, {44, 35}, {8, 42}}, 0, 0, false, 2, 2, 2500},
        {"18 three", 18, 5, 0, {{50, 5}, {50, 22}, {44, 35}}, 0, 0, false, 2, 1, 2000},
        {"18 two", 18, 5, 0, {{50, 5}, {8, 42}}, 0, 0, false, 1, 1, 1000},
        {"18 none", 18, 5, 0, {}, 0, 0, false, 1, 2, 1000},
        {"18 one", 18, 5, 0, {{44, 35}}, 0, 0, false, 1, 1, 1000},
        {"18 none, side 1 destroyed", 18, 5, 0, {}, 0, 0, true, 2, 2, 2500},
        {"19 all three", 19, 5, 0, {{37, 10}, {38, 11}, {29, 11}}, 0, 0, false, 2, 2, 1500},
        {"19 the two", 19, 5, 0, {{37, 10}, {38, 11}}, 0, 0, false, 2, 1, 1200},
        {"19 one", 19, 5, 0, {{37, 10}, {29, 11}}, 0, 0, false, 1, 1, 1000},
        {"19 the other one", 19, 5, 0, {{38, 11}, {29, 11}}, 0, 0, false, 1, 1, 1000},
        {"19 the two among many", 19, 5, 0, {{37, 10}, {38, 11}}, 6, 0, false, 2, 1, 1200},
        {"20 clean sweep", 20, 5, 0, {{36, 14}}, 6, 0, false, 2, 2, 1500},
        {"20 an allied hex left", 20, 5, 0, {{36, 14}}, 6, 1, false, 2, 1, 1200},
        {"20 five hexes", 20, 5, 0, {{36, 14}}, 5, 0, false, 1, 1, 1000},
        {"34 without (36,14)", 34, 5, 0, {}, 6, 0, false, 1, 1, 1000},
        {"34 destroyed", 34, 5, 0, {}, 0, 3, true, 2, 2, 1500},
        {"20 without (36,14)", 20, 5, 0, {}, 7, 0, false, 1, 1, 1000},
        {"34 clean sweep", 34, 5, 0, {{36, 14}}, 6, 0, false, 2, 2, 1500},
        {"34 an allied hex left", 34, 5, 0, {{36, 14}}, 7, 1, false, 2, 1, 1200},
        {"34 five hexes", 34, 5, 0, {{36, 14}}, 5, 0, false, 1, 1, 1000},
        {"32 without (3,12)", 32, 5, 0, {}, 3, 0, false, 1, 1, 1000},
        {"32 three hexes", 32, 5, 0, {{3, 12}}, 3, 0, false, 2, 2, 1500},
        {"32 two hexes", 32, 5, 0, {{3, 12}}, 2, 0, false, 2, 1, 1200},
        {"32 alone", 32, 5, 0, {{3, 12}}, 0, 4, false, 2, 1, 1200},
        {"35 without (35,14)", 35, 5, 0, {}, 6, 0, false, 1, 1, 1000},
        {"35 six hexes", 35, 5, 0, {{35, 14}}, 6, 0, false, 2, 2, 1500},
        {"35 five hexes", 35, 5, 0, {{35, 14}}, 5, 0, false, 2, 1, 1200},
        {"35 alone", 35, 5, 0, {{35, 14}}, 0, 7, false, 2, 1, 1200},
        {"35 destroyed without (35,14)", 35, 5, 0, {}, 0, 2, true, 2, 2, 1500},
    };
    for (const Case& c : cases) {
        // Adds the row's label to any failure, since all rows share the same three checks.
        SCOPED_TRACE(c.what);
        SetUp();
        campaignGame = 0;   // the judging does not depend on the game being a campaign
        // Counted hexes lie in row 48, and those left to side 1 in row 46, away from every named
        // hex in the table. A case can then set its count and its required hexes independently.
        for (int i = 0; i < c.axisHexes; ++i) {
            victoryHex(uint16_t(50 + i), 48);
            hold(uint16_t(50 + i), 48);
        }
        // No hold() call here: SetUp() already gave these hexes to side 1.
        for (int i = 0; i < c.alliedHexes; ++i)
            victoryHex(uint16_t(50 + i), 46);
        // Held but not listed, so these satisfy a rule's named hexes without raising the count.
        // That is why (27, 5) plus two counted hexes still loses scenario 12.
        for (const HexPosition& h : c.held)
            hold(h.x, h.y);
        // This is the one unit SetUp() gave side 1, so zero strength leaves that side with
        // nothing.
        if (c.alliedDestroyed)
            unitRecordOf(0, 1)->strength = 0;
        scenarioFileNumber = c.scenario;
        turnsRemaining = c.turns;
        scenarioOutcome = c.before;
        // No row expects level 0, so a judging that failed to write the level would be caught.
        victoryLevel = 0;
        evaluateScenarioEnd();
        EXPECT_EQ(scenarioOutcome, c.outcome);
        EXPECT_EQ(victoryLevel, c.level);
        EXPECT_EQ(sidePrestige[0], c.prestige);
    }
}

TEST_F(CampaignScoringTest, EndOfScenarioBonusIsCappedAfterAWideSum)
{
    // Scenario 1 with 5 turns left pays 500. 59800 + 500 = 60300 is cut to 60000, 59499 + 500 =
    // 59999 stays just under the cap, and 65000 comes down to 60000 although 65500 would still fit
    // in 16 bits.
    struct Case { uint16_t before; uint16_t after; } cases[] = {{59800, 60000}, {59499, 59999}, {65000, 60000}};
    for (const Case& c : cases) {
        sidePrestige[0] = c.before;
        // The previous case left a win here, so each one starts again from an undecided result.
        scenarioOutcome = 0;
        scenarioFileNumber = 1;
        turnsRemaining = 5;
        evaluateScenarioEnd();
        EXPECT_EQ(sidePrestige[0], c.after) << c.before;
    }
}

}  // namespace
