// The demo scenarios, played computer against computer at a new game's dials: side 0
// wins (decisively or marginally) about half of the seeds of each campaign's first
// scenario, and no scenario is lopsided, neither lost nor won in nearly every seed. A
// change of the scenario data or of the rules that tilts a scenario shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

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

constexpr uint32_t kSeeds = 20;
constexpr uint32_t kFewestWins = 6;
constexpr uint32_t kMostWins = 14;

// Side 0's wins over the seeds of a scenario (a game that fails its checks or stops undecided fails the test).
uint32_t sideZeroWins(uint32_t scenario)
{
    uint32_t wins = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        HarnessOptions o;
        o.dataFolder = ORRINDEL_DEMO_DIR;
        o.scenario = scenario;
        o.seed = seed;
        const HarnessResult r = playScenario(o);
        EXPECT_TRUE(r.ok) << "scenario " << scenario << " seed " << seed << ": " << r.failure;
        EXPECT_NE(r.result, "undecided") << "scenario " << scenario << " seed " << seed;
        if (r.result == "decisive" || r.result == "marginal")
            ++wins;
    }
    return wins;
}

constexpr uint32_t kOpenings[] = {1, 7, 13, 23, 29};  // Poland, North Africa, Husky, Barbarossa, Kharkov

TEST(CampaignOpenings, SideZeroWinsAboutHalfOfTheSeeds)
{
    // A hundred whole games: the player's build plays them in seconds; the checked build's play of the same
    // scenarios is covered by the harness's other tests.
    if (kSanitized)
        GTEST_SKIP() << "played on the player's build";
    for (const uint32_t scenario : kOpenings) {
        const uint32_t wins = sideZeroWins(scenario);
        EXPECT_GE(wins, kFewestWins) << "scenario " << scenario << ": side 0 won " << wins << " of " << kSeeds;
        EXPECT_LE(wins, kMostWins) << "scenario " << scenario << ": side 0 won " << wins << " of " << kSeeds;
    }
}

// The later scenarios are tuned to the same band; the test allows them a wider one, so that it fails on a scenario
// tilted to one side, not on a seed's luck.
TEST(CampaignOpenings, NoLaterScenarioIsLopsided)
{
    if (kSanitized)
        GTEST_SKIP() << "played on the player's build";
    constexpr uint32_t kLopsidedFewest = 3, kLopsidedMost = 17;
    for (uint32_t scenario = 1; scenario <= kScenarioCount; ++scenario) {
        if (std::find(std::begin(kOpenings), std::end(kOpenings), scenario) != std::end(kOpenings))
            continue;
        const uint32_t wins = sideZeroWins(scenario);
        EXPECT_GE(wins, kLopsidedFewest) << "scenario " << scenario << ": side 0 won " << wins << " of " << kSeeds;
        EXPECT_LE(wins, kLopsidedMost) << "scenario " << scenario << ": side 0 won " << wins << " of " << kSeeds;
    }
}

}  // namespace
