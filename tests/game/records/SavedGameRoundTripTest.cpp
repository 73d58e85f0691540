// A game saved and opened again comes back as it was: every demo scenario as loaded, and games the harness has
// played for some turns; every demo scenario played with its history log, saved, the program's records ended and
// begun again (as a quit and a new start do) and the game opened: the tables, the map and the log's bytes.
#include <cstdio>
#include <memory>

#include <gtest/gtest.h>

#include "framework/base/FileDialogs.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "platform/sys/SysPath.h"
#include "tools/harness/HarnessGame.h"
#include "PlayedDemoGame.h"
#include "SavedGameFixture.h"

namespace {

class RoundTrip : public SavedGameTest {
protected:
    // Saves, clears the game, opens the file and expects the tables of the save back.
    void ExpectRoundTrip(const std::string& label)
    {
        try {
            RoundTripOnce(label);
        } catch (const zException& e) {
            FAIL() << label << ": " << e.GetText() << " " << e.GetCode();
        }
    }
    void RoundTripOnce(const std::string& label)
    {
        const TableSnapshot before = takeTables();
        const uint8_t animation = animationOption;
        SaveAs("game.sav");
        const std::string saved = dir.Read("game.sav");
        ASSERT_TRUE(loadDemoStartupData());
        // The running program's animation setting stays what it is (tested on its own); the same here.
        animationOption = animation;
        ASSERT_NE(differingTables(before, takeTables()), std::vector<std::string>{}) << label;
        Open("game.sav");
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{}) << label;
        // Saving the opened game gives the same file.
        SaveAs("again.sav");
        const std::string again = dir.Read("again.sav");
        ASSERT_EQ(again.size(), saved.size()) << label;
        for (size_t i = 0; i < saved.size(); ++i)
            if (again[i] != saved[i]) {
                ADD_FAILURE() << label << ": the second save differs at byte " << i << " of " << saved.size() << ": "
                              << int(uint8_t(saved[i])) << " then " << int(uint8_t(again[i]));
                break;
            }
    }
};

TEST_F(RoundTrip, EveryDemoScenarioAsLoaded)
{
    for (unsigned number = 1; number <= kScenarioCount; ++number) {
        LoadScenario(number);
        // A counter of side turns that the file keeps whole.
        sideTurnCounter = 5;
        ExpectRoundTrip("scenario " + std::to_string(number));
    }
}

// A slot that holds no unit (neither strength nor a unit in the reserve) may name any place, as one whose unit was
// on a larger map of an earlier scenario does: the game saves and opens with it, and it comes back as it was.
TEST_F(RoundTrip, FreeSlotsNamingPlacesOffTheMap)
{
    LoadScenario(9);
    ASSERT_LT(mapWidth, 60);
    const HexPosition places[] = {{60, 4}, {uint16_t(mapWidth + 1), 0}, {0, uint16_t(mapHeight + 1)},
                                  {0xFFFF, 0xFFFF}, {kOffMap, 0}};
    uint16_t slot = kUnitSlots;
    for (const HexPosition& place : places) {
        // Free slots from the top, both sides, core slots of side 0 too.
        UnitRecord* unit = nullptr;
        do {
            --slot;
            unit = unitRecordOf(slot, slot % 2);
        } while (!isFreeUnitSlot(*unit));
        unit->x = place.x;
        unit->y = place.y;
    }
    UnitRecord* core = unitRecordOf(kCoreSlots - 1, 0);
    ASSERT_TRUE(isFreeUnitSlot(*core));
    core->x = 61;
    core->y = 50;
    sideTurnCounter = 5;   // kept whole by the file
    ExpectRoundTrip("free slots off the map");
}

TEST_F(RoundTrip, GamesPlayedForSomeTurns)
{
    for (unsigned number : {1u, 9u, kLargestDemoScenario}) {
        ASSERT_NO_FATAL_FAILURE(playDemoScenarioForThreeTurns(number));
        // The play ran on a clock of its own: a still one again, so that the elapsed times read back unchanged.
        VirtualClockScope stillClock;
        // Saved in the computer's turn, which a load never brings back.
        computerMoving = finishQuickly = 0;
        resetEngineSeams();
        setWindowsSeam(&windows);
        ReopenDatabases();
        Settle();
        ExpectRoundTrip("played scenario " + std::to_string(number));
    }
}

// The game's records in force (the event journal and the history log, in the temporary folder as the program
// folder); the records end and begin again as they do with a run of the program.
class PlayedRoundTrip : public SavedGameInProgramFolderTest {
protected:
    void TearDown() override
    {
        records.reset();
        SavedGameInProgramFolderTest::TearDown();
    }
    // A run's records begin: a new journal and history file, nothing logged yet.
    void BeginRecords()
    {
        records = std::make_unique<GameRecordsSeam>();
        records->Install();
    }

    std::unique_ptr<GameRecordsSeam> records;
};

// Each scenario is played by the harness for two game turns with logging on, saved under a name of its own
// (the log goes beside it), the run's records end, the tables are cleared, new records begin and the saved game is
// opened: the tables come back, the log is reopened for the game and its bytes are those it had at the save, and
// saving again gives the same file.
TEST_F(PlayedRoundTrip, EveryDemoScenarioPlayedWithItsHistoryLog)
{
    for (unsigned number = 1; number <= kScenarioCount; ++number) {
        const std::string label = "played scenario " + std::to_string(number);
        SCOPED_TRACE(label);
        char base[16];
        std::snprintf(base, sizeof base, "GAME%02u", number);
        const std::string gameName = std::string(base) + ".SAV", logName = std::string(base) + ".HIS";

        BeginRecords();
        gHistoryFile->SetLogging(true);
        gHistoryFile->StartNewLog(true);
        HarnessOptions options;
        options.dataFolder = ORRINDEL_DEMO_DIR;
        options.scenario = number;
        options.maxTurns = 3;
        options.records = records.get();
        // Stopped after both sides' second turn (or where the scenario ends).
        options.sideTurnHook = [](uint32_t turn, uint32_t side, bool after) {
            return !(after && turn == 2 && side == 1);
        };
        HarnessResult played;
        try {
            played = playScenario(options);
        } catch (const zException& e) {
            FAIL() << e.GetText() << " " << e.GetCode();
        }
        ASSERT_TRUE(played.ok) << played.failure;
        // As in RoundTrip.GamesPlayedForSomeTurns: a still clock, saved in the player's turn.
        VirtualClockScope stillClock;
        computerMoving = finishQuickly = 0;
        resetEngineSeams();
        setWindowsSeam(&windows);
        setRecordsSeam(records.get());
        ReopenDatabases();
        Settle();
        ASSERT_TRUE(gHistoryFile->IsLogging());

        try {
            // The first save asks for the name; the log follows the game.
            SavedGameFile game;
            ASSERT_TRUE(aimGameFileAt(game, dir.File("SaveGame")));
            GetScriptedFileDialogs().PushChoice(dir.File(gameName));
            ASSERT_TRUE(game.Save());
            const TableSnapshot before = takeTables();
            const uint8_t animation = animationOption;
            const std::string saved = dir.Read(gameName);
            const std::string log = dir.Read(logName);
            ASSERT_EQ(log.substr(0, 12), "History File");
            EXPECT_NE(log.find("\r\rTURN 1 "), std::string::npos);
            EXPECT_NE(saved.find(logName), std::string::npos);

            // The run ends; a new one begins with other tables.
            records.reset();
            EXPECT_EQ(dir.Read(logName), log);
            ASSERT_TRUE(loadDemoStartupData());
            animationOption = animation;
            BeginRecords();
            ASSERT_NE(differingTables(before, takeTables()), std::vector<std::string>{});

            SavedGameFile opened;
            ASSERT_TRUE(aimGameFileAt(opened, dir.File(gameName)));
            ASSERT_TRUE(opened.Open());
            EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
            EXPECT_TRUE(gHistoryFile->IsLogging());
            EXPECT_FALSE(gHistoryFile->IsTemporary());
            EXPECT_EQ(gHistoryFile->GetName().GetText(), logName);
            EXPECT_EQ(dir.Read(logName), log);
            // Saved again under its name: the same file, and the log as it was.
            ASSERT_TRUE(opened.Save());
            EXPECT_EQ(dir.Read(gameName) == saved, true) << "the second save differs";
            EXPECT_EQ(dir.Read(logName), log);
        } catch (const zException& e) {
            FAIL() << e.GetText() << " " << e.GetCode();
        }
        EXPECT_TRUE(windows.texts.empty()) << (windows.texts.empty() ? "" : windows.texts.front());
        records.reset();
    }
}

TEST_F(RoundTrip, OpeningKeepsTheRunningAnimationSetting)
{
    LoadScenario(3);
    sideTurnCounter = 1;
    animationOption = 1;
    SaveAs("game.sav");
    animationOption = 0;
    EXPECT_EQ(OpenFailure("game.sav"), "");
    EXPECT_EQ(animationOption, 0);
}

}   // namespace
