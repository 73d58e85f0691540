// The program ended from outside, as a desktop (SIGTERM at log-out), a terminal (SIGHUP) or Ctrl+C (SIGINT) ends
// it, in each state a person may leave it in: the run ends within two seconds without a question; a game in
// progress is kept as the emergency save that the next start offers (an e-mail game's turn so far in its move
// file), the preferences are written, no temporary file is left, the lock is free and the exit code tells whether
// everything was kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameState.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailGameFile.h"
#include "game/records/HistoryFile.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/ReconWindow.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SysEndSignals.h"
#include "platform/sys/SysInstanceLock.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "platform/sys/SysFileFault.h"
#include "tests/support/FileFaults.h"
#include "tests/support/GameTableSnapshot.h"

namespace {

constexpr char kResumeQuestion[] = "would you like to resume your aborted game 'Panic.sav'?";
constexpr char kResumeAdvice[] = "We will be deleting 'Panic.sav'";
// The most a run may take from the signal to its end, in the driver's virtual milliseconds. The end comes at the
// next message step; the computer's turn, finished quickly, takes no messages but reads the clock, and each read
// moves the virtual clock on, so its rest counts for more here than the moment it takes.
constexpr uint32_t kEndLimitMs = 10000;

// What the main window offers the player: each control-bar button's state, then each menu command as an opened
// menu shows it ("b13 1", "reco 1").
std::vector<std::string> windowOffer()
{
    std::vector<std::string> offer;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        const PushButton* button = gMainWindow->ControlBar().Button(i);
        offer.push_back("b" + std::to_string(i) + " " + std::to_string(button != nullptr ? button->State() : -1));
    }
    gMainWindow->UpdateMenus();   // as opening a menu brings the states up to date
    for (const char* code : {"new ", "open", "save", "sava", "odos", "actd", "abou", "conf", "quit", "undo", "mprf",
                             "endt", "fini", "paus", "resu", "pref", "auto", "slow", "reco", "info", "map ", "forc",
                             "casu", "depl", "purc", "hist", "inte", "shfl", "hdfl", "rlfl", "zoom"})
        offer.push_back(std::string(code) + " " + (gMainWindow->IsCommandEnabled(code) ? "1" : "0"));
    return offer;
}

// The entries of `seen` that differ from `expected`, as "expected -> seen".
std::vector<std::string> offerChanges(const std::vector<std::string>& expected, const std::vector<std::string>& seen)
{
    std::vector<std::string> changes;
    for (size_t i = 0; i < expected.size() || i < seen.size(); ++i) {
        const std::string a = i < expected.size() ? expected[i] : "-";
        const std::string b = i < seen.size() ? seen[i] : "-";
        if (a != b) changes.push_back(a + " -> " + b);
    }
    return changes;
}

// Every rename of the file layer is refused (as a folder that lets nothing be renamed in it would) while it lives.
class RenameRefused {
public:
    // `refusals`: how many renames are refused, the first ones (-1: every one).
    explicit RenameRefused(int refusals = -1) : mPrevious(sysSetFileFaultHook(&Refuse)) { sLeft = refusals; }
    ~RenameRefused() { sysSetFileFaultHook(mPrevious); }
    RenameRefused(const RenameRefused&) = delete;
    RenameRefused& operator=(const RenameRefused&) = delete;

private:
    static int Refuse(SysFileStep step)
    {
        if (step != SysFileStep::kRename || sLeft == 0) return 0;
        if (sLeft > 0) --sLeft;
        return EACCES;
    }
    static inline int sLeft = -1;
    SysFileFaultHook mPrevious;
};

class EndSignal : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1944;
    EndSignal() : PlayFlowSteps(kSeed) {}

    bool InHome(const std::string& name) const
    {
        return std::filesystem::exists(driver.ProgramFolder() + "/" + name);
    }

    // The signal comes while the program waits at a checkpoint (0: it came already); it must end within the limit,
    // with `exitCode`. `standardError`, where given, gets what the run wrote there (its end line among it).
    void SignalAndExpectEnd(int signal, int exitCode, std::string* standardError = nullptr)
    {
        if (standardError != nullptr) ::testing::internal::CaptureStderr();
        if (signal != 0) std::raise(signal);
        int code = -1;
        const bool ended = driver.RunUntilExit(&code, kEndLimitMs);
        if (standardError != nullptr) *standardError = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << "the run did not end on the signal";
        EXPECT_EQ(code, exitCode);
        EXPECT_FALSE(InHome(kHistoryTempName)) << "a temporary log was left";
        SysInstanceLock lock;
        EXPECT_EQ(lock.Acquire(driver.ProgramFolder()), SysInstanceLock::Result::kAcquired);
    }

    // SIGTERM to `run`, its end awaited with `exitCode`: the standard error it wrote (its end line among it).
    static std::string EndAndTell(ProgramDriver& run, int exitCode)
    {
        ::testing::internal::CaptureStderr();
        std::raise(SIGTERM);
        int code = -1;
        const bool ended = run.RunUntilExit(&code, kEndLimitMs);
        const std::string endLine = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(ended) << "the run did not end on the signal";
        EXPECT_EQ(code, exitCode);
        return endLine;
    }

    // A start that finds the emergency save, to its offer to resume, left unanswered.
    static void RunUntilTheOffer(ProgramDriver& run)
    {
        run.Answer(kResumeQuestion, ProgramDriver::kByHand);
        ASSERT_TRUE(run.RunUntil([&run] {
            const std::vector<std::string>& asked = run.QuestionsAsked();
            return !asked.empty() && asked.back().find(kResumeQuestion) != std::string::npos;
        }, ProgramDriver::kDefaultLimitMs, "the offer to resume"));
    }

    // An emergency save found at the start under another letter case (put there by hand) and, while its offer waits,
    // a player's file copied in under the name as the game spells it, then an end from outside: the run must end
    // with `exitCode` and an end line holding `said` (given back in `endLine`), the save found left as it was and the
    // player's file found whole under `playersFileAt`. `danglingLink`: a link to a file deleted since stands under
    // "Panic-1.sav" (no file is there, yet the name is taken). `renameRefused`: the system refuses every rename.
    void EndAtTheOfferBesideAPlayersFile(const char* picturePrefix, bool danglingLink, bool renameRefused,
                                         int exitCode, const std::string& said, const char* playersFileAt,
                                         std::string& endLine)
    {
        ASSERT_NO_FATAL_FAILURE(StartScenarioOne(picturePrefix));
        ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
        const std::string home = driver.ProgramFolder() + "/";
        std::filesystem::rename(home + "Panic.Sav", home + "panic.SAV");
        const std::string found = readFile(home + "panic.SAV");
        if (danglingLink) std::filesystem::create_symlink(home + "deleted since", home + "Panic-1.sav");
        ProgramDriver offered(NextRun(driver, kSeed + 1));
        ASSERT_NO_FATAL_FAILURE(RunUntilTheOffer(offered));
        {
            std::ofstream(home + "Panic.Sav", std::ios::binary) << "a player's own file";
        }
        {
            std::optional<RenameRefused> refused;
            if (renameRefused) refused.emplace();
            endLine = EndAndTell(offered, exitCode);
        }
        EXPECT_NE(endLine.find(said), std::string::npos) << endLine;
        if (danglingLink) {
            EXPECT_TRUE(std::filesystem::is_symlink(home + "Panic-1.sav")) << "the link was touched";
        }
        EXPECT_TRUE(readFile(home + "panic.SAV") == found) << "the save found was touched";
        EXPECT_EQ(readFile(home + playersFileAt), "a player's own file");
    }

    // Scenario 1 against the computer, to the player's first turn; `tables`, where given, takes the game's tables
    // there.
    void StartScenarioOne(const std::string& picturePrefix, TableSnapshot* tables = nullptr)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(picturePrefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(picturePrefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(picturePrefix));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
        if (tables != nullptr) {
            ASSERT_TRUE(TakeTables(driver, *tables));
        }
    }

    // Window > Intelligence chosen from the keyboard; the window must then be shown (or hidden), at `frame`.
    static ::testing::AssertionResult ChooseIntelligence(ProgramDriver& run, bool shown, zRect& frame)
    {
        run.Key('W', ProgramDriver::kAlt);
        run.Key('T');
        return run.RunUntil([shown, &frame] {
            zWindow* window = gPagedAboutWindow;
            if (window == nullptr || window->IsVisible() != shown) return false;
            frame = window->FrameRect();
            return true;
        }, 5000, shown ? "the intelligence window shown" : "the intelligence window hidden");
    }

    // A new game's start screens (a briefing, a movie, the scenario map) passed up to its first turn screen; the
    // signal comes there, and the run ends keeping the started game.
    void EndAtTheFirstTurnScreen(const std::string& picturePrefix)
    {
        for (int step = 0; step < 6 && screenShown() != kScreenTurn; ++step) {
            ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs,
                                        "the start screens"));
            ASSERT_TRUE(driver.RunUntilIdle());
            if (screenShown() == kScreenTurn) break;
            const int32_t shown = screenShown();
            driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntil([shown] { return screenShown() != shown; }, ProgramDriver::kDefaultLimitMs,
                                        "the next screen"));
        }
        ASSERT_EQ(screenShown(), kScreenTurn) << "no first turn screen";
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(picturePrefix + "-10-turn").empty());
        ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
        EXPECT_TRUE(InHome("Panic.Sav")) << "the started game was not kept";
    }

    ::testing::AssertionResult TakeTables(ProgramDriver& program, TableSnapshot& tables)
    {
        return program.RunUntil([&tables] {
            tables = takeTables();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the game's tables");
    }

    // The run offers the emergency save at its start; Yes brings the game back at the side's turn (after its turn
    // screen, when `turnScreen`).
    static void AcceptTheOfferAndResume(ProgramDriver& again, uint8_t side, uint8_t turn, bool turnScreen = false)
    {
        again.Answer(kResumeQuestion, "Yes");
        again.Answer(kResumeAdvice, "OK");
        ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                   "the title screen"));
        again.Key(WsKey::Return);
        if (turnScreen) {
            ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTurn; }, ProgramDriver::kDefaultLimitMs * 5,
                                       "the turn screen"))
                << turnText();
            ASSERT_TRUE(again.RunUntilIdle());
            again.Key(WsKey::Return);
        }
        ASSERT_TRUE(again.RunUntil([side, turn] { return playersTurn(side, turn); },
                                   ProgramDriver::kDefaultLimitMs * 5, "the resumed game"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
    }

    // The next start on the same folder offers the emergency save; Yes brings the game back at the side's turn
    // (after its turn screen, when `turnScreen`), with the tables as `expected` holds them (when given).
    // `lookAtResumed`, where given, looks at the resumed game once its turn is up. The game was kept as `keptAs`,
    // which the resumed game's end deletes.
    void ResumeAtNextStart(uint8_t side, uint8_t turn, const TableSnapshot* expected, const std::string& picture,
                           const zPoint* view = nullptr, bool turnScreen = false,
                           const std::function<void(ProgramDriver&)>& lookAtResumed = nullptr,
                           const std::string& keptAs = "Panic.Sav")
    {
        ProgramDriver again(NextRun(driver, kSeed + 1));
        ASSERT_NO_FATAL_FAILURE(AcceptTheOfferAndResume(again, side, turn, turnScreen));
        EXPECT_FALSE(again.Screenshot(picture).empty());
        if (expected != nullptr) {
            TableSnapshot resumed;
            ASSERT_TRUE(TakeTables(again, resumed));
            EXPECT_EQ(differingTables(*expected, resumed), std::vector<std::string>{});
        }
        if (view != nullptr) {
            zPoint resumedView;
            ASSERT_TRUE(again.RunUntil([&resumedView] {
                resumedView = battlefieldPane->ScrollPosition();
                return true;
            }, ProgramDriver::kDefaultLimitMs, "a look at the view"));
            EXPECT_EQ(resumedView, *view) << "the resumed game is not at the view it was left at";
        }
        if (lookAtResumed) lookAtResumed(again);
        // A normal end of the resumed game: the emergency save goes.
        again.Answer(kCloseQuestion, "No");
        again.Close();
        int code = -1;
        ASSERT_TRUE(again.RunUntilExit(&code));
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(InHome(keptAs)) << "the game kept did not go with its end";
    }
};

// ---- no game in progress: the preferences are written, nothing else is left ----

struct NoGameCase {
    const char* name;
    int signal;
    std::function<void(ProgramDriver&)> reach;   // brings the program to the state
};

TEST_F(EndSignal, AtTheTitleAndTheNamePromptOfAFirstStartTheRunEndsWritingThePreferences)
{
    const std::vector<NoGameCase> cases = {
        {"title", SIGINT, [](ProgramDriver& d) {
             ASSERT_TRUE(d.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                    "the title"));
         }},
        {"name prompt", SIGHUP, [](ProgramDriver& d) {
             ASSERT_TRUE(d.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                    "the title"));
             d.Key(WsKey::Return);
             // The name would be typed some moments later; the signal comes first.
             d.Answer(kNamePrompt, "Zhukov");
             ASSERT_TRUE(d.RunUntil([&d] { return !d.QuestionsAsked().empty(); }, ProgramDriver::kDefaultLimitMs,
                                    "the name prompt"));
         }},
    };
    for (const NoGameCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramDriver run(Seeded(kSeed));   // a first start on a folder of its own
        ASSERT_NO_FATAL_FAILURE(c.reach(run));
        std::raise(c.signal);
        int code = -1;
        ASSERT_TRUE(run.RunUntilExit(&code, kEndLimitMs)) << "the run did not end on the signal";
        EXPECT_EQ(code, 0);
        const std::string home = run.ProgramFolder();
        EXPECT_TRUE(std::filesystem::exists(home + "/QV.prf"));
        EXPECT_FALSE(std::filesystem::exists(home + "/Panic.Sav"));
        SysInstanceLock lock;
        EXPECT_EQ(lock.Acquire(home), SysInstanceLock::Result::kAcquired);
        // The screens the signal cut short went with the run: nothing points into the lists of its stack.
        EXPECT_EQ(gSequenceHost, nullptr);
        EXPECT_EQ(gCurrentScreen, nullptr);
        EXPECT_EQ(gScreenCodes, nullptr);
    }
}

TEST_F(EndSignal, TheNameTypedIsKeptAndALaterEndAtTheTitleLeavesThePreferencesAsTheyWere)
{
    // A settings window over the game selection when the signal comes.
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-selection"));
    driver.Key('E', ProgramDriver::kAlt);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([] { return shownOptionsWindow() != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the settings window"));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_FALSE(InHome("Panic.Sav"));
    ASSERT_TRUE(InHome("QV.prf"));
    const std::string preferences = driver.ProgramFolder() + "/QV.prf";
    const auto written = std::filesystem::last_write_time(preferences);
    const auto size = std::filesystem::file_size(preferences);

    // The next start ends at its title, before the preferences were read whole: the file stays as it was.
    {
        ProgramDriver title(NextRun(driver, kSeed + 2));
        ASSERT_TRUE(title.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                   "the title"));
        std::raise(SIGINT);
        int code = -1;
        ASSERT_TRUE(title.RunUntilExit(&code, kEndLimitMs));
        EXPECT_EQ(code, 0);
    }
    EXPECT_EQ(std::filesystem::last_write_time(preferences), written);
    EXPECT_EQ(std::filesystem::file_size(preferences), size);

    // The start after knows the name: the title leads straight to the game selection.
    ProgramDriver again(NextRun(driver, kSeed + 3));
    ASSERT_TRUE(PassTitleToGameSelection(again));
}

// ---- a game in progress: kept as the emergency save, offered and resumed at the next start ----

// A newly started game is kept from the moment its first turn screen shows: the screen is passed as a click passes
// it, and the game kept at its first turn.
TEST_F(EndSignal, AtTheFirstTurnScreenOfANewCampaignTheStartedGameIsKept)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-campaign-start"));
    // Start, with the first campaign chosen; the preferences confirmed, no dossier.
    const zRect& start = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kStartButton];
    driver.ClickIn(kSelectionTitle, (start.mLeft + start.mRight) / 2, (start.mTop + start.mBottom) / 2);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("end-signal-campaign-start", nullptr));
    ASSERT_NO_FATAL_FAILURE(EndAtTheFirstTurnScreen("end-signal-campaign-start"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, nullptr, "end-signal-campaign-start-11-resumed", nullptr, false,
                                              [](ProgramDriver&) { EXPECT_NE(campaignGame, 0); }));
}

TEST_F(EndSignal, AtTheFirstTurnScreenOfANewScenarioTheStartedGameIsKept)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-scenario-start"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("end-signal-scenario-start", nullptr));
    ASSERT_NO_FATAL_FAILURE(EndAtTheFirstTurnScreen("end-signal-scenario-start"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, nullptr, "end-signal-scenario-start-11-resumed", nullptr, false,
                                              [](ProgramDriver&) { EXPECT_EQ(campaignGame, 0); }));
}

// From its first start screen a new game is kept: the screens are passed as clicks pass them, and the game kept at
// its first turn, which the next start resumes.
struct StartScreenCase {
    const char* name;
    bool campaign;     // the first campaign, else scenario 1 alone
    int32_t at;        // the screen the end comes at
};

class EndSignalAtStartScreens : public EndSignal, public ::testing::WithParamInterface<StartScreenCase> {};

TEST_P(EndSignalAtStartScreens, TheStartedGameIsKeptAtItsFirstTurn)
{
    const StartScreenCase c = GetParam();
    const std::string prefix = std::string("end-signal-start-") + c.name;
    ASSERT_NO_FATAL_FAILURE(StartANewGameTo(prefix, c.campaign, c.at));
    EXPECT_FALSE(driver.Screenshot(prefix + "-10-ended-here").empty());
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_TRUE(InHome("Panic.Sav")) << "the started game was not kept";
    const bool campaign = c.campaign;
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, nullptr, prefix + "-11-resumed", nullptr, false,
                                              [campaign](ProgramDriver&) { EXPECT_EQ(campaignGame != 0, campaign); }));
}

INSTANTIATE_TEST_SUITE_P(
    CampaignAndScenario, EndSignalAtStartScreens,
    ::testing::Values(StartScreenCase{"campaign_briefing", true, kScreenBriefing},
                      StartScreenCase{"campaign_newsreel", true, kScreenMovie},
                      StartScreenCase{"campaign_map", true, kScreenScenarioMap},
                      StartScreenCase{"scenario_newsreel", false, kScreenMovie},
                      StartScreenCase{"scenario_map", false, kScreenScenarioMap}),
    [](const ::testing::TestParamInfo<StartScreenCase>& info) { return std::string(info.param.name); });


TEST_F(EndSignal, OnTheBattlefieldTheGameIsKeptAndTheNextStartResumesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-battlefield"));
    // The view scrolled away from where the game starts.
    zPoint start, view;
    const auto lookAtView = [this](zPoint& where) {
        return driver.RunUntil([&where] {
            where = battlefieldPane->ScrollPosition();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the view");
    };
    ASSERT_TRUE(lookAtView(start));
    for (int i = 0; i < 3; ++i) driver.Key(WsKey::Down);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(lookAtView(view));
    EXPECT_NE(view, start);
    TableSnapshot before;
    ASSERT_TRUE(TakeTables(driver, before));
    EXPECT_FALSE(driver.Screenshot("end-signal-battlefield-10-before").empty());
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-battlefield-11-resumed", &view));
}

TEST_F(EndSignal, AtTheTurnScreenBetweenTwoPlayersTheGameBehindItIsKept)
{
    // A hot-seat game: the Axis player's turn ended, the Allied turn screen covers the battlefield.
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-hotseat"));
    ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("end-signal-hotseat", [&] {
        driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
        ASSERT_TRUE(driver.RunUntilIdle());
    }));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("end-signal-hotseat"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the Axis player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(RunUntilScreen(kScreenTurn, "the turn screen between the players"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_FALSE(mainWindowShown());
    TableSnapshot before;
    ASSERT_TRUE(TakeTables(driver, before));
    EXPECT_FALSE(driver.Screenshot("end-signal-hotseat-10-turn-screen").empty());
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGINT, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));
    // The next start opens the Allied player's turn the screen led to.
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(1, 1, &before, "end-signal-hotseat-11-resumed"));
}

TEST_F(EndSignal, AQuestionOpenOnTheBattlefieldIsNotWaitedFor)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-question", &before));
    // The answer would come as a click some moments later; the signal comes first. The question ends with its
    // cancel answer: a Yes that came in time would end the turn, and the game would be kept at the next one.
    const size_t asked = driver.QuestionsAsked().size();
    driver.Answer(kEndTurnQuestion, "Yes");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; }, 5000, "the question"));
    EXPECT_FALSE(driver.Screenshot("end-signal-question-10-asked").empty());
    // The question's loop takes the end as a quit at once: the run ends before the pointer sets off for the
    // answer (the driver's next act comes 100 ms of the program's time after its last).
    const uint32_t signalled = SysClock::Now();
    uint32_t lastStep = signalled;
    std::raise(SIGHUP);
    EXPECT_FALSE(driver.RunUntil([&lastStep] {
        lastStep = SysClock::Now();
        return false;
    }, kEndLimitMs, "the end"));
    EXPECT_LT(lastStep - signalled, 100u) << "the end waited for the answer";
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(0, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-question-11-resumed"));
}

TEST_F(EndSignal, AMenuOpenOnTheBattlefieldIsNotWaitedFor)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-menu", &before));
    driver.Key('G', ProgramDriver::kAlt);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("end-signal-menu-10-open").empty());
    // End Turn would be chosen some moments later (its question has no answer here); the signal comes first and
    // the menu goes without a choice.
    driver.Key('E');
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-menu-11-resumed"));
}

TEST_F(EndSignal, AFileDialogOpenOnTheBattlefieldIsNotWaitedFor)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-file", &before));
    // File > Open Game, the game not saved first; a name would be typed into the dialog some moments later (a
    // file that is not there, which the game would report in a box with no answer here). The dialog ends with
    // its cancel answer.
    driver.Answer(kCloseQuestion, "No");
    const size_t asked = driver.QuestionsAsked().size() + 1;   // the question, then the dialog
    driver.Answer("", driver.ProgramFolder() + "/Nowhere.sav");
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([&] { return driver.QuestionsAsked().size() > asked; }, 5000, "the file dialog"));
    EXPECT_FALSE(driver.Screenshot("end-signal-file-10-dialog").empty());
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-file-11-resumed"));
}

TEST_F(EndSignal, DuringTheComputersTurnTheTurnIsFinishedAndTheGameKeptAtThePlayersNext)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-computer"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                "the computer's turn"));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGINT, 0));
    EXPECT_TRUE(InHome("Panic.Sav"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 2, nullptr, "end-signal-computer-11-resumed"));
}

TEST_F(EndSignal, AGameKeptDuringTheComputersTurnResumesWithEveryButtonAndCommandOfATurnsStart)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-offer"));
    // A turn's start after the computer's turn, in the run itself.
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the player's turn screen", "end-signal-offer-09-turn"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the player's second turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    std::vector<std::string> atTurnStart;
    ASSERT_TRUE(driver.RunUntil([&atTurnStart] {
        atTurnStart = windowOffer();
        return true;
    }, ProgramDriver::kDefaultLimitMs, "a look at the window"));
    EXPECT_NE(std::find(atTurnStart.begin(), atTurnStart.end(), "b13 1"), atTurnStart.end());
    // Window > Intelligence comes up over the map; chosen again, it goes.
    zRect intelligence;
    ASSERT_TRUE(ChooseIntelligence(driver, true, intelligence));
    zRect ignored;
    ASSERT_TRUE(ChooseIntelligence(driver, false, ignored));

    // The next computer's turn is ended from outside; the next start resumes at the player's third turn.
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                "the computer's turn"));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    ASSERT_TRUE(InHome("Panic.Sav"));
    const auto sameOfferAndReconOpens = [&](ProgramDriver& again) {
        std::vector<std::string> resumed;
        ASSERT_TRUE(again.RunUntil([&resumed] {
            resumed = windowOffer();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the resumed window"));
        EXPECT_EQ(offerChanges(atTurnStart, resumed), std::vector<std::string>{});
        // Recon on the control bar brings its window up (or puts it away).
        bool shown = false;
        zRect recon;
        ASSERT_TRUE(again.RunUntil([&] {
            shown = ReconWindow::Instance() != nullptr && ReconWindow::Instance()->IsVisible();
            recon = gMainWindow->ControlBar().Button(kReconButton)->FrameRect();
            return true;
        }, ProgramDriver::kDefaultLimitMs, "a look at the recon window"));
        again.ClickIn(kMainTitle, (recon.mLeft + recon.mRight) / 2, (recon.mTop + recon.mBottom) / 2);
        EXPECT_TRUE(again.RunUntil([shown] {
            return ReconWindow::Instance() != nullptr && ReconWindow::Instance()->IsVisible() != shown;
        }, 5000, "the recon window toggled")) << "Recon does nothing in the resumed game";
        ASSERT_TRUE(again.RunUntilIdle());
        EXPECT_FALSE(again.Screenshot("end-signal-offer-12-recon").empty());
        // Window > Intelligence comes up where it came up in the game before.
        zRect resumedIntelligence;
        ASSERT_TRUE(ChooseIntelligence(again, true, resumedIntelligence));
        EXPECT_EQ(resumedIntelligence, intelligence);
        EXPECT_FALSE(again.Screenshot("end-signal-offer-13-intelligence").empty());
    };
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 3, nullptr, "end-signal-offer-11-resumed", nullptr, false,
                                              sameOfferAndReconOpens));
}

TEST_F(EndSignal, TheComputersTurnInTheBackgroundEndsWithoutTheNoticeThatTheEnemyHasFinished)
{
    // The player went to another program during the computer's turn; then the desktop logs out. The notice that
    // would greet their return is not put up: nobody comes back to answer it, and the run does not wait on it.
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-background"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                "the computer's turn"));
    driver.Display().SetAppActive(false);
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0 && WsGetForegroundWindow() == 0; },
                                ProgramDriver::kDefaultLimitMs, "the game in the background"));
    // The program's clock at its last step: the computer's turn is finished quickly, and nothing of the end waits
    // for a timer or input to take the next step.
    const uint32_t signalled = SysClock::Now();
    uint32_t lastStep = signalled;
    std::raise(SIGTERM);
    EXPECT_FALSE(driver.RunUntil([&lastStep] {
        lastStep = SysClock::Now();
        return false;
    }, kEndLimitMs, "the end"));
    EXPECT_LT(lastStep - signalled, 2000u) << "the end waited on the program's clock";
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(0, 0));
    for (const std::string& q : driver.QuestionsAsked()) EXPECT_EQ(q.find("enemy has finished"), std::string::npos) << q;
    EXPECT_TRUE(InHome("Panic.Sav"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 2, nullptr, "end-signal-background-11-resumed"));
}

TEST_F(EndSignal, AComputersTurnKeptAsItStoodIsEndedAtTheNextStartAndThePlayerHasTheNextTurn)
{
    // The display goes away while the computer moves: its turn cannot be waited for and is kept as it stands.
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-lost-display-computer"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                "the computer's turn"));
    sysNoteEnd(kSysEndDisplayLost);
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code, kEndLimitMs)) << "the run did not end on the loss of the display";
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(InHome("Panic.Sav"));
    // The computer's side is never handed to the player: the turn it was cut short in ends, and the player's
    // next turn begins.
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 2, nullptr, "end-lost-display-computer-11-resumed", nullptr, true));
}

// The display goes away while a unit of the computer's (watched) is drawn along its path, between two hexes with
// its fuel not yet spent: the game is kept with the unit where its move started and its fuel as it was (or, had
// the move ended, at its end with the fuel spent), never part way along.
TEST_F(EndSignal, AMoveCaughtPartWayByTheEndIsKeptAsItStoodBeforeTheMove)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-lost-display-move"));
    ASSERT_TRUE(driver.RunUntil([] {
        showMovesOption = 1;   // watch the computer
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the computer watched"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    struct Caught {
        uint16_t slot = kUnitSlots;
        HexPosition from{}, at{}, to{};
        uint8_t fuel = 0;
    } caught;
    ASSERT_TRUE(driver.RunUntil([&caught] {
        HexPosition from{};
        const UnitRecord* unit = unitAlongItsPath(&from);
        if (unit == nullptr || !isComputerMoving()) return false;
        const HexPosition to = movePath[0];
        if ((unit->x == from.x && unit->y == from.y) || (unit->x == to.x && unit->y == to.y)) return false;
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
            if (unitRecordOf(slot, 1) == unit) caught = {slot, from, {unit->x, unit->y}, to, unit->fuel};
        if (caught.slot == kUnitSlots) return false;
        sysNoteEnd(kSysEndDisplayLost);
        return true;
    }, ProgramDriver::kDefaultLimitMs * 5, "a unit of the computer's part way along its path"));
    int code = -1;
    ASSERT_TRUE(driver.RunUntilExit(&code, kEndLimitMs)) << "the run did not end on the loss of the display";
    EXPECT_EQ(code, 0);
    ASSERT_TRUE(InHome("Panic.Sav"));

    // The next start: the computer's turn the end cut short ends, and the player's next turn begins.
    const auto keptWholeOrNotAtAll = [&caught](ProgramDriver&) {
        const UnitRecord* unit = unitRecordOf(caught.slot, 1);
        const bool atStart = unit->x == caught.from.x && unit->y == caught.from.y;
        const bool atEnd = unit->x == caught.to.x && unit->y == caught.to.y;
        EXPECT_TRUE(atStart || atEnd) << "kept at (" << unit->x << "," << unit->y << "), caught at (" << caught.at.x
                                      << "," << caught.at.y << ") on its way from (" << caught.from.x << ","
                                      << caught.from.y << ") to (" << caught.to.x << "," << caught.to.y << ")";
        if (atStart) {
            EXPECT_EQ(unit->fuel, caught.fuel) << "fuel spent on a move not made";
        }
        if (atEnd && supplyOption != 0 && caught.fuel != 0) {
            EXPECT_LT(unit->fuel, caught.fuel) << "a move made without its fuel";
        }
    };
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 2, nullptr, "end-lost-display-move-resumed", nullptr, true,
                                              keptWholeOrNotAtAll));
}

// A game saved in its review, opened again from the game selection: an end while the notice to go on reviewing is
// up keeps the game, read whole, as the emergency save, which the next start resumes in the review.
TEST_F(EndSignal, ASavedReviewOpenedAndEndedAtItsFirstNoticeIsKept)
{
    // Scenario 1 won on its first turn and its battlefield reviewed; kept there, and the file put aside as a saved
    // game of the player's.
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-saved-review"));
    ASSERT_TRUE(driver.RunUntil([] {
        scenarioOutcome = 2;   // the Allies lost their last victory hex
        outcomeByCapture = 1;
        return true;
    }, ProgramDriver::kDefaultLimitMs, "the victory hexes taken"));
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenResult, "the result", "end-signal-saved-review-09-result"));
    ASSERT_NO_FATAL_FAILURE(EnterReview());
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    const std::string review = driver.ProgramFolder() + "/Review.sav";
    std::filesystem::rename(driver.ProgramFolder() + "/Panic.Sav", review);
    std::filesystem::remove(driver.ProgramFolder() + "/Panic.his");

    // Opened, and ended at the notice; first with the disk full (nothing can be kept: the run ends with status 1),
    // then as it comes.
    for (const bool keepable : {false, true}) {
        SCOPED_TRACE(keepable ? "kept" : "nowhere to keep it");
        const std::string panic = driver.ProgramFolder() + "/Panic.Sav";
        ProgramDriver opened(NextRun(driver, kSeed + (keepable ? 10 : 12)));
        ASSERT_TRUE(PassTitleToGameSelection(opened));
        opened.Answer("", review);
        const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
        opened.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
        // The notice would be answered some moments later; the end comes first.
        opened.Answer("General, please continue reviewing your battlefield...", "OK");
        std::optional<FileFaultScope> full;
        ASSERT_TRUE(opened.RunUntil([&opened, &full, keepable] {
            const std::vector<std::string>& asked = opened.QuestionsAsked();
            if (asked.empty() || asked.back().find("continue reviewing") == std::string::npos) return false;
            if (!keepable) full.emplace(0, ENOSPC);
            std::raise(SIGTERM);
            return true;
        }, ProgramDriver::kDefaultLimitMs * 5, "the notice to go on reviewing"));
        int code = -1;
        ASSERT_TRUE(opened.RunUntilExit(&code, kEndLimitMs));
        EXPECT_EQ(code, keepable ? 0 : 1);
        if (!keepable) {
            EXPECT_TRUE(full->HasFailed());
            full.reset();
            EXPECT_FALSE(std::filesystem::exists(panic));
        }
    }
    ASSERT_TRUE(InHome("Panic.Sav")) << "the review opened was not kept";
    EXPECT_TRUE(std::filesystem::exists(review));
    ProgramDriver again(NextRun(driver, kSeed + 11));
    ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
    EXPECT_EQ(campaignGame, 0);
    EXPECT_FALSE(again.Screenshot("end-signal-saved-review-11-resumed").empty());
    // The emergency save goes when this game ends: unlike the review of a battle just finished, it is offered for
    // saving.
    const size_t asked = again.QuestionsAsked().size();
    again.Answer(kCloseQuestion, "No");
    again.Close();
    EXPECT_TRUE(again.RunUntilExit());
    ASSERT_GT(again.QuestionsAsked().size(), asked) << "the resumed review closed without the offer to save";
    EXPECT_EQ(again.QuestionsAsked()[asked].find(kCloseQuestion), 0u) << again.QuestionsAsked()[asked];
    EXPECT_FALSE(InHome("Panic.Sav"));
}

// Files of the player's put under the emergency save's names while a game runs (a saved game copied in, with or
// without its log, in any letter case): the end from outside moves each aside whole, to the name its end line gives,
// then keeps the game in progress as the emergency save, which the next start offers and resumes. The player's files
// are never touched again.
struct PlayersFileCase {
    const char* name;
    std::vector<std::string> files;     // put into the per-user folder while the game runs
    std::vector<std::string> movedTo;   // where each goes
    const char* danglingLink = nullptr; // a link to a file deleted since, put there as well (a name taken)
};
void PrintTo(const PlayersFileCase& c, std::ostream* out) { *out << c.name; }

class EndSignalOverAPlayersFile : public EndSignal, public ::testing::WithParamInterface<PlayersFileCase> {};

TEST_P(EndSignalOverAPlayersFile, TheFileIsMovedAsideWholeAndTheGameKept)
{
    const PlayersFileCase& c = GetParam();
    const std::string prefix = std::string("end-signal-players-file-") + c.name;
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne(prefix, &before));
    const std::string home = driver.ProgramFolder() + "/";
    std::vector<std::string> contents;
    for (const std::string& name : c.files) {
        // Bytes of every value, and the file's own name, so that no two files are alike.
        std::string bytes = name;
        for (int i = 0; i < 512; ++i) bytes += char(i * 7);
        contents.push_back(bytes);
        std::ofstream(home + name, std::ios::binary) << bytes;
    }
    if (c.danglingLink != nullptr) std::filesystem::create_symlink(home + "deleted since", home + c.danglingLink);
    std::string endLine;
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0, &endLine));
    std::string moved;
    for (size_t i = 0; i < c.files.size(); ++i)
        moved += (i == 0 ? "'" : ", '") + c.files[i] + "' to '" + c.movedTo[i] + "'";
    EXPECT_NE(endLine.find("the game was saved as 'Panic.Sav'; what stood under its names was moved aside, " + moved +
                           " (in the per-user folder)"),
              std::string::npos)
        << endLine;
    const auto playersFilesAsTheyWere = [&](const std::string& when) {
        for (size_t i = 0; i < c.files.size(); ++i) {
            EXPECT_TRUE(readFile(home + c.movedTo[i]) == contents[i]) << c.movedTo[i] << " " << when;
            if (c.files[i] != "Panic.Sav") {
                EXPECT_FALSE(InHome(c.files[i])) << when;
            }
        }
    };
    playersFilesAsTheyWere("after the end");
    ASSERT_TRUE(std::filesystem::is_regular_file(home + "Panic.Sav")) << "the game was not kept";
    EXPECT_FALSE(readFile(home + "Panic.Sav") == contents[0]);
    // The next start offers the game that was in progress, and its normal end deletes that emergency save alone.
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, prefix + "-11-resumed"));
    playersFilesAsTheyWere("after the game kept was resumed and ended");
    if (c.danglingLink != nullptr) {
        EXPECT_TRUE(std::filesystem::is_symlink(home + c.danglingLink)) << "the link was touched";
    }
}

INSTANTIATE_TEST_SUITE_P(
    InAnyCase, EndSignalOverAPlayersFile,
    ::testing::Values(PlayersFileCase{"other_case", {"panic.SAV"}, {"Panic-1.sav"}},
                      PlayersFileCase{"with_its_log", {"Panic.Sav", "PANIC.his"}, {"Panic-1.sav", "Panic-1.HIS"}},
                      PlayersFileCase{"past_a_dangling_link", {"Panic.Sav"}, {"Panic-2.sav"}, "Panic-1.sav"}),
    [](const ::testing::TestParamInfo<PlayersFileCase>& info) { return std::string(info.param.name); });

// The game resumed from the emergency save found at the start, and files of the player's put beside that save while
// it runs under the same names in other letter cases (the name itself finds the save found, spelled as it is): the
// end from outside moves them aside whole as well, and the next start offers the game that was in progress. The
// player's files are never offered, nor deleted at the end of the game kept.
TEST_F(EndSignal, FilesInOtherLetterCasesBesideTheResumedEmergencySaveAreMovedAside)
{
    const std::string prefix = "end-signal-beside-the-save-found";
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne(prefix));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    ASSERT_TRUE(InHome("Panic.Sav"));
    const std::string home = driver.ProgramFolder() + "/";
    const std::vector<std::string> files = {"PANIC.SAV", "panic.his"};
    std::vector<std::string> contents;
    std::string endLine;
    {
        ProgramDriver again(NextRun(driver, kSeed + 1));
        ASSERT_NO_FATAL_FAILURE(AcceptTheOfferAndResume(again, 0, 1));
        for (const std::string& name : files) {
            std::string bytes = name;
            for (int i = 0; i < 512; ++i) bytes += char(i * 11);
            contents.push_back(bytes);
            std::ofstream(home + name, std::ios::binary) << bytes;
        }
        ::testing::internal::CaptureStderr();
        std::raise(SIGTERM);
        int code = -1;
        const bool ended = again.RunUntilExit(&code, kEndLimitMs);
        endLine = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << "the run did not end on the signal";
        EXPECT_EQ(code, 0);
    }
    EXPECT_NE(endLine.find("the game was saved as 'Panic.Sav'; what stood under its names was moved aside, "
                           "'PANIC.SAV' to 'Panic-1.sav', 'panic.his' to 'Panic-1.HIS' (in the per-user folder)"),
              std::string::npos)
        << endLine;
    const auto playersFilesAsTheyWere = [&](const std::string& when) {
        EXPECT_TRUE(readFile(home + "Panic-1.sav") == contents[0]) << when;
        EXPECT_TRUE(readFile(home + "Panic-1.HIS") == contents[1]) << when;
        for (const auto& entry : std::filesystem::directory_iterator(home)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name != files[0] && name != files[1]) << name << " is still there " << when;
        }
    };
    playersFilesAsTheyWere("after the end");
    ASSERT_TRUE(InHome("Panic.Sav")) << "the game was not kept";
    EXPECT_FALSE(readFile(home + "Panic.Sav") == contents[0]);
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, nullptr, prefix + "-11-resumed"));
    playersFilesAsTheyWere("after the game kept was resumed and ended");
}

// The game left is still the one found, and the player's file goes aside so that the next start finds that game; an
// end in the game resumed from it writes the game over it. Either way the end line names the file as the folder
// spells it.
TEST_F(EndSignal, TheEndLineNamesTheEmergencySaveAsTheFolderSpellsIt)
{
    std::string endLine;
    ASSERT_NO_FATAL_FAILURE(EndAtTheOfferBesideAPlayersFile(
        "end-signal-spelled", false, false, 0,
        "the game in 'panic.SAV' was left for the next start; what stood under its names was moved aside, "
        "'Panic.Sav' to 'Panic-1.sav'",
        "Panic-1.sav", endLine));
    const std::string home = driver.ProgramFolder() + "/";
    {
        ProgramDriver resumed(NextRun(driver, kSeed + 2));
        ASSERT_NO_FATAL_FAILURE(AcceptTheOfferAndResume(resumed, 0, 1));
        const std::string resumedEnd = EndAndTell(resumed, 0);
        EXPECT_NE(resumedEnd.find("the game was saved as 'panic.SAV'"), std::string::npos) << resumedEnd;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(home + "panic.SAV"));
    EXPECT_FALSE(InHome("Panic.Sav"));
}

// A link to a file deleted since stands under the first name for moving aside: the name is taken all the same, and
// the player's file goes to the next one free.
TEST_F(EndSignal, AFileAtTheOfferPassesOverANameTakenByADanglingLink)
{
    std::string endLine;
    ASSERT_NO_FATAL_FAILURE(EndAtTheOfferBesideAPlayersFile(
        "end-signal-no-name-free", true, false, 0,
        "the game in 'panic.SAV' was left for the next start; what stood under its names was moved aside, "
        "'Panic.Sav' to 'Panic-2.sav'",
        "Panic-2.sav", endLine));
}

// The player's file cannot be moved aside at all: the game found is still left and the player's file stays as it is
// where it stood, and the end says that the next start may offer that file in place of the game, with status 1.
TEST_F(EndSignal, AFileThatCannotBeMovedAsideAtTheOfferIsReported)
{
    std::string endLine;
    ASSERT_NO_FATAL_FAILURE(EndAtTheOfferBesideAPlayersFile(
        "end-signal-no-rename", false, true, 1,
        "the game in 'panic.SAV' was left for the next start, but a file put under its name could not be moved "
        "aside: the next start may offer that file",
        "Panic.Sav", endLine));
    EXPECT_EQ(endLine.find("moved aside, "), std::string::npos) << endLine;
}

// A player's file under the emergency save's name cannot be moved aside (the system refuses that rename): it stays
// whole where it is, and the game is kept all the same, under a name of its own that the end line names and the next
// start offers.
TEST_F(EndSignal, AFileThatCannotBeMovedAsideSendsTheGameToANameOfItsOwn)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-unmovable", &before));
    const std::string home = driver.ProgramFolder() + "/";
    std::ofstream(home + "Panic.Sav", std::ios::binary) << "a player's own file";
    std::string endLine;
    {
        const RenameRefused firstRename(1);
        ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0, &endLine));
    }
    EXPECT_NE(endLine.find("the game was saved as 'Panic-Game-1.sav'"), std::string::npos) << endLine;
    EXPECT_EQ(readFile(home + "Panic.Sav"), "a player's own file");
    ASSERT_TRUE(InHome("Panic-Game-1.sav"));

    // The next start offers the game kept, not the player's file; the resumed game's end deletes only what it found.
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-unmovable-resumed", nullptr, false, nullptr,
                                              "Panic-Game-1.sav"));
    EXPECT_EQ(readFile(home + "Panic.Sav"), "a player's own file");
}

TEST_F(EndSignal, AnEmergencySaveThatCannotBeWrittenEndsTheRunWithStatusOne)
{
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-failed"));
    {
        // The disk is full when the game is written.
        FileFaultScope full(0, ENOSPC);
        ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 1));
        EXPECT_TRUE(full.HasFailed());
    }
    EXPECT_FALSE(InHome("Panic.Sav"));
    for (const auto& entry : std::filesystem::directory_iterator(driver.ProgramFolder()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path() << " was left";
    EXPECT_TRUE(InHome("QV.prf"));
}

// Entries that are no file stand under the emergency save's names (a folder, a link to nothing) when the run is ended
// from outside: each is moved aside as it is, and the game is kept and offered at the next start.
struct EntryCase {
    const char* label;
    const char* name;
    bool folder;   // else a link to a file deleted since
    const char* movedTo;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.label; }

class EndSignalOverAnEntry : public EndSignal, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EndSignalOverAnEntry, TheEntryIsMovedAsideAsItIsAndTheGameKept)
{
    const EntryCase& c = GetParam();
    const std::string prefix = std::string("end-signal-entry-") + c.label;
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne(prefix, &before));
    const std::string home = driver.ProgramFolder() + "/";
    if (c.folder) {
        std::filesystem::create_directory(home + c.name);
        std::ofstream(home + c.name + "/inside") << "a player's";
    } else {
        std::filesystem::create_symlink(home + "deleted since", home + c.name);
    }
    std::string endLine;
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0, &endLine));
    EXPECT_NE(endLine.find("the game was saved as 'Panic.Sav'"), std::string::npos) << endLine;
    EXPECT_NE(endLine.find(std::string("'") + c.name + "' to '" + c.movedTo + "'"), std::string::npos) << endLine;
    const auto movedAsItWas = [&](const std::string& when) {
        if (c.folder) {
            EXPECT_EQ(readFile(home + c.movedTo + "/inside"), "a player's") << when;
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(home + c.movedTo)) << when;
        }
    };
    movedAsItWas("after the end");
    ASSERT_TRUE(std::filesystem::is_regular_file(home + "Panic.Sav")) << "the game was not kept";
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, prefix + "-11-resumed"));
    movedAsItWas("after the game kept was resumed and ended");
}

INSTANTIATE_TEST_SUITE_P(
    FolderOrLink, EndSignalOverAnEntry,
    ::testing::Values(EntryCase{"folder", "Panic.Sav", true, "Panic-1.sav"},
                      EntryCase{"dangling_link", "Panic.Sav", false, "Panic-1.sav"},
                      EntryCase{"log_folder", "panic.his", true, "Panic-1.HIS"}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.label); });

// A player's file is put under the emergency save's name at the last moment, once what stood there was moved aside
// and while the game is being written: the file stays whole where it was put, and the game goes under a name of its
// own that the end line gives and the next start offers.
TEST_F(EndSignal, AFilePutUnderTheNameWhileTheGameIsWrittenIsNotWrittenOver)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-race", &before));
    const std::string home = driver.ProgramFolder() + "/";
    static std::string sPlayersFile;
    static bool sPut;
    sPlayersFile = home + "Panic.Sav";
    sPut = false;
    struct PutAtTheFirstWrite {
        static int Step(SysFileStep step)
        {
            if (step == SysFileStep::kWrite && !sPut) {
                sPut = true;
                std::ofstream(sPlayersFile, std::ios::binary) << "a player's own file";
            }
            return 0;
        }
    };
    std::string endLine;
    {
        const SysFileFaultHook previous = sysSetFileFaultHook(&PutAtTheFirstWrite::Step);
        SignalAndExpectEnd(SIGTERM, 0, &endLine);
        sysSetFileFaultHook(previous);
    }
    ASSERT_TRUE(sPut);
    EXPECT_EQ(readFile(home + "Panic.Sav"), "a player's own file");
    EXPECT_NE(endLine.find("the game was saved as 'Panic-Game-1.sav'"), std::string::npos) << endLine;
    ASSERT_TRUE(std::filesystem::is_regular_file(home + "Panic-Game-1.sav"));
    ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, &before, "end-signal-race-11-resumed", nullptr, false, nullptr,
                                              "Panic-Game-1.sav"));
    EXPECT_EQ(readFile(home + "Panic.Sav"), "a player's own file");
}

// The file found at the start is the one resumed: a file put under its name while the offer waits is not opened in
// its place, nor deleted when the game resumed ends.
TEST_F(EndSignal, TheOfferResumesTheFileFoundNotOnePutUnderItsNameMeanwhile)
{
    TableSnapshot before;
    ASSERT_NO_FATAL_FAILURE(StartScenarioOne("end-signal-offer-held", &before));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    const std::string home = driver.ProgramFolder() + "/";
    ProgramDriver again(NextRun(driver, kSeed + 1));
    ASSERT_NO_FATAL_FAILURE(RunUntilTheOffer(again));
    std::filesystem::remove(home + "Panic.Sav");
    std::ofstream(home + "Panic.Sav", std::ios::binary) << "a player's own file";
    again.Answer(kResumeAdvice, "OK");
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the resumed game"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot("end-signal-offer-held-11-resumed").empty());
    TableSnapshot resumed;
    ASSERT_TRUE(TakeTables(again, resumed));
    EXPECT_EQ(differingTables(before, resumed), std::vector<std::string>{});
    again.Answer(kCloseQuestion, "No");
    again.Close();
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(home + "Panic.Sav"), "a player's own file");
}

TEST_F(EndSignal, AnEMailTurnIsKeptInItsMoveFileAndNoEmergencySaveIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-email"));
    const std::string moveFile = driver.ProgramFolder() + "/FIRST.EML";
    ASSERT_NO_FATAL_FAILURE(startEMailGameFromSelection(driver, moveFile, false));
    EXPECT_FALSE(std::filesystem::exists(moveFile));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_TRUE(std::filesystem::exists(moveFile));
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));
}

TEST_F(EndSignal, ANewEMailGameEndedBeforeItsFirstMoveFileWasChosenLeavesNothingToResume)
{
    // As Cancel at the password would, the signal leaves the e-mail game that has not begun: no emergency save
    // (which would bring the game back as one played at this screen by both sides).
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-email-password"));
    ASSERT_NO_FATAL_FAILURE(chooseEMailGameOfScenarioOne(driver));
    // The password would be typed some moments later; the signal comes first.
    driver.Answer("Please choose a password.", "alpha");
    ASSERT_NO_FATAL_FAILURE(passEMailGameStart(driver));
    ASSERT_TRUE(driver.RunUntil([this] {
        return !driver.QuestionsAsked().empty() && driver.QuestionsAsked().back().find("password") != std::string::npos;
    }, ProgramDriver::kDefaultLimitMs, "the password"));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));
    ProgramDriver again(NextRun(driver, kSeed + 6));
    ASSERT_TRUE(PassTitleToGameSelection(again));
}

TEST_F(EndSignal, AReplayEndsWithItsMoveFileAsItWasToBeOpenedAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("end-signal-replay"));
    const std::string move1 = driver.ProgramFolder() + "/Move1.EML";
    ASSERT_NO_FATAL_FAILURE(startEMailGameFromSelection(driver, move1, false));
    driver.Answer(kEndTurnQuestion, "Yes");
    driver.Answer("Move 1 successfully recorded to file Move1.EML.", "Great!");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kEndTurnButton));
    ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    const std::vector<uint8_t> sent = readFileBytes(move1);
    ASSERT_FALSE(sent.empty());

    // The move file opened as the other player opens it, and its replay under way.
    OpenFromGameSelection(move1);
    driver.Answer(kDossierQuestion, "No");
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen of the replay", "end-signal-replay-10-turn"));
    ASSERT_TRUE(driver.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr && gEMailGame->IsReplaying(); },
                                ProgramDriver::kDefaultLimitMs, "the replay"));
    ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
    EXPECT_EQ(readFileBytes(move1), sent);
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_TRUE(InHome("QV.prf"));

    // The next start opens it again and the replay begins anew.
    ProgramDriver again(NextRun(driver, kSeed + 4));
    ASSERT_TRUE(PassTitleToGameSelection(again));
    again.Answer("", move1);
    const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
    again.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
    again.Answer(kDossierQuestion, "No");
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTurn; }, ProgramDriver::kDefaultLimitMs,
                               "the turn screen of the replay"));
    ASSERT_TRUE(again.RunUntilIdle());
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return mainWindowShown() && gEMailGame != nullptr && gEMailGame->IsReplaying(); },
                               ProgramDriver::kDefaultLimitMs, "the replay begun anew"));
    std::raise(SIGTERM);
    int code = -1;
    ASSERT_TRUE(again.RunUntilExit(&code, kEndLimitMs));
    EXPECT_EQ(code, 0);
}

// ---- a log-out: the end signal and the display's end together ----

// How a log-out's two ends reach the program: the signal and the loss of the display before its next step, in
// either order, or the loss a step after the signal, while the end it began may be waiting.
enum class LogOut { kSignalThenLoss, kLossThenSignal, kLossWhileTheEndWaits };

// Where the log-out finds the player.
enum class LogOutAt { kTitle, kBattlefield, kComputersTurn, kResultScreen, kReview, kResumedReviewsNotice };

struct LogOutCase {
    LogOutAt at;
    LogOut order;
};

std::string logOutCaseName(const ::testing::TestParamInfo<LogOutCase>& info)
{
    static const char* const kAt[] = {"Title",  "Battlefield", "ComputersTurn", "ResultScreen", "Review",
                                      "ResumedReviewsNotice"};
    static const char* const kOrder[] = {"SignalThenLoss", "LossThenSignal", "LossWhileTheEndWaits"};
    return std::string(kAt[int(info.param.at)]) + "_" + kOrder[int(info.param.order)];
}

class EndSignalLogOut : public EndSignal, public ::testing::WithParamInterface<LogOutCase> {};

// Whatever the order of a log-out's two ends, and wherever it finds the player, the game is kept whole (an emergency
// save the next start resumes; nothing at the title), one line on standard error says what ended the run and what
// was kept, and the status is 0. While the notice of a review being resumed is up, the emergency save it is read
// from is the only place that holds the game: it is left as it was.
TEST_P(EndSignalLogOut, KeepsTheGameSaysWhatWasKeptAndEndsWithStatusZero)
{
    const LogOutCase c = GetParam();
    const bool review = c.at == LogOutAt::kReview || c.at == LogOutAt::kResumedReviewsNotice;
    const bool resumesInReview = review || c.at == LogOutAt::kResultScreen;
    std::optional<ProgramDriver> later;
    ProgramDriver* run = &driver;
    std::vector<uint8_t> reviewSave;
    if (review) {
        // A hot-seat Poland played to its result and kept in its review by an end signal, made once for the test
        // program; each review case resumes a copy.
        static std::vector<uint8_t> madeOnce;
        if (madeOnce.empty()) {
            ASSERT_NO_FATAL_FAILURE(StartToGameSelection("logout-review"));
            ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("logout-review"));
            ASSERT_NO_FATAL_FAILURE(EnterReview());
            ASSERT_NO_FATAL_FAILURE(SignalAndExpectEnd(SIGTERM, 0));
            madeOnce = readFileBytes(driver.ProgramFolder() + "/Panic.Sav");
            ASSERT_FALSE(madeOnce.empty());
            run = &later.emplace(NextRun(driver, kSeed + 7));
        } else {
            // A first start on this folder: the name comes first.
            std::ofstream out(driver.ProgramFolder() + "/Panic.Sav", std::ios::binary);
            out.write(reinterpret_cast<const char*>(madeOnce.data()), std::streamsize(madeOnce.size()));
            driver.Answer(kNamePrompt, "Zhukov");
        }
        reviewSave = madeOnce;
        if (c.at == LogOutAt::kReview) {
            ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(*run));
        } else {
            // The notice is up; its answer would come some moments later.
            run->Answer(kResumeQuestion, "Yes");
            run->Answer("General, please continue reviewing your battlefield...", "OK");
            ASSERT_TRUE(run->RunUntil([run] {
                const std::vector<std::string>& asked = run->QuestionsAsked();
                return !asked.empty() && asked.back().find("continue reviewing") != std::string::npos;
            }, ProgramDriver::kDefaultLimitMs * 5, "the notice to go on reviewing"));
        }
    } else if (c.at == LogOutAt::kResultScreen) {
        // A scenario's result screen: the screens pass to the offer to review, where the game is kept for the review.
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection("logout-result"));
        ASSERT_NO_FATAL_FAILURE(PlayHotSeatToItsResult("logout-result", false));
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenResult; }, ProgramDriver::kDefaultLimitMs,
                                    "the result screen"));
        driver.Answer("would you like to review the Battlefield?", "No");
    } else if (c.at == LogOutAt::kTitle) {
        ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                                    "the title"));
    } else {
        ASSERT_NO_FATAL_FAILURE(StartScenarioOne("logout-battlefield"));
        if (c.at == LogOutAt::kComputersTurn) {
            ASSERT_NO_FATAL_FAILURE(EndTurn());
            ASSERT_TRUE(driver.RunUntil([] { return computerMoving != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                        "the computer's turn"));
        }
    }

    ::testing::internal::CaptureStderr();
    if (c.order == LogOut::kLossThenSignal) sysNoteEnd(kSysEndDisplayLost);
    std::raise(SIGTERM);
    if (c.order == LogOut::kSignalThenLoss) sysNoteEnd(kSysEndDisplayLost);
    if (c.order == LogOut::kLossWhileTheEndWaits) {
        (void)run->RunUntil([] {
            sysNoteEnd(kSysEndDisplayLost);
            return true;
        }, kEndLimitMs, "the step after the signal");
    }
    int code = -1;
    const bool ended = run->RunUntilExit(&code, kEndLimitMs);
    const std::string standardError = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ended) << "the run did not end";
    EXPECT_EQ(code, 0);
    std::vector<std::string> endLines;
    std::istringstream lines(standardError);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Orrindel: ended by", 0) == 0) endLines.push_back(line);
    ASSERT_EQ(endLines.size(), 1u) << standardError;
    const char* kept = c.at == LogOutAt::kTitle ? "no game was in progress"
                       : c.at == LogOutAt::kResumedReviewsNotice ? "the game in 'Panic.Sav' was left for the next start"
                                                                 : "the game was saved as 'Panic.Sav'";
    // The line names both ends the run saw: a loss noted before the signal is the end itself; one noted after it,
    // before the program's next step or while its end waits (the computer's turn, screens passing), is named after
    // the signal; one noted after an end that did not wait came too late to be seen.
    const bool endWaits =
        c.at == LogOutAt::kTitle || c.at == LogOutAt::kComputersTurn || c.at == LogOutAt::kResultScreen;
    const char* cause = c.order == LogOut::kLossThenSignal ? "the loss of the display"
                        : c.order == LogOut::kSignalThenLoss || endWaits ? "SIGTERM and the loss of the display"
                                                                         : "SIGTERM";
    EXPECT_EQ(endLines[0], std::string("Orrindel: ended by ") + cause + "; " + kept);
    EXPECT_FALSE(InHome(kHistoryTempName)) << "a temporary log was left";
    if (c.at == LogOutAt::kTitle) {
        EXPECT_FALSE(InHome("Panic.Sav"));
        return;
    }
    ASSERT_TRUE(InHome("Panic.Sav")) << "the game was not kept";
    if (c.at == LogOutAt::kResumedReviewsNotice) {
        EXPECT_EQ(readFileBytes(driver.ProgramFolder() + "/Panic.Sav"), reviewSave);
    }

    // The next start resumes what was kept.
    if (resumesInReview) {
        ProgramDriver again(NextRun(driver, kSeed + 8));
        ASSERT_NO_FATAL_FAILURE(ResumeEmergencySaveInReview(again));
        EXPECT_FALSE(again.Screenshot("logout-review-resumed").empty());
        again.Answer(kCloseQuestion, "No");
        again.Close();
        EXPECT_TRUE(again.RunUntilExit());
        return;
    }
    if (c.at == LogOutAt::kBattlefield) {
        ASSERT_NO_FATAL_FAILURE(ResumeAtNextStart(0, 1, nullptr, "logout-resumed"));
        return;
    }
    // The computer's turn, finished or kept as it stood, is over at the next start: the player's next turn begins
    // (after its turn screen when the turn was kept as it stood).
    ProgramDriver again(NextRun(driver, kSeed + 9));
    again.Answer(kResumeQuestion, "Yes");
    again.Answer(kResumeAdvice, "OK");
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTitle; }, ProgramDriver::kDefaultLimitMs,
                               "the title screen"));
    again.Key(WsKey::Return);
    ASSERT_TRUE(again.RunUntil([] { return screenShown() == kScreenTurn || playersTurn(0, 2); },
                               ProgramDriver::kDefaultLimitMs * 5, "the turn screen or the player's turn"))
        << turnText();
    if (screenShown() == kScreenTurn) {
        ASSERT_TRUE(again.RunUntilIdle());
        again.Key(WsKey::Return);
    }
    EXPECT_TRUE(again.RunUntil([] { return playersTurn(0, 2); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the player's next turn"))
        << turnText();
    ASSERT_TRUE(again.RunUntilIdle());
    EXPECT_FALSE(again.Screenshot("logout-computer-resumed").empty());
    again.Answer(kCloseQuestion, "No");
    again.Close();
    int resumedCode = -1;
    ASSERT_TRUE(again.RunUntilExit(&resumedCode));
    EXPECT_EQ(resumedCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPlaceAndOrder, EndSignalLogOut,
    ::testing::ValuesIn([] {
        std::vector<LogOutCase> cases;
        for (LogOutAt at : {LogOutAt::kTitle, LogOutAt::kBattlefield, LogOutAt::kComputersTurn, LogOutAt::kReview,
                            LogOutAt::kResumedReviewsNotice})
            for (LogOut order : {LogOut::kSignalThenLoss, LogOut::kLossThenSignal, LogOut::kLossWhileTheEndWaits})
                cases.push_back({at, order});
        // A scenario's result, the costliest place to reach, in the order whose end once kept nothing there.
        cases.push_back({LogOutAt::kResultScreen, LogOut::kLossThenSignal});
        return cases;
    }()),
    logOutCaseName);

}  // namespace
