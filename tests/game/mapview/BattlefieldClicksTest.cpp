// The battlefield pane's click handler driven by synthetic clicks through the headless window system on a demo
// scenario: selecting and letting go, moving, attacking (with support fire), a level bomber over its own hex,
// surprise contact with a hidden enemy, disembarking, the end of orders with its capture and the end of the
// battle (by the right button or by selecting another unit), clicks off the map and clicks refused; the next-unit command, the keys and the fuel range of air units.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "framework/base/zException.h"
#include "framework/graphics/zEvent.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/FuelRange.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EngineSeams.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EventKind.h"
#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/UnitRules.h"
#include "BattlefieldSupport.h"
#include "MapViewFixture.h"

namespace {

// Takes the first match in table order, so the same equipment data gives the same type on each
// run. Nameless rows and types that cannot move are passed over, and a medium of 255 matches any
// medium. It returns 0 when nothing matches, so a caller has to check for 0 before placing a unit
// of that row.
uint16_t MobileRowOfClass(uint32_t cls, uint8_t medium = 255)
{
    // The search starts at 1, which leaves 0 free to mean that no row was found.
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentTable[row];
        if (e.equipClass == cls && e.name[0] != 0 && e.maxMove > 0 && (medium == 255 || e.moveMedium == medium))
            return row;
    }
    return 0;
}

// What the windows beyond the pane were asked.
std::vector<std::string>* gCalls = nullptr;
// The hooks are set to lambdas that capture nothing, so they reach the running test's list through
// gCalls. While that pointer is null a call is dropped.
void Note(const std::string& call)
{
    if (gCalls != nullptr) gCalls->push_back(call);
}

// The pane with the turn's end recorded (the turn cycle is not this file's).
class ClickPane : public BattlefieldPane {
public:
    using BattlefieldPane::BattlefieldPane;
    // The base is not called, so nothing that ending a turn would do takes place. A test finds
    // units, owners and outcome as the click left them and checks only how often the end was asked
    // for.
    void EndTurn() override { ++endTurns; }
    int endTurns = 0;
};

// Each test places its own units on an emptied demo map, clicks through the window system, and
// then compares three things: the engine's globals and unit records, the hook calls in calls, and
// the journal and shell entries in seams.log. The log keeps growing during a test, so a test
// clears it just before the step it wants to look at.
class ClicksTest : public MapViewTest {
protected:
    // The steps depend on each other: the scenario is loaded before its units are wiped and its
    // map words masked, the pane is opened after the hooks are set, and the log is cleared last.
    void SetUp() override
    {
        MapViewTest::SetUp();
        // A fatal failure here leaves SetUp at once. Google Test then skips the test body but
        // still runs TearDown, which therefore must not use bf.
        ASSERT_TRUE(loadDemoScenario(1)) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        // The demo's own units are wiped, so any slot is free and the units on the map are just
        // those a test places. It also means that a side has no unit at all until one is placed
        // for it.
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        currentSide = 0;
        currentSky = SKY_CLEAR;
        currentGround = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        showMovesOption = 1;
        supplyOption = 0;
        weatherOption = 0;
        scenarioOutcome = 0;
        outcomeByCapture = 0;
        viewAirLevel = 0;
        // The fixed seed makes combat rolls and the paratroops' drift repeat from run to run.
        // Tests which need a unit to survive an attack rely on it.
        SeedRandom(7);
        gCalls = &calls;
        // Starting from default hooks leaves the placement hooks unset, so clicks are taken as
        // ordinary orders unless a test sets them.
        gBattlefieldClickHooks = BattlefieldClickHooks{};
        gBattlefieldClickHooks.updateUnitButtons = [](UnitRecord*, uint16_t slot) {
            Note("buttons " + std::to_string(slot));
        };
        // Showing no unit is noted apart from showing one, so a test can tell letting go from
        // selecting.
        gMapShowUnitHook = [](const UnitRecord* u) { Note(u != nullptr ? "show unit" : "show none"); };
        // Just the tile bits are kept: spotted, reachable and selection marks left in the map
        // words would otherwise be counted as the work of a click.
        for (uint16_t& word : gmMap) word = uint16_t(word & kTileMask);

        bf = new ClickPane(window, zRect(0, 0, 640, 480));
        pane = bf;
        bf->Open();
        bf->SetMapLoaded();
        window->Show();
        StepFor(20);
        // Open clear ground (terrain 2) if the demo map has such a stretch, else any open land.
        const uint8_t leg = equipmentRow(MobileRowOfClass(INFANTRY, 0)).moveMode;
        // The second search runs only if the first finds nothing. The hex found goes to base, from
        // which the tests measure their positions.
        ASSERT_TRUE(findOpenGround(leg, 2, base) || findOpenGround(leg, -1, base)) << "no open ground on the demo map";
        // The view starts 6 columns left of base and 4 rows above it, so that hexes at negative
        // offsets such as At(-4, 4) are on screen as well and can be clicked.
        bf->SetScrollPosition(base.mX - 6, base.mY - 4);
        StepFor(20);
        infantry = MobileRowOfClass(INFANTRY, 0);
        ASSERT_NE(infantry, 0);
        // Opening, showing and scrolling the pane may have left entries, so the log is emptied for
        // the test.
        seams.log.Clear();
    }
    // The hooks, flags and marks are globals that outlive the fixture, so they are put back here,
    // before the base fixture takes down its own part.
    void TearDown() override
    {
        gBattlefieldClickHooks = BattlefieldClickHooks{};
        gMapShowUnitHook = nullptr;
        // The list is a member of this fixture and goes away with it, so the pointer must not
        // outlast it.
        gCalls = nullptr;
        computerMoving = 0;
        seams.records.replaying = false;
        targetCount = 0;
        resetMapSelectionFlags();
        MapViewTest::TearDown();
    }

    // The hex at (dx, dy) from the open ground's centre.
    zPoint At(int dx, int dy) const { return zPoint(base.mX + dx, base.mY + dy); }

    // The reference is to the live record, the one the pane selects. A test can change strength or
    // hasActed through it after placing, and reads the results of a click from it.
    UnitRecord& Place(uint16_t slot, uint8_t side, const zPoint& hex, uint16_t row)
    {
        return placeFreshUnit(slot, side, hex, row);
    }
    // Spotted marks over the whole map, so that every enemy counts as seen.
    static void SpotEverything()
    {
        // The mark is added with OR, so the tile bits and other marks of each word stay.
        for (uint16_t& word : gmMap) word = uint16_t(word | kSpottedMark);
    }

    // A synthetic click on a hex: button 0 left, 1 right, 2 middle.
    void ClickHex(const zPoint& hex, int button = 0)
    {
        zRect r;
        bf->HexToPixelRect(r, hex.mX, hex.mY);
        // The click lands on the top left point of the hex's rectangle, turned from pane into
        // screen coordinates. The hex has to be inside the view, or the click misses the pane.
        const GdiPoint p = ScreenOf(bf, r.mLeft, r.mTop);
        headless->Click(p.x, p.y, button);
        // The window system gets time to deliver the click, so that the checks after it see the
        // finished result.
        StepFor(30);
    }
    // Control is held through the whole click, its delivery included. It is released and stepped
    // afterwards so that the next click is a plain one.
    void ControlClickHex(const zPoint& hex)
    {
        headless->KeyDown(WsKey::Control);
        ClickHex(hex);
        headless->KeyUp(WsKey::Control);
        StepFor(10);
    }
    // This reads the marks on the map, not a fresh calculation, so it tells the reach of whatever
    // range was computed last.
    bool Reachable(const zPoint& hex) const { return (getHexFlags(hex.mX, hex.mY) & kReachableMark) != 0; }
    int ReachableCount() const
    {
        int n = 0;
        for (uint32_t cell = 0; cell < mapCellCount(); ++cell) n += (gmMap[cell] & kReachableMark) != 0;
        return n;
    }
    // The calls of the log that begin with the prefix.
    std::vector<std::string> Logged(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // With a start position of 0, rfind can match only at the beginning of the entry, which
        // makes it a prefix test.
        for (const std::string& entry : seams.log.calls)
            if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
        return out;
    }
    // Builds an entry in the form the log uses: the name, then each value after a space. Call("X",
    // {4, 0, 3}) gives "X 4 0 3". The values pass as long, so a uint8_t is written as a number and
    // not as a character.
    static std::string Call(const std::string& name, std::initializer_list<long> values)
    {
        std::string s = name;
        for (long v : values) {
            s.push_back(' ');
            s.append(std::to_string(v));
        }
        return s;
    }

    ClickPane* bf = nullptr;
    // Centre of the open ground found in SetUp; At() counts from here.
    zPoint base;
    uint16_t infantry = 0;
    // The hook calls in the order they came. Tests compare the whole list, so an extra, missing or
    // misplaced call fails.
    std::vector<std::string> calls;
};

// Follows one selection from the first click to letting go, and checks that nothing of it is left
// on the map.
TEST_F(ClicksTest, ClickSelectsAUnitAndShowsItsReachAClickAwayLetsAnIdleUnitGo)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    UseArtPalette(window);
    shadeOutsideRange = 1;
    ClickHex(base);
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    EXPECT_EQ(bf->SelectedSlot(), 3);
    EXPECT_EQ(bf->Mode(), kSelectionCanAct);
    EXPECT_EQ(selectedUnitSlot, 3);
    EXPECT_EQ(lastNextUnitSlot, 3);
    EXPECT_TRUE(bf->CanMove());
    EXPECT_TRUE(Reachable(At(1, 0)));
    // A hex has six neighbours, so more than 6 marked hexes means that the reach goes beyond the
    // ring around the unit.
    EXPECT_GT(ReachableCount(), 6);
    EXPECT_EQ(bf->MovesShown(), movesOf(3, 0));
    EXPECT_EQ(calls, (std::vector<std::string>{"show unit", "buttons 3"}));
    EXPECT_EQ(Logged("Records.FlushJournal"), (std::vector<std::string>{"Records.FlushJournal 3"}));
    SaveScreen("battlefield-selected-unit-reach");
    shadeOutsideRange = 0;

    // A click on the unit itself keeps it; one far outside its reach lets it go, and its reach goes with it.
    ClickHex(base);
    EXPECT_EQ(bf->GetSelectedUnit(), &own);
    const zPoint far = At(6, 3);
    // If this hex were within reach, the click would be an order to move and not one to let go, so
    // the distance is checked first.
    ASSERT_FALSE(Reachable(far));
    ClickHex(far);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(ReachableCount(), 0);
    // Letting go of a unit that did nothing does not finish it.
    EXPECT_EQ(own.hasActed, 0);
}

// Follows a move from its order to the end of the unit's orders: the journal entry, the lost
// entrenchment, the undo copy, the spotted hexes, and a selection that a stray click does not end.
TEST_F(ClicksTest, MoveIsJournalledSpotsAlongThePathAndKeepsTheUnitSelectedUntilRightClick)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    // With no unit left on side 1, the right click at the end would end the battle and the turn,
    // and endTurns would not stay 0.
    Place(8, 1, At(6, 4), infantry);
    // Values other than 0, so that their loss by the move shows and the undo copy can be told from
    // the moved record.
    own.entrenchment = 2;
    own.entrenchProgress = 9;
    ClickHex(base);
    const zPoint to = At(2, 0);
    ASSERT_TRUE(Reachable(to));
    // Selecting the unit writes entries of its own, which should not mix with those of the move.
    seams.log.Clear();
    ClickHex(to);
    EXPECT_EQ(Logged("Records.PostUnitMove"),
              (std::vector<std::string>{Call("Records.PostUnitMove", {UNIT_MOVE, 0, 3, base.mX, base.mY, to.mX, to.mY})}));
    EXPECT_EQ(own.x, to.mX);
    EXPECT_EQ(own.y, to.mY);
    EXPECT_EQ(own.hasMoved, 1);
    EXPECT_EQ(own.entrenchment, 0);
    EXPECT_EQ(own.entrenchProgress, 0);
    EXPECT_EQ(selectionMoved, 1);
    EXPECT_FALSE(bf->IsBusy());
    // The undo copy is the record before the move.
    EXPECT_EQ(bf->UndoRecord().x, base.mX);
    EXPECT_EQ(bf->UndoRecord().entrenchment, 2);
    // What the unit saw on the way, from its start to its end.
    EXPECT_NE(getHexFlags(base.mX, base.mY - 1) & kSpottedMark, 0);
    EXPECT_NE(getHexFlags(to.mX + 1, to.mY) & kSpottedMark, 0);
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    EXPECT_FALSE(bf->CanMove()) << "a unit that has moved has no reach left";

    // Clicking elsewhere after the move keeps the selection; the right button ends the unit's orders.
    ClickHex(At(-3, 2));
    EXPECT_EQ(bf->GetSelectedUnit(), &own);
    seams.log.Clear();
    ClickHex(At(-3, 2), 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    // Ending the orders does not give the move back.
    EXPECT_EQ(own.hasMoved, 1);
    EXPECT_GE(seams.log.Count("Shell.UpdateButtonBar 0"), 1u);
    EXPECT_EQ(bf->endTurns, 0);
}

// A mounted unit has two possible reaches, its own and its transport's. The test compares the
// marks shown by the click with a range computed on purpose for the mounted mode.
TEST_F(ClicksTest, MountedUnitMovesWithItsTransportsReach)
{
    const uint16_t truck = MobileRowOfClass(TRUCK, 0);
    ASSERT_NE(truck, 0);
    UnitRecord& own = Place(3, 0, base, infantry);
    own.transport = truck;
    own.mode = MODE_MOUNTED;
    Place(8, 1, At(7, 4), infantry);
    // Whatever range mode the last range (the computer's, say) was computed with.
    moveRangeMode = MODE_EMBARKED;
    ClickHex(base);
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    EXPECT_TRUE(bf->CanMove());
    EXPECT_EQ(bf->MovesShown(), equipmentRow(truck).maxMove);
    // The marks are copied out first because computeMoveRange below writes its result into the
    // same map words.
    std::vector<uint16_t> shown(gmMap, gmMap + mapCellCount());
    for (uint16_t& word : shown) word &= kReachableMark;
    // The reach shown is the transport's.
    moveRangeMode = MODE_MOUNTED;
    computeMoveRange(own.x, own.y, 0, 3, false);
    std::vector<uint16_t> mounted(gmMap, gmMap + mapCellCount());
    // Only the reachable marks are compared; tile bits and other marks are masked out of both
    // copies.
    for (uint16_t& word : mounted) word &= kReachableMark;
    EXPECT_EQ(shown, mounted);

    // The last hit wins, so the farthest reachable hex of the row within 4 columns is taken. If
    // columns 1 to 3 are reachable and 4 is not, the unit goes to At(3, 0).
    zPoint to = base;
    for (int dx = 1; dx <= 4; ++dx)
        if (Reachable(At(dx, 0))) to = At(dx, 0);
    ASSERT_NE(to, base);
    seams.log.Clear();
    ClickHex(to);
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove 4 0 3"), 1u);
    EXPECT_EQ(own.x, to.mX);
    EXPECT_EQ(own.mode, MODE_MOUNTED);
}

// Covers the attack made before any move; the attack after a move has the test that follows.
TEST_F(ClicksTest, AttackBeforeAMoveKeepsTheUnitAttackAfterAMoveFinishesIt)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    UnitRecord& enemy = Place(8, 1, At(1, 0), infantry);
    enemy.strength = 12;
    // The marks have to be there before the selecting click, as the targets are counted right
    // after it.
    SpotEverything();
    ClickHex(base);
    ASSERT_EQ(targetCount, 1);
    // The pointer over the enemy chooses it, with the target cursor.
    zRect r;
    bf->HexToPixelRect(r, At(1, 0).mX, At(1, 0).mY);
    const GdiPoint over = ScreenOf(bf, r.mLeft, r.mTop);
    // Moving the pointer is enough to choose the target and change the cursor; no button is
    // pressed yet.
    headless->MoveMouse(over.x, over.y);
    StepFor(30);
    EXPECT_EQ(chosenTarget, 8);
    EXPECT_EQ(GetCursorSystem().GetCurrent(), bf->TargetCursor()->GetHandle());

    seams.log.Clear();
    // Combat changes both records in place, so the strengths are copied first. The loss entries
    // hold the value before and after.
    const uint8_t ownBefore = own.strength, enemyBefore = enemy.strength;
    ClickHex(At(1, 0));
    const std::vector<std::string> combat = Logged("Records.PostCombat");
    ASSERT_EQ(combat.size(), 1u);
    EXPECT_EQ(combat[0], Call("Records.PostCombat", {COMBAT, 0, 0, 3, 8, At(1, 0).mX, At(1, 0).mY}));
    // The expected entries follow from what the combat really did: one for each side whose
    // strength changed, the defender's (0) before the attacker's (1). A defender falling from 12
    // to 9 beside an unhurt attacker gives a single entry ending in "8 0 12 9".
    std::vector<std::string> losses;
    if (enemy.strength != enemyBefore)
        losses.push_back(Call("Records.PostLosses", {LOSSES, 0, 3, 8, 0, enemyBefore, enemy.strength}));
    if (own.strength != ownBefore)
        losses.push_back(Call("Records.PostLosses", {LOSSES, 0, 3, 8, 1, ownBefore, own.strength}));
    EXPECT_EQ(Logged("Records.PostLosses"), losses);
    EXPECT_EQ(selectionFired, 1);
    // The combat's rolls were kept in a fresh outcome record for the journal.
    const CombatOutcome& outcome = shellSeam().GetCombatOutcome();
    EXPECT_EQ(outcome.IsRecording(), 1);
    // How many rolls are made and where they are stored is left open; one set cell is enough.
    bool rolled = false;
    for (uint32_t row = 0; row < CombatOutcome::kRows; ++row)
        for (uint32_t column = 0; column < CombatOutcome::kColumns; ++column)
            rolled = rolled || outcome.IsTableValueSet(row, column);
    EXPECT_TRUE(rolled);
    // The set-up has the attacker outlive its attack (the seed is fixed): a rules change that kills it fails here.
    ASSERT_GT(own.strength, 0) << "the attacker fell: the set-up no longer shows what follows an attack";
    // Not moved yet: still selected, it may move but not fire again.
    EXPECT_EQ(bf->GetSelectedUnit(), &own);
    EXPECT_EQ(own.hasActed, 0);
    EXPECT_EQ(targetCount, 1);
    // The log was not cleared after the first attack, so a count of 1 means that this click added
    // none.
    ClickHex(At(1, 0));
    EXPECT_EQ(Logged("Records.PostCombat").size(), 1u) << "one attack per selection";
}

// The same unit first moves onto a town and then attacks from it, so the end of its orders has a
// hex to capture.
TEST_F(ClicksTest, AttackAfterAMoveFinishesTheUnitAndTakesItsHex)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    own.strength = 15;
    // The enemy stands one column past the town: it comes next to the unit only after the move.
    // Strength 1 against 15 makes it likely that the attacker lives to take the town.
    Place(8, 1, At(3, 0), infantry).strength = 1;
    // Should the enemy in slot 8 fall, side 1 still has this unit, so the end of the orders does
    // not end the battle too.
    Place(9, 1, At(-4, 4), infantry);
    // The hex the unit moves to is an enemy town.
    const zPoint town = At(2, 0);
    setMapData(town.mX, town.mY, FLAG_LAYER, 7);
    setMapData(town.mX, town.mY, OWNER_LAYER, 1);
    SpotEverything();
    ClickHex(base);
    ASSERT_TRUE(Reachable(town));
    ClickHex(town);
    ASSERT_EQ(own.x, town.mX);
    ASSERT_TRUE(bf->IsTarget(8));
    seams.log.Clear();
    ClickHex(At(3, 0));
    EXPECT_EQ(Logged("Records.PostCombat").size(), 1u);
    EXPECT_EQ(own.hasActed, 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    // A fallen attacker has no hex to take, so the capture is looked for only if it lived.
    if (own.strength > 0) {
        EXPECT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 0) << "the capture step follows the attack";
        EXPECT_EQ(seams.log.Count("Records.PostCapture"), 1u);
    }
}

TEST_F(ClicksTest, ArtilleryBesideTheDefenderFiresInSupport)
{
    const uint16_t artillery = MobileRowOfClass(ARTILLERY, 0);
    ASSERT_NE(artillery, 0);
    Place(3, 0, base, infantry);
    Place(8, 1, At(1, 0), infantry);
    // The artillery is next to the defender but two columns from the attacker, so it takes part as
    // a supporter and not as the unit attacked.
    Place(9, 1, At(2, 0), artillery);
    SpotEverything();
    ClickHex(base);
    ASSERT_TRUE(bf->IsTarget(8));
    seams.log.Clear();
    ClickHex(At(1, 0));
    const std::vector<std::string> entries = seams.log.calls;
    // The size of the list stands for not found. The loop keeps the first support entry and the
    // last combat entry: support at 0 and combat at 3 would pass, the other way round would fail.
    size_t support = entries.size(), combat = entries.size();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].rfind("Records.PostSupportFire", 0) == 0 && support == entries.size()) support = i;
        if (entries[i].rfind("Records.PostCombat", 0) == 0) combat = i;
    }
    ASSERT_LT(support, entries.size()) << "no support fire";
    EXPECT_EQ(entries[support], Call("Records.PostSupportFire", {SUPPORT_FIRE, At(2, 0).mX, At(2, 0).mY, ARTILLERY}));
    EXPECT_LT(support, combat) << "support fire is part of the attack the journal records after it";
}

// The enemy is kept out of sight while the range and targets are worked out, so the player can
// order a move that runs into it.
TEST_F(ClicksTest, HiddenEnemyOnThePathIsASurpriseContactThatFinishesTheMover)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    own.strength = 12;
    UnitRecord& hidden = Place(8, 1, At(1, 0), infantry);
    // Both fields are cleared and the option is switched on before the first click, as selecting
    // already decides what counts as a target.
    hidden.seen = 0;
    hidden.visible = 0;
    hiddenUnitsOption = 1;
    ClickHex(base);
    EXPECT_FALSE(bf->IsTarget(8)) << "an unseen enemy is no target";
    ClickHex(base);   // the click chose nothing: the unit is still selected
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    const zPoint beyond = At(2, 0);
    ASSERT_TRUE(Reachable(At(1, 0)) || Reachable(beyond));
    seams.log.Clear();
    // Depending on the ground, the hex behind the enemy may be out of reach. Then the click goes
    // to the enemy's own hex, which may be marked because the enemy is unknown.
    ClickHex(Reachable(beyond) ? beyond : At(1, 0));
    EXPECT_EQ(seams.log.Count("Records.PostUnitMove"), 1u);
    EXPECT_EQ(selectionFired, 1);
    EXPECT_EQ(own.hasActed, 1);
    EXPECT_EQ(own.hasMoved, 1);
    // The mover has to stop short: the two units do not end up on one hex.
    EXPECT_FALSE(own.x == hidden.x && own.y == hidden.y);
    const std::vector<std::string> combat = Logged("Records.PostCombat");
    ASSERT_EQ(combat.size(), 1u) << "both infantry can fire: one combat";
    // The first 22 characters are the name and the first two values; slots and hex are left open.
    // The second value is 2 for a surprise contact, where an attack on a chosen target has 0 and
    // the bomber's attack on the hex below has 1.
    EXPECT_EQ(combat[0].substr(0, 22), "Records.PostCombat 5 2");
    hiddenUnitsOption = 0;
}

TEST_F(ClicksTest, LevelBomberAttacksTheEnemySupplyHexBelowItOnlyUnderAClearSky)
{
    const uint16_t bomber = MobileRowOfClass(LVLBOMBER, 1);
    ASSERT_NE(bomber, 0);
    UnitRecord& own = Place(3, 0, base, bomber);
    setMapData(base.mX, base.mY, SUPPLY_LAYER, 3);
    setMapData(base.mX, base.mY, OWNER_LAYER, 1);
    ASSERT_EQ(getMapData(base.mX, base.mY, SUPPLY_LAYER), 3) << "the demo map has no supply layer to write";
    // The air level is in front, so clicks on the hex concern the aircraft.
    viewAirLevel = 1;
    struct Case {
        uint32_t sky;
        bool attacks;
    };
    // The refused case comes first, since it leaves the bomber's attack unused for the second one.
    for (const Case& c : {Case{SKY_OVERCAST + 1, false}, Case{SKY_CLEAR, true}}) {
        SCOPED_TRACE(c.sky);
        currentSky = c.sky;
        // The right click ends whatever selection the pass before left, so that each pass starts
        // with a new one. Of the next two clicks on the same hex, the first selects and the second
        // orders the attack.
        ClickHex(base, 1);
        ClickHex(base);
        ASSERT_EQ(bf->GetSelectedUnit(), &own);
        seams.log.Clear();
        ClickHex(base);
        const std::vector<std::string> combat = Logged("Records.PostCombat");
        if (!c.attacks) {
            EXPECT_TRUE(combat.empty());
            continue;
        }
        ASSERT_EQ(combat.size(), 1u);
        // No unit is attacked, so kNoCombatSlot takes the place of the defender's slot, and the
        // hex is the bomber's own.
        EXPECT_EQ(combat[0], Call("Records.PostCombat", {COMBAT, 1, 0, 3, kNoCombatSlot, base.mX, base.mY}));
        EXPECT_EQ(selectionFired, 1);
        EXPECT_EQ(bf->GetSelectedUnit(), &own) << "not moved: still selected";
    }
}

TEST_F(ClicksTest, EmbarkedUnitLeavesItsShipBesideItOrStaysAboardWhenTheHexIsTooFar)
{
    // Ships are found by how they move, whatever their class, so MobileRowOfClass does not serve
    // here. The loop stops at the first match.
    uint16_t ship = 0;
    for (uint16_t row = 1; row < kEquipmentRows && ship == 0; ++row)
        if (equipmentTable[row].name[0] != 0 && equipmentTable[row].moveMedium == 0 &&
            equipmentTable[row].moveMode == NAVAL)
            ship = row;
    ASSERT_NE(ship, 0);
    UnitRecord& own = Place(3, 0, base, infantry);
    own.mode = MODE_EMBARKED;
    own.carrier = ship;
    // A landing gives the ship back to the side's stock, which goes from 2 to 3.
    seaTransports[0] = 2;
    struct Case {
        zPoint hex;
        bool lands;
    };
    // The hex too far away is tried first: the unit stays aboard and can be used again, while a
    // landing finishes it.
    for (const Case& c : {Case{At(4, 0), false}, Case{At(1, 0), true}}) {
        SCOPED_TRACE(c.hex.mX);
        bf->SelectUnit(3);
        ASSERT_EQ(bf->GetSelectedUnit(), &own);
        // Set after selecting, because a selection sets a mode of its own.
        bf->SetMode(kSelectionDisembark);
        seams.log.Clear();
        ClickHex(c.hex);
        EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
        if (!c.lands) {
            EXPECT_EQ(own.mode, MODE_EMBARKED);
            EXPECT_EQ(own.x, base.mX);
            EXPECT_EQ(seams.log.Count("Records.PostDisembark"), 0u);
            continue;
        }
        // The last two values are the drift decision and index, which are 0 for a landing from a
        // ship.
        EXPECT_EQ(Logged("Records.PostDisembark"),
                  (std::vector<std::string>{Call("Records.PostDisembark", {DISEMBARK, 0, 3, c.hex.mX, c.hex.mY, 0, 0})}));
        EXPECT_EQ(own.mode, MODE_OWN);
        EXPECT_EQ(own.carrier, 0);
        EXPECT_EQ(own.x, c.hex.mX);
        EXPECT_EQ(seaTransports[0], 3);
        EXPECT_EQ(own.hasActed, 1);
        EXPECT_NE(getHexFlags(c.hex.mX, c.hex.mY) & kSpottedMark, 0);
    }
}

TEST_F(ClicksTest, ParatroopsJumpBesideTheirPlaneAndMayDrift)
{
    const uint16_t plane = MobileRowOfClass(AIRTRANS, 1);
    ASSERT_NE(plane, 0);
    UnitRecord& own = Place(3, 0, base, infantry);
    own.mode = MODE_EMBARKED;
    own.carrier = plane;
    airTransports[0] = 0;
    viewAirLevel = 1;
    bf->SelectUnit(3);
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    bf->SetMode(kSelectionDisembark);
    const zPoint jump = At(0, 1);
    ClickHex(jump);
    const std::vector<std::string> posts = Logged("Records.PostDisembark");
    ASSERT_EQ(posts.size(), 1u);
    // The journal holds the hex that was clicked, not the one where the unit came down. The drift
    // values are read from the globals the jump left behind, so the check holds with or without a
    // drift.
    EXPECT_EQ(posts[0], Call("Records.PostDisembark", {DISEMBARK, 0, 3, jump.mX, jump.mY, driftDecision, driftIndex}));
    EXPECT_EQ(airTransports[0], 1);
    // The unit is on the ground now, and the view goes down with it.
    EXPECT_EQ(viewAirLevel, 0);
    EXPECT_EQ(own.mode, MODE_OWN);
    EXPECT_EQ(own.carrier, 0);
    EXPECT_LE(hexDistance(own.x, own.y, jump.mX, jump.mY), 1) << "a drift goes one hex at most";
    EXPECT_EQ(own.hasActed, 1);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
}

TEST_F(ClicksTest, RightClickOnTheEnemysLastVictoryHexCapturesItAndEndsTheTurn)
{
    const zPoint town = At(0, 0);
    UnitRecord& own = Place(3, 0, town, infantry);
    // Side 1 keeps a unit, so the victory can come only from the captured hex; outcomeByCapture
    // tells this from a win by having no enemy left.
    Place(8, 1, At(5, 3), infantry);
    setMapData(town.mX, town.mY, FLAG_LAYER, 7);
    setMapData(town.mX, town.mY, OWNER_LAYER, 1);
    victoryHexes[0] = {uint16_t(town.mX), uint16_t(town.mY)};
    // The kNoHex entry closes the list, which makes the town the only victory hex and so the last
    // one to take.
    victoryHexes[1] = {kNoHex, kNoHex};
    cityHexes[0] = CityHex{uint16_t(town.mX), uint16_t(town.mY), 0, 1, {0, 0}, {0, 0}};
    cityHexCount = 1;
    ClickHex(town);
    ASSERT_EQ(bf->GetSelectedUnit(), &own);
    ClickHex(town, 1);
    EXPECT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 0);
    EXPECT_EQ(scenarioOutcome, 2);
    EXPECT_EQ(outcomeByCapture, 1);
    EXPECT_EQ(bf->endTurns, 1);
}

TEST_F(ClicksTest, BattleEndsAtTheNextRightClickOnceTheEnemyHasNoUnitLeft)
{
    Place(3, 0, base, infantry);
    // A right click with nothing selected takes no hex for slot 0's unit standing on an enemy town.
    const zPoint town = At(2, 2);
    // Slot 0 is chosen on purpose: if having no selection were taken for slot 0, this unit would
    // capture the town it stands on.
    Place(0, 0, town, infantry);
    setMapData(town.mX, town.mY, FLAG_LAYER, 7);
    setMapData(town.mX, town.mY, OWNER_LAYER, 1);
    ClickHex(At(-2, 1), 1);
    EXPECT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 1);
    EXPECT_EQ(scenarioOutcome, 2) << "no enemy unit at all";
    // The win comes from the missing enemy units and not from a hex, so this stays 0.
    EXPECT_EQ(outcomeByCapture, 0);
    EXPECT_EQ(bf->endTurns, 1);
}

// With a unit selected, a click on another own unit that can still act selects that unit and ends the first one's
// orders where it stands: its hex is taken, the journal marked, and the battle may be over (here no enemy unit is
// left). A finished unit clicked instead leaves the moved unit selected.
TEST_F(ClicksTest, AnotherOwnUnitClickedTakesTheFirstUnitsHexAndSelectsIt)
{
    UnitRecord& first = Place(3, 0, base, infantry);
    UnitRecord& second = Place(4, 0, At(-3, 2), infantry);
    const zPoint town = At(2, 0);
    setMapData(town.mX, town.mY, FLAG_LAYER, 7);
    setMapData(town.mX, town.mY, OWNER_LAYER, 1);
    ClickHex(base);
    ASSERT_TRUE(Reachable(town));
    ClickHex(town);
    ASSERT_EQ(first.x, town.mX);
    ASSERT_EQ(bf->GetSelectedUnit(), &first);
    ASSERT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 1) << "the move alone takes no hex";

    // A finished unit cannot be selected, so the click on it must leave everything as it is:
    // selection, owner, journal and turn.
    second.hasActed = 1;
    seams.log.Clear();
    ClickHex(At(-3, 2));
    EXPECT_EQ(bf->GetSelectedUnit(), &first);
    EXPECT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 1);
    EXPECT_TRUE(Logged("Records.FlushJournal").empty());
    EXPECT_EQ(bf->endTurns, 0);

    second.hasActed = 0;
    ClickHex(At(-3, 2));
    EXPECT_EQ(bf->GetSelectedUnit(), &second);
    EXPECT_EQ(bf->SelectedSlot(), 4);
    EXPECT_EQ(getMapData(town.mX, town.mY, OWNER_LAYER), 0);
    EXPECT_EQ(seams.log.Count("Records.PostCapture"), 1u);
    // The one flush names slot 3, whose orders end, and not slot 4, which is selected.
    EXPECT_EQ(Logged("Records.FlushJournal"), (std::vector<std::string>{"Records.FlushJournal 3"}));
    EXPECT_EQ(scenarioOutcome, 2) << "no enemy unit at all";
    EXPECT_EQ(outcomeByCapture, 0);
    EXPECT_EQ(bf->endTurns, 1);
}

TEST_F(ClicksTest, StackPicksTheSurfaceUnitUnlessItIsFinishedAndTheAirUnitIsNot)
{
    const uint16_t fighter = MobileRowOfClass(FIGHTER, 1);
    ASSERT_NE(fighter, 0);
    UnitRecord& ground = Place(3, 0, base, infantry);
    UnitRecord& air = Place(4, 0, base, fighter);
    ClickHex(base);
    EXPECT_EQ(bf->GetSelectedUnit(), &ground);
    EXPECT_EQ(viewAirLevel, 0);
    // Ends the first selection, so that the next click chooses from the stack anew.
    ClickHex(base, 1);
    ground.hasActed = 1;
    ClickHex(base);
    EXPECT_EQ(bf->GetSelectedUnit(), &air);
    EXPECT_EQ(viewAirLevel, 1) << "the selection brings its level to the front";
}

TEST_F(ClicksTest, PlacementClicksGoToThePurchaseOrTheDeploymentWindow)
{
    Place(3, 0, base, infantry);
    // Static, because the hooks' lambdas capture nothing and could not reach ordinary locals. The
    // loop sets them for each case.
    static bool purchasing, deploying;
    gBattlefieldClickHooks.isPlacingPurchase = [] { return purchasing; };
    gBattlefieldClickHooks.isDeploymentTurn = [] { return deploying; };
    gBattlefieldClickHooks.endPurchasePlacement = [] { Note("end purchase"); };
    gBattlefieldClickHooks.placePurchasedUnit = [](int32_t c, int32_t r) {
        Note("buy at " + std::to_string(c) + "," + std::to_string(r));
    };
    gBattlefieldClickHooks.placeDeployedUnit = [](int32_t c, int32_t r, bool noAdvance) {
        Note("deploy at " + std::to_string(c) + "," + std::to_string(r) + (noAdvance ? " stay" : ""));
    };
    gBattlefieldClickHooks.pickUpDeployedUnit = [](int32_t c, int32_t r) {
        Note("pick up " + std::to_string(c) + "," + std::to_string(r));
    };
    // Only the second hex gets the reachable mark, which serves here as the sign of a hex where a
    // bought unit may be placed.
    const zPoint open = At(1, 0), marked = At(-1, 1);
    const std::string o = std::to_string(open.mX) + "," + std::to_string(open.mY);
    const std::string m = std::to_string(marked.mX) + "," + std::to_string(marked.mY);
    struct Case {
        bool purchase;
        zPoint hex;
        int button;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, open, 0, {}},   // not a placeable hex
        {true, marked, 0, {"buy at " + m}},
        {true, open, 1, {"end purchase"}},
        {true, marked, 2, {}},   // the middle button does nothing
        {false, open, 0, {"deploy at " + o}},
        {false, open, 1, {"pick up " + o}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calls.empty() ? std::string("nothing") : c.calls[0]);
        purchasing = c.purchase;
        deploying = !c.purchase;
        // Set again for each case, since the click before may have cleared it.
        setHexFlags(marked.mX, marked.mY, uint16_t(getHexFlags(marked.mX, marked.mY) | kReachableMark));
        calls.clear();
        ClickHex(c.hex, c.button);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(bf->GetSelectedUnit(), nullptr) << "placing never selects";
    }
    // The deployment flag is still on from the last case, so this click too goes to the placement
    // hooks.
    ClickHex(base);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr) << "not even an own unit";
}

// SelectUnit follows the player's rules and refuses a finished unit. FocusUnit takes one, and
// scrolls and reports only while showMovesOption is on.
TEST_F(ClicksTest, FocusSelectsForTheComputerAndShowsItOnlyWhileMovesAreWatched)
{
    UnitRecord& own = Place(3, 0, base, infantry);
    own.hasActed = 1;
    bf->SelectUnit(3);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr) << "a finished unit is not selected";
    EXPECT_EQ(bf->Mode(), kSelectionIdle);

    showMovesOption = 0;
    // A value that none of the units here has as its slot, so any write to it would show.
    lastNextUnitSlot = 77;
    const zPoint scroll = bf->ScrollPosition();
    UnitRecord& far = Place(5, 0, At(14, 9), infantry);
    calls.clear();
    bf->FocusUnit(5);
    EXPECT_EQ(bf->GetSelectedUnit(), &far);
    EXPECT_EQ(bf->Mode(), kSelectionCanAct);
    EXPECT_EQ(selectedUnitSlot, 5);
    EXPECT_EQ(lastNextUnitSlot, 77) << "the next-unit search keeps its place";
    EXPECT_EQ(bf->ScrollPosition(), scroll) << "unwatched: no scrolling";
    EXPECT_TRUE(calls.empty());

    showMovesOption = 1;
    bf->FocusUnit(3);
    EXPECT_EQ(bf->GetSelectedUnit(), &own) << "even finished";
    // The unit before is let go, then this one shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"show none", "show unit", "buttons 3"}));
    calls.clear();
    // The unit is selected already, so nothing is shown a second time.
    bf->FocusUnitIfOther(3);
    EXPECT_TRUE(calls.empty());
    bf->FocusUnitIfOther(5);
    EXPECT_EQ(bf->GetSelectedUnit(), &far);
    EXPECT_NE(bf->ScrollPosition(), scroll) << "watched: it is brought into view";
}

TEST_F(ClicksTest, ControlClickOnlyCentresTheMap)
{
    Place(3, 0, base, infantry);
    const zPoint before = bf->ScrollPosition();
    ControlClickHex(At(4, 3));
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_NE(bf->ScrollPosition(), before);
    ControlClickHex(base);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr) << "not even on an own unit";
}

TEST_F(ClicksTest, ClicksOffTheMapOrWhileTheGameIsNotTheClickersAreRefused)
{
    Place(3, 0, base, infantry);
    zRect r;
    bf->HexToPixelRect(r, base.mX, base.mY);
    // The handler is called directly, not through the window system, because its return value is
    // checked: false for a refused click, true for one taken.
    auto press = [&](const zPoint& at) {
        zEvent event(at);
        event.Set(zEvent::kStatePressed, zEvent::kButtonLeft, 1);
        return bf->MouseDown(event);
    };
    const zPoint onUnit(r.mLeft, r.mTop);
    struct Case {
        const char* what;
        uint8_t* flag;
    };
    // The pane's busy state is set by a call and not through a global, so this local stands in for
    // it in the table and is passed on by SetBusy below.
    uint8_t busy = 0;
    for (const Case& c : {Case{"computer", &computerMoving}, Case{"busy", &busy}}) {
        SCOPED_TRACE(c.what);
        *c.flag = 1;
        bf->SetBusy(busy != 0);
        EXPECT_FALSE(press(onUnit));
        EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
        *c.flag = 0;
        bf->SetBusy(false);
    }
    seams.records.replaying = true;
    EXPECT_FALSE(press(onUnit));
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    seams.records.replaying = false;
    // The same press is taken once the flags are down, which shows that the refusals came from
    // them and not from the place clicked.
    EXPECT_TRUE(press(onUnit));
    EXPECT_NE(bf->GetSelectedUnit(), nullptr);
    // A map that ends inside the pane: a click past its last column.
    bf->SetContentSize(4, 4);
    bf->SetScrollPosition(0, 0);
    zRect past;
    bf->HexToPixelRect(past, 6, 1);
    EXPECT_FALSE(press(zPoint(past.mLeft, past.mTop)));
    bf->HexToPixelRect(past, 2, 1);
    EXPECT_TRUE(press(zPoint(past.mLeft, past.mTop)));
}

TEST_F(ClicksTest, AllocationFailureEndsInTheOutOfMemoryNoticeAndTheEmergencySave)
{
    Place(3, 0, base, infantry);
    // The hook runs inside the selection, so its exception comes up within the click handler.
    gMapShowUnitHook = [](const UnitRecord*) { ThrowException(exNilPtr); };
    ClickHex(base);
    EXPECT_EQ(seams.log.Count("Shell.ReportOutOfMemory"), 1u);
    EXPECT_EQ(seams.log.Count("Shell.PanicSave 1"), 1u);
    // Any other failure is not the handler's.
    gMapShowUnitHook = [](const UnitRecord*) { ThrowExceptionByName("exFileError"); };
    bf->EndUnitOrders(true);
    zRect r;
    bf->HexToPixelRect(r, base.mX, base.mY);
    zEvent event(zPoint(r.mLeft, r.mTop));
    event.Set(zEvent::kStatePressed, zEvent::kButtonLeft, 1);
    // Called directly so that the exception reaches this check without passing through the window
    // system.
    EXPECT_THROW(bf->MouseDown(event), zException);
}

TEST_F(ClicksTest, NextUnitSelectsTheNextAbleUnitAndKeysDeselectAndScroll)
{
    UnitRecord& first = Place(3, 0, base, infantry);
    // Slot 5 lies between the two able units, so the search has to step over it to get from 3 to
    // 7.
    Place(5, 0, At(1, 1), infantry).hasActed = 1;
    UnitRecord& third = Place(7, 0, At(-1, 1), infantry);
    bf->NextUnit();
    EXPECT_EQ(bf->GetSelectedUnit(), &first);
    bf->NextUnit();
    EXPECT_EQ(bf->GetSelectedUnit(), &third) << "the finished unit is passed over";
    bf->KeyDown(0x20);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);

    // The hook's lambda captures nothing and reaches the local list through this static pointer.
    static std::vector<int>* pressed;
    std::vector<int> buttons;
    pressed = &buttons;
    gBattlefieldClickHooks.pressReconDirection = [](int32_t b) { pressed->push_back(b); };
    struct Case {
        uint32_t key;
        int button;
        zPoint step;
    };
    for (const Case& c : {Case{0x25, 3, {-1, 0}}, Case{0x26, 1, {0, -1}}, Case{0x27, 5, {1, 0}}, Case{0x28, 7, {0, 1}}}) {
        SCOPED_TRACE(c.key);
        buttons.clear();
        const zPoint before = bf->ScrollPosition();
        // False comes back although the key did its work. Each arrow key does two things: it
        // presses a direction button through the hook and scrolls the map by one hex.
        EXPECT_FALSE(bf->KeyDown(c.key));
        EXPECT_EQ(buttons, std::vector<int>{c.button});
        EXPECT_EQ(bf->ScrollPosition(), zPoint(before.mX + c.step.mX, before.mY + c.step.mY));
    }
}

TEST_F(ClicksTest, AirUnitsFuelRangeMarksHexesWithoutAWayBack)
{
    const uint16_t fighter = MobileRowOfClass(FIGHTER, 1);
    ASSERT_NE(fighter, 0);
    UnitRecord& air = Place(4, 0, base, fighter);
    // Going out costs at least half the movement allowance, however near the hex is.
    const uint32_t half = equipmentRow(fighter).maxMove / 2u;
    specialHexCount = 1;
    // The airfield is 3 columns left of the unit. The dx of the cases counts from the airfield, so
    // dx 5 is the unit's column plus 2.
    specialHexes[0] = SpecialHex{int16_t(base.mX - 3), int16_t(base.mY), 0, 1, 1, 0, 1};
    struct Case {
        int dx;
        uint8_t fuel;
        bool back;
    };
    // The hex 5 columns from the airfield is 2 from the unit: need max(half, 2), back 5.
    const uint32_t need = std::max<uint32_t>(half, 2);
    // With an allowance of 10, half is 5 and need is 5: fuel 10 covers the 5 out and the 5 back,
    // fuel 9 does not. A hex next to the airfield passes even with no fuel.
    for (const Case& c : {Case{1, 0, true}, Case{5, uint8_t(need + 5), true}, Case{5, uint8_t(need + 4), false}}) {
        SCOPED_TRACE(c.dx);
        air.fuel = c.fuel;
        EXPECT_EQ(canReturnToAirfield(air, 4, uint16_t(base.mX + c.dx - 3), uint16_t(base.mY)), c.back);
    }
    // Without an own airfield there is no way back; an enemy one does not count.
    specialHexes[0].owner = 1;
    // Plenty of fuel, so that the refusal can come only from the missing airfield.
    air.fuel = 200;
    EXPECT_FALSE(canReturnToAirfield(air, 4, uint16_t(base.mX + 2), uint16_t(base.mY)));

    // Selecting it marks the reachable hexes it could not return from, only while supply counts.
    air.fuel = 1;
    supplyOption = 1;
    bf->SelectUnit(4);
    int outOfRange = 0;
    // Equality with both bits counts the hexes which are reachable and marked at once; a test for
    // a result other than 0 would accept either mark alone.
    for (uint32_t cell = 0; cell < mapCellCount(); ++cell)
        outOfRange += (gmMap[cell] & (kReachableMark | kSelectionMark)) == (kReachableMark | kSelectionMark);
    EXPECT_GT(outOfRange, 0);
    bf->EndUnitOrders(true);
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    supplyOption = 0;
    bf->SelectUnit(4);
    // Also shows that ending the orders above removed the earlier marks.
    for (uint32_t cell = 0; cell < mapCellCount(); ++cell) ASSERT_EQ(gmMap[cell] & kSelectionMark, 0);
}

// An aircraft of the other side focused before a player looking on (a watched replay) marks its fuel range, is
// reported to the status pane and the control bar and is followed by the view only where the watcher sees it: the
// marks round an unseen one would show where it stands.
TEST_F(ClicksTest, AnUnseenAircraftFocusedBeforeAWatcherMarksNoFuelRangeAndIsNeitherReportedNorFollowed)
{
    const uint16_t fighter = MobileRowOfClass(FIGHTER, 1);
    ASSERT_NE(fighter, 0);
    // SetUp does not set this option, so its value is kept and put back at the end.
    const uint8_t hidden = hiddenUnitsOption;
    hiddenUnitsOption = 1;
    supplyOption = 1;
    // An e-mail game's replay: the other side's turn, of a person, before the watcher of side 0.
    seams.records.replaying = true;
    sideIsComputer[1] = 0;
    currentSide = 1;
    UnitRecord& air = Place(4, 1, base, fighter);
    air.fuel = 1;
    const auto marked = [] {
        int n = 0;
        for (uint32_t cell = 0; cell < mapCellCount(); ++cell) n += (gmMap[cell] & kSelectionMark) != 0;
        return n;
    };

    // Counts the reports to the status pane and to the control bar together, so 2 means one of
    // each.
    const auto reported = [&] {
        return std::count(calls.begin(), calls.end(), "show unit") + std::count(calls.begin(), calls.end(), "buttons 4");
    };
    // The view stands away from the aircraft.
    const zPoint view = bf->ScrollPosition();
    // Picks the corner of the map farthest from the aircraft. With a width of 60 and 14 visible
    // columns, an aircraft in column 40 puts the view at 0 and one in column 20 puts it at 46.
    const zPoint away(base.mX > int32_t(mapWidth) / 2 ? 0 : int32_t(mapWidth) - bf->VisibleCells().mX,
                      base.mY > int32_t(mapHeight) / 2 ? 0 : int32_t(mapHeight) - bf->VisibleCells().mY);
    bf->SetScrollPosition(away);
    ASSERT_NE(bf->HexEdgeFlags(air.x, air.y), 0u) << "the aircraft is out of the view";
    calls.clear();
    bf->FocusUnit(4);
    // Being unseen does not stop the selection itself; only what the watcher could notice is held
    // back.
    EXPECT_EQ(bf->GetSelectedUnit(), &air);
    EXPECT_EQ(marked(), 0) << "the unseen aircraft's fuel range was marked";
    EXPECT_EQ(reported(), 0) << "the unseen aircraft was reported";
    EXPECT_EQ(bf->ScrollPosition(), away) << "the view followed the unseen aircraft";

    bf->EndUnitOrders(true);
    // The aircraft is made fresh again, so that the second focus differs from the first only in
    // the unit that sees it.
    air.hasActed = air.hasMoved = 0;
    Place(3, 0, At(0, 1), infantry);   // the watcher's unit next to it sees it
    calls.clear();
    bf->FocusUnit(4);
    EXPECT_GT(marked(), 0) << "a seen aircraft's fuel range is marked";
    EXPECT_EQ(reported(), 2) << "a seen aircraft is reported";
    EXPECT_NE(bf->ScrollPosition(), away) << "the view follows a seen aircraft";
    bf->SetScrollPosition(view);

    bf->EndUnitOrders(true);
    supplyOption = 0;
    hiddenUnitsOption = hidden;
    currentSide = 0;
}

}  // namespace
