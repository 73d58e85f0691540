// A demo scenario loaded (or played for some turns by the harness) with the engine's null seams, a windows seam
// that records the alerts and answers them from a list, the scenario databases open, and a temporary folder for
// the saved games. Table snapshots (tests/support/GameTableSnapshot.h) name the table that differs.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"
#include "tests/support/GameTableSnapshot.h"
#include "tests/support/TempDir.h"
#include "framework/base/zException.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapLayers.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "framework/base/FileDialogs.h"
#include "game/records/GameStateBlock.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SysPath.h"

class AlertWindows : public WindowsSeam {
public:
    std::vector<std::string> texts;
    std::vector<int32_t> answers;   // used in order; then the last button

    int32_t RunAlert(const char*, const char*, const char*, const char* text, int32_t, int32_t buttonCount, bool,
                     bool) override
    {
        texts.emplace_back(text);
        if (!answers.empty()) {
            const int32_t answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        return buttonCount - 1;
    }
};

class SavedGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetEngineSeams();
        setWindowsSeam(&windows);
        ASSERT_TRUE(loadDemoStartupData());
        openScenarioDatabases();
    }
    void TearDown() override
    {
        closeScenarioDatabases();
        savedGameHooks = SavedGameHooks{};
        resetEngineSeams();
    }

    // The demo data's folders as the engine's, leaving the tables as they are.
    static void UseDemoFolders()
    {
        static zFile data, scenarios;
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(aimGameFileAt(data, demo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(scenarios, demo + "/Shared/Scenario/x"));
        setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
    }

    // Opens the scenario databases again (after the harness closed the folders), keeping the game's scenario
    // number and campaign switch, which opening them resets.
    static void ReopenDatabases()
    {
        const uint8_t number = scenarioFileNumber;
        const uint8_t campaign = campaignGame;
        UseDemoFolders();
        openScenarioDatabases();
        scenarioFileNumber = number;
        campaignGame = campaign;
    }

    // A demo scenario as loaded, with the states a load derives made settled.
    void LoadScenario(unsigned number)
    {
        ASSERT_TRUE(loadDemoScenario(number));
        Settle();
    }
    // The derived states a load rebuilds, brought to what a load gives.
    static void Settle()
    {
        updateGroundState();
        buildSpecialHexList();
    }

    // Saves the current game under the name in the temporary folder (named: no dialog).
    void SaveAs(const std::string& name)
    {
        SavedGameFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File(name)));
        file.SetNamed(true);
        ASSERT_TRUE(file.Save());
    }
    void Open(const std::string& name)
    {
        SavedGameFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File(name)));
        file.Open();
    }
    // The exception an open raises, or "" when it opened.
    std::string OpenFailure(const std::string& name)
    {
        try {
            Open(name);
        } catch (const zException& e) {
            return std::string(e.GetText()) + " " + std::to_string(e.GetCode());
        }
        return "";
    }

    VirtualClockScope clock;
    AlertWindows windows;
    TempDir dir;
};

// The same in the temporary folder as the program folder (where the emergency save and the temporary history log
// go), with the file dialogs scripted and no history error latched before or after.
class SavedGameInProgramFolderTest : public SavedGameTest {
protected:
    void SetUp() override
    {
        SavedGameTest::SetUp();
        mProgram = sysProgramFolder();
        sysSetProgramFolder(dir.Path());
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        setHistoryErrorFlag(0);
    }
    void TearDown() override
    {
        GetScriptedFileDialogs().ClearAnswers();
        setHistoryErrorFlag(0);
        sysSetProgramFolder(mProgram);
        SavedGameTest::TearDown();
    }
    // One side turn as the journal sees it: the turn's marks around one unit move.
    static void PlaySideTurn()
    {
        RecordsSeam& seam = recordsSeam();
        if (sideTurnCounter != 0)
            seam.FlushJournal(TURN_END);
        ++sideTurnCounter;
        seam.FlushJournal(TURN_START);
        seam.PostUnitMove(UNIT_MOVE, 0, 1, 1, 2, 3, 4);
        seam.FlushJournal(FLUSH_MARK);
    }

private:
    std::string mProgram;
};
