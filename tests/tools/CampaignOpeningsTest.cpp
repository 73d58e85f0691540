// The demo campaigns' first scenarios, played computer against computer at a new
// game's dials: side 0 wins (decisively or marginally) about half of the seeds,
// neither losing them all nor winning them all. A change of the scenario data or
// of the rules that tilts an opening shows here.
#include <gtest/gtest.h>

#include <string>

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

TEST(CampaignOpenings, SideZeroWinsAboutHalfOfTheSeeds)
{
    // A hundred whole games: the player's build plays them in seconds; the checked build's play of the same
    // scenarios is covered by the harness's other tests.
    if (kSanitized)
        GTEST_SKIP() << "played on the player's build";
    const struct {
        uint32_t scenario;
        const char* name;
    } openings[] = {{1, "Poland"}, {7, "North Africa"}, {13, "Husky"}, {23, "Barbarossa"}, {29, "Kharkov"}};
    for (const auto& opening : openings) {
        uint32_t wins = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            HarnessOptions o;
            o.dataFolder = ORRINDEL_DEMO_DIR;
            o.scenario = opening.scenario;
            o.seed = seed;
            const HarnessResult r = playScenario(o);
            ASSERT_TRUE(r.ok) << opening.name << " seed " << seed << ": " << r.failure;
            ASSERT_NE(r.result, "undecided") << opening.name << " seed " << seed;
            if (r.result == "decisive" || r.result == "marginal")
                ++wins;
        }
        EXPECT_GE(wins, kFewestWins) << opening.name << ": side 0 won " << wins << " of " << kSeeds;
        EXPECT_LE(wins, kMostWins) << opening.name << ": side 0 won " << wins << " of " << kSeeds;
    }
}

}  // namespace
