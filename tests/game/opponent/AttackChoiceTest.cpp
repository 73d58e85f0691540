/*
 * Exercises the computer's attack decision step by step: weighAttack compares expected losses
 * weighted by experience, chooseAttackTarget picks a slot from targetList, executeComputerAttack
 * fights and posts the result, and tryAttack goes from the decision to the fight for one unit. The
 * tests place units, register the combat participants and call one step, then read return values,
 * unit records and the call log. The steps share globals such as targetList, targetMarks and
 * unitJustMoved, so tests set the ones that steer their case before the call.
 */
#include "game/opponent/AttackChoice.h"

#include "game/model/EventKind.h"
#include "tests/game/opponent/OpponentFixture.h"

using namespace combat_fixture;

namespace {

class AttackChoiceTest : public OpponentWorld {};

TEST_F(AttackChoiceTest, ExpectedLossProductsAreKeptWide)
{
    place(0, 0, kTank, 5, 4);
    place(1, 0, kInfantry, 5, 3);
    engage(0, 0, 0);
    sideOffensive[0] = 0;   // a defending side, not cautious, not moved: attack when dLoss > 3 or A <= D
    unitJustMoved = 0;
    experienceValue[kAttackerRole] = 100;   // A = 3 x 100 = 300 (44 in a byte)
    experienceValue[kDefenderRole] = 15;    // D = 3 x 15 = 45
    // Cut to a byte, A would be 44, not above D = 45, and the attack would go ahead. With dLoss at
    // 3 the dLoss > 3 route stays shut, so the products alone decide.
    const AttackWeighing heavy = weighAttack(3, 3, 0, 0, 0);
    EXPECT_EQ(heavy.attackerCost, 300u);
    EXPECT_EQ(heavy.defenderCost, 45u);
    EXPECT_FALSE(heavy.attack);

    // A falls to 3 x 10 = 30, below the unchanged 45.
    experienceValue[kAttackerRole] = 10;
    EXPECT_TRUE(weighAttack(3, 3, 0, 0, 0).attack);
}

TEST_F(AttackChoiceTest, WeighingFollowsThePosture)
{
    place(0, 0, kTank, 5, 4).entrenchment = 5;
    place(1, 0, kInfantry, 5, 3);
    engage(0, 0, 0);
    // Experience 1 on both sides makes A and D equal the raw losses in the table. The entrenchment
    // of 5 counts for the cautious defender only: added to the cautious attacker's 8 it would give
    // 13, more than 4 x 2, and that case would fail.
    experienceValue[kAttackerRole] = 1;
    experienceValue[kDefenderRole] = 1;
    const struct {
        uint8_t offensive;
        uint8_t cautious;
        uint8_t moved;
        uint8_t aLoss;
        uint8_t dLoss;
        bool attack;
    } cases[] = {
        {0, 1, 0, 4, 1, false},   // cautious defender: entrenchment 5 added, A 9 >= strength 10? no; 2 x 9 > 1
        {0, 1, 0, 5, 1, false},   // A = 10 >= strength: skipped
        {0, 0, 0, 2, 4, true},    // defender: dLoss > 3
        {0, 0, 1, 2, 3, false},   // defender after a move: 2A <= D fails (4 > 3 + bonus 0)
        {1, 0, 0, 5, 2, true},    // attacker: dLoss > 1
        {1, 1, 0, 8, 2, true},    // cautious attacker: 4D >= A
        {1, 1, 0, 9, 2, false},
        {1, 0, 1, 3, 2, false},   // attacker after a move: A <= D
        {1, 0, 0, 2, 0, false},   // no defender loss: never
    };
    for (const auto& c : cases) {
        sideOffensive[0] = c.offensive;
        unitJustMoved = c.moved;
        EXPECT_EQ(weighAttack(c.aLoss, c.dLoss, 0, c.cautious, 0).attack, c.attack)
            << int(c.offensive) << int(c.cautious) << int(c.moved) << " " << int(c.aLoss) << "/" << int(c.dLoss);
    }
}

TEST_F(AttackChoiceTest, EqualScoresGoToTheLaterTarget)
{
    place(0, 0, kTank, 5, 4);
    place(1, 3, kInfantry, 4, 4);
    place(1, 7, kInfantry, 6, 4);
    setCombatParticipant(0, 0, kAttackerRole);
    targetList[0] = 3;
    targetList[1] = 7;
    targetCount = 2;
    std::memset(targetMarks, 0, sizeof targetMarks);
    // The result is a unit slot, not an index into targetList.
    EXPECT_EQ(chooseAttackTarget(0), 7);
}

TEST_F(AttackChoiceTest, AFighterOnAnAirTargetSkipsLaterGroundTargets)
{
    place(0, 0, kFighter, 5, 4);
    place(1, 3, kTacBomber, 5, 3);
    place(1, 7, kArtillery, 6, 4);
    setCombatParticipant(0, 0, kAttackerRole);
    targetList[0] = 3;
    targetList[1] = 7;
    targetCount = 2;
    std::memset(targetMarks, 0, sizeof targetMarks);
    EXPECT_EQ(chooseAttackTarget(0), 3);
}

TEST_F(AttackChoiceTest, AnAttackPostsOneCombatAndTheLossesOfEachSideHit)
{
    place(0, 0, kTank, 5, 4);
    place(1, 2, kInfantry, 5, 3, 4);
    engage(0, 0, 2);
    executeComputerAttack(2, 0, 0);
    EXPECT_EQ(seams.log.Count("Records.PostCombat 5 0 0 0 2 5 3"), 1u) << ::testing::PrintToString(seams.log.calls);
    // The two entries differ only in their last number. Their sum must equal all loss entries, so
    // any other form fails the test, while the number posted, even none, is left open.
    const size_t losses = seams.log.Count("Records.PostLosses 17 0 0 2 0") + seams.log.Count("Records.PostLosses 17 0 0 2 1");
    EXPECT_EQ(losses, seams.log.Count("Records.PostLosses"));
    EXPECT_EQ(unitRecordOf(0, 0)->hasMoved, 1);
    EXPECT_EQ(unitHasAttacked, 1);
}

TEST_F(AttackChoiceTest, BombingAHexWithoutAUnitReadsNoSlot)
{
    place(0, 0, kLevelBomber, 5, 4);
    setMapData(5, 4, OWNER_LAYER, 1);
    setMapData(5, 4, SUPPLY_LAYER, 3);
    setCombatParticipant(0, 0, kAttackerRole);
    // With no defending unit, the journal carries 255 as the slot and the bomber's own hex (5, 4)
    // as the place of combat.
    setCombatParticipant(kNoCombatSlot, 1, kDefenderRole);
    executeComputerAttack(kNoCombatSlot, 0, 0);
    EXPECT_EQ(seams.log.Count("Records.PostCombat 5 0 0 0 255 5 4"), 1u) << ::testing::PrintToString(seams.log.calls);
    EXPECT_EQ(seams.log.Count("Records.PostLosses 17 0 0 255 0"), 0u);
}

TEST_F(AttackChoiceTest, ATankNextToAWeakEnemyAttacksIt)
{
    place(0, 0, kTank, 5, 4);
    place(1, 2, kInfantry, 5, 3, 3);
    unitJustMoved = 1;   // attacks from where it stands
    // Only the attacker is registered and targetList is not filled here: tryAttack has to find the
    // infantry itself.
    setCombatParticipant(0, 0, kAttackerRole);
    EXPECT_TRUE(tryAttack(0));
    EXPECT_EQ(seams.log.Count("Records.PostCombat 5 0 0 0 2"), 1u);
    EXPECT_FALSE(tryAttack(0));   // once per action
}

}  // namespace
