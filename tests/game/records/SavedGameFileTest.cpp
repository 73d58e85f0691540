// The saved game's flows: save with the dialog and its extension rule, save of a named game, save as, open, the
// save-changes question, the history path in the file, and writes that fail part way, which leave the old file
// whole and the flags as they were.
#include <filesystem>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/FileDialogs.h"
#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFileFields.h"
#include "platform/sys/SysPath.h"
#include "tests/support/FileSizeLimit.h"

namespace {

class SelectionCountingShell : public ShellSeam {
public:
    int closedSelections = 0;
    void CloseGameSelection() override { ++closedSelections; }
};

class LoggingRecords : public RecordsSeam {
public:
    std::vector<int> logging;   // each HistorySetLogging, 1 on and 0 off
    int newLogs = 0;
    void HistorySetLogging(bool on) override { logging.push_back(on ? 1 : 0); }
    void HistoryStartNewLog(bool create) override { ++newLogs; }
};

class SavedGameFlows : public SavedGameTest {
protected:
    void SetUp() override
    {
        SavedGameTest::SetUp();
        SetFileDialogService(nullptr);
        dialogs().ClearAnswers();
        setShellSeam(&shell);
        setRecordsSeam(&records);
        LoadScenario(5);
        sideTurnCounter = 3;
        ASSERT_TRUE(aimGameFileAt(game, dir.File("SaveGame")));
    }
    void TearDown() override
    {
        dialogs().ClearAnswers();
        SavedGameTest::TearDown();
    }
    static zScriptedFileDialogs& dialogs() { return GetScriptedFileDialogs(); }
    size_t FilesInFolder() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++count;
        return count;
    }

    SelectionCountingShell shell;
    LoggingRecords records;
    SavedGameFile game;
};

TEST_F(SavedGameFlows, SaveAsksForAFileWhoseExtensionIsSavOrNone)
{
    const struct {
        const char* chosen;
        bool accepted;
    } cases[] = {{"Alpha.SaV", true}, {"beta.sav", true}, {"gamma", true}, {"delta.txt", false}};
    for (const auto& c : cases) {
        SavedGameFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File("SaveGame")));
        file.SetModified();
        windows.texts.clear();
        dialogs().PushChoice(dir.File(c.chosen));
        EXPECT_EQ(file.Save(), c.accepted) << c.chosen;
        EXPECT_EQ(std::filesystem::exists(dir.File(c.chosen)), c.accepted) << c.chosen;
        EXPECT_EQ(file.IsUnnamed(), !c.accepted) << c.chosen;
        EXPECT_EQ(file.IsModified(), !c.accepted) << c.chosen;
        if (c.accepted) {
            EXPECT_STREQ(file.GetName().GetText(), c.chosen);
            EXPECT_EQ(dir.Read(c.chosen).substr(0, 13), "SavedGameFile");
            EXPECT_TRUE(windows.texts.empty());
        } else {
            EXPECT_STREQ(file.GetName().GetText(), "SaveGame.sav");
            EXPECT_EQ(windows.texts, std::vector<std::string>{
                                         "The only allowable extension for a saved game is '.SAV'. Please try again."});
        }
    }
    EXPECT_EQ(dialogs().GetLastRequest().title, zString("Save Game:"));
}

TEST_F(SavedGameFlows, CancelledSaveWritesNothingAndChangesNoFlag)
{
    game.SetModified();
    dialogs().PushCancel();
    EXPECT_FALSE(game.Save());
    EXPECT_TRUE(game.IsUnnamed());
    EXPECT_TRUE(game.IsModified());
    EXPECT_EQ(FilesInFolder(), 0u);
}

// Written into its own file without a dialog, the game matches its file: it is no longer marked changed.
TEST_F(SavedGameFlows, NamedGameIsWrittenWithoutDialogAndIsNoLongerMarkedChanged)
{
    game.SetNamed(true);
    game.SetModified();
    const int32_t runs = dialogs().GetRunCount();
    EXPECT_TRUE(game.Save());
    EXPECT_EQ(dialogs().GetRunCount(), runs);
    EXPECT_FALSE(game.IsModified());
    EXPECT_EQ(dir.Read("SaveGame.sav").substr(0, 13), "SavedGameFile");
}

TEST_F(SavedGameFlows, SaveAsCancelledLeavesTheNamedFlagAsItWas)
{
    for (bool named : {true, false}) {
        game.SetNamed(named);
        dialogs().PushCancel();
        EXPECT_FALSE(game.SaveAs());
        EXPECT_EQ(game.IsUnnamed(), !named);
    }
    game.SetNamed(true);
    dialogs().PushChoice(dir.File("other.sav"));
    EXPECT_TRUE(game.SaveAs());
    EXPECT_FALSE(game.IsUnnamed());
    EXPECT_TRUE(std::filesystem::exists(dir.File("other.sav")));
}

TEST_F(SavedGameFlows, OpenMarksTheGameLoadedAndNamedAndClosesTheSelection)
{
    game.SetNamed(true);
    ASSERT_TRUE(game.Save());
    SavedGameFile opened;
    ASSERT_TRUE(aimGameFileAt(opened, dir.File("SaveGame")));
    opened.SetModified();
    EXPECT_TRUE(opened.Open());
    EXPECT_FALSE(opened.IsUnnamed());
    EXPECT_TRUE(opened.IsLoaded());
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(shell.closedSelections, 1);
    EXPECT_EQ(records.newLogs, 1);
    opened.BeginNewGame();
    EXPECT_FALSE(opened.IsLoaded());
}

TEST_F(SavedGameFlows, SideTurnCounterIsStoredAsItsLowByteAndZeroLoadsAsOne)
{
    const struct {
        uint16_t saved;
        uint16_t loaded;
    } cases[] = {{0, 1}, {1, 1}, {0x0134, 0x34}, {0x0100, 1}};
    game.SetNamed(true);
    for (const auto& c : cases) {
        sideTurnCounter = c.saved;
        ASSERT_TRUE(game.Save());
        EXPECT_EQ(static_cast<uint8_t>(dir.Read("SaveGame.sav")[14]), c.saved & 0xFF);
        sideTurnCounter = 77;
        game.Open();
        EXPECT_EQ(sideTurnCounter, c.loaded) << c.saved;
    }
}

bool logPath(zPath& path)
{
    for (const char* component : {"C", "games", "logs", "ALPHA.HIS"}) {
        zString text;
        text.AssignText(component);
        path.Append(text);
    }
    return true;
}

zPath reopenedPath;
void reopenLog(const zPath& path) { reopenedPath = path; }

TEST_F(SavedGameFlows, HistoryPathIsStoredAndTurnsLoggingOnWhenOpened)
{
    game.SetNamed(true);
    ASSERT_TRUE(game.Save());
    std::string bytes = dir.Read("SaveGame.sav");
    EXPECT_EQ(bytes[13], 0);   // logging off: no path, then the counter
    EXPECT_EQ(bytes[14], 3);
    game.Open();
    EXPECT_EQ(records.logging, std::vector<int>{0});

    savedGameHooks.historyLogPath = logPath;
    savedGameHooks.historyOpenForLoadedGame = reopenLog;
    ASSERT_TRUE(game.Save());
    bytes = dir.Read("SaveGame.sav");
    EXPECT_EQ(bytes[13], 4);
    EXPECT_EQ(bytes.substr(14 + 2 * 255, 6), std::string("logs\0\0", 6));
    EXPECT_EQ(bytes[14 + 4 * 255], 3);
    records.logging.clear();
    game.Open();
    EXPECT_EQ(records.logging, std::vector<int>{1});
    ASSERT_EQ(reopenedPath.GetCount(), 4);
    EXPECT_STREQ(reopenedPath.GetComponent(3)->GetText(), "ALPHA.HIS");
}

bool deepLogPath(zPath& path)
{
    for (int i = 0; i < zPath::kMaxComponents; ++i)
        path.Append(zString("f%d", i));
    return true;
}

bool longNamedLogPath(zPath& path)
{
    path.Append(zString("C"));
    zString name;
    name.AssignText(std::string(255, 'n').c_str());
    path.Append(name);
    return true;
}

// A log path the file cannot hold is stored as none: the game is saved all the same.
TEST_F(SavedGameFlows, LogPathTheFileCannotHoldIsLeftOut)
{
    game.SetNamed(true);
    savedGameHooks.historyLogPath = deepLogPath;
    ASSERT_TRUE(game.Save());
    EXPECT_EQ(dir.Read("SaveGame.sav")[13], 20);
    savedGameHooks.historyLogPath = longNamedLogPath;
    ASSERT_TRUE(game.Save());
    EXPECT_EQ(dir.Read("SaveGame.sav")[13], 0);
    EXPECT_EQ(dir.Read("SaveGame.sav")[14], 3);
}

std::vector<std::string> waitMessages;
int waitDepth = 0;

// The wait message is shown while a game is written or read, and taken away even when the file is refused.
TEST_F(SavedGameFlows, WaitMessagesWhileSavingAndLoading)
{
    waitMessages.clear();
    waitDepth = 0;
    savedGameHooks.pushWaitMessage = [](const char* text) {
        waitMessages.emplace_back(text);
        ++waitDepth;
    };
    savedGameHooks.popWaitMessage = [] { --waitDepth; };
    game.SetNamed(true);
    ASSERT_TRUE(game.Save());
    game.Open();
    dir.Write("SaveGame.sav", "SavedGameFile");
    EXPECT_THROW(game.Open(), zException);
    EXPECT_EQ(waitMessages, (std::vector<std::string>{"One moment please, carefully saving your game...",
                                                      "One moment please, carefully loading your game...",
                                                      "One moment please, carefully loading your game..."}));
    EXPECT_EQ(waitDepth, 0);
}

int historyCloses = 0;

TEST_F(SavedGameFlows, SaveChangesQuestion)
{
    historyCloses = 0;
    savedGameHooks.historyClose = [] { ++historyCloses; };
    // Not modified: no question.
    EXPECT_TRUE(game.AskToSaveChanges());
    EXPECT_TRUE(windows.texts.empty());
    // Cancel changes nothing.
    game.SetNamed(true);
    game.SetModified();
    windows.answers = {2};
    EXPECT_FALSE(game.AskToSaveChanges());
    EXPECT_TRUE(game.IsModified());
    EXPECT_FALSE(game.IsUnnamed());
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Would you like to save changes to the current game?"});
    // No closes the log and resets the flags; nothing is written.
    windows.answers = {1};
    EXPECT_TRUE(game.AskToSaveChanges());
    EXPECT_EQ(historyCloses, 1);
    EXPECT_FALSE(game.IsModified());
    EXPECT_TRUE(game.IsUnnamed());
    EXPECT_EQ(FilesInFolder(), 0u);
    // Yes saves.
    game.SetNamed(true);
    game.SetModified();
    windows.answers = {0};
    EXPECT_TRUE(game.AskToSaveChanges());
    EXPECT_TRUE(std::filesystem::exists(dir.File("SaveGame.sav")));
}

// Writes that fail part way (the file may grow only to the limit): the previous file stays whole and loads, no
// other file is left in the folder, and the flags are as before. A save reports it and answers false; the emergency
// save raises the file's error for its caller to report.
TEST_F(SavedGameFlows, FailedWritesLeaveTheOldFileWhole)
{
    game.SetNamed(true);
    ASSERT_TRUE(game.Save());
    const std::string old = dir.Read("SaveGame.sav");
    const TableSnapshot oldTables = takeTables();
    LoadScenario(kLargestDemoScenario);   // the game that fails to be saved
    const rlim_t size = game.BuildImage().size();
    for (rlim_t limit : {rlim_t(0), rlim_t(1), rlim_t(13), rlim_t(4096), size / 2, size - 1}) {
        game.SetModified();
        {
            FileSizeLimit full(limit);
            EXPECT_FALSE(game.Save()) << limit;   // reported, and another file asked for (cancelled)
            EXPECT_THROW(game.PanicSave(), zException) << limit;
        }
        EXPECT_TRUE(game.IsModified());
        EXPECT_FALSE(game.IsUnnamed());
        EXPECT_TRUE(dir.Read("SaveGame.sav") == old) << limit;
        EXPECT_EQ(FilesInFolder(), 1u) << limit;
    }
    // A save under a new name that fails keeps the game unnamed, under its old name.
    SavedGameFile unnamed;
    ASSERT_TRUE(aimGameFileAt(unnamed, dir.File("SaveGame")));
    dialogs().PushChoice(dir.File("new.sav"));
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(unnamed.Save());
    }
    EXPECT_TRUE(unnamed.IsUnnamed());
    EXPECT_STREQ(unnamed.GetName().GetText(), "SaveGame.sav");
    EXPECT_FALSE(std::filesystem::exists(dir.File("new.sav")));
    // Save as under a failing write keeps the named flag.
    dialogs().PushChoice(dir.File("new.sav"));
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(game.SaveAs());
    }
    EXPECT_FALSE(game.IsUnnamed());
    // Yes to saving the changes, and the save fails: the game is kept as it was, as after Cancel.
    game.SetModified();
    windows.answers = {0};
    {
        FileSizeLimit full(100);
        EXPECT_FALSE(game.AskToSaveChanges());
    }
    EXPECT_TRUE(game.IsModified());
    EXPECT_FALSE(game.IsUnnamed());
    EXPECT_TRUE(dir.Read("SaveGame.sav") == old);
    // The old file still loads as the game it was.
    game.Open();
    EXPECT_EQ(differingTables(oldTables, takeTables()), std::vector<std::string>{});
}

// A shell with windows: its sections go into the file through it and come back to it in the same bytes.
class WindowsShell : public ShellSeam {
public:
    std::string placements, mainWindow;
    std::string readPlacements, readMainWindow;

    void WriteWindowPlacements(zFile& file) override { Write(file, placements); }
    void ReadWindowPlacements(zFile& file) override { readPlacements = Read(file, placements.size()); }
    void WriteMainWindowState(zFile& file) override { Write(file, mainWindow); }
    void ReadMainWindowState(zFile& file) override { readMainWindow = Read(file, mainWindow.size()); }

private:
    static void Write(zFile& file, const std::string& bytes)
    {
        GameFieldWriter(file).Bytes(bytes.data(), bytes.size());
    }
    static std::string Read(zFile& file, size_t size)
    {
        std::string bytes(size, '\0');
        GameFieldReader(file).Bytes(bytes.data(), size);
        return bytes;
    }
};

TEST_F(SavedGameFlows, WindowSectionsGoThroughTheShellBothWays)
{
    WindowsShell windowsShell;
    for (int i = 0; i < 39; ++i)
        windowsShell.placements += static_cast<char>(i % 13 == 12 ? 1 : 100 + i);   // each record's slot is 1
    // Review mode, 24 buttons up, the last latched, then the battlefield pane's three bytes.
    windowsShell.mainWindow =
        std::string(1, '\2') + std::string(24, '\1') + std::string(1, '\4') + std::string("\0\1\1", 3);
    setShellSeam(&windowsShell);
    game.SetNamed(true);
    ASSERT_TRUE(game.Save());
    game.Open();
    EXPECT_EQ(windowsShell.readPlacements, windowsShell.placements);
    EXPECT_EQ(windowsShell.readMainWindow, windowsShell.mainWindow);

    // A placement slot past the second is refused before the game changes.
    windowsShell.placements[12] = 2;
    ASSERT_TRUE(game.Save());
    const TableSnapshot running = takeTables();
    windowsShell.readPlacements.clear();
    EXPECT_THROW(game.Open(), zException);
    EXPECT_TRUE(windowsShell.readPlacements.empty());
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});
    setShellSeam(&shell);
}

TEST_F(SavedGameFlows, EmergencySaveGoesToTheProgramFolderAndReplacesAnOldOneOnlyWhenWhole)
{
    const std::string program = sysProgramFolder();
    sysSetProgramFolder(dir.Path());
    dir.Write("Panic.Sav", "an earlier emergency save");
    SavedGameFile panic;
    panic.AimAtEmergencyFile();
    {
        FileSizeLimit full(4096);
        EXPECT_THROW(panic.PanicSave(), zException);
    }
    EXPECT_EQ(dir.Read("Panic.Sav"), "an earlier emergency save");
    EXPECT_TRUE(panic.PanicSave());
    EXPECT_EQ(dir.Read("Panic.Sav").substr(0, 13), "SavedGameFile");
    EXPECT_EQ(FilesInFolder(), 1u);
    sysSetProgramFolder(program);
}

}   // namespace
