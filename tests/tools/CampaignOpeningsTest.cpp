// The demo scenarios, played computer against computer at a new game's dials over a hundred seeds each: no scenario
// is settled before both sides have had their turns, side 0 wins about half of the games of each campaign's first
// scenario, and no scenario is lopsided, neither lost nor won in nearly every game. A change of the scenario data or
// of the rules that tilts a scenario shows here.
//
// The scenario data is tuned on seeds 1-100 (tools/harness/results.sh -s 100); these games are played on seeds
// 1001-1100, which the tuning never saw, so that a scenario tuned to its seeds' luck fails here.
//
// The bands. Over n = 100 independent games a scenario whose side 0 wins with chance p wins a number of them with
// mean 100p and standard deviation sqrt(100 p (1 - p)), at most 5 (p = 1/2). A first scenario is tuned to win about
// half of its games: 30-70 is four standard deviations either side of 50, so a fairly tuned one leaves it by luck in
// fewer than one run in ten thousand, while one that wins 30% or 70% of its games leaves it about half of the time.
// The others are tuned to the same half but allowed 15-85, seven standard deviations from 50: no luck of the seeds
// takes a fairly tuned one there, and one whose chance is 15% or 85% (standard deviation 3.6) leaves it about half
// of the time: the test fails on a scenario tilted to one side. A game settled in its first two turns is one the player never had a say in: a scenario
// that settles 1 game in 50 early (p = 0.02) has more than 2 of 100 about one run in three, one that settles 1 in
// 200 seldom (1.4%): at most 2 of 100 lets a rare early end pass and stops a scenario that ends early by design.
//
// A campaign plays each of its steps after the first as its continuation: the load keeps the units the campaign
// carries in place of the scenario's side 0 core units, and the player places them. Every scenario a campaign
// reaches from another one is played that way too, under the same bands (those of the scenarios that are no
// campaign's first): a victory hex that only the scenario's core units held would fall in the first turns.
//
// Each scenario is its own case, so that the test's shards play them side by side.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/model/CampaignRoutes.h"
#include "game/model/GameProgress.h"
#include "tools/harness/HarnessGame.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr uint32_t kFirstSeed = 1001;
constexpr uint32_t kSeeds = 100;
constexpr uint32_t kEarlyTurns = 2;      // a game settled in these turns was settled early
constexpr uint32_t kMostEarly = 2;
constexpr uint32_t kOpeningFewest = 30, kOpeningMost = 70;
constexpr uint32_t kFewest = 15, kMost = 85;

bool isCampaignOpening(uint32_t scenario)
{
    for (const uint32_t opening : {1u, 7u, 13u, 23u, 29u})   // Poland, North Africa, Husky, Barbarossa, Kharkov
        if (scenario == opening) return true;
    return false;
}

// Plays the hundred games of a scenario and checks side 0's wins against the band and the games settled early.
void checkBalance(uint32_t scenario, bool continuing, uint32_t fewest, uint32_t most)
{
    uint32_t wins = 0, early = 0;
    std::string earlySeeds;
    for (uint32_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
        HarnessOptions o;
        o.dataFolder = ORRINDEL_DEMO_DIR;
        o.scenario = scenario;
        o.seed = seed;
        o.continuing = continuing;
        const HarnessResult r = playScenario(o);
        // A game that fails its checks or stops undecided fails the test.
        EXPECT_TRUE(r.ok) << "seed " << seed << ": " << r.failure;
        EXPECT_NE(r.result, "undecided") << "seed " << seed;
        if (r.result == "decisive" || r.result == "marginal") ++wins;
        if (r.decidedOnTurn != 0 && r.decidedOnTurn <= kEarlyTurns) {
            ++early;
            earlySeeds += " " + std::to_string(seed);
        }
    }
    EXPECT_LE(early, kMostEarly) << early << " of " << kSeeds << " games were settled by turn " << kEarlyTurns
                                 << ", seeds" << earlySeeds;
    EXPECT_GE(wins, fewest) << "side 0 won " << wins << " of " << kSeeds;
    EXPECT_LE(wins, most) << "side 0 won " << wins << " of " << kSeeds;
}

// The scenarios a campaign reaches from another of its scenarios, each once.
std::vector<uint32_t> campaignSteps()
{
    std::set<uint32_t> steps;
    for (const CampaignRoute& route : campaignRoutes())
        if (route.from >= 1 && route.from <= kScenarioCount && route.next >= 1 && route.next <= kScenarioCount)
            steps.insert(route.next);
    return {steps.begin(), steps.end()};
}

std::string scenarioName(const testing::TestParamInfo<uint32_t>& info)
{
    return "Scenario" + std::to_string(info.param);
}

class ScenarioBalance : public testing::TestWithParam<uint32_t> {};

TEST_P(ScenarioBalance, SideZeroWinsWithinItsBandAndNoGameIsSettledEarly)
{
    // A hundred whole games: the player's build plays them in a few seconds; the checked build's play of the same
    // scenarios is covered by the harness's other tests.
    if (kSanitized)
        GTEST_SKIP() << "played on the player's build";
    const uint32_t scenario = GetParam();
    if (isCampaignOpening(scenario))
        checkBalance(scenario, false, kOpeningFewest, kOpeningMost);
    else
        checkBalance(scenario, false, kFewest, kMost);
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, ScenarioBalance, testing::Range(1u, kScenarioCount + 1u), scenarioName);

class ContinuingCampaignBalance : public testing::TestWithParam<uint32_t> {};

TEST_P(ContinuingCampaignBalance, SideZeroWinsWithinItsBandAndNoGameIsSettledEarly)
{
    if (kSanitized)
        GTEST_SKIP() << "played on the player's build";
    checkBalance(GetParam(), true, kFewest, kMost);
}

INSTANTIATE_TEST_SUITE_P(EveryCampaignStep, ContinuingCampaignBalance, testing::ValuesIn(campaignSteps()),
                         scenarioName);

}  // namespace
