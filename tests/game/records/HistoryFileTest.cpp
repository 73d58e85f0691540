// The history log's life beside the games: saving moves and copies it, leaving a game cuts it back, a loaded game
// reopens its own log (and only a file that is one), errors switch logging off for good, and no write or delete
// ever harms the log in use or an old log.
#include <filesystem>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "framework/base/FileDialogs.h"
#include "tests/support/FileSizeLimit.h"

namespace {

const char* const kLogMissing = "The history file for this game cannot be found.  Please try to find it...";
const char* const kNoLog = "Because there is no history file, logging will be turned off.";

class HistoryFiles : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        NameUnit(1, 0, "A");
        NameUnit(2, 0, "B");
    }
    void TearDown() override
    {
        GetScriptedFileDialogs().ClearAnswers();
        HistoryTest::TearDown();
    }
    // A game file in the temporary folder.
    zFile Game(const std::string& name)
    {
        zFile game;
        EXPECT_TRUE(aimGameFileAt(game, dir.File(name)));
        return game;
    }
    void Turn()
    {
        NextSideTurn();
        Move(1, 0);
        Move(2, 0);
        journal->FlushPending();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }
    size_t FilesInFolder() const
    {
        size_t count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++count;
        return count;
    }
};

TEST_F(HistoryFiles, SavingMovesTheLogBesideTheGameAndSaveAsCopiesIt)
{
    Turn();
    const std::string firstTurn = dir.Read(kHistoryTempName);
    // First save: ALPHA.HIS takes the log, the temporary log goes.
    zFile alpha = Game("ALPHA.SAV");
    log().SaveWithGame(alpha);
    EXPECT_EQ(dir.Read("ALPHA.HIS"), firstTurn);
    EXPECT_FALSE(Exists(kHistoryTempName));
    EXPECT_FALSE(log().IsTemporary());
    // Play goes on in ALPHA.HIS; saving again under the name records the position.
    Turn();
    log().MarkSavePosition();
    const std::string alphaSaved = dir.Read("ALPHA.HIS");
    EXPECT_GT(alphaSaved.size(), firstTurn.size());
    EXPECT_EQ(log().SavedPosition(), static_cast<int32_t>(alphaSaved.size()));
    // More play, then save as BETA: BETA has everything, ALPHA ends where ALPHA was saved.
    Turn();
    const std::string whole = dir.Read("ALPHA.HIS");
    zFile beta = Game("BETA.SAV");
    log().SaveWithGame(beta);
    EXPECT_EQ(dir.Read("BETA.HIS"), whole);
    EXPECT_EQ(dir.Read("ALPHA.HIS"), alphaSaved);
    // Logging goes on in BETA.
    Turn();
    EXPECT_GT(dir.Read("BETA.HIS").size(), whole.size());
    EXPECT_EQ(dir.Read("ALPHA.HIS"), alphaSaved);
    // Save as under its own name keeps the content.
    const std::string betaNow = dir.Read("BETA.HIS");
    log().SaveWithGame(beta);
    EXPECT_EQ(dir.Read("BETA.HIS"), betaNow);
    Turn();
    EXPECT_GT(dir.Read("BETA.HIS").size(), betaNow.size());
    EXPECT_EQ(historyErrorFlag(), 0);
}

TEST_F(HistoryFiles, LeavingAGameCutsItsLogBackOnlyOnTheFlaggedMap)
{
    zFile alpha = Game("ALPHA.SAV");
    Turn();
    log().SaveWithGame(alpha);
    const std::string saved = dir.Read("ALPHA.HIS");
    Turn();
    // Without the flag the log is only closed.
    log().CloseLog();
    EXPECT_FALSE(log().IsOpen());
    EXPECT_GT(dir.Read("ALPHA.HIS").size(), saved.size());
    log().OpenForLoadedGame(PathOf("ALPHA.HIS"), nullptr);
    ASSERT_TRUE(log().IsOpen());
    Turn();
    mapFileFlags = 2;
    const int32_t savedAt = log().SavedPosition();
    Move(1, 0);   // pending: left out of the cut log
    log().CloseLog();
    EXPECT_EQ(dir.Read("ALPHA.HIS").size(), static_cast<size_t>(savedAt));
    EXPECT_TRUE(log().IsTemporary());
    EXPECT_TRUE(journal->IsEmpty());
}

// A loaded game's log is found beside the game or in the program folder without asking; a missing one is asked
// for, and giving up turns logging off.
TEST_F(HistoryFiles, LoadedGameFindsItsLog)
{
    Turn();
    zFile alpha = Game("ALPHA.SAV");
    log().SaveWithGame(alpha);
    const std::string content = dir.Read("ALPHA.HIS");
    log().CloseLog();
    const zPath stored = PathOf("ALPHA.HIS");
    // The log moved from a folder that is gone into the game's folder.
    std::filesystem::create_directory(dir.File("old"));
    std::filesystem::rename(dir.File("ALPHA.HIS"), dir.File("old/ALPHA.HIS"));
    const zPath elsewhere = PathOf("old/ALPHA.HIS");
    std::filesystem::rename(dir.File("old/ALPHA.HIS"), dir.File("ALPHA.HIS"));
    std::filesystem::remove(dir.File("old"));
    log().OpenForLoadedGame(elsewhere, &alpha);
    EXPECT_TRUE(log().IsOpen());
    EXPECT_TRUE(log().IsLogging());
    EXPECT_TRUE(alerts.texts.empty());
    log().CloseLog();
    // Missing: asked for; Cancel gives up.
    std::filesystem::remove(dir.File("ALPHA.HIS"));
    log().OpenForLoadedGame(stored, &alpha);
    EXPECT_EQ(alerts.texts, (std::vector<std::string>{kLogMissing, kNoLog}));
    EXPECT_FALSE(log().IsLoggingOn());
    EXPECT_FALSE(log().IsLogging());
    EXPECT_FALSE(isHistoryAvailable());
    (void)content;
}

// A saved game's path is followed only to a file that begins as a history log does: anything else is not opened
// for writing, not changed, and the player is asked for the log.
TEST_F(HistoryFiles, PathToAnotherFileIsNotFollowed)
{
    dir.Write("precious.txt", "not a history log at all");
    dir.Write("short.his", "History");
    for (const char* name : {"precious.txt", "short.his"}) {
        alerts.texts.clear();
        alerts.answers = {0};   // try to find it: the dialog offers the same file
        GetScriptedFileDialogs().PushChoice(dir.File(name));
        const std::string before = dir.Read(name);
        log().OpenForLoadedGame(PathOf(name), nullptr);
        EXPECT_EQ(alerts.texts, (std::vector<std::string>{kLogMissing, kNoLog})) << name;
        Turn();
        EXPECT_EQ(dir.Read(name), before) << name;
        log().SetLogging(true);
    }
    // A directory in the path's place is no log either.
    std::filesystem::create_directory(dir.File("folder.his"));
    alerts.texts.clear();
    log().OpenForLoadedGame(PathOf("folder.his"), nullptr);
    EXPECT_EQ(alerts.texts, (std::vector<std::string>{kLogMissing, kNoLog}));
    EXPECT_EQ(historyErrorFlag(), 0);
}

// The temporary log named as a loaded game's log is the log in use: it is never deleted while it is.
TEST_F(HistoryFiles, TheLogInUseIsNeverDeleted)
{
    Turn();
    journal->FlushPending();
    const std::string content = dir.Read(kHistoryTempName);
    log().CloseAndRestart(false);
    // Another spelling of the program folder, so that the names differ and only the file is the same.
    std::filesystem::create_directory_symlink(dir.Path(), dir.File("link"));
    log().OpenForLoadedGame(PathOf("link/" + std::string(kHistoryTempName)), nullptr);
    ASSERT_TRUE(log().IsOpen());
    log().DeleteTemporaryFile();
    ASSERT_TRUE(Exists(kHistoryTempName));
    // Saving beside a game moves it on; only then may the temporary file go.
    zFile alpha = Game("ALPHA.SAV");
    log().SaveWithGame(alpha);
    EXPECT_EQ(dir.Read("ALPHA.HIS"), content);
    std::filesystem::remove(dir.File("link"));
}

// A write that fails latches the error: logging is off for good, play goes on, "hist" tells the player.
TEST_F(HistoryFiles, WriteErrorsSwitchLoggingOffForGood)
{
    Turn();
    const std::string before = dir.Read(kHistoryTempName);
    {
        FileSizeLimit full(before.size() + 10);
        Turn();
    }
    EXPECT_NE(historyErrorFlag(), 0);
    EXPECT_FALSE(log().IsLogging());
    EXPECT_FALSE(log().IsLoggingOn());
    log().SetLogging(true);
    EXPECT_FALSE(log().IsLoggingOn());
    EXPECT_TRUE(isHistoryAvailable());
    showHistoryWindow();
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0].substr(0, 58), "Sorry, history logging encountered an unexpected error, an");
    // Nothing more reaches the log, and saving touches no file.
    const std::string cut = dir.Read(kHistoryTempName);
    Turn();
    EXPECT_EQ(dir.Read(kHistoryTempName), cut);
    zFile alpha = Game("ALPHA.SAV");
    log().SaveWithGame(alpha);
    EXPECT_FALSE(Exists("ALPHA.HIS"));
}

// Every write of a log file goes through a temporary file: cut short at any size, the new log and the cut-back
// old one are either whole or as they were, and no stray file is left.
TEST_F(HistoryFiles, InterruptedCopiesLeaveEveryFileWhole)
{
    Turn();
    zFile alpha = Game("ALPHA.SAV");
    log().SaveWithGame(alpha);
    Turn();
    log().MarkSavePosition();
    const std::string alphaSaved = dir.Read("ALPHA.HIS");
    Turn();
    journal->FlushPending();
    const std::string whole = dir.Read("ALPHA.HIS");
    for (rlim_t limit : {rlim_t(0), rlim_t(5), rlim_t(12), rlim_t(100), rlim_t(whole.size() - 1)}) {
        setHistoryErrorFlag(0);
        log().CloseLog();
        dir.Write("ALPHA.HIS", whole);
        log().SetLogging(true);
        log().OpenForLoadedGame(PathOf("ALPHA.HIS"), nullptr);
        ASSERT_TRUE(log().IsOpen());
        log().Seek(0, 0);
        zFile beta = Game("BETA.SAV");
        {
            FileSizeLimit full(limit);
            log().SaveWithGame(beta);
        }
        EXPECT_NE(historyErrorFlag(), 0) << limit;
        EXPECT_EQ(dir.Read("ALPHA.HIS"), whole) << limit;
        EXPECT_FALSE(Exists("BETA.HIS")) << limit;
        EXPECT_EQ(FilesInFolder(), 1u) << limit;
    }
    // A new temporary log cut short leaves no log and logging off.
    setHistoryErrorFlag(0);
    log().CloseLog();
    log().SetLogging(true);
    {
        FileSizeLimit full(5);
        log().StartNewLog(true);
    }
    EXPECT_FALSE(Exists(kHistoryTempName));
    EXPECT_FALSE(log().IsLogging());
    (void)alphaSaved;
}

}   // namespace
