// The e-mail controls of the battlefield pane on a demo scenario, with a records seam that plays back scripted
// move records: a turn played by clicks and the same turn replayed from its journal give the same tables (the
// right button's end of orders with its capture, and the moved flag of the unit selected last, included); how
// far one step goes with and without watched moves; the end-of-turn question and its rewind; the comment;
// and records holding values out of range, which change nothing and end the replay.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "game/model/Captures.h"
#include "framework/graphics/zEvent.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "BattlefieldSupport.h"
#include "MapViewFixture.h"

namespace {

uint16_t InfantryRow()
{
    for (uint16_t row = 1; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentTable[row];
        if (e.equipClass == INFANTRY && e.name[0] != 0 && e.maxMove > 0 && e.moveMedium == 0) return row;
    }
    return 0;
}

// Plays back the scripted records, and keeps what the journal was given, as a move file would.
class ScriptedRecords : public RecordingRecords {
public:
    using RecordingRecords::RecordingRecords;
    std::vector<EMailMove> script;
    size_t next = 0;
    size_t reads = 0;
    int rewinds = 0;
    int finishes = 0;
    int resets = 0;
    std::vector<EMailMove> journal;
    std::string comment;

    bool EMailReadNextMove(EMailMove& move) override
    {
        if (!replaying || next >= script.size()) return false;
        ++reads;
        move = script[next++];
        return true;
    }
    void EMailRewindReplay() override
    {
        ++rewinds;
        next = 0;
    }
    void EMailFinish() override
    {
        ++finishes;
        replaying = false;
    }
    void EMailReset() override
    {
        ++resets;
        replaying = false;
        RecordingRecords::EMailReset();
    }
    int32_t PostComment(uint8_t kind, const char* text) override
    {
        comment = std::to_string(kind) + " " + text;
        return 0;
    }
    int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX,
                         uint16_t toY) override
    {
        EMailMove m;
        m.kind = kind;
        m.side = side;
        m.slot = slot;
        m.x = toX;
        m.y = toY;
        journal.push_back(m);
        return RecordingRecords::PostUnitMove(kind, side, slot, fromX, fromY, toX, toY);
    }
    // The combat's rolls are in the application's outcome record when the click handler posts it.
    int32_t PostCombat(uint8_t kind, uint8_t variant, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                       uint16_t x, uint16_t y) override
    {
        EMailMove m;
        m.kind = kind;
        m.variant = variant;
        m.side = side;
        m.slot = attackerSlot;
        m.defender = defenderSlot;
        m.x = x;
        m.y = y;
        const CombatOutcome& outcome = shellSeam().GetCombatOutcome();
        for (int i = 0; i < EMailMove::kOutcomeValues; ++i) m.outcomeValues[i] = outcome.GetValue(uint32_t(i));
        for (int r = 0; r < EMailMove::kOutcomeRows; ++r)
            for (int c = 0; c < EMailMove::kOutcomeColumns; ++c)
                m.outcomeTable[r][c] = outcome.TableValueAt(uint32_t(r), uint32_t(c));
        journal.push_back(m);
        return RecordingRecords::PostCombat(kind, variant, side, attackerSlot, defenderSlot, x, y);
    }
    // A flush within the turn is a mark of the move file as well.
    void FlushJournal(uint8_t mark) override
    {
        if (mark == FLUSH_MARK) {
            EMailMove m;
            m.kind = mark;
            journal.push_back(m);
        }
        RecordingRecords::FlushJournal(mark);
    }
};

// What a turn changes of the game beyond the units: who holds the flagged hexes, the prestige their capture
// gives, the log of recent captures and the battle's result. Taken and put back whole.
struct GameTables {
    std::vector<std::vector<uint8_t>> units;
    std::vector<uint16_t> owners;
    std::vector<uint16_t> flags;
    uint16_t prestige[2] = {};
    uint16_t captures = 0;
    std::vector<uint8_t> captureLog;
    std::vector<uint8_t> cities;
    uint8_t outcome = 0;
    uint8_t byCapture = 0;

    static GameTables Take()
    {
        GameTables t;
        for (const UnitRecord& u : unitTable) {
            std::vector<uint8_t> bytes(kUnitRecordBytes);
            packUnitRecord(u, bytes.data());
            t.units.push_back(std::move(bytes));
        }
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x) {
                t.owners.push_back(getMapData(x, y, OWNER_LAYER));
                t.flags.push_back(getMapData(x, y, FLAG_LAYER));
            }
        t.prestige[0] = sidePrestige[0];
        t.prestige[1] = sidePrestige[1];
        t.captures = captureCount;
        const auto* log = reinterpret_cast<const uint8_t*>(&capturedHexLog);
        t.captureLog.assign(log, log + sizeof capturedHexLog);
        const auto* cityBytes = reinterpret_cast<const uint8_t*>(cityHexes);
        t.cities.assign(cityBytes, cityBytes + sizeof cityHexes);
        t.outcome = scenarioOutcome;
        t.byCapture = outcomeByCapture;
        return t;
    }
    void Restore() const
    {
        for (size_t i = 0; i < units.size(); ++i) unpackUnitRecord(units[i].data(), unitTable[i]);
        size_t i = 0;
        for (uint32_t y = 0; y <= mapHeight; ++y)
            for (uint32_t x = 0; x <= mapWidth; ++x, ++i) {
                setMapData(x, y, OWNER_LAYER, owners[i]);
                setMapData(x, y, FLAG_LAYER, flags[i]);
            }
        sidePrestige[0] = prestige[0];
        sidePrestige[1] = prestige[1];
        captureCount = captures;
        std::memcpy(&capturedHexLog, captureLog.data(), captureLog.size());
        std::memcpy(cityHexes, cities.data(), cities.size());
        scenarioOutcome = outcome;
        outcomeByCapture = byCapture;
    }
    bool operator==(const GameTables&) const = default;
};

class ButtonShell : public RecordingShell {
public:
    using RecordingShell::RecordingShell;
    std::vector<std::string> buttons;
    void DisableMainButton(int32_t button) override { buttons.push_back("off " + std::to_string(button)); }
    void EnableMainButton(int32_t button) override { buttons.push_back("on " + std::to_string(button)); }
    void EnableTurnButtons(bool on) override { buttons.push_back(on ? "turn on" : "turn off"); }
    void CmdNewGame(bool) override { buttons.push_back("new game"); }
};

class CommentWindows : public RecordingWindows {
public:
    using RecordingWindows::RecordingWindows;
    int32_t answer = 1;
    std::string typed;
    std::vector<std::string> shown;
    int32_t RunEmailComment(char* text, size_t capacity, bool editable) override
    {
        shown.push_back(std::string(editable ? "edit " : "show ") + text);
        if (editable && answer == 0) {
            std::strncpy(text, typed.c_str(), capacity - 1);
            text[capacity - 1] = 0;
        }
        return answer;
    }
};

class EMailPane : public BattlefieldPane {
public:
    using BattlefieldPane::BattlefieldPane;
    void EndTurn() override { ++endTurns; }
    int endTurns = 0;
};

class EMailTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        savedShowMoves = showMovesOption;
        savedComputer[0] = sideIsComputer[0];
        savedComputer[1] = sideIsComputer[1];
        savedPrestige[0] = sidePrestige[0];
        savedPrestige[1] = sidePrestige[1];
        ASSERT_TRUE(loadDemoScenario(1)) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        currentSide = 0;
        currentSky = SKY_CLEAR;
        currentGround = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 0;
        showMovesOption = 1;
        supplyOption = 0;
        weatherOption = 0;
        scenarioOutcome = 0;
        outcomeByCapture = 0;
        viewAirLevel = 0;
        SeedRandom(11);
        for (uint16_t& word : gmMap) word = uint16_t(word & kTileMask);
        setRecordsSeam(&records);
        setShellSeam(&shell);
        setWindowsSeam(&windows);

        bf = new EMailPane(window, zRect(0, 0, 640, 480));
        pane = bf;
        bf->Open();
        bf->SetMapLoaded();
        window->Show();
        StepFor(20);
        infantry = InfantryRow();
        ASSERT_NE(infantry, 0);
        ASSERT_TRUE(findOpenGround(equipmentRow(infantry).moveMode, -1, base)) << "no open ground on the demo map";
        bf->SetScrollPosition(base.mX - 6, base.mY - 4);
        StepFor(20);
    }
    void TearDown() override
    {
        records.replaying = false;
        setRecordsSeam(&seams.records);
        setShellSeam(&seams.shell);
        setWindowsSeam(&seams.windows);
        targetCount = 0;
        resetMapSelectionFlags();
        // The globals these tests set go back to what the next test expects.
        showMovesOption = savedShowMoves;
        sideIsComputer[0] = savedComputer[0];
        sideIsComputer[1] = savedComputer[1];
        sidePrestige[0] = savedPrestige[0];
        sidePrestige[1] = savedPrestige[1];
        suppressUnitDrawing = 0;
        scenarioOutcome = 0;
        MapViewTest::TearDown();
    }

    zPoint At(int dx, int dy) const { return zPoint(base.mX + dx, base.mY + dy); }

    UnitRecord& Place(uint16_t slot, uint8_t side, const zPoint& hex)
    {
        return placeFreshUnit(slot, side, hex, infantry);
    }
    static void SpotEverything()
    {
        for (uint16_t& word : gmMap) word = uint16_t(word | kSpottedMark);
    }
    // Button 0 the left, 1 the right.
    void ClickHex(const zPoint& hex, int button = 0)
    {
        zRect r;
        bf->HexToPixelRect(r, hex.mX, hex.mY);
        const GdiPoint p = ScreenOf(bf, r.mLeft, r.mTop);
        headless->Click(p.x, p.y, button);
        StepFor(30);
    }
    // A move record of the side to move.
    static EMailMove Move(uint16_t slot, const zPoint& to)
    {
        EMailMove m;
        m.kind = UNIT_MOVE;
        m.slot = slot;
        m.x = uint16_t(to.mX);
        m.y = uint16_t(to.mY);
        return m;
    }
    static EMailMove Mark(uint8_t kind)
    {
        EMailMove m;
        m.kind = kind;
        return m;
    }
    void StartReplay(std::vector<EMailMove> script)
    {
        records.script = std::move(script);
        records.next = 0;
        records.reads = 0;
        records.replaying = true;
    }
    static std::vector<std::vector<uint8_t>> Tables()
    {
        std::vector<std::vector<uint8_t>> out;
        for (const UnitRecord& u : unitTable) {
            std::vector<uint8_t> bytes(kUnitRecordBytes);
            packUnitRecord(u, bytes.data());
            out.push_back(std::move(bytes));
        }
        return out;
    }
    // The turn `clicks` play, then the same turn replayed from its journal on the tables as they were before
    // the clicks, with other dice, up to its end (answered "Re-Play Turn"). Answers the tables the clicks left
    // and those the replay left.
    std::pair<GameTables, GameTables> PlayedAndReplayed(const std::function<void()>& clicks)
    {
        records.journal.clear();
        const std::vector<uint16_t> mapBefore(gmMap, gmMap + mapCellCount());
        const GameTables before = GameTables::Take();
        clicks();
        const GameTables played = GameTables::Take();
        bf->Deselect();
        std::copy(mapBefore.begin(), mapBefore.end(), gmMap);
        before.Restore();
        selectionMoved = 0;
        selectionFired = 0;
        SeedRandom(12345);
        std::vector<EMailMove> script = records.journal;
        script.push_back(Mark(TURN_END));
        StartReplay(script);
        windows.alertAnswers = {1};   // Re-Play Turn
        bf->EmailPlay();
        records.replaying = false;   // the rewound turn is not played again: the next clicks are taken
        return {played, GameTables::Take()};
    }
    bool AlertShown(const std::string& text) const
    {
        for (const std::string& c : seams.log.calls)
            if (c.rfind("Windows.RunAlert", 0) == 0 && c.find(text) != std::string::npos) return true;
        return false;
    }

    ScriptedRecords records{seams.log};
    ButtonShell shell{seams.log};
    CommentWindows windows{seams.log};
    EMailPane* bf = nullptr;
    uint8_t savedShowMoves = 0;
    uint8_t savedComputer[2] = {};
    uint16_t savedPrestige[2] = {};
    zPoint base;
    uint16_t infantry = 0;
};

TEST_F(EMailTest, ReplayedMoveAndAttackGiveTheTablesOfTheClicks)
{
    Place(3, 0, base);
    Place(8, 1, At(3, 0)).strength = 12;
    Place(9, 1, At(-4, 4));
    SpotEverything();
    const std::vector<uint16_t> mapBefore(gmMap, gmMap + mapCellCount());
    const auto tablesBefore = Tables();

    // The turn played by clicks: select, move next to the enemy, attack it.
    ClickHex(base);
    ClickHex(At(2, 0));
    ASSERT_EQ(unitRecordOf(3, 0)->x, At(2, 0).mX);
    ASSERT_TRUE(bf->IsTarget(8));
    ClickHex(At(3, 0));
    // The selection's flush, the move, the attack.
    ASSERT_EQ(records.journal.size(), 3u);
    ASSERT_EQ(records.journal[2].kind, COMBAT);
    const auto played = Tables();
    ASSERT_NE(played, tablesBefore);

    // The same turn from its journal, on the tables as they were, with other dice.
    bf->Deselect();
    std::copy(mapBefore.begin(), mapBefore.end(), gmMap);
    for (size_t i = 0; i < tablesBefore.size(); ++i) unpackUnitRecord(tablesBefore[i].data(), unitTable[i]);
    selectionMoved = 0;
    selectionFired = 0;
    SeedRandom(12345);
    std::vector<EMailMove> script = records.journal;
    script.push_back(Mark(TURN_END));
    StartReplay(script);
    windows.alertAnswers = {1};   // Re-Play Turn
    seams.log.Clear();
    bf->EmailPlay();
    EXPECT_EQ(Tables(), played);
    EXPECT_EQ(records.reads, 4u);
    EXPECT_EQ(records.rewinds, 1);
    EXPECT_TRUE(AlertShown("End of Turn.  What would you like to do now?"));
    EXPECT_EQ(bf->ReplayingCombat(), 0);
    // The recorded rolls do not outlive their combat.
    EXPECT_EQ(shellSeam().GetCombatOutcome().IsReplaying(), 0);
}

// The right button ends the selected unit's orders: the unit takes the flagged hex it moved onto (and its
// prestige) there, before the next unit is selected. The replay does the same at the same point of the turn,
// whether its moves are watched or not.
TEST_F(EMailTest, TheRightButtonsEndOfOrdersIsReplayedWhereTheClicksMadeIt)
{
    const zPoint town = At(2, 0);
    setMapData(uint32_t(town.mX), uint32_t(town.mY), FLAG_LAYER, 7);
    setMapData(uint32_t(town.mX), uint32_t(town.mY), OWNER_LAYER, 1);
    cityHexes[0] = CityHex{uint16_t(town.mX), uint16_t(town.mY), 0, 0, {0, 0}, {0, 0}};
    cityHexCount = 1;
    Place(3, 0, base);
    Place(4, 0, At(-2, 2));
    Place(8, 1, At(-5, -3));
    SpotEverything();
    const GameTables fresh = GameTables::Take();
    for (uint8_t watch : {0, 1}) {
        SCOPED_TRACE(int(watch));
        showMovesOption = watch;
        bf->Deselect();
        fresh.Restore();
        const uint16_t prestige = sidePrestige[0];
        const auto [played, replayed] = PlayedAndReplayed([&] {
            ClickHex(base);
            ClickHex(town);
            ASSERT_EQ(unitRecordOf(3, 0)->x, town.mX);
            ASSERT_EQ(getMapData(uint32_t(town.mX), uint32_t(town.mY), OWNER_LAYER), 1) << "taken only at the end";
            ClickHex(town, 1);
            EXPECT_EQ(getMapData(uint32_t(town.mX), uint32_t(town.mY), OWNER_LAYER), 0);
            EXPECT_EQ(sidePrestige[0], prestige + kCaptureGain);
            ClickHex(At(-2, 2));
            ClickHex(At(-1, 2));
            EXPECT_EQ(unitRecordOf(4, 0)->x, At(-1, 2).mX);
        });
        EXPECT_TRUE(replayed == played);
        EXPECT_EQ(replayed.owners, played.owners);
        EXPECT_EQ(replayed.prestige[0], played.prestige[0]);
        EXPECT_EQ(replayed.captureLog, played.captureLog);
        EXPECT_EQ(replayed.units, played.units);
    }
}

// The unit that attacked without moving: the right button ends its orders and it counts as moved; without the
// right button it is still selected, and not moved, when the turn ends. The replay's end of the turn finds the
// moved flag as the clicks left it, whether its moves are watched (its selection is dropped for the question)
// or not.
TEST_F(EMailTest, TheMovedFlagOfTheUnitSelectedLastIsTheClicksAtTheTurnsEnd)
{
    Place(3, 0, base).strength = 15;
    Place(8, 1, At(1, 0));
    Place(9, 1, At(-5, -3));
    SpotEverything();
    const GameTables fresh = GameTables::Take();
    struct Case {
        uint8_t watch;
        bool rightClick;
    };
    for (const Case c : {Case{0, false}, Case{0, true}, Case{1, false}, Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.watch) + (c.rightClick ? " right click" : " no right click"));
        showMovesOption = c.watch;
        bf->Deselect();
        fresh.Restore();
        SeedRandom(11);
        const auto [played, replayed] = PlayedAndReplayed([&] {
            ClickHex(base);
            ASSERT_TRUE(bf->IsTarget(8));
            ClickHex(At(1, 0));
            ASSERT_NE(unitRecordOf(3, 0)->strength, 0);
            ASSERT_EQ(bf->GetSelectedUnit(), unitRecordOf(3, 0)) << "an attack without a move keeps the unit";
            if (c.rightClick) ClickHex(At(-1, -1), 1);
            EXPECT_EQ(unitRecordOf(3, 0)->hasMoved, c.rightClick ? 1 : 0);
        });
        EXPECT_EQ(replayed.units, played.units);
        EXPECT_EQ(unitRecordOf(3, 0)->hasMoved, c.rightClick ? 1 : 0);
    }
}

// How far one press of the step button goes: one record while moves are watched; otherwise every record up to
// a combat or the end of the turn.
TEST_F(EMailTest, StepGoesOneRecordWhenWatchedElseToTheNextCombatOrTurnEnd)
{
    struct Case {
        uint8_t watch;
        std::vector<size_t> readsAfterEachStep;
        std::vector<bool> answers;
    };
    const Case cases[] = {
        {0, {4, 6}, {true, false}},
        {1, {1, 2, 3, 4, 5, 6}, {true, true, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.watch));
        // The selection the last case left goes before the tables are set afresh.
        bf->Deselect();
        selectionMoved = 0;
        selectionFired = 0;
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        Place(3, 0, base);
        Place(4, 0, At(-2, 2));
        Place(8, 1, At(3, 0)).strength = 12;
        Place(9, 1, At(-5, -3));
        SpotEverything();
        showMovesOption = c.watch;
        EMailMove attack;
        attack.kind = COMBAT;
        attack.slot = 3;
        attack.defender = 8;
        attack.x = uint16_t(At(3, 0).mX);
        attack.y = uint16_t(At(3, 0).mY);
        StartReplay({Mark(FLUSH_MARK), Move(3, At(2, 0)), Mark(FLUSH_MARK), attack, Move(4, At(-1, 2)),
                     Mark(TURN_END)});
        windows.alertAnswers.push_back(1);   // Re-Play Turn
        records.rewinds = 0;
        for (size_t i = 0; i < c.readsAfterEachStep.size(); ++i) {
            shell.buttons.clear();
            EXPECT_EQ(bf->EmailStep(), c.answers[i]) << "step " << i;
            EXPECT_EQ(records.reads, c.readsAfterEachStep[i]) << "step " << i;
            // Step, play and rewind are greyed for the step and usable again after it.
            EXPECT_EQ(shell.buttons,
                      (std::vector<std::string>{"off 21", "off 22", "off 23", "on 21", "on 22", "on 23"}));
        }
        EXPECT_EQ(unitRecordOf(3, 0)->x, At(2, 0).mX);
        EXPECT_EQ(unitRecordOf(4, 0)->x, At(-1, 2).mX);
        EXPECT_EQ(records.rewinds, 1);
        EXPECT_EQ(records.next, 0u);   // the turn starts again from its first record
    }
}

TEST_F(EMailTest, EndOfTurnContinueFinishesTheReplayAndEndsTheTurnNewGameLeavesTheButtonsOff)
{
    StartReplay({Mark(TURN_END)});
    windows.alertAnswers = {0};
    EXPECT_FALSE(bf->EmailStep());
    EXPECT_EQ(records.finishes, 1);
    EXPECT_EQ(bf->endTurns, 1);
    EXPECT_EQ(shell.buttons, (std::vector<std::string>{"off 21", "off 22", "off 23", "turn on"}));
    EXPECT_EQ(suppressUnitDrawing, 0);
    // The replay is over: step does nothing, play and rewind say so.
    shell.buttons.clear();
    EXPECT_FALSE(bf->EmailStep());
    EXPECT_TRUE(shell.buttons.empty());

    shell.buttons.clear();
    StartReplay({Mark(TURN_END)});
    windows.alertAnswers = {2};
    seams.log.Clear();
    EXPECT_TRUE(bf->EmailStep());
    EXPECT_EQ(shell.buttons, (std::vector<std::string>{"off 21", "off 22", "off 23", "new game"}));
    // The e-mail game is left idle, not finished: the next game would otherwise record its first turn by e-mail.
    EXPECT_EQ(seams.log.Count("Records.EMailReset"), 1u);
    EXPECT_EQ(seams.log.Count("Records.EMailSetFinished"), 0u);
}

TEST_F(EMailTest, PlayAndRewindOutsideAReplaySayTheSameAndAFileCutShortEndsPlay)
{
    const std::string text = "You are not currently playing back an e-mail move.\r\rAfter opening an e-mail game "
                             "move file for playback, this button plays back the full move to completion.";
    seams.log.Clear();
    bf->EmailPlay();
    EXPECT_TRUE(AlertShown(text));
    seams.log.Clear();
    bf->EmailRewind();
    EXPECT_TRUE(AlertShown(text));
    EXPECT_EQ(records.rewinds, 0);

    // A move file without its end-of-turn mark: play stops when the records run out.
    Place(3, 0, base);
    StartReplay({Move(3, At(1, 0))});
    bf->EmailPlay();
    EXPECT_EQ(records.reads, 1u);
    EXPECT_EQ(unitRecordOf(3, 0)->x, At(1, 0).mX);
    EXPECT_FALSE(bf->EmailStep());

    // Rewind during a replay starts the turn again.
    StartReplay({Move(3, At(1, 0))});
    bf->EmailRewind();
    EXPECT_EQ(records.rewinds, 1);
}

TEST_F(EMailTest, CommentIsRecordedOnlyWhileATurnIsRecordedAndShownTerminatedOnReplay)
{
    seams.log.Clear();
    bf->RecordEmailComment();
    EXPECT_TRUE(AlertShown("You are not currently recording an e-mail game move.\r\rThis button is used to "
                           "record comments to e-mail game move files."));
    EXPECT_TRUE(windows.shown.empty());

    records.recording = true;
    Place(3, 0, base);
    bf->SelectUnit(3);
    windows.answer = 0;
    windows.typed = "Your flank is open.";
    bf->RecordEmailComment();
    EXPECT_EQ(records.comment, "9 Your flank is open.");
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(bf->Mode(), kSelectionIdle);
    records.recording = false;

    // A comment filling all its 256 bytes without a terminator is shown cut at its width.
    EMailMove note = Mark(COMMENT);
    std::memset(note.comment, 'a', sizeof note.comment);
    StartReplay({note});
    windows.shown.clear();
    // As when it was written, the comment lets the selected unit go: one that moved counts as moved.
    bf->SelectUnit(3);
    selectionMoved = 1;
    EXPECT_TRUE(bf->EmailStep());
    ASSERT_EQ(windows.shown.size(), 1u);
    EXPECT_EQ(windows.shown[0], "show " + std::string(256, 'a'));
    EXPECT_EQ(bf->GetSelectedUnit(), nullptr);
    EXPECT_EQ(unitRecordOf(3, 0)->hasMoved, 1);
}

// Records from another person's file with a value out of range: nothing of them is applied, the replay ends.
TEST_F(EMailTest, HostileRecordsChangeNothingAndEndTheReplay)
{
    Place(3, 0, base);
    Place(8, 1, At(1, 0));
    // A unit that has moved this turn, and an enemy far from everyone.
    Place(4, 0, At(0, 2)).hasMoved = 1;
    Place(9, 1, At(-6, 6));
    SpotEverything();
    auto with = [](EMailMove m, auto change) {
        change(m);
        return m;
    };
    const EMailMove move = Move(3, At(1, 1));
    EMailMove attack = Mark(COMBAT);
    attack.slot = 3;
    attack.defender = 8;
    attack.x = uint16_t(At(1, 0).mX);
    attack.y = uint16_t(At(1, 0).mY);
    EMailMove bought = Mark(DEPLOY);
    bought.side = 0;
    bought.slot = 20;
    {
        UnitRecord u = *unitRecordOf(3, 0);
        u.x = uint16_t(At(-1, 0).mX);
        packUnitRecord(u, bought.unit);
    }
    auto boughtWith = [&](auto change) {
        EMailMove m = bought;
        UnitRecord u{};
        unpackUnitRecord(m.unit, u);
        change(u);
        packUnitRecord(u, m.unit);
        return m;
    };
    struct Case {
        const char* what;
        EMailMove record;
    };
    const Case cases[] = {
        {"slot 250", with(move, [](EMailMove& m) { m.slot = 250; })},
        {"side 3", with(move, [](EMailMove& m) { m.side = 3; })},
        {"the other side's move", with(move, [](EMailMove& m) { m.side = 1; })},
        {"an empty slot", with(move, [](EMailMove& m) { m.slot = 5; })},
        {"column off the map", with(move, [](EMailMove& m) { m.x = uint16_t(mapWidth + 1); })},
        {"row off the map", with(move, [](EMailMove& m) { m.y = 60000; })},
        {"a hex out of the unit's reach", with(move, [&](EMailMove& m) {
             m.x = uint16_t(base.mX * 2 < mapWidth ? mapWidth : 0);
             m.y = uint16_t(base.mY * 2 < mapHeight ? mapHeight : 0);
         })},
        {"combat variant 4", with(attack, [](EMailMove& m) { m.variant = 4; })},
        {"defender slot 250", with(attack, [](EMailMove& m) { m.defender = 250; })},
        {"attacker side 3", with(attack, [](EMailMove& m) { m.side = 3; })},
        {"bought unit side 3", with(bought, [](EMailMove& m) { m.side = 3; })},
        {"bought unit slot 200", with(bought, [](EMailMove& m) { m.slot = 200; })},
        {"bought equipment row 9999", boughtWith([](UnitRecord& u) { u.equipment = 9999; })},
        {"bought transport row 450", boughtWith([](UnitRecord& u) { u.transport = kEquipmentRows; })},
        {"bought nation 40", boughtWith([](UnitRecord& u) { u.nation = 40; })},
        {"bought off the map", boughtWith([](UnitRecord& u) { u.x = 255; })},
        {"disband slot 250", with(Mark(DISBAND), [](EMailMove& m) { m.slot = 250; })},
        {"replacements elite 7", with(Mark(REPLACEMENTS), [](EMailMove& m) { m.slot = 3; m.elite = 7; })},
        {"disembark scatter 300", with(Mark(DISEMBARK), [&](EMailMove& m) {
             m.slot = 3;
             m.x = uint16_t(base.mX);
             m.y = uint16_t(base.mY);
             m.scatterFirst = 300;
         })},
        {"disembark half landed in place", with(Mark(DISEMBARK), [&](EMailMove& m) {
             m.slot = 3;
             m.x = uint16_t(base.mX);
             m.y = uint16_t(base.mY);
             m.scatterFirst = 1234;
             m.scatterSecond = 7;
         })},
        {"upgrade row 9999", with(Mark(UPGRADE), [](EMailMove& m) { m.slot = 3; m.equipment = 9999; })},
        {"upgrade to another class", with(Mark(UPGRADE), [&](EMailMove& m) {
             m.slot = 3;
             for (uint16_t r = 1; r < kEquipmentRows && m.equipment == 0; ++r)
                 if (equipmentTable[r].name[0] != 0 && equipmentTable[r].equipClass != equipmentRow(infantry).equipClass)
                     m.equipment = r;
         })},
        {"upgrade of the other side", with(Mark(UPGRADE), [&](EMailMove& m) {
             m.side = 1;
             m.slot = 3;
             m.equipment = infantry;
         })},
        // Records this game cannot carry out as the sender's did: what the control bar would not allow here.
        {"an attack on a unit out of the attacker's reach", with(attack, [&](EMailMove& m) {
             m.defender = 9;
             m.x = uint16_t(At(-6, 6).mX);
             m.y = uint16_t(At(-6, 6).mY);
         })},
        {"a unit bought onto a hex another unit holds", boughtWith([&](UnitRecord& u) {
             u.x = uint16_t(base.mX);
             u.y = uint16_t(base.mY);
         })},
        {"supplies for a unit that has moved", with(Mark(RESUPPLY), [](EMailMove& m) { m.slot = 4; })},
        {"replacements for a unit that has moved", with(Mark(REPLACEMENTS), [](EMailMove& m) { m.slot = 4; })},
        {"a unit that has moved disbanded", with(Mark(DISBAND), [](EMailMove& m) { m.slot = 4; })},
        {"a unit without transport mounted", with(Mark(MOUNT), [](EMailMove& m) { m.slot = 3; })},
        {"embarked away from a port or an airfield", with(Mark(EMBARK), [](EMailMove& m) { m.slot = 3; })},
        {"a landing of a unit not on board", with(Mark(DISEMBARK), [&](EMailMove& m) {
             m.slot = 3;
             m.x = uint16_t(At(0, 1).mX);
             m.y = uint16_t(At(0, 1).mY);
             m.scatterFirst = m.scatterSecond = 1234;
         })},
        {"kind 0", Mark(0)},
        {"kind 7", Mark(7)},
        {"kind 99", Mark(99)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto tables = Tables();
        const uint16_t prestige[2] = {sidePrestige[0], sidePrestige[1]};
        const int resets = records.resets;
        // A sound record first, then the bad one, then one that must never be reached.
        StartReplay({Mark(FLUSH_MARK), c.record, Move(3, At(0, 1))});
        showMovesOption = 0;
        seams.log.Clear();
        shell.buttons.clear();
        bf->EmailPlay();
        EXPECT_EQ(Tables(), tables);
        EXPECT_EQ(sidePrestige[0], prestige[0]);
        EXPECT_EQ(sidePrestige[1], prestige[1]);
        EXPECT_EQ(records.reads, 2u);
        // The e-mail game ends there: idle, nothing of it answered; the player goes to the game selection.
        EXPECT_FALSE(records.replaying);
        EXPECT_EQ(records.resets, resets + 1);
        EXPECT_EQ(records.finishes, 0);
        EXPECT_TRUE(AlertShown("Its playback has been stopped. To go on, open the move file again, or start a new "
                               "game."));
        EXPECT_EQ(std::count(shell.buttons.begin(), shell.buttons.end(), "turn on"), 0);
        EXPECT_EQ(std::count(shell.buttons.begin(), shell.buttons.end(), "new game"), 1);
    }
}

// A recorded disembark with both scatter words 1234 is a landing in place; any other is a landing on the
// recorded hex, with the recorded drift (an index past the candidates: none).
TEST_F(EMailTest, DisembarkLandsInPlaceOnlyForTheLandedInPlaceWords)
{
    uint16_t airCarrier = 0;
    for (uint16_t row = 1; row < kEquipmentRows && airCarrier == 0; ++row)
        if (equipmentTable[row].name[0] != 0 && equipmentTable[row].moveMedium == 1) airCarrier = row;
    ASSERT_NE(airCarrier, 0);
    ASSERT_NE(equipmentRow(infantry).transportable, 3);
    struct Case {
        uint16_t first;
        uint16_t second;
        zPoint landing;
    };
    const Case cases[] = {{1234, 1234, At(0, 0)}, {0, 200, At(1, 0)}, {1, 200, At(1, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second));
        bf->Deselect();
        selectionMoved = 0;
        selectionFired = 0;
        for (UnitRecord& u : unitTable) u = UnitRecord{};
        UnitRecord& unit = Place(3, 0, base);
        unit.mode = MODE_EMBARKED;
        unit.carrier = airCarrier;
        airTransports[0] = 0;
        EMailMove landing = Mark(DISEMBARK);
        landing.slot = 3;
        landing.x = uint16_t(At(1, 0).mX);
        landing.y = uint16_t(At(1, 0).mY);
        landing.scatterFirst = c.first;
        landing.scatterSecond = c.second;
        StartReplay({landing});
        EXPECT_TRUE(bf->EmailStep());
        EXPECT_EQ(unit.mode, MODE_OWN);
        EXPECT_EQ(unit.carrier, 0);
        EXPECT_EQ(unit.x, c.landing.mX);
        EXPECT_EQ(unit.y, c.landing.mY);
        EXPECT_EQ(airTransports[0], 1);
        EXPECT_EQ(unit.hasActed, 1);
    }
}

TEST_F(EMailTest, BoughtUnitIsCopiedInAndPaidFor)
{
    sidePrestige[0] = 1000;
    EMailMove bought = Mark(DEPLOY);
    bought.side = 0;
    bought.slot = 20;
    UnitRecord u{};
    u.nation = sideNation(0, 0);
    u.equipment = infantry;
    u.x = uint16_t(base.mX);
    u.y = uint16_t(base.mY);
    u.strength = 10;
    packUnitRecord(u, bought.unit);
    StartReplay({bought});
    EXPECT_TRUE(bf->EmailStep());
    EXPECT_EQ(unitRecordOf(20, 0)->equipment, infantry);
    EXPECT_EQ(unitRecordOf(20, 0)->x, base.mX);
    const uint32_t cost = 12u * equipmentRow(infantry).prestigeMultiple;
    EXPECT_EQ(sidePrestige[0], cost < 1000 ? 1000 - cost : 0);
}

TEST_F(EMailTest, ARecordedUpgradeIsChargedAsTheUpgradeWindowChargedIt)
{
    // Another row of unit 3's class.
    const UnitRecord& unit = Place(3, 0, base);
    ASSERT_NE(unit.strength, 0);
    uint16_t other = 0;
    for (uint16_t r = 1; r < kEquipmentRows && other == 0; ++r)
        if (r != unit.equipment && equipmentTable[r].name[0] != 0 && equipmentTable[r].moveMode < 8 &&
            equipmentTable[r].equipClass == equipmentRow(unit.equipment).equipClass)
            other = r;
    ASSERT_NE(other, 0);
    sidePrestige[0] = 3000;
    EMailMove upgrade = Mark(UPGRADE);
    upgrade.side = 0;
    upgrade.slot = 3;
    upgrade.equipment = other;
    StartReplay({upgrade});
    EXPECT_TRUE(bf->EmailStep());
    EXPECT_EQ(unit.equipment, other);
    EXPECT_EQ(unit.hasActed, 1);
    EXPECT_EQ(sidePrestige[0], 3000 - 10 * equipmentRow(other).prestigeMultiple);
}

}  // namespace
