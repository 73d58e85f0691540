// The history log of a game played with logging on, through the whole program: each turn's header gives the turn it
// heads (the computer's turn too, whose events are written only once the next turn has begun), and a new game's log
// holds that game alone, nothing of a game left before it.
#include <gtest/gtest.h>

#include <csignal>
#include <strings.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/UnitTable.h"
#include "game/shell/MainWindowButtons.h"
#include "platform/sys/SysFileFault.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ProgramDriver.h"

namespace history_log {

constexpr const char* kMonths[] = {"Error",  "January", "February", "March",     "April",   "May",     "June",
                                   "July",   "August",  "September", "October", "November", "December"};
constexpr const char* kWeather[] = {"Fair", "Overcast", "Raining", "Snowing"};

// The header lines after the side word, as the turn's own values give them.
std::string headerOfTheTurnNow()
{
    return std::to_string(turnsRemaining) + " turns remaining\r     " + kMonths[gameMonth <= 12 ? gameMonth : 0] +
           " " + std::to_string(gameDay) + ", 19" + std::to_string(gameYear) + "\r     " +
           kWeather[currentSky <= 3 ? currentSky : 3] + "\r";
}

// Each turn header of a log's text: "TURN n scenario" and the side word.
std::vector<std::string> turnHeadersIn(const std::string& text)
{
    std::vector<std::string> headers;
    for (size_t at = text.find("\r\rTURN "); at != std::string::npos; at = text.find("\r\rTURN ", at + 2)) {
        const size_t side = text.find('\r', at + 2);
        const size_t end = side == std::string::npos ? side : text.find('\r', side + 1);
        headers.push_back(text.substr(at + 2, end == std::string::npos ? end : end - at - 2));
    }
    return headers;
}

// Whether the folder holds a file of that name in any letter case.
bool inFolderInAnyCase(const std::string& folder, const std::string& name)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (strcasecmp(entry.path().filename().string().c_str(), name.c_str()) == 0) return true;
    return false;
}

class HistoryLog : public PlayFlowSteps {
protected:
    HistoryLog() : PlayFlowSteps(1941u) {}

    std::string Log() const { return readFile(driver.ProgramFolder() + "/GEN_TEMP.HIS"); }

    // Poland from the game selection, logging on, to the player's first turn.
    void StartPoland(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(prefix));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // End Turn; the computer's turn played; every screen up to the player's next turn passed with Enter. `during`
    // looks at the computer's turn once it moves.
    void PlayTheComputersTurn(uint8_t nextTurn, const std::function<void()>& during)
    {
        PlayTheComputersTurnIn(driver, nextTurn, during);
    }

    // The same in another run of the program (a later start on the same folder).
    static void PlayTheComputersTurnIn(ProgramDriver& run, uint8_t nextTurn, const std::function<void()>& during)
    {
        ASSERT_NO_FATAL_FAILURE(EndTurnIn(run));
        ASSERT_TRUE(run.RunUntil([] { return computerMoving != 0 && (currentSide & 1) == 1; },
                                 ProgramDriver::kDefaultLimitMs * 5, "the computer's turn"));
        if (during) during();
        for (int screens = 0; screens < 8 && !playersTurn(0, nextTurn); ++screens) {
            ASSERT_TRUE(run.RunUntil([nextTurn] { return playersTurn(0, nextTurn) || screenShown() != 0; },
                                     ProgramDriver::kDefaultLimitMs * 5, "a screen or the player's turn"));
            if (playersTurn(0, nextTurn)) break;
            ASSERT_TRUE(run.RunUntilIdle());
            run.Key(WsKey::Return);
        }
        ASSERT_TRUE(run.RunUntilIdle());
    }

    // SIGTERM, and the run's end awaited: the standard error it wrote (its end line among it); `code` gets its exit
    // status.
    std::string EndFromOutside(int& code)
    {
        ::testing::internal::CaptureStderr();
        std::raise(SIGTERM);
        const bool ended = driver.RunUntilExit(&code, 10000);
        const std::string standardError = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << "the run did not end on the signal";
        return standardError;
    }

    void CloseWithoutSaving()
    {
        driver.Answer(kCloseQuestion, "No");
        driver.Close();
        ASSERT_TRUE(driver.RunUntilExit());
    }

    // The next start resumes the emergency save at the player's second turn; `there` plays on in it, then it is
    // closed without saving and the run ends with status 0.
    void ResumeAtTheSecondTurnAndClose(const std::function<void(ProgramDriver&)>& there = nullptr)
    {
        ProgramDriver again(NextRun(driver, 1942u));
        again.Answer("would you like to resume your aborted game 'Panic.sav'?", "Yes");
        again.Answer("We will be deleting 'Panic.sav'", "OK");
        ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                   "the title"));
        again.Key(WsKey::Return);
        ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 2); }, ProgramDriver::kDefaultLimitMs * 5,
                                   "the resumed game"));
        ASSERT_TRUE(again.RunUntilIdle());
        if (there) {
            ASSERT_NO_FATAL_FAILURE(there(again));
        }
        again.Answer(kCloseQuestion, "No");
        again.Close();
        int code = -1;
        ASSERT_TRUE(again.RunUntilExit(&code));
        EXPECT_EQ(code, 0);
    }
};

// Poland, the Allied computer's first turn: its header says the turns remaining, the date and the weather of that
// turn, not those of the next day, which have come by the time its events reach the log.
TEST_F(HistoryLog, TheComputersTurnHeaderGivesItsOwnTurn)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-header"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-header"));
    const std::string axisTurn = headerOfTheTurnNow();
    std::string alliedTurn;
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, [&] { alliedTurn = headerOfTheTurnNow(); }));
    const std::string log = Log();
    EXPECT_NE(log.find("AXIS\r" + axisTurn), std::string::npos) << axisTurn << "\nin:\n" << log;
    EXPECT_NE(log.find("ALLIES\r" + alliedTurn), std::string::npos) << alliedTurn << "\nin:\n" << log;
    EXPECT_NE(log.find("\r\rTURN 2 "), std::string::npos) << "the header of the player's second turn:\n" << log;
    ASSERT_NO_FATAL_FAILURE(CloseWithoutSaving());
}

// A unit moved and still selected, then File > New Game, the game not saved, and Poland started again: the new
// game's log begins with its own first turn and never tells of the move of the game left.
TEST_F(HistoryLog, ANewGamesLogHoldsOnlyItsOwnGame)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-new"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-new"));
    int px = 0, py = 0, sx = 0, sy = 0;
    for (const zPoint& hex : {zPoint(7, 9), zPoint(7, 7)}) {
        ASSERT_TRUE(hexPoint(uint16_t(hex.mX), uint16_t(hex.mY), px, py));
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, px, py, sx, sy));
        driver.Click(sx, sy);
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    const UnitRecord* car = battlefieldPane->GetSelectedUnit();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->x == 7 && car->y == 7) << "the car's move";

    driver.Answer(kCloseQuestion, "No");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('N');
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-new-again"));
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, nullptr));
    const std::string log = Log();
    EXPECT_EQ(log.find("moves from (7,9) to (7,7)"), std::string::npos) << log;
    EXPECT_EQ(log.find("History File\r\rTURN 1 "), 0u) << log;
    EXPECT_EQ(log.find("The \r"), std::string::npos) << "a unit of no name:\n" << log;
    ASSERT_NO_FATAL_FAILURE(CloseWithoutSaving());
}

// Poland saved at its second turn and played on to its sixth; then the game left without saving in each way a
// player leaves one (Open Game, New Game, Exit, each answered No): the saved game's log ends where the game was
// saved, and the game opened again logs its next turns under their own numbers, not after the turns abandoned.
TEST_F(HistoryLog, AGameLeftUnsavedKeepsALogThatEndsAtItsSave)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-reopen"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-reopen"));
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, nullptr));
    const std::string game = driver.ProgramFolder() + "/t2.sav";
    const std::string logPath = driver.ProgramFolder() + "/t2.HIS";
    driver.Answer(kSaveTitle, "t2.sav");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntil([&game] { return std::filesystem::exists(game); }, ProgramDriver::kDefaultLimitMs,
                                "the game saved"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::string saved = readFile(logPath);
    ASSERT_NE(saved.find("\r\rTURN 2 Poland\rAXIS"), std::string::npos) << saved;
    for (uint8_t turn = 3; turn <= 6; ++turn) ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(turn, nullptr));
    ASSERT_NE(readFile(logPath).find("\r\rTURN 6 Poland"), std::string::npos) << "the turns played on are not logged";

    // Each way of leaving the game unsaved, then the game opened again and a turn played in it.
    const auto leftUnsaved = [&](const std::string& how) {
        EXPECT_EQ(readFile(logPath).size(), saved.size()) << how;
        EXPECT_TRUE(readFile(logPath) == saved) << how;
    };
    const auto playATurnOfTheGameOpened = [&](const std::string& how) {
        ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the game opened again " + how));
        ASSERT_TRUE(driver.RunUntilIdle());
        leftUnsaved("opened again " + how);
        ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(3, nullptr));
        const std::string log = readFile(logPath);
        ASSERT_GT(log.size(), saved.size()) << how;
        // After the saved log come the computer's turn 2 and the player's turn 3, and nothing else.
        EXPECT_EQ(turnHeadersIn(log.substr(saved.size())),
                  (std::vector<std::string>{"TURN 2 Poland\rALLIES", "TURN 3 Poland\rAXIS"}))
            << how;
    };

    driver.Answer(kCloseQuestion, "No");
    driver.Answer("Open", game);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_NO_FATAL_FAILURE(playATurnOfTheGameOpened("after Open Game"));

    driver.Answer(kCloseQuestion, "No");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('N');
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    leftUnsaved("New Game");
    OpenFromGameSelection(game);
    ASSERT_NO_FATAL_FAILURE(playATurnOfTheGameOpened("from the game selection"));

    ASSERT_NO_FATAL_FAILURE(CloseWithoutSaving());
    leftUnsaved("Exit");
}

// A saved game played on for a turn, then ended from outside: kept as the emergency save, the game's log goes with it
// and the saved game's own log ends where that game was saved; when nothing can be kept (a folder stands where the
// emergency save would go), the saved game's log ends there too. The game kept is resumed at the next start, played
// on for a turn and left unsaved: the emergency save and its log both go at the end.
class HistoryLogEnd : public HistoryLog, public ::testing::WithParamInterface<bool> {};

TEST_P(HistoryLogEnd, AnEndFromOutsideLeavesTheSavedGamesLogAsAtItsSave)
{
    const bool keepable = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection(keepable ? "history-end-kept" : "history-end-lost"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-end"));
    const std::string game = driver.ProgramFolder() + "/t1.sav";
    const std::string logPath = driver.ProgramFolder() + "/t1.HIS";
    driver.Answer(kSaveTitle, "t1.sav");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntil([&game] { return std::filesystem::exists(game); }, ProgramDriver::kDefaultLimitMs,
                                "the game saved"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::string saved = readFile(logPath);
    ASSERT_FALSE(saved.empty());
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, nullptr));
    ASSERT_GT(readFile(logPath).size(), saved.size()) << "the turn played on is not logged";
    int code = -1;
    std::string endLine;
    {
        // Nothing can be kept when the disk is full.
        std::optional<FileFaultScope> full;
        if (!keepable) full.emplace(0, ENOSPC);
        endLine = EndFromOutside(code);
    }
    EXPECT_EQ(code, keepable ? 0 : 1);
    // The end line says what was kept, the log among it, under the name it has in the folder.
    const std::string logSaid = "the game was saved as 'Panic.Sav', its history log as '";
    const size_t said = endLine.find(logSaid);
    EXPECT_EQ(said != std::string::npos, keepable) << endLine;
    if (said != std::string::npos) {
        const size_t from = said + logSaid.size();
        const std::string named = endLine.substr(from, endLine.find('\'', from) - from);
        EXPECT_TRUE(std::filesystem::is_regular_file(driver.ProgramFolder() + "/" + named)) << endLine;
    }
    EXPECT_EQ(std::filesystem::is_regular_file(driver.ProgramFolder() + "/Panic.Sav"), keepable);
    EXPECT_EQ(readFile(logPath).size(), saved.size());
    EXPECT_TRUE(readFile(logPath) == saved);
    if (!keepable) return;

    const std::string home = driver.ProgramFolder();
    ASSERT_TRUE(inFolderInAnyCase(home, "Panic.his")) << "the game's log was not kept with it";
    ASSERT_NO_FATAL_FAILURE(ResumeAtTheSecondTurnAndClose(
        [](ProgramDriver& again) { ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurnIn(again, 3, nullptr)); }));
    EXPECT_FALSE(inFolderInAnyCase(home, "Panic.Sav"));
    EXPECT_FALSE(inFolderInAnyCase(home, "Panic.his")) << "the emergency save's log was left behind";
    EXPECT_TRUE(readFile(logPath) == saved) << "the saved game's own log was touched";
}

// The emergency save's log cannot be written (the disk full once the game is written): the game is still kept, and
// the end line names only what was kept.
TEST_F(HistoryLog, AnEndFromOutsideNamesNoLogThatCouldNotBeKept)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-end-log-lost"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-end-log-lost"));
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, nullptr));
    static int sStage;
    sStage = 0;
    // The first write after the game was renamed into place is the log's.
    struct FullOnceTheGameIsWritten {
        static int Step(SysFileStep step)
        {
            if (step == SysFileStep::kRename && sStage == 0) sStage = 1;
            if (step != SysFileStep::kWrite || sStage != 1) return 0;
            sStage = 2;
            return ENOSPC;
        }
    };
    int code = -1;
    std::string endLine;
    {
        const SysFileFaultHook previous = sysSetFileFaultHook(&FullOnceTheGameIsWritten::Step);
        endLine = EndFromOutside(code);
        sysSetFileFaultHook(previous);
    }
    EXPECT_EQ(code, 0);
    EXPECT_NE(endLine.find("the game was saved as 'Panic.Sav'"), std::string::npos) << endLine;
    EXPECT_EQ(endLine.find("its history log as"), std::string::npos) << endLine;
    EXPECT_TRUE(std::filesystem::is_regular_file(driver.ProgramFolder() + "/Panic.Sav"));
    EXPECT_FALSE(inFolderInAnyCase(driver.ProgramFolder(), "Panic.his"));
    // The game kept names no log: resumed, it does not ask for one.
    ASSERT_NO_FATAL_FAILURE(ResumeAtTheSecondTurnAndClose());
}

// A log of the player's stands under the emergency save's log name with no emergency save beside it when the game
// starts: it is not the game's. Ended from outside, the game moves it aside whole before keeping its own log there,
// and the game kept, resumed and ended, deletes only its own.
TEST_F(HistoryLog, APlayersLogWithNoEmergencySaveBesideItIsNotTheGames)
{
    const std::string home = driver.ProgramFolder();
    const std::string players = std::string("History File") + "\r\rTURN 9 a player's own game";
    {
        std::ofstream(home + "/Panic.HIS", std::ios::binary) << players;
    }
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("history-players-log"));
    ASSERT_NO_FATAL_FAILURE(SwitchLoggingOn());
    ASSERT_NO_FATAL_FAILURE(StartPoland("history-players-log"));
    ASSERT_NO_FATAL_FAILURE(PlayTheComputersTurn(2, nullptr));
    int code = -1;
    const std::string endLine = EndFromOutside(code);
    EXPECT_EQ(code, 0);
    EXPECT_NE(endLine.find("its history log as 'Panic.HIS'; what stood under its names was moved aside, "
                           "'Panic.HIS' to 'Panic-1.HIS'"),
              std::string::npos)
        << endLine;
    EXPECT_EQ(readFile(home + "/Panic-1.HIS"), players);
    EXPECT_NE(readFile(home + "/Panic.HIS"), players);
    ASSERT_NO_FATAL_FAILURE(ResumeAtTheSecondTurnAndClose());
    EXPECT_FALSE(inFolderInAnyCase(home, "Panic.Sav"));
    EXPECT_FALSE(inFolderInAnyCase(home, "Panic.his"));
    EXPECT_EQ(readFile(home + "/Panic-1.HIS"), players);
}

INSTANTIATE_TEST_SUITE_P(KeptOrNot, HistoryLogEnd, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Kept" : "KeptNowhere");
                         });

}  // namespace history_log
