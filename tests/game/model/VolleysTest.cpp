/*
 * Follows combat fire from a single roll to a finished exchange: a roll is adjusted and held in
 * range, a volley turns rolls into kills and suppression, losses are then booked on the unit with
 * a message, and supporting units may fire before the main exchange. The steps share the counters
 * and strengths of the two roles, where 0 is the attacker and 1 the defender. Random numbers are
 * scripted, so a test can choose each natural roll, and the outcome table can record rolls and
 * play them back.
 */
#include "game/model/Volleys.h"

#include "CombatFixture.h"

using namespace combat_fixture;

namespace {

// Sets up two units with equal values, so that the roll alone decides what a shot does.
class VolleysTest : public CombatWorld {
protected:
    // Attacker (side 0, slot 0) at (3, 3) against the defender (side 1, slot 1) at (4, 3), equal values.
    void squareOff(uint16_t attackerRow = kTank, uint16_t defenderRow = kTank, uint8_t strength = 10)
    {
        place(0, 0, attackerRow, 3, 3, strength);
        place(1, 1, defenderRow, 4, 3, strength);
        engage(0, 0, 1);
        computeEffectiveStrength(0);
        computeEffectiveStrength(1);
        // These must follow engage and computeEffectiveStrength, so that the fixed values are the
        // ones the volleys use. 10 against 10 gives a difference of 0.
        attackValue[0] = attackValue[1] = 10;
        defenseValue[0] = defenseValue[1] = 10;
        killedCount[0] = killedCount[1] = suppressedCount[0] = suppressedCount[1] = 0;
    }

    // Builds the log entry of a status window call. The 1500 belongs after the first line, and
    // unused lines appear as empty quotes.
    static std::string line(const char* first, const char* second, const char* third)
    {
        return std::string("Windows.ShowStatusLines \"") + first + "\" 1500 \"" + second + "\" \"" + third + "\"";
    }
};

// Up to 4 a difference counts in full; beyond that two fifths of the excess are added, so 14 gives
// 4 + 4 = 8 and 30 gives 4 + 10 = 14. Negative differences stay as they are.
TEST_F(VolleysTest, DifferenceCompressionAndNaturalRolls)
{
    struct Case { int32_t d, compressed; } diffs[] = {{14, 8}, {5, 4}, {4, 4}, {0, 0}, {-7, -7}, {30, 14}};
    for (const Case& c : diffs)
        EXPECT_EQ(compressedDifference(c.d), c.compressed) << c.d;
    EXPECT_EQ(shotRoll(randomForRoll(1), 15), 1);     // a natural 1 stays
    EXPECT_EQ(shotRoll(randomForRoll(20), -15), 20);  // a natural 20 stays
    EXPECT_EQ(shotRoll(randomForRoll(2), -5), 1);     // held within 1..20
    EXPECT_EQ(shotRoll(randomForRoll(19), 5), 20);
    for (int32_t n = 1; n <= 20; ++n)
        EXPECT_EQ(shotRoll(randomForRoll(n), 0), n);
}

// Twenty shots use each natural roll once, so the counts are the exact odds and not a sample.
// Suppression is added up in halves over the volley and divided at the end, which is why (4 + 8) /
// 2 comes out whole.
TEST_F(VolleysTest, EveryRollOnceGivesTheThresholdsOdds)
{
    struct Case { uint16_t firer; uint8_t kills, suppressed; } cases[] = {
        {kTank, 8, 6},          // kills on 13-20; 11-12 suppress 2 each; kills suppress 1: (4 + 8) / 2
        {kArtillery, 2, 9},     // heavy: kills on 19-20; 11-18 suppress: (16 + 2) / 2
    };
    for (const Case& c : cases) {
        squareOff(c.firer, kTank, 20);
        // 200 is far above what twenty shots can do, so no limit on the target cuts the counts.
        remainingStrength[1] = 200;
        combatEffectiveStrength[1] = 200;
        std::vector<int32_t> rolls;
        for (int32_t n = 1; n <= 20; ++n)
            rolls.push_back(randomForRoll(n));
        ScriptedRandom::Use(rolls);
        killedCount[1] = suppressedCount[1] = 0;
        fireVolley(0, 1);
        EXPECT_EQ(killedCount[1], c.kills) << c.firer;
        EXPECT_EQ(suppressedCount[1], c.suppressed) << c.firer;
    }
}

// The first volley kills two of the three remaining, the second can add only one, and the third
// changes nothing. The kill and the losses are booked when the count reaches 3, not again on later
// volleys.
TEST_F(VolleysTest, KillsStopAtTheRemainingStrengthAndAreCreditedOnce)
{
    squareOff(kTank, kTank, 4);
    // The tank's truck is lost with it and counted under its own class.
    unitRecordOf(1, 1)->transport = kTruck;
    remainingStrength[1] = 3;
    ScriptedRandom::Use({randomForRoll(20)});
    // The effective strength sets the number of shots, so a volley fires two.
    combatEffectiveStrength[0] = 2;
    fireVolley(0, 1);
    EXPECT_EQ(killedCount[1], 2);
    EXPECT_EQ(unitRecordOf(0, 0)->kills, 0);
    fireVolley(0, 1);
    EXPECT_EQ(killedCount[1], 3);
    EXPECT_EQ(unitRecordOf(0, 0)->kills, 1);
    EXPECT_EQ(scenarioLosses[TANK][0], 1);
    EXPECT_EQ(scenarioLosses[TRUCK][0], 1);
    EXPECT_EQ(campaignLosses[TANK][0], 1);
    fireVolley(0, 1);
    EXPECT_EQ(killedCount[1], 3);
    EXPECT_EQ(unitRecordOf(0, 0)->kills, 1);
    EXPECT_EQ(scenarioLosses[TANK][0], 1);
}

// Six shots that suppress 2 halves each give 6. A computer side on the offensive doubles that to
// 12, and fireVolley lets it exceed the target's effective strength of 2; applyLosses does the
// trimming later.
TEST_F(VolleysTest, ComputerOffensiveDoublesSuppressionBeyondTheTarget)
{
    for (int offensive = 0; offensive <= 1; ++offensive) {
        squareOff(kTank, kTank, 6);
        sideIsComputer[0] = 1;
        sideOffensive[0] = static_cast<uint8_t>(offensive);
        combatEffectiveStrength[1] = 2;
        ScriptedRandom::Use({randomForRoll(12)});   // six suppressing shots: s = 6
        fireVolley(0, 1);
        EXPECT_EQ(suppressedCount[1], offensive != 0 ? 12 : 6);
    }
}

TEST_F(VolleysTest, RecordedRollsReplayWhateverTheGeneratorGives)
{
    squareOff(kTank, kTank, 8);
    CombatOutcome& outcome = combatOutcome();
    outcome.SetRecording(1);
    outcome.SetCurrentRow(kRowAttackerFirst);
    // The generator is seeded here, so the recorded rolls are ordinary ones and not scripted.
    SeedRandom(7);
    fireVolley(0, 1);
    const uint8_t kills = killedCount[1];
    const uint8_t suppressed = suppressedCount[1];
    // Eight shots fill the first eight columns, one bit each.
    EXPECT_EQ(outcome.RowMask(kRowAttackerFirst), 0xFF);

    squareOff(kTank, kTank, 8);
    killedCount[1] = suppressedCount[1] = 0;
    outcome.SetReplaying(1);
    // If the replay used these fresh rolls instead of the recorded ones, nothing would be hit and
    // the counts would differ.
    ScriptedRandom::Use({0});   // every fresh roll a natural 1
    fireVolley(0, 1);
    EXPECT_EQ(killedCount[1], kills);
    EXPECT_EQ(suppressedCount[1], suppressed);
    // Drawing the unused rolls keeps the generator at the same place as in live combat.
    EXPECT_EQ(ScriptedRandom::next, 8u);   // the rolls are still drawn
}

// The points are scaled by the level held before the gain and rounded down; 100 make a new level
// and the rest carries over. At level 2, 99 + 2 = 101 becomes level 3 with 1 point. At the top
// level there is nothing to rise to, so 90 + 25 is held at 99.
TEST_F(VolleysTest, ExperienceScalesByLevelAndPromotes)
{
    struct Case {
        uint8_t level, experience;
        uint32_t points;
        uint8_t newLevel, newExperience;
    } cases[] = {
        {2, 99, 5, 3, 1},      // 5 x 1/2 = 2
        {0, 50, 30, 0, 70},    // 30 x 2/3
        {4, 90, 30, 5, 0},     // 30 x 1/3 = 10
        {5, 90, 100, 5, 99},   // a quarter, then held at 99
        {9, 10, 200, 5, 60},   // a level beyond the top counts as the top: a quarter
    };
    for (const Case& c : cases) {
        squareOff();
        UnitRecord& u = *unitRecordOf(0, 0);
        u.experienceLevel = c.level;
        u.experience = c.experience;
        gainExperience(c.points, 0);
        EXPECT_EQ(u.experienceLevel, c.newLevel) << int(c.level);
        EXPECT_EQ(u.experience, c.newExperience) << int(c.level);
    }
}

// The history has one row per slot and one column per level reached, and stores the scenario
// number: the rise from level 1 to 2 fills column 1. A slot number alone does not tell the sides
// apart, so a promotion on side 1 must leave row 1 empty.
TEST_F(VolleysTest, PromotionsOfCampaignCoreUnitsAreRemembered)
{
    squareOff();
    campaignGame = 1;
    scenarioFileNumber = 17;
    UnitRecord& u = *unitRecordOf(0, 0);
    u.experienceLevel = 1;
    u.experience = 95;
    gainExperience(30, 0);
    EXPECT_EQ(u.experienceLevel, 2);
    EXPECT_EQ(promotionHistory[0][1], 17);
    EXPECT_EQ(promotionHistory[0][0], 0);

    UnitRecord& enemy = *unitRecordOf(1, 1);   // side 1 keeps no history
    enemy.experience = 99;
    gainExperience(30, 1);
    EXPECT_EQ(promotionHistory[1][0], 0);
}

// Kills come off both the unit's strength and its effective strength, suppression only off the
// effective one: 8 - 2 - 3 = 3 with strength 6. In the fourth case 5 - 3 leaves 2, so only 2 of
// the 9 suppressed can count. Role 0 reports on the second line and role 1 on the third.
TEST_F(VolleysTest, LossesAreBookedWithTheirMessage)
{
    struct Case {
        uint32_t role;
        uint8_t killed, suppressed, effective;
        const char* message;   // empty: none
        uint8_t effectiveAfter, suppressedAfter, strengthAfter;
    } cases[] = {
        {0, 0, 2, 8, "\"\" 1500 \"2 suppressed\" \"\"", 6, 2, 8},
        {1, 2, 3, 8, "\"\" 1500 \"\" \"2 killed / 3 suppressed\"", 3, 3, 6},
        {1, 3, 0, 8, "\"\" 1500 \"\" \"3 killed\"", 5, 0, 5},
        {1, 3, 9, 5, "\"\" 1500 \"\" \"3 killed / 2 suppressed\"", 0, 2, 5},   // suppression trimmed
        {0, 0, 0, 8, "", 8, 0, 8},
    };
    for (const Case& c : cases) {
        squareOff(kTank, kTank, 8);
        seams.log.Clear();
        killedCount[c.role] = c.killed;
        suppressedCount[c.role] = c.suppressed;
        combatEffectiveStrength[c.role] = c.effective;
        applyLosses(c.role, 0);
        EXPECT_EQ(combatEffectiveStrength[c.role], c.effectiveAfter);
        EXPECT_EQ(suppressedCount[c.role], c.suppressedAfter);
        EXPECT_EQ(combatUnit[c.role]->strength, c.strengthAfter);
        // The unit's own suppression field is not written by this step.
        EXPECT_EQ(combatUnit[c.role]->suppression, 0);
        std::vector<std::string> expected;
        if (*c.message != '\0')
            expected.push_back(std::string("Windows.ShowStatusLines ") + c.message);
        else
            expected.push_back("Wait 1500");
        // Without losses there is no message, but the same pause of 1500 is kept.
        EXPECT_EQ(seams.log.calls, expected);
    }
}

// Both batteries write into one row of 15 columns: the first fills 0 to 9, the second goes on at
// 10 and fills 14 last. Its other five shots find no column and are only counted in
// unrecordedShots.
TEST_F(VolleysTest, SupportingUnitsContinueAlongTheSupportRow)
{
    // Two batteries of 10 next to the defender: 20 shots for 15 columns.
    auto setUp = [this] {
        // Both runs must start from the same units and draw state, otherwise equal results would
        // prove nothing about the replay.
        resetUnitTables();
        place(0, 0, kTank, 3, 3, 15);
        place(1, 1, kInfantry, 4, 3);
        place(1, 2, kArtillery, 5, 3);
        place(1, 3, kArtillery, 4, 4);
        place(1, 4, kArtillery, 9, 9);   // not adjacent
        engage(0, 0, 1);
        computeEffectiveStrength(0);
        computeEffectiveStrength(1);
        resetCombatDraws();
    };
    CombatOutcome& outcome = combatOutcome();
    std::vector<int32_t> live;
    for (int32_t i = 0; i < 15; ++i)
        live.push_back(randomForRoll(1 + (i * 7) % 20));
    live.resize(20, randomForRoll(5));
    setUp();
    outcome.SetRecording(1);
    ScriptedRandom::Use(live);
    supportFire(ARTILLERY, 1);
    const uint8_t strengthLive = unitRecordOf(0, 0)->strength;
    EXPECT_EQ(outcome.RowMask(kRowSupportFire), 0x7FFF);
    EXPECT_EQ(unrecordedShots, 5u);
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire 8 5 3 4"), 1u);
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire 8 4 4 4"), 1u);
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire"), 2u);
    // The row is copied before the replay, to show that replaying does not overwrite the record.
    uint16_t liveRow[15];
    for (uint32_t c = 0; c < 15; ++c)
        liveRow[c] = outcome.TableValueAt(kRowSupportFire, c);

    // The replay reads the second battery's rolls from column 10, as they were written.
    setUp();
    outcome.SetReplaying(1);
    // A fresh 0 would be a natural 1, so the first 15 results can match the live ones only if they
    // come from the table.
    std::vector<int32_t> fresh(15, 0);   // the first 15 shots read the record,
    fresh.resize(20, randomForRoll(5));  // the last 5 draw afresh (here as they did live)
    ScriptedRandom::Use(fresh);
    supportFire(ARTILLERY, 1);
    for (uint32_t c = 0; c < 15; ++c)
        EXPECT_EQ(outcome.TableValueAt(kRowSupportFire, c), liveRow[c]);
    EXPECT_EQ(ScriptedRandom::next, 20u);
    EXPECT_EQ(unitRecordOf(0, 0)->strength, strengthLive);
}

// The fighters are asked in slot order. The first has strength 4 and suppression 4, so nothing is
// left to fire with; it is posted but keeps its move. The next one fires, and the search stops
// before the third.
TEST_F(VolleysTest, OneFighterInterceptsAndASuppressedOneStandsAside)
{
    place(0, 0, kTacBomber, 4, 3, 10);
    place(1, 1, kInfantry, 4, 3);
    UnitRecord& tired = place(1, 2, kFighter, 5, 3, 4);
    tired.suppression = 4;
    UnitRecord& first = place(1, 3, kFighter, 3, 3, 6);
    UnitRecord& second = place(1, 4, kFighter, 4, 4, 6);
    engage(0, 0, 1);
    computeEffectiveStrength(0);
    supportFire(FIGHTER, 1);
    EXPECT_EQ(tired.hasMoved, 0);
    EXPECT_EQ(first.hasMoved, 1);
    EXPECT_EQ(second.hasMoved, 0);
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire 8 5 3 8"), 1u);   // posted, did not fire
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire 8 3 3 8"), 1u);
    EXPECT_EQ(seams.log.Count("Records.PostSupportFire 8 4 4 8"), 0u);
    EXPECT_EQ(first.ammo, 4);
    EXPECT_EQ(seams.log.Count(line("Interceptors!", "", "")), 1u);
}

// Ten shots at a natural 20 kill the attacker's 2 points. The losses are booked and shown before
// the main exchange, so both counters must be back at 0 or they would be charged twice.
TEST_F(VolleysTest, SupportFireThatBreaksTheAttackSaysSo)
{
    place(0, 0, kTank, 3, 3, 2);
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kArtillery, 5, 3, 10);
    engage(0, 0, 1);
    computeEffectiveStrength(0);
    computeEffectiveStrength(1);
    ScriptedRandom::Use({randomForRoll(20)});
    supportFire(ARTILLERY, 1);
    EXPECT_EQ(unitRecordOf(0, 0)->strength, 0);
    EXPECT_EQ(killedCount[0], 0);   // booked, and the main exchange counts afresh
    EXPECT_EQ(suppressedCount[0], 0);
    // The filter leaves out other entries, so this compares the order of windows and pauses alone:
    // the announcement, the loss on the attacker's line, and the broken attack last.
    EXPECT_EQ(callsStartingWith({"Windows.", "Wait"}),
              (std::vector<std::string>{line("Defensive Artillery", "", ""), "Wait 1500",
                                        line("", "2 killed", ""), "Wait 40", "Wait 40", "Wait 40", "Wait 40",
                                        "Wait 40", "Wait 40", "Wait 40", line("Attack Broken Up!", "", ""),
                                        "Wait 1500"}));
}

}  // namespace
