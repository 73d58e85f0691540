// The game application: its start-up on the demo data, the data load, the fatal report, the error box, quitting,
// documents handed to it, the game-window factory with its out-of-memory guard, the emergency save and the
// emergency files at exit.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/AppHooks.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/zMenuItem.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/GameDocument.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/Backdrop.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindow.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/RunPhaseEnds.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/StatusPane.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/game/windows/DialogAnswers.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempDir.h"
#include "ShellAppFixture.h"

namespace {

// Turns a four-letter text into a command code. The tests use the result in two ways: whole, as
// the key for Find, and through CodeOf as the number that the engine's seam dispatches and
// UnregisterTarget takes.
zCommandCode Code(const char* text)
{
    zCommandCode code;
    code.InitFromText(text);
    return code;
}

// The headless window system that also notes whether the backdrop was visible when each box came up.
class BoxWatchingHeadless : public WsHeadless {
public:
    // Notes the backdrop before handing on to WsHeadless, so the entry tells the state at the
    // moment the box comes up. A backdrop that does not exist counts as not visible. The scripted
    // answer and the record of the box still come from the base class.
    bool AnswerMessageBox(const std::string& text, const std::string& title, uint32_t flags, int& answer) override
    {
        backdropShownAtBox.push_back(gBackdrop != nullptr && gBackdrop->IsVisible());
        return WsHeadless::AnswerMessageBox(text, title, flags, answer);
    }
    // One entry for each box asked, oldest first, so an index here matches the order of the
    // AnswerMessageBox calls.
    std::vector<bool> backdropShownAtBox;
};

// The shell fixture on the headless window system that watches the backdrop at each box.
class GameAppTest : public ShellAppFixture<BoxWatchingHeadless> {
protected:
    // Relies on the constructor to put the new object into gApplication and answers null when it
    // did not. The tests assert on the result before they go on. An exception from the constructor
    // passes through to the test.
    GameApplication* Build()
    {
        GameApplication* made = new GameApplication();
        return made == gApplication ? made : nullptr;
    }
    size_t Boxes() const { return headless->MessageBoxes().size(); }
    // Reads the boxes by their order, 0 being the first of the test and Boxes() - 1 the latest.
    // The bounds check of at() turns a wrong index into an exception instead of a stray read.
    const WsHeadless::BoxRecord& Box(size_t i) const { return headless->MessageBoxes().at(i); }
    // Queues the answer 1 for the next `count` boxes. It has to run before the code that shows
    // them, because a box takes its answer while the call under test is still going on.
    void AnswerBoxes(int count)
    {
        for (int i = 0; i < count; ++i) headless->ScriptMessageBoxAnswer(1);
    }
};

// ---- start-up and shut-down ---------------------------------------------------------------------------------

uint32_t sThemeArgument = 0;
// Receives the side-theme broadcast in the start-up test and passes what it got to sThemeArgument,
// which the test reads.
class ThemeListener {
public:
    // The 100 sets a delivered side apart from the 0 the test puts in sThemeArgument beforehand:
    // side 2 arrives as 102, and even side 0 would show as 100.
    void Changed(uint32_t side) { sThemeArgument = side + 100; }
};

TEST_F(GameAppTest, StartUpMakesTheServicesAndTheEndWritesThePreferencesAndShutDownReleasesThem)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    EXPECT_NE(gMidiPlayer, nullptr);
    EXPECT_NE(gSoundPlayer, nullptr);
    EXPECT_NE(gSoundResources, nullptr);
    EXPECT_NE(gArtResources, nullptr);
    EXPECT_NE(gSavedGame, nullptr);
    EXPECT_NE(gGameDocument, nullptr);
    EXPECT_EQ(app->GetBackdrop(), gBackdrop);
    ASSERT_NE(gBackdrop, nullptr);
    EXPECT_TRUE(gBackdrop->IsVisible());
    // The data folders are those of the disc (the demo data), the narration reads from Voice.
    std::string art;
    // Both paths are normalised before they are compared, so a doubled slash or a dot segment in
    // the folder's text makes no difference.
    ASSERT_TRUE(ToPosixPath(app->GetDataFolders().art.GetPath().GetText(), art));
    EXPECT_EQ(std::filesystem::path(art).lexically_normal(),
              std::filesystem::path(ORRINDEL_DEMO_DIR "/Shared/Art/").lexically_normal());

    // The application's commands, and the engine's side-theme broadcast reaching its command table.
    for (const char* code : {"abou", "conf", "doss", "odos", "actd"})
        EXPECT_NE(app->Find(Code(code), app), nullptr) << code;
    ThemeListener listener;
    // The listener is a local object, so it is taken out of the command table again further down,
    // before it goes out of scope.
    app->Register(zCommandBinding("Arrt", 4, 0), &listener, &ThemeListener::Changed);
    sThemeArgument = 0;
    // Goes in through the engine's seam, not through the application, so the value 102 proves the
    // whole way: seam, command table, listener.
    shellSeam().DispatchApplicationCommand(Code("Arrt").CodeOf(), 2);
    EXPECT_EQ(sThemeArgument, 102u);
    sideTheme = 0;
    EXPECT_EQ(CurrentSideTheme(), 0u);
    resetSideTheme();
    app->UnregisterTarget(Code("Arrt").CodeOf(), &listener);

    // The end step writes the preferences (no file was there to keep); the destructor only releases.
    EXPECT_FALSE(InHome("QV.prf"));
    // The order matters from here on: the end step writes the file, the test removes it, and the
    // delete follows. If the destructor wrote the preferences too, the file would be back after
    // the delete.
    app->FinishRun(true);
    ASSERT_TRUE(InHome("QV.prf"));
    std::filesystem::remove(home.File("QV.prf"));
    delete app;
    EXPECT_FALSE(InHome("QV.prf"));
    // The globals are checked one by one because other code tests them for null to learn whether a
    // service is there; a pointer left behind would lead to a freed object.
    EXPECT_EQ(gApplication, nullptr);
    EXPECT_EQ(gMidiPlayer, nullptr);
    EXPECT_EQ(gSoundPlayer, nullptr);
    EXPECT_EQ(gSoundResources, nullptr);
    EXPECT_EQ(gArtResources, nullptr);
    EXPECT_EQ(gSavedGame, nullptr);
    EXPECT_EQ(gGameDocument, nullptr);
    EXPECT_EQ(gBackdrop, nullptr);
    EXPECT_EQ(gTheApplication, nullptr);
    // Nothing reaches the deleted application through the engine's seams any more.
    shellSeam().DispatchApplicationCommand(Code("Arrt").CodeOf(), 1);
    EXPECT_EQ(Boxes(), 0u);
}

TEST_F(GameAppTest, DataLoadFillsTheTablesAndAppliesTheSecondPreferencesPhase)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    // These three start with values the load has to change: 0 becomes 1 for the shading, slot 3
    // becomes kNoCombatSlot, and edge scrolling goes from 0 to its default of 1. Otherwise the
    // checks below could pass on values that were there before.
    shadeOutsideRange = 0;
    combatSlot[0] = 3;
    gEdgeScrollEnabled = 0;
    app->LoadGameData();
    EXPECT_TRUE(app->IsDataLoaded());
    EXPECT_EQ(shadeOutsideRange, 1);
    EXPECT_EQ(mapWidth, 68);
    EXPECT_EQ(mapHeight, 51);
    EXPECT_EQ(combatSlot[0], kNoCombatSlot);
    EXPECT_EQ(playMode, 1);
    EXPECT_NE(gTileArtResources, nullptr);
    EXPECT_NE(GetUnitPictureSheet(), nullptr);
    EXPECT_NE(GetFlagPictureSheet(), nullptr);
    ASSERT_NE(app->GetCombatOutcome(), nullptr);
    // Compares addresses, not contents: the engine must work on the very object the application
    // owns, not on a second one.
    EXPECT_EQ(&shellSeam().GetCombatOutcome(), app->GetCombatOutcome());
    // No preferences file: the defaults of the second phase.
    EXPECT_EQ(gEdgeScrollEnabled, 1);
    delete app;
    // The picture sheets and the tile art belong to the application's lifetime, so both must read
    // as null once it is gone.
    EXPECT_EQ(GetUnitPictureSheet(), nullptr);
    EXPECT_EQ(gTileArtResources, nullptr);
}

TEST_F(GameAppTest, MissingRequiredFolderLeavesNoApplicationBehind)
{
    TempDir emptyDisc;
    // Has to come before the constructor, which resolves the data folders from these options. The
    // folder given here exists but is empty.
    SetGameStartOptions({emptyDisc.Path(), ""});
    try {
        GameApplication* made = new GameApplication();
        (void)made;
        FAIL() << "the start-up went on without its data";
    } catch (const zException& e) {
        // The start-up gives up with exTrue, the same exception that is handed to the fatal report
        // below.
        EXPECT_TRUE(e == exTrue) << e.GetText();
    }
    // C++ does not run the destructor of an object whose constructor threw. These globals are
    // therefore null only if the failing start-up itself takes back what it had set.
    EXPECT_EQ(gApplication, nullptr);
    EXPECT_EQ(gMidiPlayer, nullptr);
    EXPECT_EQ(gSoundPlayer, nullptr);
    EXPECT_EQ(gBackdrop, nullptr);
    EXPECT_EQ(gTheApplication, nullptr);
    // The report that follows names the folder.
    AnswerBoxes(1);
    // The exception carries no folder name. The report can name 'Art' because the failed start-up
    // left that detail behind, so the report has to follow the failure directly.
    ReportFatalError(exTrue);
    ASSERT_EQ(Boxes(), 1u);
    // Art is the first required folder of the resolution order (Movies before it is optional).
    EXPECT_NE(Box(0).text.find("Couldn't find 'Art' directory."), std::string::npos) << Box(0).text;
    EXPECT_NE(Box(0).text.find("(exTrue)"), std::string::npos);
}

// ---- the fatal report and the error box ---------------------------------------------------------------------

TEST_F(GameAppTest, FatalReportTextsAndOnlyTheFirstReportShows)
{
    // The report puts the cause first and the exception's name in brackets after it. For
    // exFileError the code picks the wording: 5 gives "File Not Found" with the file's name, while
    // 9 gives "File Error" with the name and the number.
    struct Case {
        zException exception;
        const char* fileName;
        const char* text;
    };
    const Case cases[] = {
        {exNilPtr, "", "Out of Memory (exNilPtr)"},
        {zException("exFileError", 5), "splash.dat", "File Not Found: 'splash.dat' (exFileError)"},
        {zException("exFileError", 9), "QV.prf", "File Error: 'QV.prf' (9) (exFileError)"},
        {exFalse, "", "Unknown Error (exFalse)"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the flag keeps a second report from showing. Without this
        // the first case would silence the ones after it.
        gErrorReported = 0;
        gFileErrorName.AssignText(c.fileName);
        // The number of boxes so far is also the index of the next one, so Box(before) below is
        // the box this case brings up.
        const size_t before = Boxes();
        AnswerBoxes(1);
        ReportFatalError(c.exception);
        ASSERT_EQ(Boxes(), before + 1) << c.text;
        EXPECT_EQ(Box(before).title, "Fatal Orrindel Error");
        EXPECT_EQ(Box(before).text, c.text);
        // A second report in the same run shows nothing.
        ReportFatalError(exNilPtr);
        // No answer was scripted for the second report, and the unchanged count shows that it
        // asked for none.
        EXPECT_EQ(Boxes(), before + 1);
    }
    // The file name is a global that the report reads, so it is emptied for the tests that follow.
    gFileErrorName.Clear();
}

TEST_F(GameAppTest, ErrorBoxHidesTheBackdropWhileItIsUp)
{
    ASSERT_NE(Build(), nullptr);
    AnswerBoxes(1);
    ShowErrorBox("Title", "Text");
    // The whole list is compared: exactly one box came up, and the backdrop was hidden at that
    // moment. The next line shows that it came back once the box was answered.
    ASSERT_EQ(headless->backdropShownAtBox, std::vector<bool>({false}));
    EXPECT_TRUE(gBackdrop->IsVisible());
    EXPECT_EQ(Box(0).title, "Title");
    EXPECT_EQ(Box(0).text, "Text");
}

TEST_F(GameAppTest, AlertBeepIsSilentWhileMuted)
{
    const int before = headless->BeepCount();
    EXPECT_TRUE(PlayAlertBeep());
    EXPECT_EQ(headless->BeepCount(), before + 1);
    // Muting changes both results: PlayAlertBeep answers false and the window system's beep count
    // stays where it was. The setting outlives the test's objects, so it is switched back at the
    // end.
    SetSoundMuted(true);
    EXPECT_FALSE(PlayAlertBeep());
    EXPECT_EQ(headless->BeepCount(), before + 1);
    SetSoundMuted(false);
}

TEST_F(GameAppTest, WaitCursorNestsAndTheOuterLevelRestores)
{
    ASSERT_NE(Build(), nullptr);
    // The depth runs 0, 1, 2, 1, 0 through this test. The cursor changes on the first step and
    // comes back on the last one; the inner pair leaves the wait cursor in place.
    const WsCursor before = headless->CurrentCursor();
    BeginWaitCursor();
    const WsCursor wait = headless->CurrentCursor();
    EXPECT_NE(wait, before);
    BeginWaitCursor();
    EndWaitCursor();
    EXPECT_EQ(headless->CurrentCursor(), wait);
    EXPECT_EQ(gWaitCursorDepth, 1);
    EndWaitCursor();
    EXPECT_EQ(headless->CurrentCursor(), before);
    EXPECT_EQ(gWaitCursorDepth, 0);
}

// ---- quitting and documents ---------------------------------------------------------------------------------

struct MainWindowStandIn {
    // The members are static because the hooks below are lambdas without captures, which can reach
    // nothing that belongs to an object.
    static zWindow* window;
    static bool closeAnswer;
    static int closeQuestions;
    static std::vector<PendingRequest> requests;
    static int gameOpens;
    static int selectionOpens;
    static int dossiers;
    static zWindow* selection;
    static void Install()
    {
        window = nullptr;
        selection = nullptr;
        closeAnswer = true;
        closeQuestions = gameOpens = selectionOpens = dossiers = 0;
        requests.clear();
        ShellHooks& hooks = shellHooks();
        hooks.mainWindow = [] { return window; };
        // Stands for the question whether the game may be closed: it counts the asking and gives
        // back the answer the test has chosen in closeAnswer.
        hooks.askToCloseGame = [] {
            ++closeQuestions;
            return closeAnswer;
        };
        hooks.setPendingRequest = [](PendingRequest request) { requests.push_back(request); };
        hooks.openGameFromMainWindow = [] { ++gameOpens; };
        hooks.gameSelection = [] { return selection; };
        hooks.gameSelectionOpenAction = [] { ++selectionOpens; };
        // Counts the dossier and leaves the file alone, so the tests need no real dossier on disk.
        hooks.openDossierDocument = [](zFile&) { ++dossiers; };
    }
    // Installed, with a main window opened for it: the window, which the caller deletes.
    static zWindow* InstallWithWindow()
    {
        // Comes first because Install sets `window` back to null; the other way round the hook
        // would find no main window.
        Install();
        window = new zWindow(zRect(10, 10, 400, 300));
        window->Open();
        return window;
    }
};
zWindow* MainWindowStandIn::window = nullptr;
bool MainWindowStandIn::closeAnswer = true;
int MainWindowStandIn::closeQuestions = 0;
std::vector<PendingRequest> MainWindowStandIn::requests;
int MainWindowStandIn::gameOpens = 0;
int MainWindowStandIn::selectionOpens = 0;
int MainWindowStandIn::dossiers = 0;
zWindow* MainWindowStandIn::selection = nullptr;

TEST_F(GameAppTest, MayQuitAsksTheMainWindowAndDefersWhileTheComputerMoves)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    MainWindowStandIn::Install();
    EXPECT_TRUE(app->MayQuit());   // no main window

    zWindow* main = new zWindow(zRect(10, 10, 400, 300));
    main->Open();
    MainWindowStandIn::window = main;
    // A hidden main window is treated like a missing one: quitting is allowed and closeQuestions
    // stays at 0.
    main->Hide();
    EXPECT_TRUE(app->MayQuit());   // hidden: no question
    EXPECT_EQ(MainWindowStandIn::closeQuestions, 0);

    main->Show();
    setRunPhase(RunPhase::kBattlefield);
    // The player's answer weighs first. A refusal means no quit and no request, whether the
    // computer is moving or not. An agreed close during the computer's move is also answered with
    // false, but it leaves a kQuit request behind to be carried out later.
    struct Case {
        bool closeAnswer;
        uint8_t computerMoving;
        bool mayQuit;
        std::vector<PendingRequest> requests;
    };
    const Case cases[] = {
        {false, 0, false, {}},
        {false, 1, false, {}},
        {true, 0, true, {}},
        {true, 1, false, {PendingRequest::kQuit}},
    };
    for (const Case& c : cases) {
        MainWindowStandIn::closeAnswer = c.closeAnswer;
        // Emptied for each case, so that the comparison below sees the requests of this case
        // alone.
        MainWindowStandIn::requests.clear();
        computerMoving = c.computerMoving;
        EXPECT_EQ(app->MayQuit(), c.mayQuit) << c.closeAnswer << int(c.computerMoving);
        EXPECT_EQ(MainWindowStandIn::requests, c.requests);
    }
    // The framework's quit leaves the run state alone while refused.
    computerMoving = 1;
    // closeAnswer is still true from the last case, so computerMoving alone decides here: with 1
    // the quit is put off and the run state stays, with 0 the same call goes through.
    zApplication::Quit(false);
    EXPECT_NE(app->GetRunState(), zApplication::kRunStateQuitting);
    computerMoving = 0;
    zApplication::Quit(false);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
    resetRunPhase();
}

// Every phase of a game's way through the window's close box and through an end from outside (SIGTERM): the close
// box closes the game (asking the main window, which offers to save it), ends a run with no game, or does nothing;
// the end keeps the game there (in the review, at its first turn, at its campaign's step), or nothing. An e-mail
// game not under way keeps nothing anywhere.
struct PhaseWalkCase {
    // One row for each run phase, with what the close box and an end from outside are expected to
    // do in it.
    RunPhase phase;
    const char* name;
    bool closable;       // the close box does something
    // Needs `closable` to be true as well. In the test a refused question makes MayQuit answer
    // false, while a phase that does not ask lets the run end.
    bool asks;           // it closes the game through the main window
    // Not tied to the two fields above: while a campaign is closing, the close box does nothing,
    // yet an end from outside still keeps the game.
    bool keepsTheGame;   // an end from outside writes the emergency save
};

TEST_F(GameAppTest, EveryPhaseOfTheWayThroughTheCloseBoxAndAnEndFromOutside)
{
    const PhaseWalkCase cases[] = {
        {RunPhase::kNoGame, "no game", true, false, false},
        {RunPhase::kOpening, "opening", true, false, false},
        {RunPhase::kStartScreens, "start screens", true, true, true},
        {RunPhase::kFirstDeployment, "first deployment", true, true, true},
        {RunPhase::kEMailStart, "e-mail start", false, false, false},
        {RunPhase::kBattlefield, "battlefield", true, true, true},
        {RunPhase::kComputersTurn, "computer's turn", true, true, true},
        {RunPhase::kResultScreens, "result screens", true, true, true},
        {RunPhase::kReviewOffer, "review offer", true, true, true},
        {RunPhase::kReview, "review", true, true, true},
        {RunPhase::kCampaignStep, "campaign step", true, true, true},
        {RunPhase::kCampaignStepKept, "campaign step kept", true, true, true},
        {RunPhase::kCampaignClosing, "campaign closing", false, false, true},
        {RunPhase::kGameOver, "game over", true, false, false},
    };
    // Compares the number of rows with the number of phases, so a phase added to the enumeration
    // stops the build until the table is extended.
    static_assert(sizeof cases / sizeof cases[0] == kRunPhaseCount, "every phase walked");
    // The clock is virtual here, so the Advance calls below let time pass without the test really
    // waiting.
    const VirtualClockScope clock;
    for (const bool eMail : {false, true}) {
        for (const PhaseWalkCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (eMail ? ", e-mail game" : ""));
            GameApplication* app = Build();
            ASSERT_NE(app, nullptr);
            zWindow* main = MainWindowStandIn::InstallWithWindow();
            // A campaign between two battles, at a scenario of its way.
            campaignGame = 1;
            scenarioFileNumber = 1;
            startedAsEMail = eMail ? 1 : 0;
            // The computer plays side 0 only in its turn.
            sideIsComputer[0] = c.phase == RunPhase::kComputersTurn ? 1 : 0;
            // The computer's turn is not a phase that is set. It is the battlefield phase with the
            // side to move played by the computer, which is why sideIsComputer is filled in first
            // and phaseNow is checked right after.
            setRunPhase(c.phase == RunPhase::kComputersTurn ? RunPhase::kBattlefield : c.phase);
            EXPECT_EQ(phaseNow(), c.phase);

            if (!eMail) {
                EXPECT_EQ(IsClosableAtItsPhase(), c.closable);
                MainWindowStandIn::closeAnswer = false;
                // With the answer set to refuse, MayQuit is false exactly in the phases that ask.
                // In the others nobody is asked and the run may end.
                EXPECT_EQ(app->MayQuit(), !c.asks) << "a refused close ends the run";
                EXPECT_EQ(MainWindowStandIn::closeQuestions, c.asks ? 1 : 0);
            }

            ::testing::internal::CaptureStderr();
            bool ended = false;
            // EndOnSignal may put the end off and wants to be called again, as the run's loop
            // would do. The limit of 40 calls, with the clock moved on by 100 after each, turns an
            // endless wait into a failed check.
            for (int step = 0; step < 40 && !ended; ++step) {
                ended = app->EndOnSignal(SIGTERM);
                SysClock::Advance(100);
            }
            const std::string line = ::testing::internal::GetCapturedStderr();
            EXPECT_TRUE(ended) << "the end waited on";
            // Without the game's data the write itself fails here: what counts is that the game was to be kept.
            const bool keeping = line.find("the game was saved as 'Panic.Sav'") != std::string::npos ||
                                 line.find("saving the game failed") != std::string::npos;
            EXPECT_EQ(keeping, c.keepsTheGame && !eMail) << line;
            EXPECT_EQ(line.find("no game was in progress") != std::string::npos, !keeping) << line;
            // Each round has to start without the files of the one before. Removing a file that is
            // not there is no error, so the rounds that saved nothing need no special case.
            std::filesystem::remove(home.File("Panic.Sav"));
            std::filesystem::remove(home.File("QV.prf"));
            // Cleared before the window is deleted, because the hook would otherwise hand out a
            // dead window while the application is being deleted.
            MainWindowStandIn::window = nullptr;
            delete main;
            delete app;
            // The exit code and the noted failure are program-wide and would be carried into the
            // next round.
            gExitCode = 0;
            ForgetRunFailure();
        }
    }
    sideIsComputer[0] = 0;
    campaignGame = 0;
    scenarioFileNumber = 0;
    startedAsEMail = 0;
    resetRunPhase();
}

TEST_F(GameAppTest, DocumentBeforeTheMainWindowIsKeptForTheStart)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    MainWindowStandIn::Install();
    zFile file(zString("Battle.sav"));
    // The answer false does not mean that the document was lost: the name is kept and the pending
    // flag is set for the start to pick up.
    EXPECT_FALSE(app->OpenDocument(&file));
    EXPECT_EQ(gStartupDocumentPending, 1);
    EXPECT_STREQ(gStartupDocument.GetName().GetText(), "Battle.sav");
    // The counters cannot fall below 0, so a sum of 0 shows that none of the three ways of opening
    // was taken.
    EXPECT_EQ(MainWindowStandIn::gameOpens + MainWindowStandIn::selectionOpens + MainWindowStandIn::dossiers, 0);
}

TEST_F(GameAppTest, DocumentStartNamedOnTheCommandLineIsHandedOverDuringStartUp)
{
    // The file is not created by this test; the start-up takes over the name as given. The check
    // below compares the bare file name, without the folder of the path.
    SetGameStartOptions({ORRINDEL_DEMO_DIR, home.File("Old.eml")});
    ASSERT_NE(Build(), nullptr);
    EXPECT_EQ(gStartupDocumentPending, 1);
    EXPECT_STREQ(gStartupDocument.GetName().GetText(), "Old.eml");
}

TEST_F(GameAppTest, DocumentAfterTheMainWindowOpensByItsKind)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    zWindow* main = MainWindowStandIn::InstallWithWindow();
    zWindow* selection = new zWindow(zRect(20, 20, 300, 200));
    selection->Open();

    // The kind of file is settled first, in upper or lower case. A saved or e-mail game goes to
    // the main window when that is visible, else to the selection window if there is one, else
    // nowhere. A dossier opens either way, and other files are ignored.
    struct Case {
        const char* name;
        bool mainVisible;
        zWindow* selection;
        int gameOpens, selectionOpens, dossiers;
    };
    const Case cases[] = {
        {"Game.SAV", true, nullptr, 1, 0, 0},
        {"Turn.eml", true, selection, 1, 0, 0},
        {"Game.sav", false, selection, 0, 1, 0},
        {"Game.sav", false, nullptr, 0, 0, 0},
        {"Rommel.dsr", true, nullptr, 0, 0, 1},
        {"Rommel.dsr", false, nullptr, 0, 0, 1},
        {"notes.txt", true, selection, 0, 0, 0},
    };
    for (const Case& c : cases) {
        MainWindowStandIn::gameOpens = MainWindowStandIn::selectionOpens = MainWindowStandIn::dossiers = 0;
        MainWindowStandIn::selection = c.selection;
        if (c.mainVisible) main->Show();
        else main->Hide();
        gStartupDocumentPending = 0;
        // The name goes in as an argument of "%s", so it is not itself read as a format.
        zFile file(zString("%s", c.name));
        // The answer is false in all seven cases, the opened ones included, so callers cannot tell
        // from it whether the document was taken.
        EXPECT_FALSE(app->OpenDocument(&file));
        EXPECT_EQ(gStartupDocumentPending, 0) << c.name;
        EXPECT_EQ(MainWindowStandIn::gameOpens, c.gameOpens) << c.name;
        EXPECT_EQ(MainWindowStandIn::selectionOpens, c.selectionOpens) << c.name;
        EXPECT_EQ(MainWindowStandIn::dossiers, c.dossiers) << c.name;
        // The game document is pointed at the file when one of the two game routes was taken. For
        // the dossiers and the ignored files its name is not checked.
        if (c.gameOpens + c.selectionOpens > 0) {
            EXPECT_STREQ(gGameDocument->GetName().GetText(), c.name);
        }
    }
}

TEST(FileTypeTest, GameAndDossierFilesByExtensionOrTypeCode)
{
    // Either mark is enough. The extension counts in any mix of case and must be whole, so "a.sa"
    // and "savegame" are not games. A name without an extension is judged by its type code, and
    // "qHIS" belongs to neither kind.
    struct Case {
        const char* name;
        const char* type;   // null: none
        bool game, dossier;
    };
    const Case cases[] = {
        {"game.sav", nullptr, true, false},   {"GAME.SAV", nullptr, true, false},
        {"turn.Eml", nullptr, true, false},   {"rommel.dsr", nullptr, false, true},
        {"ROMMEL.DSR", nullptr, false, true}, {"game105.scn", nullptr, false, false},
        {"savegame", nullptr, false, false},  {"noext", "qSAV", true, false},
        {"noext", "qEML", true, false},       {"noext", "qXDS", false, true},
        {"noext", "qLDS", false, true},       {"noext", "qHIS", false, false},
        {"a.sa", nullptr, false, false},
    };
    for (const Case& c : cases) {
        zFile file(zString("%s", c.name));
        if (c.type != nullptr) file.SetTypeCode(c.type);
        EXPECT_EQ(IsGameFileType(file), c.game) << c.name;
        EXPECT_EQ(IsDossierFileType(file), c.dossier) << c.name;
    }
}

// ---- saving and loading through the application ---------------------------------------------------------------

// With the application's own main window: a save drops the battlefield's selection before the game is written, and
// a load rolls the status line's forecast for the loaded game instead of keeping the one shown before.
TEST_F(GameAppTest, SavingClearsTheSelectionAndLoadingForecastsTheLoadedWeather)
{
    GameApplication* app = Build();
    ASSERT_NE(app, nullptr);
    app->LoadGameData();
    ScenarioFile scenario;
    ASSERT_TRUE(scenario.OpenNumber(1));
    ASSERT_NE(gMainWindow, nullptr);
    ASSERT_NE(battlefieldPane, nullptr);
    ASSERT_NE(gStatusPane, nullptr);
    gMainWindow->Show();

    uint16_t slot = 0;
    while (slot < kUnitSlots && unitRecordOf(slot, 0)->strength == 0) ++slot;
    // The search stops at the first unit with strength left. If the scenario had none, the slot
    // would equal kUnitSlots and unitRecordOf must not be asked for it.
    ASSERT_LT(slot, kUnitSlots);
    UnitRecord* unit = unitRecordOf(slot, 0);
    // The side to move is the unit's (whatever a test before this one left), so that choosing it again takes it.
    currentSide = 0;
    // The selection is set in three places, the pane's unit, the pane's hex and the engine's slot
    // number, so that the save finds the same state a player's click would leave.
    battlefieldPane->SetSelectedUnit(unit, slot, 0);
    battlefieldPane->SetSelectedHex(zPoint(unit->x, unit->y));
    selectedUnitSlot = slot;
    // The saved game's weather: a clear sky with the fair phase lasting, so its forecast is clear.
    rolledSky = SKY_CLEAR;
    weatherPhaseTurns = 3;
    mudCounter = 0;
    ASSERT_TRUE(aimGameFileAt(*gSavedGame, home.File("Battle.sav")));
    gSavedGame->SetNamed(true);
    ASSERT_TRUE(gSavedGame->Save());
    // The unit had not acted: it is chosen again once the game is written.
    EXPECT_EQ(battlefieldPane->GetSelectedUnit(), unit);
    EXPECT_EQ(selectedUnitSlot, slot);

    // The forecast of another day is on show; the loaded game brings its own.
    rolledSky = SKY_OVERCAST;
    weatherZone = 0;
    gStatusPane->ForecastWeather();
    ASSERT_EQ(gStatusPane->ForecastSky(), int32_t(SKY_OVERCAST));
    ASSERT_TRUE(gSavedGame->Open());
    EXPECT_EQ(rolledSky, uint32_t(SKY_CLEAR));
    EXPECT_EQ(gStatusPane->ForecastSky(), int32_t(SKY_CLEAR));
}

// ---- the game-window factory and the emergency save -----------------------------------------------------------

int sDeploymentOpens = 0;
// Puts the kind into the window's height, so a test can tell which creator was called: kind 5
// gives a window 105 high.
template <int Kind> zWindow* MakeKindWindow()
{
    auto* window = new zWindow(zRect(0, 0, 200, 100 + Kind));
    return window;
}
zWindow* RefusingWindow()
{
    // Leaves by the exception, so the factory gets no window back and has to deal with a failure
    // that is not a lack of memory.
    ThrowException(zException("exFileError", 5));
}

class FactoryTest : public GameAppTest {
protected:
    void SetUp() override
    {
        GameAppTest::SetUp();
        RegisterStandIns();
        sDeploymentOpens = 0;
    }
    // Stand-in windows for every kind (the application's own windows replace them when it is built).
    static void RegisterStandIns()
    {
        // Kind 1 is left out on purpose: it has no creator and goes through the deployment opener
        // set below.
        RegisterGameWindowCreator(0, &MakeKindWindow<0>);
        RegisterGameWindowCreator(2, &MakeKindWindow<2>);
        RegisterGameWindowCreator(3, &MakeKindWindow<3>);
        RegisterGameWindowCreator(4, &MakeKindWindow<4>);
        RegisterGameWindowCreator(5, &MakeKindWindow<5>);
        RegisterGameWindowCreator(6, &MakeKindWindow<6>);
        RegisterGameWindowCreator(7, &MakeKindWindow<7>);
        SetDeploymentWindowOpener([] { ++sDeploymentOpens; });
    }
    // A game under way: the demo data loaded (the main window's stand-in shown).
    GameApplication* BuildWithGame()
    {
        GameApplication* app = Build();
        if (app == nullptr) return nullptr;
        app->LoadGameData();
        MainWindowStandIn::Install();
        main = new zWindow(zRect(10, 10, 400, 300));
        main->Open();
        main->Show();
        MainWindowStandIn::window = main;
        return app;
    }
    // Null until BuildWithGame has run, so tests that call just Build must not use it.
    zWindow* main = nullptr;
};

TEST_F(FactoryTest, EachKindMakesItsWindowAndKindOneOpensTheDeployment)
{
    ASSERT_NE(Build(), nullptr);
    RegisterStandIns();
    for (int32_t kind : {0, 2, 3, 4, 5, 6, 7}) {
        zWindow* window = CreateGameWindow(kind, true);
        ASSERT_NE(window, nullptr) << kind;
        EXPECT_EQ(window->GetFrame().Height(), 100 + kind);
        delete window;
    }
    // Null is the normal answer for this kind, because the opener does the work itself. The checks
    // below make sure that the factory does not take it for a lack of memory: no box and no quit.
    EXPECT_EQ(CreateGameWindow(kDeploymentWindowKind, true), nullptr);
    EXPECT_EQ(sDeploymentOpens, 1);
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_NE(gApplication->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(FactoryTest, OutOfMemoryWithTheSaveFlagSavesTheGameAndQuits)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    // Two boxes are expected, the report of the failure and then the notice that the game was
    // saved. The allocation failure is armed after that, right before the call it is meant for.
    AnswerBoxes(2);
    InjectAllocationFailure(0);
    EXPECT_EQ(CreateGameWindow(kPreferencesWindowKind, true), nullptr);
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(Box(0).title, "Orrindel Fatal Error:");
    EXPECT_EQ(Box(0).text, "Unexpectedly ran out of memory.");
    EXPECT_EQ(Box(1).title, "Orrindel Notification");
    EXPECT_EQ(Box(1).text, "Your game has been saved.  Please restart Orrindel to resume playing.");
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(InHome("Panic.Sav"));
    EXPECT_TRUE(WasPanicSaveWritten());
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
    // Written during this run: kept for the next start.
    delete app;
    EXPECT_TRUE(InHome("Panic.Sav"));
}

TEST_F(FactoryTest, OutOfMemoryWithoutTheSaveFlagOnlyReports)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    AnswerBoxes(1);
    // The number is how many guarded allocations still go through: with 1 the first window is made
    // and the second one fails, with 0 the very next one fails.
    InjectAllocationFailure(1);
    zWindow* first = CreateGameWindow(kNewEquipmentWindowKind, false);
    ASSERT_NE(first, nullptr);
    delete first;
    EXPECT_EQ(CreateGameWindow(kNewEquipmentWindowKind, false), nullptr);
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(Box(0).text, "Unexpectedly ran out of memory.");
    // Without the save flag the failure ends with the report: the main window stays up, no file is
    // written and the run goes on.
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_NE(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(FactoryTest, TheTurnStartsNewEquipmentWindowAndItsSavedCountersGoThroughTheApplicationsSeams)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    // A first turn: the window is made, records the date, shows nothing, and the wait ends after one step.
    currentSide = 0;
    firstTurnPending[0] = 1;
    gameMonth = 6;
    gameYear = 41;
    // Planned before the call, because the seam does not return until the window's wait is over.
    // The empty message gives that wait something to wake up for.
    headless->At(10, [] { WsPostMessage(0, WsMsg::Null, 0, 0); });
    EXPECT_TRUE(shellSeam().RunNewEquipmentWindow());
    EXPECT_EQ(newEquipmentMonth[0], 6);
    EXPECT_EQ(newEquipmentYear[0], 41);

    // The saved section is the window's four words, read back by the same seam.
    TempDir dir;
    const std::string path = dir.Path() + "/counters.bin";
    newEquipmentMonth[1] = 12;
    newEquipmentYear[1] = 43;
    ASSERT_EQ(writeGameFileAt(path, [](zFile& f) { windowsSeam().NewEquipmentWriteCounters(f); }), 0);
    // Four counters of two bytes each. A change of this size would shift whatever follows the
    // section in a saved game.
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    // Wiped so that the values checked below can only have come from the file.
    newEquipmentMonth[0] = newEquipmentMonth[1] = newEquipmentYear[0] = newEquipmentYear[1] = 0;
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, path));
    readWholeGameFile(file, [](zFile& f) { windowsSeam().NewEquipmentReadCounters(f); });
    EXPECT_EQ(newEquipmentMonth[0], 6);
    EXPECT_EQ(newEquipmentMonth[1], 12);
    EXPECT_EQ(newEquipmentYear[0], 41);
    EXPECT_EQ(newEquipmentYear[1], 43);

    // A window that cannot be made: reported, no emergency save, and the turn start told so.
    AnswerBoxes(1);
    InjectAllocationFailure(0);
    // The failed window makes the seam answer false, where the first turn above got true even
    // though nothing was shown.
    EXPECT_FALSE(shellSeam().RunNewEquipmentWindow());
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(Box(0).text, "Unexpectedly ran out of memory.");
    EXPECT_FALSE(InHome("Panic.Sav"));
    for (int side = 0; side < 2; ++side) {
        newEquipmentMonth[side] = newEquipmentYear[side] = 0;
        firstTurnPending[side] = 0;
    }
}

TEST_F(FactoryTest, AKindNoWindowCanBeMadeForIsReportedAsOutOfMemory)
{
    ASSERT_NE(Build(), nullptr);
    // Has to follow Build, which installs the application's own creator for this kind. An empty
    // creator and the unregistered kind 12 end in the same report, one box for each call.
    RegisterGameWindowCreator(kHistoryWindowKind, nullptr);
    AnswerBoxes(2);
    EXPECT_EQ(CreateGameWindow(kHistoryWindowKind, false), nullptr);
    EXPECT_EQ(CreateGameWindow(12, false), nullptr);
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(Box(1).title, "Orrindel Fatal Error:");
}

TEST_F(FactoryTest, OtherFailuresPassThroughUnreported)
{
    ASSERT_NE(Build(), nullptr);
    RegisterGameWindowCreator(kCasualtiesWindowKind, &RefusingWindow);
    try {
        // The save flag is set and still nothing is saved: the guard acts on a lack of memory and
        // lets this exception through with its text and code unchanged.
        CreateGameWindow(kCasualtiesWindowKind, true);
        FAIL() << "the failure was swallowed";
    } catch (const zException& e) {
        EXPECT_STREQ(e.GetText(), "exFileError");
        EXPECT_EQ(e.GetCode(), 5);
    }
    EXPECT_EQ(Boxes(), 0u);
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_NE(gApplication->GetRunState(), zApplication::kRunStateQuitting);
}

// Makes the game look like an e-mail game that is being recorded and keeps the marks with which
// the journal is flushed.
class RecordingEMailSeam : public RecordsSeam {
public:
    bool EMailIsRecording() override { return true; }
    void FlushJournal(uint8_t mark) override { marks.push_back(mark); }
    std::vector<uint8_t> marks;
};
int sIncompleteTurns = 0;

TEST_F(FactoryTest, OutOfMemoryInARecordingEMailGameSavesTheTurnInstead)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    RecordingEMailSeam records;
    // The seam points to a local object. It is taken back right after the call, ahead of the first
    // assertion that could leave the test early with the pointer still set.
    setRecordsSeam(&records);
    sIncompleteTurns = 0;
    shellHooks().saveIncompleteEMailTurn = [] {
        ++sIncompleteTurns;
        return true;
    };
    AnswerBoxes(2);
    InjectAllocationFailure(0);
    EXPECT_EQ(CreateGameWindow(kOptionsWindowKind, true), nullptr);
    setRecordsSeam(nullptr);
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(Box(1).title, "Orrindel Notification");
    EXPECT_EQ(Box(1).text,
              "Your e-mail game has been saved.  Please restart Orrindel and open the file to resume recording.");
    // One flush with the mark 3, and one saved turn below. The recorded turn takes the place of
    // the emergency save, so no Panic.Sav may appear.
    EXPECT_EQ(records.marks, std::vector<uint8_t>({3}));
    EXPECT_EQ(sIncompleteTurns, 1);
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(FactoryTest, FailedEmergencySaveIsReportedAndLeavesNothingToResume)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    // The disk is full: the save cannot be written.
    AnswerBoxes(1);
    {
        // Makes the first file step fail with "no space left". The scope closes before the checks,
        // so these look at the real disk again.
        FileFaultScope full(0, ENOSPC);
        // With true the run is to end even though the save failed; the test after this one passes
        // false and expects the run to go on.
        PanicSave(true);
        EXPECT_TRUE(full.HasFailed());
    }
    ASSERT_EQ(Boxes(), 1u);
    EXPECT_EQ(Box(0).title, "Orrindel Error");
    EXPECT_EQ(Box(0).text, "Sorry, but saving your game failed.");
    EXPECT_FALSE(WasPanicSaveWritten());
    EXPECT_FALSE(std::filesystem::is_regular_file(home.File("Panic.Sav")));
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

// Every file step of the emergency save fails in turn (the steps counted on one that succeeds): the failure is
// reported, no temporary file is left, and no emergency save is left for the next start to offer, unless one was
// written earlier in this run, which stays whole.
TEST_F(FactoryTest, EmergencySaveFailingAtAnyFileStepIsReported)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    std::vector<SysFileStep> steps;
    AnswerBoxes(1);
    {
        // Without arguments the scope lets all steps pass and merely notes them. The list then
        // says which steps there are to fail and of what kind each one is.
        FileFaultScope counting;
        PanicSave(false);
        steps = counting.Steps();
    }
    ASSERT_TRUE(WasPanicSaveWritten());
    ASSERT_GE(steps.size(), 5u) << fileStepsText(steps);
    const std::string fromAnEarlierRun = home.Read("Panic.Sav");
    // Looks for names that begin with ".Panic"; rfind with position 0 compares the beginning
    // alone.
    const auto noTemporaryFile = [this] {
        for (const auto& entry : std::filesystem::directory_iterator(home.Path()))
            if (entry.path().filename().string().rfind(".Panic", 0) == 0) return false;
        return true;
    };
    for (bool writtenInThisRun : {false, true}) {
        for (size_t failing = 0; failing < steps.size(); ++failing) {
            const std::string where =
                std::string(writtenInThisRun ? "written in this run: " : "") + fileStepsText(steps, failing);
            // An earlier run's emergency save, found as a start finds it.
            home.Write("Panic.Sav", fromAnEarlierRun);
            // Also starts the count of this run anew. The counting save above left the "written"
            // state true, and the rounds without a save of their own expect it to be false after
            // the failure.
            ASSERT_TRUE(app->GetEmergencySave().Find()) << where;
            if (writtenInThisRun) {
                AnswerBoxes(1);
                PanicSave(false);
                ASSERT_TRUE(WasPanicSaveWritten()) << where;
            }
            // Read after the optional save of this run, so it holds the content that a failed
            // second save must leave untouched.
            const std::string before = home.Read("Panic.Sav");
            AnswerBoxes(1);
            {
                // The error fits the step: a full disk for a write, an input/output error for the
                // others. HasFailed then confirms that the chosen step was really reached.
                FileFaultScope fault(failing, steps[failing] == SysFileStep::kWrite ? ENOSPC : EIO);
                PanicSave(false);
                EXPECT_TRUE(fault.HasFailed()) << where;
            }
            // Guards the next line: with no box at all, Boxes() - 1 would wrap round to a huge
            // index.
            ASSERT_GT(Boxes(), 0u);
            EXPECT_EQ(Box(Boxes() - 1).text, "Sorry, but saving your game failed.") << where;
            EXPECT_EQ(WasPanicSaveWritten(), writtenInThisRun) << where;
            EXPECT_TRUE(noTemporaryFile()) << where;
            if (writtenInThisRun) {
                EXPECT_TRUE(InHome("Panic.Sav") && home.Read("Panic.Sav") == before) << where;
            } else {
                EXPECT_FALSE(InHome("Panic.Sav")) << where;
                // The log goes together with the save; left alone it would belong to a game that
                // can no longer be resumed.
                EXPECT_FALSE(InHome("Panic.HIS")) << where;
            }
        }
    }
    EXPECT_NE(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(FactoryTest, SharedAlertOutOfMemorySavesTheGameAndAnswersNoButton)
{
    GameApplication* app = BuildWithGame();
    ASSERT_NE(app, nullptr);
    AnswerBoxes(2);
    InjectAllocationFailure(0);
    // The failed alert sets off the report and the emergency save. The question asked after it
    // gets kNoSharedAlertAnswer, and the two calls together show two boxes, so the second one adds
    // none.
    EXPECT_EQ(GetSharedAlert(), nullptr);
    EXPECT_EQ(RunSharedAlert(zString("Really End Turn Now?"), 1, 2, 1, 1), kNoSharedAlertAnswer);
    ASSERT_EQ(Boxes(), 2u);
    EXPECT_EQ(Box(0).text, "Unexpectedly ran out of memory.");
    EXPECT_TRUE(InHome("Panic.Sav"));
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(GameAppTest, EngineQuestionsAreAskedWithTheSharedAlert)
{
    ASSERT_NE(Build(), nullptr);
    DialogAnswers answers(headless);
    // The answer is the button's position counted from 0: of "Yes", "No" and "Cancel", clicking
    // "No" gives 1.
    answers.Answer("Would you like to save changes to the current game?", {DialogAnswers::Click("No")});
    EXPECT_EQ(windowsSeam().RunAlert("Yes", "No", "Cancel", "Would you like to save changes to the current game?", 0,
                                     3, true, true),
              1);
    ASSERT_EQ(answers.shown.size(), 1u);
    ASSERT_EQ(answers.shown[0].buttons.size(), 3u);
    EXPECT_EQ(answers.shown[0].buttons[2].label, "Cancel");
    // The shared alert is released once the question is answered, so none is kept between two
    // questions.
    EXPECT_EQ(gSharedAlert, nullptr);
}

TEST_F(GameAppTest, TheEngineOpensTheCommentWindowAndTheRecordsWindowIsInstalled)
{
    ASSERT_NE(Build(), nullptr);
    EXPECT_NE(shellHooks().openConfiguration, nullptr);
    DialogAnswers answers(headless);
    // The answers are used in the order they are added: the first call gets the text and OK and
    // returns 0, the second gets Cancel and returns 1.
    answers.Answer("", {DialogAnswers::Type("Hold the line"), DialogAnswers::Click("OK", 600)});
    answers.Answer("", {DialogAnswers::Type("Never mind"), DialogAnswers::Click("Cancel", 600)});
    char text[256] = {};
    EXPECT_EQ(windowsSeam().RunEmailComment(text, sizeof text, true), 0);
    EXPECT_STREQ(text, "Hold the line");
    char other[256] = {};
    EXPECT_EQ(windowsSeam().RunEmailComment(other, sizeof other, true), 1);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[0].kind, "comment");
}

// ---- the emergency files at exit -------------------------------------------------------------------------------

TEST_F(GameAppTest, StaleEmergencyFilesAreDeletedAtTheEndWhateverTheirCase)
{
    // Both files are written before the application is built, so they count as left over from an
    // earlier run. Their names differ in case from "Panic.Sav" and "Panic.HIS", and they must be
    // found all the same.
    home.Write("panic.sav", "old game");
    home.Write("Panic.his", "old log");
    ASSERT_NE(Build(), nullptr);
    ASSERT_TRUE(gApplication->AimEmergencyFile().Exists());
    EXPECT_NE(gPanicFile, nullptr);
    // The end step deletes them; the destructor only lets the file object go.
    gApplication->FinishRun(true);
    EXPECT_FALSE(InHome("panic.sav"));
    EXPECT_FALSE(InHome("Panic.his"));
    // Written between the end step and the delete, so a destructor that cleaned up as well would
    // be caught removing it.
    home.Write("Panic.his", "a log of a later run");
    delete gApplication;
    EXPECT_TRUE(InHome("Panic.his"));
    EXPECT_EQ(gPanicFile, nullptr);
}

}  // namespace
