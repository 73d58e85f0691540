// Saves whose file steps fail one at a time: every write, flush, permission change, close and rename of a save, a
// first save, a save as and an emergency save is failed in turn (the steps counted on a save that succeeds). A save
// that fails is reported to the player (the emergency save raises the file's error for its caller to report),
// leaves the files in the folder as they were (the old game whole and loading, no temporary file) and changes no
// flag. With the history log on, the log's contents survive whole in one of its
// files whatever failed, and the game that stands in the folder loads with its log.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/FileDialogs.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "platform/sys/SysFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/FileFaults.h"

namespace {

enum class Flow { kSave, kFirstSave, kSaveAs, kEmergencySave };

struct FlowCase {
    Flow flow;
    const char* name;
    const char* target;   // the file the save writes
};

// The error each kind of step reports when it fails, one of each class the file errors tell apart.
int injectedErrno(SysFileStep step)
{
    switch (step) {
    case SysFileStep::kWrite:
        return ENOSPC;
    case SysFileStep::kFlush:
    case SysFileStep::kClose:
        return EIO;
    case SysFileStep::kMode:
        return EPERM;
    case SysFileStep::kRename:
        return EROFS;
    case SysFileStep::kCut:
        return EFBIG;
    }
    return EIO;
}

using Folder = std::map<std::string, std::string>;   // name -> contents

// What a flow whose write failed answers: the emergency save raises the file's error for its caller to report; the
// others report it to the player themselves and save nothing.
std::string failureOf(Flow flow, int injected)
{
    return flow == Flow::kEmergencySave ? "exFileError " + std::to_string(sysFileErrorOf(injected)) : "not saved";
}

std::string failureNotice(const std::string& name)
{
    return "The game could not be saved to the file '" + name + "'.\r\rPlease choose another file.";
}

class SavedGameFaults : public SavedGameInProgramFolderTest {
protected:

    Folder ReadFolder() const
    {
        Folder folder;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            folder[entry.path().filename().string()] = dir.Read(entry.path().filename().string());
        return folder;
    }
    void ClearFolder() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry.path());
    }

    // Aims the game and sets its flags for the flow; the dialog is answered with the flow's target.
    void AimFor(const FlowCase& c, bool named)
    {
        if (c.flow == Flow::kEmergencySave) {
            game.AimAtEmergencyFile();
        } else {
            ASSERT_TRUE(aimGameFileAt(game, dir.File("SaveGame")));
            if (c.flow != Flow::kSave)
                GetScriptedFileDialogs().PushChoice(dir.File(c.target));
        }
        game.SetNamed(named);
        game.SetModified();
    }

    // Runs the flow; "" when it saved, else the exception it raised as "text code".
    std::string Run(Flow flow)
    {
        try {
            bool saved = false;
            switch (flow) {
            case Flow::kSave:
            case Flow::kFirstSave:
                saved = game.Save();
                break;
            case Flow::kSaveAs:
                saved = game.SaveAs();
                break;
            case Flow::kEmergencySave:
                saved = game.PanicSave();
                break;
            }
            return saved ? "" : "not saved";
        } catch (const zException& e) {
            return std::string(e.GetText()) + " " + std::to_string(e.GetCode());
        }
    }

    // The steps of the flow when nothing fails.
    template <typename Prepare>
    std::vector<SysFileStep> CountSteps(const FlowCase& c, Prepare prepare)
    {
        prepare();
        FileFaultScope counting;
        EXPECT_EQ(Run(c.flow), "") << c.name;
        return counting.Steps();
    }

    // True when the named file of the folder reads whole as a saved game, without changing the running game.
    bool Stages(const std::string& name)
    {
        SavedGameFile file;
        if (!aimGameFileAt(file, dir.File(name)))
            return false;
        try {
            file.Stage();
        } catch (const zException&) {
            return false;
        }
        return true;
    }

    SavedGameFile game;
};

const FlowCase kFlows[] = {
    {Flow::kSave, "save of a named game", "SaveGame.sav"},
    {Flow::kFirstSave, "first save", "NEW.SAV"},
    {Flow::kSaveAs, "save as over another game", "OTHER.SAV"},
    {Flow::kEmergencySave, "emergency save", "Panic.Sav"},
};

TEST_F(SavedGameFaults, EveryFailedStepLeavesTheOldFilesAndTheFlags)
{
    // The old game (scenario 5) stands in the game's own file and in the targets other than the first save's.
    LoadScenario(5);
    sideTurnCounter = 3;
    SaveAs("SaveGame.sav");
    const std::string old = dir.Read("SaveGame.sav");
    const TableSnapshot oldTables = takeTables();
    LoadScenario(1);   // the game that is saved
    sideTurnCounter = 9;

    for (const FlowCase& c : kFlows) {
        const bool named = c.flow != Flow::kFirstSave;
        const auto prepare = [&] {
            ClearFolder();
            dir.Write("SaveGame.sav", old);
            if (c.flow != Flow::kFirstSave)
                dir.Write(c.target, old);
            AimFor(c, named);
        };
        const std::vector<SysFileStep> steps = CountSteps(c, prepare);
        ASSERT_EQ(fileStepsText(steps), "write flush mode close rename") << c.name;
        ASSERT_NE(dir.Read(c.target), old) << c.name;

        for (size_t failing = 0; failing < steps.size(); ++failing) {
            const std::string where = std::string(c.name) + ": " + fileStepsText(steps, failing);
            prepare();
            const Folder before = ReadFolder();
            const std::string name = game.GetName().GetText();
            const int injected = injectedErrno(steps[failing]);
            windows.texts.clear();
            {
                FileFaultScope fault(failing, injected);
                EXPECT_EQ(Run(c.flow), failureOf(c.flow, injected)) << where;
                EXPECT_TRUE(fault.HasFailed()) << where;
            }
            // The player is told which file could not be written (and is asked for another, here cancelled).
            if (c.flow == Flow::kEmergencySave)
                EXPECT_TRUE(windows.texts.empty()) << where;
            else
                EXPECT_EQ(windows.texts, std::vector<std::string>{failureNotice(c.target)}) << where;
            EXPECT_TRUE(ReadFolder() == before) << where;   // no temporary file, no new file, old files whole
            EXPECT_EQ(game.IsUnnamed(), !named) << where;
            EXPECT_TRUE(game.IsModified()) << where;
            EXPECT_EQ(game.GetName().GetText(), name) << where;
            if (c.flow != Flow::kFirstSave) {
                EXPECT_TRUE(Stages(c.target)) << where;
            }
        }
    }
    // The old file still loads as the game it was.
    Open("SaveGame.sav");
    EXPECT_EQ(differingTables(oldTables, takeTables()), std::vector<std::string>{});
}

// The same with the history log on: a first save and an emergency save take the temporary log along, a save as
// copies the game's log to the new name and cuts the old one back to where its game was saved.
class SavedGameLogFaults : public SavedGameFaults {
protected:
    void TearDown() override
    {
        records.Uninstall();
        setHistoryErrorFlag(0);
        SavedGameFaults::TearDown();
    }

    // A fresh run's log with one side turn in it.
    void StartLog()
    {
        records.Uninstall();
        ClearFolder();
        setHistoryErrorFlag(0);
        records.Install();
        gHistoryFile->SetLogging(true);
        gHistoryFile->StartNewLog(true);
        sideTurnCounter = 0;
        PlaySideTurn();
    }
    GameRecordsSeam records;
};

const FlowCase kLoggedFlows[] = {
    {Flow::kFirstSave, "first save", "ALPHA.SAV"},
    {Flow::kSaveAs, "save as", "BETA.SAV"},
    {Flow::kEmergencySave, "emergency save", "Panic.Sav"},
};

bool isHistoryFile(const std::string& name)
{
    return name.size() > 4 && (name.substr(name.size() - 4) == ".HIS" || name.substr(name.size() - 4) == ".his");
}

TEST_F(SavedGameLogFaults, EveryFailedStepKeepsTheLogWholeWithTheGame)
{
    LoadScenario(5);
    sideTurnCounter = 3;
    const std::string oldPanic = [this] {
        SaveAs("old.sav");
        return dir.Read("old.sav");
    }();

    for (const FlowCase& c : kLoggedFlows) {
        // The log the save takes along, and the game's own file when it has one.
        std::string logName;
        const auto prepare = [&] {
            StartLog();
            if (c.flow == Flow::kSaveAs) {
                AimFor(FlowCase{Flow::kFirstSave, "", "SaveGame.sav"}, false);
                ASSERT_EQ(Run(Flow::kFirstSave), "");
                PlaySideTurn();
            } else if (c.flow == Flow::kEmergencySave) {
                dir.Write("Panic.Sav", oldPanic);
            }
            logName = gHistoryFile->GetName().GetText();
            AimFor(c, c.flow == Flow::kSaveAs);
        };
        windows.texts.clear();
        const std::vector<SysFileStep> steps = CountSteps(c, prepare);
        ASSERT_GT(steps.size(), 5u) << c.name << ": " << fileStepsText(steps);   // the log's steps and the game's
        EXPECT_TRUE(windows.texts.empty()) << c.name;

        for (size_t failing = 0; failing < steps.size(); ++failing) {
            const std::string where = std::string(c.name) + ": " + fileStepsText(steps, failing);
            prepare();
            const Folder before = ReadFolder();
            const std::string log = before.at(logName);
            const bool named = !game.IsUnnamed();
            const std::string name = game.GetName().GetText();
            const int injected = injectedErrno(steps[failing]);
            std::string failure;
            {
                FileFaultScope fault(failing, injected);
                failure = Run(c.flow);
                EXPECT_TRUE(fault.HasFailed()) << where;
            }
            const Folder after = ReadFolder();
            if (failure.empty()) {
                // The failure was the log's: it is latched and logging stops; the game is saved all the same.
                EXPECT_NE(historyErrorFlag(), 0) << where;
                EXPECT_FALSE(gHistoryFile->IsLogging()) << where;
                EXPECT_TRUE(Stages(c.target)) << where;
            } else {
                EXPECT_EQ(failure, failureOf(c.flow, injected)) << where;
                EXPECT_EQ(game.IsUnnamed(), !named) << where;
                EXPECT_TRUE(game.IsModified()) << where;
                EXPECT_EQ(game.GetName().GetText(), name) << where;
                // The log moves beside the game only once the game is written: no log of the new name is left.
                const std::string besideLog = std::string(c.target).substr(0, std::string(c.target).size() - 3) + "HIS";
                EXPECT_EQ(after.count(besideLog), before.count(besideLog)) << where;
                const auto was = before.find(c.target);
                if (was == before.end()) {
                    EXPECT_EQ(after.count(c.target), 0u) << where;
                } else {
                    EXPECT_TRUE(after.count(c.target) == 1 && after.at(c.target) == was->second) << where;
                }
            }
            // Every file is one of the folder's own (no temporary file is left), every log is the log or a
            // beginning of it, and the whole log is in one of them.
            bool logWhole = false;
            for (const auto& [file, bytes] : after) {
                EXPECT_NE(file[0], '.') << where << ": " << file;
                if (isHistoryFile(file)) {
                    EXPECT_EQ(log.compare(0, bytes.size(), bytes), 0) << where << ": " << file;
                    logWhole = logWhole || bytes == log;
                }
            }
            EXPECT_TRUE(logWhole) << where;
            // The game that stands at the target loads. With its log it asks nothing; when the log's own step
            // failed (the game is written before the log moves beside it), the log it names may be missing: the
            // player is asked to find it and, declining, told that logging is off, and nothing else.
            if (after.count(c.target) != 0) {
                windows.texts.clear();
                Open(c.target);
                const std::vector<std::string> missingLog = {
                    "The history file for this game cannot be found.  Please try to find it...",
                    "Because there is no history file, logging will be turned off."};
                if (failure.empty() && !windows.texts.empty())
                    EXPECT_EQ(windows.texts, missingLog) << where;
                else
                    EXPECT_TRUE(windows.texts.empty()) << where;
            }
        }
    }
}

}   // namespace
