#include "game/model/CombatEstimate.h"

#include <cstring>

#include "CombatFixture.h"

using namespace combat_fixture;

namespace {

class CombatEstimateTest : public CombatWorld {
protected:
    static int32_t countingSource()
    {
        ++draws;
        return 0;
    }
    static inline size_t draws = 0;
};

TEST_F(CombatEstimateTest, ExpectedFireRates)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kArtillery, 4, 3);
    engage(0, 0, 1);
    struct Case { uint8_t attack, defence; uint8_t heavy; uint32_t shots; uint8_t kills, suppression; } cases[] = {
        {8, 8, 0, 10, 4, 1},    // S = 8: kill rate 8, suppression rate 10 held at 2
        {8, 8, 1, 10, 1, 4},    // heavy: kill rate 2, suppression rate 8
        {20, 4, 0, 10, 8, 1},   // S = 24 compresses to 16
        {1, 20, 0, 10, 0, 0},   // S = -11: kill rate at least 1 (10 / 20 = 0), suppression at least 0
        {1, 20, 0, 40, 2, 0},
        {0, 0, 0, 10, 0, 0},    // cannot fire
    };
    for (const Case& c : cases) {
        attackValue[0] = c.attack;
        defenseValue[1] = c.defence;
        heavyFire[0] = c.heavy;
        uint8_t k = 99, s = 99;
        expectedFireLosses(0, 1, c.shots, k, s);
        EXPECT_EQ(k, c.kills) << int(c.attack) << "/" << int(c.defence);
        EXPECT_EQ(s, c.suppression) << int(c.attack) << "/" << int(c.defence);
    }
}

TEST_F(CombatEstimateTest, DrawsNothingAndRepeatsItself)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3).entrenchment = 2;
    place(1, 2, kArtillery, 5, 3);
    engage(0, 0, 1);
    combatOutcome().SetRecording(1);
    uint8_t table[sizeof(uint16_t) * 105];
    std::memcpy(table, combatOutcome().Table(), sizeof table);
    draws = 0;
    SetRandomSource(&countingSource);
    uint8_t a1, d1, a2, d2;
    estimateCombat(a1, d1);
    engage(0, 0, 1);
    estimateCombat(a2, d2);
    EXPECT_EQ(draws, 0u);
    EXPECT_EQ(a1, a2);
    EXPECT_EQ(d1, d2);
    EXPECT_GT(d1, 0);
    EXPECT_EQ(combatOutcome().ValueMask(), 0);
    EXPECT_EQ(std::memcmp(table, combatOutcome().Table(), sizeof table), 0);
    EXPECT_EQ(combatSlot[kSupportRole], 2);   // the last supporting unit examined
    EXPECT_TRUE(seams.log.calls.empty());
}

TEST_F(CombatEstimateTest, SupportThatBreaksTheAttackLeavesTheDefenderWhole)
{
    place(0, 0, kTank, 3, 3, 2);
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kArtillery, 5, 3, 15);
    equipmentTable[kArtillery].hardAttack = 20;   // S = 20 + 8 - 11 = 17, compressed 14: kill rate 8
    engage(0, 0, 1);
    uint8_t a, d;
    estimateCombat(a, d);
    EXPECT_EQ(a, 2);   // 15 x 8 / 20 = 6 kills, held at the remaining strength
    EXPECT_EQ(d, 0);
}

TEST_F(CombatEstimateTest, InitiativeOrdersTheExchange)
{
    // Equal initiative: both fire with full strength. Hard attack 8 against defence 8: S = 8, 10 x 8 / 20 = 4.
    place(0, 0, kTank, 3, 3);
    place(1, 1, kTank, 4, 3);
    engage(0, 0, 1);
    uint8_t firstA, firstD;
    estimateCombat(firstA, firstD);
    EXPECT_EQ(firstD, 4);
    EXPECT_EQ(firstA, 4);

    place(0, 0, kAntiTank, 3, 3);   // an anti-tank gun against a tank waits for it
    engage(0, 0, 1);
    uint8_t a, d;
    estimateCombat(a, d);
    // The tank fires first: 10 shots at S = 7 + 8 - 4 = 11: 5 kills and suppression 2 (held at 2) x 10 / 20 = 1.
    EXPECT_EQ(a, 5);
    // The gun is left with 10 - 5 - 1 = 4 shots: S = 9 + 8 - 8 = 9: 4 x 9 / 20 = 1.
    EXPECT_EQ(d, 1);
}

TEST_F(CombatEstimateTest, HiddenSupportCountsOnlyForAComputerViewer)
{
    place(0, 0, kTank, 3, 3);
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kArtillery, 5, 3, 15).visible = 0;
    equipmentTable[kArtillery].hardAttack = 20;
    hiddenUnitsOption = 1;
    engage(0, 0, 1);
    EXPECT_EQ(expectedSupportLosses(ARTILLERY, 1), 0);
    sideIsComputer[0] = 1;
    EXPECT_EQ(expectedSupportLosses(ARTILLERY, 1), 6 + 256 * 6);
}

TEST_F(CombatEstimateTest, NoInterceptorsAgainstALevelBomber)
{
    place(1, 1, kInfantry, 4, 3);
    place(1, 2, kFighter, 5, 3);
    place(0, 0, kLevelBomber, 4, 3);
    engage(0, 0, 1);
    uint8_t a, d;
    estimateCombat(a, d);
    EXPECT_EQ(a, 0);
    EXPECT_NE(combatSlot[kSupportRole], 2);

    place(0, 0, kTacBomber, 4, 3);
    engage(0, 0, 1);
    estimateCombat(a, d);
    EXPECT_EQ(combatSlot[kSupportRole], 2);
}

TEST_F(CombatEstimateTest, AnEmptyHexHasNothingToEstimate)
{
    place(0, 0, kLevelBomber, 4, 3);
    place(1, 1, kInfantry, 4, 3);
    engage(0, 0, 1);
    setCombatParticipant(255, 1, kDefenderRole);
    uint8_t a = 9, d = 9;
    estimateCombat(a, d);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(d, 0);
}

}  // namespace
