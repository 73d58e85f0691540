// A whole game played with the mouse on a demo scenario: the human (side 0) selects its units by synthetic clicks
// through the headless window system, sends them to hexes of the reach the pane shows and attacks the targets it
// offers, ends its turn through the pane, and the computer (side 1) answers, turn after turn. After each turn the
// tables hold what the clicks asked for, and the same seed plays the same game.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/GameTables.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EventKind.h"
#include "game/model/GameProgress.h"
#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/TurnCycle.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/Targets.h"
#include "BattlefieldSupport.h"
#include "MapViewFixture.h"

namespace {

std::string Call(const char* name, std::initializer_list<long> values)
{
    std::string s = name;
    for (long v : values) s += ' ' + std::to_string(v);
    return s;
}

class BattlefieldPlayTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        gameTableHooks.resetComputerTargets = &clearComputerTargets;
        ASSERT_TRUE(LoadScenario()) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        bf = BattlefieldPane::Create(window, zRect(0, 0, 640, 480));
        pane = bf;
        bf->SetMapLoaded();
        StepFor(20);
    }
    void TearDown() override
    {
        gameTableHooks.resetComputerTargets = nullptr;
        computerMoving = 0;
        finishQuickly = 0;
        targetCount = 0;
        resetComputerOpponent();
        resetMapSelectionFlags();
        MapViewTest::TearDown();
    }

    static bool LoadScenario() { return loadPlayScenario(); }

    size_t Count(const std::string& prefix) const { return seams.log.Count(prefix); }
    std::vector<std::string> Logged(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& entry : seams.log.calls)
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
        return out;
    }

    // The hex's place in the pane; false when it is not wholly in the map's visible part.
    bool OnScreen(const zPoint& hex, zRect& r) const
    {
        bf->HexToPixelRect(r, hex.mX, hex.mY);
        return r.mLeft >= 0 && r.mTop >= 0 && r.mRight <= 640 - 18 && r.mBottom <= 480 - 18;
    }
    // A synthetic click on a hex in view: button 0 left, 1 right.
    void ClickHex(const zPoint& hex, int button = 0)
    {
        zRect r;
        ASSERT_TRUE(OnScreen(hex, r)) << hex.mX << "," << hex.mY;
        const GdiPoint p = ScreenOf(bf, r.mLeft, r.mTop);
        headless->Click(p.x, p.y, button);
        StepFor(30);
    }
    void Centre(const zPoint& hex)
    {
        bf->SetScrollPosition(hex.mX - 6, hex.mY - 4);
        StepFor(20);
    }
    static bool Occupied(uint16_t x, uint16_t y)
    {
        for (uint8_t side = 0; side < 2; ++side)
            for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
                const UnitRecord& u = *unitRecordOf(slot, side);
                if (u.strength != 0 && u.x == x && u.y == y) return true;
            }
        return false;
    }
    static int NearestEnemy(uint16_t x, uint16_t y)
    {
        int best = 1 << 20;
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& u = *unitRecordOf(slot, 1);
            if (u.strength != 0) best = std::min<int>(best, hexDistance(x, y, u.x, u.y));
        }
        return best;
    }

    // With the selected unit's targets listed: clicks the first one in view. True when an attack was clicked.
    bool AttackIfTarget(uint16_t slot)
    {
        UnitRecord& own = *unitRecordOf(slot, 0);
        for (uint8_t t = 0; t < targetCount; ++t) {
            const uint16_t defender = targetList[t];
            UnitRecord& enemy = *unitRecordOf(defender, 1);
            const zPoint at(enemy.x, enemy.y);
            zRect r;
            if (!OnScreen(at, r)) continue;
            const uint8_t ownBefore = own.strength, enemyBefore = enemy.strength;
            const bool movedBefore = own.hasMoved != 0;
            seams.log.Clear();
            ClickHex(at);
            // The attack the click asked for, journalled, with the losses it caused.
            EXPECT_EQ(Logged("Records.PostCombat"),
                      (std::vector<std::string>{Call("Records.PostCombat", {COMBAT, 0, 0, slot, defender, at.mX, at.mY})}));
            std::vector<std::string> losses;
            if (enemy.strength != enemyBefore)
                losses.push_back(Call("Records.PostLosses", {LOSSES, 0, slot, defender, 0, enemyBefore, enemy.strength}));
            if (own.strength != ownBefore)
                losses.push_back(Call("Records.PostLosses", {LOSSES, 0, slot, defender, 1, ownBefore, own.strength}));
            EXPECT_EQ(Logged("Records.PostLosses"), losses);
            if (own.strength != 0 && movedBefore) {
                // An attack after the move finishes the unit and lets it go.
                EXPECT_EQ(own.hasActed, 1);
                EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
            } else if (own.strength != 0) {
                // Before a move the unit stays selected, its one attack spent.
                EXPECT_EQ(bf->GetSelectedUnit(), &own);
                EXPECT_EQ(selectionFired, 1);
            }
            ++attacks;
            if (!movedBefore) ++attacksInPlace;
            return true;
        }
        return false;
    }

    // The unit of slot selected by a click, moved by a click toward the enemy, attacking where it can.
    // True when it acted.
    bool PlayUnit(uint16_t slot)
    {
        UnitRecord& own = *unitRecordOf(slot, 0);
        const zPoint from(own.x, own.y);
        Centre(from);
        ClickHex(from);
        if (bf->GetSelectedUnit() != &own) {
            // Another unit of the stack answered the click, or the unit cannot act: let it go.
            if (bf->GetSelectedUnit() != nullptr) ClickHex(from, 1);
            return false;
        }
        EXPECT_EQ(bf->SelectedSlot(), slot);
        EXPECT_EQ(bf->Mode(), kSelectionCanAct);
        bool acted = AttackIfTarget(slot);
        if (own.strength == 0) return true;
        if (bf->GetSelectedUnit() == &own && bf->CanMove()) {
            // The reachable hex in view nearest the enemy.
            zPoint to = from;
            int best = NearestEnemy(from.mX, from.mY);
            for (uint16_t y = 0; y <= mapHeight; ++y)
                for (uint16_t x = 0; x <= mapWidth; ++x) {
                    zRect r;
                    if ((getHexFlags(x, y) & kReachableMark) == 0 || Occupied(x, y) || !OnScreen(zPoint(x, y), r))
                        continue;
                    const int d = NearestEnemy(x, y);
                    if (d < best) best = d, to = zPoint(x, y);
                }
            if (to != from) {
                seams.log.Clear();
                ClickHex(to);
                EXPECT_EQ(Logged("Records.PostUnitMove"),
                          (std::vector<std::string>{
                              Call("Records.PostUnitMove", {UNIT_MOVE, 0, slot, from.mX, from.mY, to.mX, to.mY})}));
                EXPECT_EQ(own.hasMoved, 1);
                if (own.x == to.mX && own.y == to.mY) {
                    ++moves;   // the unit is where it was sent
                } else {
                    // Only a hidden enemy met on the way stops it short, on the way it was sent.
                    EXPECT_NE(moveStopKind, MOVE_NORMAL);
                    bool onPath = false;
                    for (int k = 0; k <= std::min<int>(movePathCount, kMovePathRoom - 1); ++k)
                        onPath = onPath || (movePath[k].x == own.x && movePath[k].y == own.y);
                    EXPECT_TRUE(onPath) << own.x << "," << own.y;
                    ++stops;
                }
                acted = true;
                if (own.strength != 0 && bf->GetSelectedUnit() == &own && selectionFired == 0) {
                    Centre(zPoint(own.x, own.y));
                    AttackIfTarget(slot);
                }
            }
        }
        // The right button ends the unit's orders.
        if (bf->GetSelectedUnit() != nullptr) {
            ClickHex(zPoint(own.x, own.y), 1);
            EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
        }
        return acted;
    }

    // One game turn per line: the human's clicks, its end of turn and the computer's reply.
    std::vector<std::string> Play(uint32_t seed, int turns, int unitsPerTurn)
    {
        SeedRandom(seed);
        attacks = attacksInPlace = moves = stops = 0;
        std::vector<std::string> lines;
        bf->StartNewTurn();
        for (int turn = 0; turn < turns && scenarioOutcome == 0; ++turn) {
            EXPECT_EQ(currentSide, 0);
            EXPECT_EQ(computerMoving, 0);
            int acted = 0;
            for (uint16_t slot = 0; slot < kUnitSlots && acted < unitsPerTurn && scenarioOutcome == 0; ++slot) {
                const UnitRecord& u = *unitRecordOf(slot, 0);
                if (u.strength == 0 || u.hasMoved != 0 || u.hasActed != 0) continue;
                if (PlayUnit(slot)) ++acted;
            }
            EXPECT_GT(acted, 0) << "turn " << turn;
            const uint32_t human = digestGameTables();
            const uint8_t remaining = turnsRemaining;
            seams.log.Clear();
            bf->EndTurn();
            if (scenarioOutcome == 0) {
                EXPECT_EQ(turnsRemaining, remaining - 1);
                EXPECT_EQ(Count("Shell.SetComputerTurnMode 1"), 1u);
            }
            char line[120];
            std::snprintf(line, sizeof line, "turn %d human %08x computer %08x", turn, human, digestGameTables());
            lines.push_back(line);
        }
        return lines;
    }

    BattlefieldPane* bf = nullptr;
    int attacks = 0, attacksInPlace = 0, moves = 0, stops = 0;
};

TEST_F(BattlefieldPlayTest, HumanPlaysByClicksAgainstTheComputerAndOneSeedRepeatsTheGame)
{
    const std::vector<std::string> first = Play(5, 5, 3);
    ASSERT_EQ(first.size(), 5u);
    EXPECT_GT(moves, 0);
    EXPECT_GT(attacks, 0);
    EXPECT_GT(attacksInPlace, 0) << "no attack before a move";
    EXPECT_GT(attacks, attacksInPlace) << "no attack after a move";
    const int firstAttacks = attacks;
    // The same scenario, seed and clicks: the same game, turn by turn.
    bf->Deselect();
    bf->SetMode(kSelectionIdle);
    ASSERT_TRUE(LoadScenario());
    seams.log.Clear();
    EXPECT_EQ(Play(5, 5, 3), first);
    EXPECT_EQ(attacks, firstAttacks);
    // Another seed, another game.
    bf->Deselect();
    bf->SetMode(kSelectionIdle);
    ASSERT_TRUE(LoadScenario());
    EXPECT_NE(Play(6, 5, 3), first);
}

}  // namespace
