// Saved games with the game's records in force: the history log follows the game into its file and back, a
// stored path leads only to a history log, and a bad saved game leaves the running log as it was.
#include <filesystem>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/FileDialogs.h"
#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "platform/sys/SysPath.h"

namespace {

class SavedGameHistory : public SavedGameTest {
protected:
    void SetUp() override
    {
        SavedGameTest::SetUp();
        mProgram = sysProgramFolder();
        sysSetProgramFolder(dir.Path());
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        setHistoryErrorFlag(0);
        records.Install();
        LoadScenario(5);
        gHistoryFile->SetLogging(true);
        gHistoryFile->StartNewLog(true);
        sideTurnCounter = 0;
        ASSERT_TRUE(aimGameFileAt(game, dir.File("SaveGame")));
    }
    void TearDown() override
    {
        GetScriptedFileDialogs().ClearAnswers();
        records.Uninstall();
        setHistoryErrorFlag(0);
        sysSetProgramFolder(mProgram);
        SavedGameTest::TearDown();
    }
    void PlaySideTurn()
    {
        RecordsSeam& seam = recordsSeam();
        if (sideTurnCounter != 0)
            seam.FlushJournal(TURN_END);
        ++sideTurnCounter;
        seam.FlushJournal(TURN_START);
        seam.PostUnitMove(UNIT_MOVE, 0, 1, 1, 2, 3, 4);
        seam.FlushJournal(FLUSH_MARK);
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }

    GameRecordsSeam records;
    SavedGameFile game;

private:
    std::string mProgram;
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
