// Saved games with the game's records in force: the history log follows the game into its file and back, a
// stored path leads only to a history log, and a bad saved game leaves the running log as it was.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/FileDialogs.h"
#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/FileFaults.h"
#include "tests/support/FileSizeLimit.h"

namespace {

class SavedGameHistory : public SavedGameInProgramFolderTest {
protected:
    void SetUp() override
    {
        SavedGameInProgramFolderTest::SetUp();
        records.Install();
        LoadScenario(5);
        gHistoryFile->SetLogging(true);
        gHistoryFile->StartNewLog(true);
        sideTurnCounter = 0;
        ASSERT_TRUE(aimGameFileAt(game, dir.File("SaveGame")));
    }
    void TearDown() override
    {
        records.Uninstall();
        SavedGameInProgramFolderTest::TearDown();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }

    GameRecordsSeam records;
    SavedGameFile game;
};

TEST_F(SavedGameHistory, LogFollowsTheGameIntoItsFileAndBack)
{
    PlaySideTurn();
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    ASSERT_TRUE(game.Save());
    EXPECT_FALSE(Exists(kHistoryTempName));
    const std::string log = dir.Read("ALPHA.HIS");
    EXPECT_EQ(log.substr(0, 12), "History File");
    // The saved game names its log.
    EXPECT_NE(dir.Read("ALPHA.SAV").find("ALPHA.HIS"), std::string::npos);
    PlaySideTurn();
    // Opened again: the log is ALPHA.HIS, reopened at its end, and play goes on in it.
    game.Open();
    EXPECT_TRUE(gHistoryFile->IsLogging());
    EXPECT_FALSE(gHistoryFile->IsTemporary());
    EXPECT_EQ(gHistoryFile->GetName().GetText(), std::string("ALPHA.HIS"));
    const size_t before = dir.Read("ALPHA.HIS").size();
    PlaySideTurn();
    EXPECT_GT(dir.Read("ALPHA.HIS").size(), before);
    EXPECT_TRUE(windows.texts.empty());
}

// A saved game whose stored path names a file that is not a history log (here the saved game itself): the file is
// not opened for writing and stays as it was; the player is asked for the log and logging ends.
TEST_F(SavedGameHistory, StoredPathToAnotherFileIsNotFollowed)
{
    static std::string target;
    target = dir.File("ALPHA.SAV");
    savedGameHooks.historyLogPath = [](zPath& path) {
        zFile file;
        aimGameFileAt(file, target);
        file.GetPathComponents(path);
        return true;
    };
    savedGameHooks.historySaveWithGame = nullptr;
    game.SetNamed(true);
    ASSERT_TRUE(aimGameFileAt(game, target));
    ASSERT_TRUE(game.Save());
    records.Install();
    const std::string saved = dir.Read("ALPHA.SAV");
    game.Open();
    EXPECT_EQ(dir.Read("ALPHA.SAV"), saved);
    EXPECT_FALSE(gHistoryFile->IsLogging());
    ASSERT_EQ(windows.texts.size(), 2u);
    EXPECT_EQ(windows.texts[1], "Because there is no history file, logging will be turned off.");
    PlaySideTurn();
    EXPECT_EQ(dir.Read("ALPHA.SAV"), saved);
}

// A damaged saved game is refused before anything changes: the running game's log stays open and logging.
TEST_F(SavedGameHistory, BadSavedGameLeavesTheLogAsItWas)
{
    PlaySideTurn();
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    ASSERT_TRUE(game.Save());
    const std::string whole = dir.Read("ALPHA.SAV");
    dir.Write("CUT.SAV", whole.substr(0, whole.size() / 2));
    SavedGameFile cut;
    ASSERT_TRUE(aimGameFileAt(cut, dir.File("CUT.SAV")));
    const std::string log = dir.Read("ALPHA.HIS");
    EXPECT_THROW(cut.Open(), zException);
    EXPECT_TRUE(gHistoryFile->IsLogging());
    EXPECT_EQ(gHistoryFile->GetName().GetText(), std::string("ALPHA.HIS"));
    PlaySideTurn();
    EXPECT_GT(dir.Read("ALPHA.HIS").size(), log.size());
}

// The emergency save takes the log along beside "Panic.Sav" in the program folder.
TEST_F(SavedGameHistory, EmergencySaveKeepsTheLog)
{
    PlaySideTurn();
    const std::string log = dir.Read(kHistoryTempName);
    game.AimAtEmergencyFile();
    ASSERT_TRUE(game.PanicSave());
    EXPECT_EQ(dir.Read("Panic.HIS"), log);
    EXPECT_NE(dir.Read("Panic.Sav").find("Panic.HIS"), std::string::npos);
    EXPECT_FALSE(Exists(kHistoryTempName));
}

// A saved game whose stored path names a pipe: the pipe is never opened (opening it would wait for a writer), the
// player is asked for the log and logging ends. A writer standing by notes any reader and lets it go on.
TEST_F(SavedGameHistory, StoredPathToAPipeIsNotOpened)
{
    PlaySideTurn();
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    ASSERT_TRUE(game.Save());
    ASSERT_TRUE(std::filesystem::remove(dir.File("ALPHA.HIS")));
    ASSERT_EQ(mkfifo(dir.File("ALPHA.HIS").c_str(), 0600), 0);

    std::atomic<bool> done{false}, opened{false};
    std::thread writer([&] {
        const std::string pipe = dir.File("ALPHA.HIS");
        while (!done) {
            const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                opened = true;
                close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    game.Open();
    done = true;
    writer.join();
    EXPECT_FALSE(opened) << "the pipe was opened";
    EXPECT_FALSE(gHistoryFile->IsLogging());
    ASSERT_EQ(windows.texts.size(), 2u);
    EXPECT_EQ(windows.texts[1], "Because there is no history file, logging will be turned off.");
}

// A first save and a save as whose game cannot be written (a full disk) leave no log under the new name: logging
// goes on in the log it was in, and the next save that is written takes the log along.
TEST_F(SavedGameHistory, FailedSaveUnderANewNameLeavesTheLogWhereItWas)
{
    PlaySideTurn();
    // Room for a copy of the log, not for the game.
    const std::string temporary = dir.Read(kHistoryTempName);
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    {
        FileSizeLimit full(temporary.size() + 1);
        EXPECT_FALSE(game.Save());
    }
    EXPECT_TRUE(game.IsUnnamed());
    EXPECT_FALSE(Exists("ALPHA.SAV"));
    EXPECT_FALSE(Exists("ALPHA.HIS"));
    EXPECT_TRUE(gHistoryFile->IsTemporary());
    EXPECT_EQ(dir.Read(kHistoryTempName), temporary);
    PlaySideTurn();
    EXPECT_GT(dir.Read(kHistoryTempName).size(), temporary.size());

    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    ASSERT_TRUE(game.Save());
    EXPECT_FALSE(Exists(kHistoryTempName));
    EXPECT_NE(dir.Read("ALPHA.SAV").find("ALPHA.HIS"), std::string::npos);
    PlaySideTurn();

    // Save as BETA fails: ALPHA.HIS keeps every line and stays the log.
    const std::string alpha = dir.Read("ALPHA.HIS");
    GetScriptedFileDialogs().PushChoice(dir.File("BETA.SAV"));
    {
        FileSizeLimit full(alpha.size() + 1);
        EXPECT_FALSE(game.SaveAs());
    }
    EXPECT_FALSE(Exists("BETA.SAV"));
    EXPECT_FALSE(Exists("BETA.HIS"));
    EXPECT_EQ(dir.Read("ALPHA.HIS"), alpha);
    EXPECT_EQ(gHistoryFile->GetName().GetText(), std::string("ALPHA.HIS"));
    PlaySideTurn();
    EXPECT_GT(dir.Read("ALPHA.HIS").size(), alpha.size());
    EXPECT_EQ(historyErrorFlag(), 0);

    // Save as BETA written: BETA.HIS is the log and the game names it.
    GetScriptedFileDialogs().PushChoice(dir.File("BETA.SAV"));
    ASSERT_TRUE(game.SaveAs());
    EXPECT_EQ(gHistoryFile->GetName().GetText(), std::string("BETA.HIS"));
    EXPECT_NE(dir.Read("BETA.SAV").find("BETA.HIS"), std::string::npos);
    // Each failed write was reported, naming its file.
    const std::vector<std::string> notices = {
        "The game could not be saved to the file 'ALPHA.SAV'.\r\rPlease choose another file.",
        "The game could not be saved to the file 'BETA.SAV'.\r\rPlease choose another file."};
    EXPECT_EQ(windows.texts, notices);
}

// A first save whose log fails as it is moved (its last events cannot be written): the game is saved, logging stops,
// and the temporary log, which never moved, is deleted at the end of the run like any other.
TEST_F(SavedGameHistory, ATemporaryLogThatFailedAsItMovedGoesAtTheEndOfTheRun)
{
    PlaySideTurn();
    recordsSeam().PostUnitMove(UNIT_MOVE, 0, 1, 1, 2, 3, 5);   // held until the log is closed for the move
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    {
        // The game's five steps, then the log's first write.
        FileFaultScope fault(5, ENOSPC);
        EXPECT_TRUE(game.Save());
        EXPECT_TRUE(fault.HasFailed());
        EXPECT_EQ(fileStepsText(fault.Steps(), 5).substr(0, 37), "write flush mode close rename [write]");
    }
    EXPECT_TRUE(Exists("ALPHA.SAV"));
    EXPECT_NE(historyErrorFlag(), 0);
    EXPECT_FALSE(gHistoryFile->IsLogging());
    EXPECT_TRUE(Exists(kHistoryTempName));
    records.Uninstall();
    EXPECT_FALSE(Exists(kHistoryTempName));
    setHistoryErrorFlag(0);
    records.Install();
}

// At the end of the run the temporary log goes; a saved game's log stays.
TEST_F(SavedGameHistory, EndOfRunDeletesOnlyTheTemporaryLog)
{
    PlaySideTurn();
    records.Uninstall();
    EXPECT_FALSE(Exists(kHistoryTempName));
    records.Install();
    gHistoryFile->SetLogging(true);
    gHistoryFile->StartNewLog(true);
    PlaySideTurn();
    GetScriptedFileDialogs().PushChoice(dir.File("ALPHA.SAV"));
    ASSERT_TRUE(game.Save());
    records.Uninstall();
    EXPECT_TRUE(Exists("ALPHA.HIS"));
    records.Install();
}

}   // namespace
