// A person puts a general in command before the first scenario, from the program's start: the preferences, the
// question before the game, the assignment window, the file chooser, the question and the password prompt (wrong,
// then right), then the game starts with the general assigned and his time on duty stamped. A game resumed with him
// credits his dossier at its end: with only the time played in that run, and a failed update leaves the old file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "game/model/ScenarioFlow.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/PlayerRecords.h"
#include "framework/base/Milliseconds.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/SavedGameBytes.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ProgramDriver.h"

namespace {

constexpr char kDossierFlowReviewQuestion[] = "would you like to review the Battlefield?";

// A dossier file of no results: three text fields (each character complemented, then zero filler) and the ten
// values, of which only the side is set.
std::string dossierBytes(const std::string& name, const std::string& password, int32_t side)
{
    auto field = [](const std::string& text) {
        std::string bytes(100, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            bytes[i] = static_cast<char>(255 - static_cast<uint8_t>(text[i]));
        return bytes;
    };
    std::string bytes = field(name) + field(password) + field("Wednesday, April 10, 1996, 12:05 AM");
    std::string values(40, '\0');
    values[0] = static_cast<char>(side);
    return bytes + values;
}

class DossierAssignmentFlow : public PlayFlowSteps {
protected:
    DossierAssignmentFlow() : PlayFlowSteps(1944) {}

    // Where the window's button is on the screen, read while the program is stopped with the window up.
    ::testing::AssertionResult RunUntilAssignmentWindow(int32_t& mode)
    {
        return driver.RunUntil(
            [&] {
                auto* w = shownWindowOf<DossierAssignmentWindow>();
                if (w == nullptr)
                    return false;
                mode = w->GetMode();
                for (int32_t i = 0; i < DossierAssignmentWindow::kButtonCount; ++i) {
                    const zRect r = ScreenRectOf(w->Button(i));
                    buttons[i] = {(r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2};
                }
                return true;
            },
            ProgramDriver::kDefaultLimitMs, "the assignment window");
    }
    void ClickButton(int32_t index) { driver.Click(buttons[index].first, buttons[index].second); }

    // From the game selection to the first turn of scenario 1 with Rommel (rommel.dsr in the player's folder,
    // password "Afrika") assigned to the Axis side.
    void StartScenarioWithRommel(const std::string& picturePrefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(picturePrefix));
        driver.Answer(kDossierQuestion, "Yes");
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
        int32_t mode = -1;
        ASSERT_TRUE(RunUntilAssignmentWindow(mode));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Answer("", "rommel.dsr");
        driver.Answer("Assign Axis General Rommel?", "OK");
        driver.Answer("Please Enter Dossier Password:", "Afrika");
        ClickButton(DossierAssignmentWindow::kAssign);
        ASSERT_TRUE(driver.RunUntil([] { return gAxisDossier != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                    "Rommel assigned"));
        ASSERT_TRUE(driver.RunUntilIdle());
        ClickButton(DossierAssignmentWindow::kOk);
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenMovie, "the scenario's movie", picturePrefix + "-movie"));
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenScenarioMap, "the scenario map", picturePrefix + "-map"));
        ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen", picturePrefix + "-turn"));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // Scenario 1 with Rommel in command (rommel.dsr written into the player's folder first), saved into `game`; the
    // run ends and the saved game is made the scenario's last turn, so that one End Turn in a run that resumes it
    // finishes the scenario.
    void SaveLastTurnWithRommel(const std::string& game, const std::string& picturePrefix)
    {
        {
            std::ofstream out(driver.ProgramFolder() + "/rommel.dsr", std::ios::binary);
            out << dossierBytes("Rommel", "Afrika", 1);
        }
        ASSERT_NO_FATAL_FAILURE(StartScenarioWithRommel(picturePrefix));
        driver.Answer("Save Game:", game);
        constexpr int32_t kSaveButton = 11;
        ASSERT_NO_FATAL_FAILURE(PlayFlowSteps::ClickButton(kSaveButton));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Close();   // just saved: no question
        ASSERT_TRUE(driver.RunUntilExit());

        std::vector<uint8_t> bytes = readFileBytes(game);
        const std::unique_ptr<GameStateBlock> block = savedGameBlock(bytes);
        ASSERT_NE(block, nullptr);
        const size_t turns = storedTurnsRemaining(storedUnitTable(bytes, *block));
        ASSERT_LT(turns, bytes.size());
        ASSERT_EQ(bytes[turns], block->outcome[7]);
        bytes[turns] = 1;
        writeFileBytes(game, bytes);
    }

    // A new run of the program (a new process: nothing of this run's dossiers or their clock is left in it) on the
    // player's folder, with `game` named at start.
    ProgramDriver::Options ResumeRun(const std::string& game, uint32_t seed)
    {
        releaseAssignedDossiers();
        gDossierStartTime = 0;
        ProgramDriver::Options options;
        options.randomSeed = seed;
        options.programFolder = driver.ProgramFolder();
        options.document = game;
        return options;
    }

    // The resumed game's last turn is up: End Turn, answered Yes, then the questions the end of the scenario asks
    // (question, answer) in turn.
    static void EndLastTurn(ProgramDriver& resumed, const std::vector<std::pair<std::string, std::string>>& answers)
    {
        ASSERT_TRUE(resumed.RunUntil([] { return playersTurn(0, int(totalTurns)); },
                                     ProgramDriver::kDefaultLimitMs * 5, "the resumed game's last turn"))
            << turnText();
        ASSERT_TRUE(resumed.RunUntilIdle());
        ASSERT_NE(gAxisDossier, nullptr);
        resumed.Answer(kEndTurnQuestion, "Yes");
        for (const auto& [question, answer] : answers) resumed.Answer(question, answer);
        const PushButton* endTurn = gMainWindow->ControlBar().Button(kEndTurnButton);
        ASSERT_NE(endTurn, nullptr);
        const zRect& r = endTurn->FrameRect();
        resumed.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }

    std::pair<int, int> buttons[DossierAssignmentWindow::kButtonCount];
};

TEST_F(DossierAssignmentFlow, AGeneralIsPutInCommandBeforeTheFirstScenario)
{
    // The general's file waits in the player's folder.
    {
        std::ofstream out(driver.ProgramFolder() + "/rommel.dsr", std::ios::binary);
        out << dossierBytes("Rommel", "Afrika", 1);
    }

    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("dossier"));
    driver.Answer(kDossierQuestion, "Yes");
    // The scenario list, then Start on scenario 1.
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    // The preferences as they are (the Axis side the player's), then the question.
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    int32_t mode = -1;
    ASSERT_TRUE(RunUntilAssignmentWindow(mode));
    EXPECT_EQ(mode, DossierAssignmentWindow::kModeGame);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("dossier-flow-01-assignment").empty());

    // A wrong password first: nothing is assigned.
    driver.Answer("", "rommel.dsr");   // the file chooser
    driver.Answer("Assign Axis General Rommel?", "OK");
    driver.Answer("Please Enter Dossier Password:", "afrika");
    driver.Answer("Incorrect password. Unable to make assigment.", "Ok");
    ClickButton(DossierAssignmentWindow::kAssign);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(gAxisDossier, nullptr);

    driver.Answer("", "rommel.dsr");
    driver.Answer("Assign Axis General Rommel?", "OK");
    driver.Answer("Please Enter Dossier Password:", "Afrika");
    ClickButton(DossierAssignmentWindow::kAssign);
    ASSERT_TRUE(driver.RunUntil([] { return gAxisDossier != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "Rommel assigned"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("dossier-flow-02-assigned").empty());

    // OK: the game starts with the general in command, his time on duty counted from now.
    ClickButton(DossierAssignmentWindow::kOk);
    ASSERT_TRUE(RunUntilScreen(kScreenMovie, "the scenario's movie"));
    EXPECT_FALSE(isDossierAssignmentOpen());
    ASSERT_NE(gAxisDossier, nullptr);
    EXPECT_STREQ(gAxisDossier->GetName().GetText(), "Rommel");
    EXPECT_NE(gDossierStartTime, 0u);
    for (const std::string& asked : driver.QuestionsAsked())
        EXPECT_EQ(asked.find("Afrika ->"), std::string::npos) << "no dialog shows the password: " << asked;
}

// A game with a general in command is saved, and resumed in a new run of the program from the file named on its
// command line; its last turn is played there. The general's time on duty grows by the time played in that run, not
// by the time since the machine started (the run's clock stands at hours when the program starts).
TEST_F(DossierAssignmentFlow, ResumedGameAddsOnlyTheTimePlayedInThisRunToTheTimeOnDuty)
{
    const std::string game = driver.ProgramFolder() + "/DUTY.SAV";
    ASSERT_NO_FATAL_FAILURE(SaveLastTurnWithRommel(game, "dossier-duty"));
    const std::string dossier = driver.ProgramFolder() + "/rommel.dsr";
    // The time on duty: the last of the ten values that end the file.
    auto dutyTime = [&dossier] {
        const std::vector<uint8_t> d = readFileBytes(dossier);
        if (d.size() < 340) return int64_t(-1);
        const uint8_t* v = d.data() + d.size() - 4;
        return int64_t(int32_t(v[0] | v[1] << 8 | v[2] << 16 | uint32_t(v[3]) << 24));
    };
    ASSERT_EQ(dutyTime(), 0);

    ProgramDriver resumed(ResumeRun(game, 1945));
    ASSERT_NO_FATAL_FAILURE(EndLastTurn(resumed, {{kDossierFlowReviewQuestion, "No"}}));
    // The computer's last turn, then the result screens, each passed with Enter, until the result is credited;
    // the run's clock is read then.
    uint32_t creditedAt = 0;
    const auto credited = [&] {
        if (dutyTime() <= 0) return false;
        creditedAt = GetMilliseconds();
        return true;
    };
    for (int screens = 0; dutyTime() <= 0; ++screens) {
        ASSERT_LT(screens, 5) << turnText();
        ASSERT_TRUE(resumed.RunUntil([&] { return credited() || screenShown() != 0; },
                                     ProgramDriver::kDefaultLimitMs * 5, "the result credited to Rommel"))
            << turnText();
        if (dutyTime() > 0) break;
        ASSERT_TRUE(resumed.RunUntilIdle());
        resumed.Key(WsKey::Return);
        ASSERT_TRUE(resumed.RunUntil([] { return screenShown() == 0; }, ProgramDriver::kDefaultLimitMs,
                                     "the screen passed"));
    }
    // No more than the time since this run started; the machine had been up for hours before it.
    EXPECT_GT(gSessionStartTime, 60u * 60 * 1000);
    EXPECT_LE(dutyTime(), int64_t(creditedAt - gSessionStartTime));
}

// The general's dossier is updated at the end of the scenario (its record and counters); that write fails at each
// step in turn. The player is told the dossier could not be updated, the file is the old one whole (no part of the
// record, no counter), nothing is left beside it, and the program goes on to the next game.
TEST_F(DossierAssignmentFlow, ADossierUpdateThatCannotBeWrittenLeavesTheOldFileAndIsReported)
{
    const std::string game = driver.ProgramFolder() + "/DUTY.SAV";
    ASSERT_NO_FATAL_FAILURE(SaveLastTurnWithRommel(game, "dossier-update"));
    const std::string dossier = driver.ProgramFolder() + "/rommel.dsr";
    const std::vector<uint8_t> lastTurn = readFileBytes(game), old = readFileBytes(dossier);
    ASSERT_EQ(old.size(), 340u);

    // One run that resumes the last turn and ends it, the update failing at step `failing`.
    const auto run = [&](size_t failing, std::vector<SysFileStep>* steps) {
        writeFileBytes(game, lastTurn);
        writeFileBytes(dossier, old);
        ProgramDriver resumed(ResumeRun(game, 1946));
        std::vector<std::pair<std::string, std::string>> answers;
        if (failing != FileFaultScope::kNever) answers.emplace_back("Sorry, Rommel's dossier could not be updated.", "Ok");
        answers.emplace_back(kDossierFlowReviewQuestion, "No");
        ASSERT_NO_FATAL_FAILURE(EndLastTurn(resumed, answers));
        // The result screens come before the update: the fault is set up once they show.
        ASSERT_TRUE(resumed.RunUntil([] { return runPhase() == RunPhase::kResultScreens && screenShown() != 0; },
                                     ProgramDriver::kDefaultLimitMs * 5, "the scenario's end"))
            << turnText();
        FileFaultScope fault(failing, failing == FileFaultScope::kNever ? 0 : (failing == 0 ? ENOSPC : EIO));
        for (int screens = 0; !resumed.HasWindow(kSelectionTitle); ++screens) {
            ASSERT_LT(screens, 5) << turnText() << "\n" << resumed.WindowList();
            ASSERT_TRUE(resumed.RunUntil([&] { return screenShown() != 0 || resumed.HasWindow(kSelectionTitle); },
                                         ProgramDriver::kDefaultLimitMs * 5, "a result screen or the next game"));
            if (resumed.HasWindow(kSelectionTitle)) break;
            ASSERT_TRUE(resumed.RunUntilIdle());
            resumed.Key(WsKey::Return);
            ASSERT_TRUE(resumed.RunUntil([] { return screenShown() == 0; }, ProgramDriver::kDefaultLimitMs,
                                         "the screen passed"));
        }
        ASSERT_TRUE(resumed.RunUntilIdle());
        if (steps != nullptr) *steps = fault.Steps();
        if (failing != FileFaultScope::kNever) {
            EXPECT_TRUE(fault.HasFailed());
            EXPECT_TRUE(readFileBytes(dossier) == old) << "the old dossier, whole";
        } else {
            EXPECT_EQ(readFileBytes(dossier).size(), old.size() + 4 * 100) << "four lines of record added";
        }
        for (const auto& entry : std::filesystem::directory_iterator(driver.ProgramFolder()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
        EXPECT_TRUE(resumed.IsRunning());
        resumed.Close();
        int exitCode = -1;
        ASSERT_TRUE(resumed.RunUntilExit(&exitCode));
        EXPECT_EQ(exitCode, 0);
    };
    std::vector<SysFileStep> steps;
    ASSERT_NO_FATAL_FAILURE(run(FileFaultScope::kNever, &steps));
    ASSERT_EQ(fileStepsText(steps), "write flush mode close rename");
    for (size_t failing = 0; failing < steps.size(); ++failing) {
        SCOPED_TRACE("the dossier's update: " + fileStepsText(steps, failing));
        ASSERT_NO_FATAL_FAILURE(run(failing, nullptr));
    }
}

}  // namespace
