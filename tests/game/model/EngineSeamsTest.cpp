#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/model/CombatOutcome.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "tests/seams/RecordingSeams.h"

namespace {

using Calls = std::vector<std::string>;

TEST(NullSeams, AnswerNeutrallyAndAreRestored)
{
    // Starts from the neutral versions, whatever a test that ran earlier installed.
    resetEngineSeams();
    EXPECT_EQ(windowsSeam().RunAlert("Yes", "No", "", "Sure?", 0, 2, true, true), 1);   // as Escape would
    EXPECT_FALSE(windowsSeam().DeploymentHasUndeployed());
    EXPECT_EQ(mapViewSeam().AttachOverlayView(0, 0, 1, 1, 0), 255);
    EXPECT_EQ(recordsSeam().PostUnitMove(UNIT_MOVE, 0, 1, 2, 3, 4, 5), 0);
    // Even the neutral journal checks the kind of event: a combat is no move, so it is refused,
    // while an accepted event gives 0.
    EXPECT_EQ(recordsSeam().PostUnitMove(COMBAT, 0, 1, 2, 3, 4, 5), kJournalWrongKind);
    EXPECT_EQ(recordsSeam().PostCapture(CAPTURE, 0, 1, 2, 3, 1, "Brest"), 0);
    EXPECT_EQ(shellSeam().GetCombatOutcome().CurrentRow(), CombatOutcome::kNoRow);
    // The same record has to come back each time, or rolls stored through one call would be lost
    // to the next.
    EXPECT_EQ(&shellSeam().GetCombatOutcome(), &shellSeam().GetCombatOutcome());

    MapViewSeam* nullView = &mapViewSeam();
    {
        RecordingSeams seams;
        EXPECT_NE(&mapViewSeam(), nullView);
        // Passing null selects the neutral version and does not leave the accessor without an
        // object. The end of this block must then cope with a view that was already replaced.
        setMapViewSeam(nullptr);
        EXPECT_EQ(&mapViewSeam(), nullView);
    }
    EXPECT_EQ(&mapViewSeam(), nullView);
}

TEST(RecordingSeams, LogEveryCallInOrderAcrossSubsystems)
{
    resetGameTables();
    RecordingSeams seams;
    // One prepared answer serves the first alert. The second finds none left and gets 1, the
    // neutral answer.
    seams.windows.alertAnswers = {0};
    mapViewSeam().DrawHex(3, 4);
    EXPECT_EQ(recordsSeam().PostUnitMove(RETREAT, 1, 57, 3, 4, 3, 5), 0);
    EXPECT_EQ(recordsSeam().PostSupportFire(SUPPORT_FIRE, 6, 7, 4), 0);
    EXPECT_EQ(windowsSeam().RunAlert("Yes", "No", "", "Review?", 2, 2, true, true), 0);
    EXPECT_EQ(windowsSeam().RunAlert("Yes", "No", "", "Again?", 2, 2, true, true), 1);
    // Besides setting the flag this tells the shell, which is why a SetComputerTurnMode line
    // appears in the log.
    setComputerMoving(true);
    recordsSeam().FlushJournal(TURN_END);
    // The 0 ends the sequence and is not logged as a screen.
    const uint8_t screens[] = {9, 4, 0};
    shellSeam().StartScreenSequence(screens);
    EXPECT_EQ(seams.log.calls, (Calls{
        "MapView.DrawHex 3 4",
        "Records.PostUnitMove 14 1 57 3 4 3 5",
        "Records.PostSupportFire 8 6 7 4",
        "Windows.RunAlert \"Yes\" \"No\" \"\" \"Review?\" 2 2 1 1",
        "Windows.RunAlert \"Yes\" \"No\" \"\" \"Again?\" 2 2 1 1",
        "Shell.SetComputerTurnMode 1",
        "Records.FlushJournal 2",
        "Shell.StartScreenSequence 9 4",
    }));
    EXPECT_TRUE(isComputerMoving());
}

TEST(RecordingSeams, JournalRefusesWrongKindsWithoutLogging)
{
    RecordingSeams seams;
    // Every call here hands over a kind of event that belongs to another function, and its status
    // is stored as the array is filled.
    struct Case { int32_t status; } results[] = {
        {recordsSeam().PostUnitMove(COMBAT, 0, 0, 0, 0, 0, 0)},
        {recordsSeam().PostCombat(UNIT_MOVE, 0, 0, 1, 2, 3, 4)},
        {recordsSeam().PostLosses(COMBAT, 0, 1, 2, 0, 10, 4)},
        {recordsSeam().PostSupportFire(COMBAT, 1, 1, 4)},
        {recordsSeam().PostUnitEvent(CAPTURE, 0, 3)},
        {recordsSeam().PostCapture(SURRENDER, 0, 3, 1, 1, 1, "Calais")},
    };
    for (const Case& c : results)
        EXPECT_EQ(c.status, kJournalWrongKind);
    // The kind is checked before anything is written, so a refused event leaves no trace in the
    // log.
    EXPECT_TRUE(seams.log.calls.empty());

    EXPECT_EQ(recordsSeam().PostUnitEvent(SURRENDER, 1, 12), 0);
    EXPECT_EQ(recordsSeam().PostUnitEvent(RESUPPLY, 0, 13), 0);
    EXPECT_EQ(recordsSeam().PostLosses(LOSSES, 0, 4, 5, 1, 10, 6), 0);
    EXPECT_EQ(recordsSeam().PostCapture(CAPTURE, 0, 2, 8, 9, 1, "Calais"), 0);
    // Count also accepts the beginning of an entry, so this covers the different Post functions
    // together.
    EXPECT_EQ(seams.log.Count("Records.Post"), 4u);
    EXPECT_EQ(seams.log.calls.back(), "Records.PostCapture 16 0 2 8 9 1 \"Calais\"");
}

// Mode 0 fills the second line, 1 the first and 2 the third; the other modes tried, 3 and -1, show
// nothing.
TEST(EngineMessages, ModesPickTheLine)
{
    RecordingSeams seams;
    showEngineMessage(0, 0, 0, 0, "%s lost %d", "Unit", 3);
    showEngineMessage(0, 0, 0, 1, "first");
    showEngineMessage(0, 0, 0, 2, "third");
    showEngineMessage(0, 0, 0, 3, "nothing");
    showEngineMessage(0, 0, 0, -1, "nothing");
    EXPECT_EQ(seams.log.calls, (Calls{
        "Windows.ShowStatusLines \"\" 1500 \"Unit lost 3\" \"\"",
        "Windows.ShowStatusLines \"first\" 1500 \"\" \"\"",
        "Windows.ShowStatusLines \"\" 1500 \"\" \"third\"",
    }));
    seams.log.Clear();
    // A text of 400 characters is cut to 256 and still shown, rather than dropped.
    const std::string longText(400, 'x');
    showEngineMessage(0, 0, 0, 1, "%s", longText.c_str());
    ASSERT_EQ(seams.log.calls.size(), 1u);
    EXPECT_EQ(seams.log.calls[0], "Windows.ShowStatusLines \"" + std::string(256, 'x') + "\" 1500 \"\" \"\"");
}

// The view follows the focus unless the game is finishing quickly, or the computer is moving and
// its moves are not to be shown.
TEST(EngineView, ScrollingFollowsTheFlags)
{
    resetGameTables();
    RecordingSeams seams;
    focusHex = {5, 6};
    struct Case { uint8_t moving, showMoves, quickly; bool scrolls; } cases[] = {
        {0, 0, 0, true}, {1, 1, 0, true}, {1, 0, 0, false}, {0, 0, 1, false}, {1, 1, 1, false},
    };
    for (const Case& c : cases) {
        seams.log.Clear();
        computerMoving = c.moving;
        showMovesOption = c.showMoves;
        finishQuickly = c.quickly;
        scrollMapViewToFocus();
        EXPECT_EQ(seams.log.Count("MapView.ScrollIntoView 5 6"), c.scrolls ? 1u : 0u)
            << int(c.moving) << int(c.showMoves) << int(c.quickly);
    }
}

TEST(EngineView, ViewOriginStaysOnTheMap)
{
    resetGameTables();
    RecordingSeams seams;
    mapWidth = 30;
    mapHeight = 20;
    // The limits are the map size less the visible part: 30 - 10 = 20 and 20 - 8 = 12.
    seams.mapView.visibleCounts = {10, 8};   // largest origin: column 20, row 12
    viewOrigin = {1, 1};
    // The steps build on each other from (1, 1). The last one would reach (2, 0), but an even
    // column has to start at row 1, so the view ends at (2, 1).
    struct Step { uint8_t direction; bool moved; uint16_t x, y; } steps[] = {
        {0, true, 1, 0},    // odd column may sit on row 0
        {0, false, 1, 0},   // off the top: stays
        {6, false, 1, 0},   // column 0 becomes 1
        {2, true, 2, 1},    // even column is kept off row 0
    };
    for (const Step& s : steps) {
        EXPECT_EQ(scrollViewOrigin(s.direction), s.moved) << int(s.direction);
        EXPECT_EQ(viewOrigin.x, s.x);
        EXPECT_EQ(viewOrigin.y, s.y);
    }
    // These are more steps than the map has room for, so the view runs into both limits and has to
    // stay there.
    for (int i = 0; i < 40; ++i) {
        scrollViewOrigin(3);
        scrollViewOrigin(4);
    }
    EXPECT_EQ(viewOrigin.x, 20);
    EXPECT_EQ(viewOrigin.y, 12);
    EXPECT_FALSE(scrollViewOrigin(4));
    // The visible size is asked for once per call, even when the view does not move: 4 steps, 80
    // in the loop and the last one make 85.
    EXPECT_EQ(seams.log.Count("MapView.ComputeVisibleHexCounts"), 85u);
}

TEST(EngineView, CentreAndCombatMarks)
{
    resetGameTables();
    RecordingSeams seams;
    seams.mapView.visibleCounts = {10, 8};
    viewOrigin = {3, 2};
    centreFocusOnView();
    // The focus is the origin plus half the visible size: 3 + 10 / 2 = 8 and 2 + 8 / 2 = 6.
    EXPECT_EQ(focusHex.x, 8);
    EXPECT_EQ(focusHex.y, 6);
    markCombatHex(1, 4);
    // With the terrain view on, the second mark is dropped, so the log still ends with the first.
    terrainView = 1;
    markCombatHex(0, 4);
    EXPECT_EQ(seams.log.Count("MapView.MarkCombatHex"), 1u);
    EXPECT_EQ(seams.log.calls.back(), "MapView.MarkCombatHex 1 4");
}

TEST(EnginePlatform, SmallHelpers)
{
    // Two keys stand for one choice, so the answer is the index halved: 27 at entry 5 gives choice
    // 2, and 'B' at entry 3 gives 1.
    const uint16_t keys[] = {'a', 'A', 'b', 'B', 'c', 27};
    EXPECT_EQ(findKeyChoice(27, 3, keys), 2);   // entry 5
    EXPECT_EQ(findKeyChoice('B', 3, keys), 1);
    EXPECT_EQ(findKeyChoice('z', 3, keys), 0xFFFF);
    EXPECT_EQ(findKeyChoice(27, 2, keys), 0xFFFF);   // only 2 x 2 keys looked at

    uint8_t record[10];
    // The fill makes an untouched byte visible: bytes up to 8 are cleared, while byte 9 must keep
    // 0xAA.
    std::memset(record, 0xAA, sizeof record);
    EXPECT_EQ(clearNineByteRecord(record), record);
    EXPECT_EQ(record[8], 0);
    EXPECT_EQ(record[9], 0xAA);

    auto* block = static_cast<uint8_t*>(engineAlloc(3588, 2));
    ASSERT_NE(block, nullptr);
    // Count times size is 3588 * 2 = 7176 bytes, so 7175 is the last one, and it has to be zeroed
    // as well.
    EXPECT_EQ(block[7175], 0);
    EXPECT_EQ(engineFree(block), 0);
    EXPECT_EQ(engineAlloc(0, 4), nullptr);

    char line[8] = "abc";
    EXPECT_EQ(promptText(line, sizeof line), 0);   // no key source: returns at once, text cleared
    EXPECT_EQ(line[0], 0);
    EXPECT_EQ(noKeyChoice(), 0xFFFF);
    EXPECT_EQ(passValueStub(-7), -7);
    EXPECT_TRUE(validateMapStub(gmMap));
}

} // namespace
