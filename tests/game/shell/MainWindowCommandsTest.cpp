// The main window's menu commands: every bound code reaches its handler or is refused as its button says, the menu
// states brought up to date when a menu opens, the save and close questions, open in an e-mail game, the floating
// windows' tiling, the history window, and the saved game marked changed by a map click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"
#include "framework/ui/WaitMessageWindow.h"
#include "framework/ui/zMenu.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/zMenuItem.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/Displays.h"
#include "framework/graphics/zEvent.h"
#include "game/records/GameDocument.h"
#include "platform/ws/WsMenu.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "platform/ws/WsApi.h"
#include "framework/base/FileDialogs.h"
#include "tests/support/TempDir.h"
#include "ControlBarFixture.h"
#include "ShellAppFixture.h"
#include "game/shell/GameApplication.h"
#include "game/shell/SaveQuestions.h"

namespace {

using Step = DialogAnswers::Step;

class CommandsTest : public ControlBarTest {
protected:
    void SetUp() override
    {
        ControlBarTest::SetUp();
        shellHooks().closeHistoryFile = [] { ++sHistoryClosed; };
        shellHooks().markHistorySavePosition = [] { ++sSavePositions; };
        sHistoryClosed = 0;
        sSavePositions = 0;
        ASSERT_TRUE(aimGameFileAt(saved, folder.File("Game.sav")));
        gSavedGame = &saved;
    }
    void TearDown() override
    {
        gSavedGame = nullptr;
        ControlBarTest::TearDown();
    }
    bool Logged(const std::string& call) const { return seams.log.Count(call) > 0; }

    static inline int sHistoryClosed = 0;
    static inline int sSavePositions = 0;
    TempDir folder;
    SavedGameFile saved;
};

// ---- the codes that stand for buttons ----
TEST_F(CommandsTest, ButtonCodesRunTheirButtonOnlyWhileItIsEnabled)
{
    const struct {
        const char* code;
        int32_t button;
    } codes[] = {{"undo", 0}, {"reco", 13}, {"info", 14}, {"map ", 15}, {"forc", 16},
                 {"casu", 17}, {"depl", 18}, {"purc", 19}};
    for (const auto& c : codes) {
        SCOPED_TRACE(c.code);
        ClickCounter counter;
        Watch(c.button, counter);
        for (int32_t state : {PushButton::kStateDisabled, PushButton::kStateLatched}) {
            main->ControlBar().SetButtonState(c.button, state);
            EXPECT_FALSE(ShowsPress([&] { Command(c.code); }));
        }
        EXPECT_EQ(counter.clicks, 0);
        main->ControlBar().SetButtonState(c.button, PushButton::kStateUp);
        EXPECT_TRUE(ShowsPress([&] { Command(c.code); }));
        EXPECT_EQ(counter.clicks, 1);
    }
}

// The buttons' own actions, reached through their codes.
TEST_F(CommandsTest, WindowButtonsOpenTheirGameWindowsAndTheMapButtonTogglesTheMap)
{
    SetAll(PushButton::kStateUp);
    for (const char* code : {"forc", "casu", "depl", "purc"}) Command(code);
    EXPECT_EQ(gRequestedWindowKinds, (std::vector<int32_t>{5, 4, 1, 0}));

    ASSERT_NE(gStrategicMapWindow, nullptr);
    const bool shown = gStrategicMapWindow->IsVisible();
    Command("map ");
    EXPECT_NE(gStrategicMapWindow->IsVisible(), shown);
    Command("map ");
    EXPECT_EQ(gStrategicMapWindow->IsVisible(), shown);
}

// Windows this program does not have yet are not mistaken for a lack of memory (which would end the run).
TEST_F(CommandsTest, ButtonsAndCodesOfWindowsWithoutCreatorsDoNothing)
{
    for (int32_t kind = 0; kind < kGameWindowKinds; ++kind) RegisterGameWindowCreator(kind, nullptr);
    SetDeploymentWindowOpener(nullptr);
    SetAll(PushButton::kStateUp);
    for (const char* code : {"forc", "casu", "depl", "purc", "mprf", "pref", "hist"}) Command(code);
    EXPECT_FALSE(WasPanicSaveWritten());
    EXPECT_TRUE(answers->shown.empty());
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EXPECT_TRUE(main->IsVisible());
}

TEST_F(CommandsTest, EndTurnCodeAsksOnlyWhileItsButtonIsEnabled)
{
    SetAll(PushButton::kStateUp);
    main->ControlBar().SetButtonState(kEndTurnButton, PushButton::kStateDisabled);
    Command("endt");
    EXPECT_TRUE(answers->shown.empty());

    main->ControlBar().SetButtonState(kEndTurnButton, PushButton::kStateUp);
    answers->Answer("Really End Turn Now?", {DialogAnswers::Click("No")});
    Command("endt");
    EXPECT_EQ(answers->shown.size(), 1u);
}

// ---- the other codes ----
TEST_F(CommandsTest, SettingsToggleAndWindowCodesDoTheirWork)
{
    const uint8_t edge = gEdgeScrollEnabled;
    Command("auto");
    EXPECT_NE(gEdgeScrollEnabled, edge);
    Command("auto");
    EXPECT_EQ(gEdgeScrollEnabled, edge);

    const uint8_t slow = slowCombat;
    Command("slow");
    EXPECT_NE(slowCombat, slow);
    Command("slow");
    EXPECT_EQ(slowCombat, slow);

    gRequestedWindowKinds.clear();
    for (const char* code : {"mprf", "pref"}) Command(code);
    EXPECT_EQ(gRequestedWindowKinds, (std::vector<int32_t>{kOptionsWindowKind, kPreferencesWindowKind}));
    // "hist" shows the history window only while a log is kept (the log's own tests cover the rest).
    if (gHistoryFile == nullptr || !gHistoryFile->IsLoggingOn()) {
        Command("hist");
        EXPECT_EQ(gRequestedWindowKinds.size(), 2u);
    }

    ASSERT_NE(gStrategicMapWindow, nullptr);
    Command("shfl");
    EXPECT_TRUE(gStrategicMapWindow->IsVisible());
    Command("hdfl");
    EXPECT_FALSE(gStrategicMapWindow->IsVisible());
    Command("rlfl");

    if (zWindow* about = gPagedAboutWindow) {
        const bool shown = about->IsVisible();
        Command("inte");
        EXPECT_NE(about->IsVisible(), shown);
        Command("inte");
        EXPECT_EQ(about->IsVisible(), shown);
    }

    Command("zoom");
    EXPECT_EQ(main->FrameRect().mLeft, 1);
    EXPECT_EQ(main->FrameRect().mTop, 1);
}

TEST_F(CommandsTest, PauseHoldsUntilResumeAndFinishAsksTheComputerToHurry)
{
    SetAll(PushButton::kStateUp);
    headless->At(200, [this] {
        EXPECT_TRUE(main->TurnFlow().IsPaused());
        Command("resu");
        WsPostMessage(0, WsMsg::Null, 0, 0);
    });
    Command("paus");
    EXPECT_FALSE(main->TurnFlow().IsPaused());
    EXPECT_FALSE(main->IsCommandEnabled("resu"));
    EXPECT_TRUE(main->IsCommandEnabled("paus"));
    EXPECT_TRUE(main->IsCommandEnabled("fini"));

    finishQuickly = 0;
    Command("fini");
    EXPECT_EQ(finishQuickly, 1);
    EXPECT_TRUE(main->TurnFlow().IsFinishRequested());
    EXPECT_TRUE(IsWaitMessageShown());
    while (IsWaitMessageShown()) PopWaitMessage();
    finishQuickly = 0;
}

// ---- the menus ----
TEST_F(CommandsTest, MenusFollowTheButtonsAndGreyWhatTheComputersTurnForbids)
{
    const struct {
        const char* code;
        int32_t button;
    } follow[] = {{"undo", 0}, {"casu", 17}, {"purc", 19}, {"endt", 24}, {"save", 11}, {"sava", 11}, {"depl", 18}};
    for (int32_t state : {PushButton::kStateUp, PushButton::kStateDisabled, PushButton::kStateLatched}) {
        SetAll(state);
        main->UpdateMenus();
        for (const auto& f : follow)
            EXPECT_EQ(main->IsCommandEnabled(f.code), state == PushButton::kStateUp) << f.code << " " << state;
    }

    const char* const greyed[] = {"mprf", "abou", "pref", "forc", "inte", "rlfl", "odos", "actd", "conf", "hist"};
    computerMoving = 1;
    main->UpdateMenus();
    for (const char* code : greyed) EXPECT_FALSE(main->IsCommandEnabled(code)) << code;
    EXPECT_FALSE(main->IsCommandEnabled("shfl"));
    EXPECT_FALSE(main->IsCommandEnabled("hdfl"));
    computerMoving = 0;

    main->SetCommandEnabled("paus", true);
    main->SetCommandEnabled("fini", true);
    shellHooks().isHistoryAvailable = [] { return true; };
    main->UpdateMenus();
    for (const char* code : greyed) EXPECT_TRUE(main->IsCommandEnabled(code)) << code;
    for (const char* code : {"paus", "resu", "fini", "doss"}) EXPECT_FALSE(main->IsCommandEnabled(code)) << code;
    shellHooks().isHistoryAvailable = [] { return false; };
    main->UpdateMenus();
    EXPECT_FALSE(main->IsCommandEnabled("hist"));

    // Hide and show follow the floating windows.
    ASSERT_NE(gStrategicMapWindow, nullptr);
    gStrategicMapWindow->Show();
    main->UpdateMenus();
    EXPECT_TRUE(main->IsCommandEnabled("hdfl"));
    EXPECT_TRUE(main->IsCommandEnabled("shfl")) << "the unit information and recon windows are hidden";
    for (zWindow* panel : {static_cast<zWindow*>(gUnitInfoWindow), static_cast<zWindow*>(ReconWindow::Instance())})
        if (panel != nullptr) panel->Show();
    main->UpdateMenus();
    EXPECT_FALSE(main->IsCommandEnabled("shfl"));
    for (zWindow* panel : {static_cast<zWindow*>(gUnitInfoWindow), static_cast<zWindow*>(ReconWindow::Instance())})
        if (panel != nullptr) panel->Hide();
    gStrategicMapWindow->Hide();
    main->UpdateMenus();
    EXPECT_FALSE(main->IsCommandEnabled("hdfl"));
    EXPECT_TRUE(main->IsCommandEnabled("shfl"));
}

// The check marks of "auto" and "slow" follow their settings when a menu opens.
TEST_F(CommandsTest, AutoscrollAndSlowCombatCarryTheirCheckMarks)
{
    zMenuBar* bar = main->MenuBar();
    ASSERT_NE(bar, nullptr);
    auto checked = [bar](const char* text) {
        zCommandCode code;
        code.InitFromText(text);
        zMenuItem* item = bar->FindItem(code);
        EXPECT_NE(item, nullptr) << text;
        if (item == nullptr) return false;
        return (WsGetMenuState(item->Menu()->NativeHandle(), item->Position() - 1) & WsMenuFlag::Checked) != 0;
    };
    for (uint8_t on : {1, 0}) {
        gEdgeScrollEnabled = on;
        slowCombat = uint8_t(1 - on);
        main->UpdateMenus();
        EXPECT_EQ(checked("auto"), on != 0);
        EXPECT_EQ(checked("slow"), on == 0);
    }
    slowCombat = 0;
}

// ---- saving ----
TEST_F(CommandsTest, SaveDoesNothingDuringAnEmailGameWhileSaveAsStillSaves)
{
    main->ControlBar().SetButtonState(kSaveButton, PushButton::kStateUp);
    saved.SetNamed(true);
    for (bool* flag : {&seams.records.recording, &seams.records.replaying}) {
        *flag = true;
        EXPECT_FALSE(ShowsPress([&] { Command("save"); }));
        *flag = false;
    }
    EXPECT_TRUE(answers->shown.empty());

    // Save as asks for a file even in an e-mail game; a cancelled dialog gives the game back the name it had.
    zScriptedFileDialogs dialogs;
    zFileDialogService* previous = SetFileDialogService(&dialogs);
    dialogs.PushCancel();
    seams.records.recording = true;
    Command("sava");
    seams.records.recording = false;
    EXPECT_EQ(dialogs.GetRunCount(), 1);
    EXPECT_TRUE(dialogs.GetLastRequest().save);
    EXPECT_FALSE(saved.IsUnnamed());

    saved.SetNamed(false);
    dialogs.PushCancel();
    Command("sava");
    EXPECT_EQ(dialogs.GetRunCount(), 2);
    EXPECT_TRUE(saved.IsUnnamed());
    SetFileDialogService(previous);
}

TEST_F(CommandsTest, SaveOfANamedGameAsksToReplaceTheFile)
{
    main->ControlBar().SetButtonState(kSaveButton, PushButton::kStateUp);
    saved.SetNamed(true);
    answers->Answer("Replace existing saved file?", {DialogAnswers::Click("Cancel")});
    EXPECT_TRUE(ShowsPress([&] { Command("save"); }));
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(sSavePositions, 0);
    EXPECT_FALSE(saved.IsUnnamed());

    // A greyed save button refuses the code.
    main->ControlBar().SetButtonState(kSaveButton, PushButton::kStateDisabled);
    Command("save");
    EXPECT_EQ(answers->shown.size(), 1u);
}

TEST_F(CommandsTest, SavingInTheMiddleOfAUnitsActionIsAskedAbout)
{
    const uint16_t slot = SelectFirstUnit();
    EXPECT_TRUE(ConfirmSaveDuringAction());
    unitRecordOf(slot, 0)->hasMoved = 1;
    answers->Answer("Warning: saving the game in the middle of a unit's action will complete that unit's action.",
                    {DialogAnswers::Click("Cancel")});
    EXPECT_FALSE(ConfirmSaveDuringAction());
    answers->Answer("Warning: saving the game in the middle of a unit's action will complete that unit's action.",
                    {DialogAnswers::Click("OK")});
    EXPECT_TRUE(ConfirmSaveDuringAction());
}

// ---- closing the game ----
TEST_F(CommandsTest, SaveCurrentGameNoClosesTheLogAndGoesOnCancelChangesNothing)
{
    saved.SetNamed(true);
    saved.SetModified();   // changed since its file was written: the question comes
    answers->Answer("Save current game?", {DialogAnswers::Click("Cancel")});
    EXPECT_FALSE(main->Commands().AskToCloseGame());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_EQ(sHistoryClosed, 0);
    EXPECT_FALSE(saved.IsUnnamed());
    EXPECT_FALSE(Logged("Windows.DeploymentClose"));

    answers->Answer("Save current game?", {DialogAnswers::Click("No")});
    EXPECT_TRUE(main->Commands().AskToCloseGame());
    EXPECT_GE(sHistoryClosed, 1);
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(saved.IsUnnamed());   // the saved game is reset
    EXPECT_TRUE(Logged("Windows.DeploymentClose"));
}

TEST_F(CommandsTest, NewGameWhileTheComputerMovesAsksTheLongQuestionAndWaits)
{
    computerMoving = 1;
    answers->Answer("Save current game? (AI will finish move unless you cancel)", {DialogAnswers::Click("Cancel")});
    Command("new ");
    EXPECT_EQ(main->TurnFlow().GetPendingRequest(), PendingRequest::kNone);
    EXPECT_EQ(finishQuickly, 0);
    EXPECT_TRUE(main->IsVisible());

    for (const char* label : {"No", "Yes"}) {
        SCOPED_TRACE(label);
        finishQuickly = 0;
        main->TurnFlow().SetPendingRequest(PendingRequest::kNone);
        answers->Answer("Save current game? (AI will finish move unless you cancel)", {DialogAnswers::Click(label)});
        Command("new ");
        EXPECT_EQ(main->TurnFlow().GetPendingRequest(), PendingRequest::kGameSelection);
        EXPECT_EQ(main->TurnFlow().CloseAnswer(), std::string(label) == "Yes" ? 0 : 1);
        EXPECT_EQ(finishQuickly, 1);
        EXPECT_TRUE(main->IsVisible());   // the request waits for the computer's turn to end
        EXPECT_FALSE(Logged("Shell.ShowGameSelection"));
        while (IsWaitMessageShown()) PopWaitMessage();
    }
    computerMoving = 0;
    finishQuickly = 0;
}

TEST_F(CommandsTest, AfterTheScenarioIsOverNewGameAsksNothing)
{
    setRunPhase(RunPhase::kReview);
    Command("new ");
    EXPECT_TRUE(answers->shown.empty());
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(Logged("Shell.ShowGameSelection"));
}

TEST_F(CommandsTest, WhileTheCampaignMovesOnTheGameClosesWithoutAQuestion)
{
    // The closing screens of the campaign's last step.
    setRunPhase(RunPhase::kCampaignClosing);
    EXPECT_TRUE(main->Commands().AskToCloseGame());
    EXPECT_TRUE(answers->shown.empty());
    EXPECT_EQ(sHistoryClosed, 1);
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(Logged("Windows.DeploymentClose"));
}

// Recorded, replayed, or finished (the turn sent, the new-game command on its way to the game selection): the
// turn so far is kept (a finished one is only reset) and nothing is asked.
TEST_F(CommandsTest, InAnEmailGameTheTurnSoFarIsKeptAndTheGameCloses)
{
    static int kept = 0;
    shellHooks().saveIncompleteEMailTurn = [] {
        ++kept;
        return true;
    };
    for (bool* state : {&seams.records.recording, &seams.records.replaying, &seams.records.finished}) {
        SCOPED_TRACE(state == &seams.records.recording ? "recording" : state == &seams.records.replaying ? "replaying"
                                                                                                         : "finished");
        kept = 0;
        main->Show();
        seams.log.Clear();
        *state = true;
        Command("new ");
        *state = false;
        EXPECT_EQ(kept, 1);
        EXPECT_TRUE(answers->shown.empty());
        EXPECT_FALSE(main->IsVisible());
        EXPECT_TRUE(Logged("Shell.ShowGameSelection"));
    }
}

TEST_F(CommandsTest, OpenAsksToSaveFirstAndCancelKeepsTheGame)
{
    answers->Answer("Save current game?", {DialogAnswers::Click("Cancel")});
    Command("open");
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_EQ(sHistoryClosed, 0);

    seams.records.recording = true;
    answers->Answer("Are you sure you want to close this E-Mail file and open a new file?",
                    {DialogAnswers::Click("Cancel")});
    Command("open");
    seams.records.recording = false;
    EXPECT_EQ(answers->shown.size(), 2u);
    EXPECT_TRUE(main->IsVisible());
}

// In an e-mail game, OK to closing the e-mail file brings the file chooser; the e-mail game is left (its turn kept,
// the game selection up) only for a file chosen and found usable. A cancelled chooser leaves the e-mail game going
// as it was.
TEST_F(CommandsTest, OpenDuringAnEmailGameCancelledLeavesTheEmailGameGoing)
{
    static int kept = 0;
    kept = 0;
    shellHooks().saveIncompleteEMailTurn = [] {
        ++kept;
        return true;
    };
    GameDocument document;
    gGameDocument = &document;
    zScriptedFileDialogs dialogs;
    zFileDialogService* previous = SetFileDialogService(&dialogs);
    dialogs.PushCancel();
    saved.SetModified();
    seams.records.recording = true;
    answers->Answer("Are you sure you want to close this E-Mail file and open a new file?",
                    {DialogAnswers::Click("OK")});
    Command("open");
    seams.records.recording = false;
    EXPECT_EQ(kept, 0);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(Logged("Shell.ShowGameSelection"));
    EXPECT_FALSE(Logged("Windows.DeploymentClose"));
    EXPECT_EQ(dialogs.GetRunCount(), 1);
    // The chooser was cancelled: nothing opened, so the saved-game file is as it was.
    EXPECT_TRUE(saved.IsModified());
    SetFileDialogService(previous);
    gGameDocument = nullptr;
}

// "rlfl" lines the floating windows up afresh wherever they were put; the intelligence window goes to the bottom
// left corner of the display.
TEST_F(CommandsTest, TilingPutsTheFloatingWindowsBackInTheirCascade)
{
    std::vector<zWindow*> panels;
    for (zWindow* panel : {static_cast<zWindow*>(ReconWindow::Instance()), static_cast<zWindow*>(gUnitInfoWindow),
                           static_cast<zWindow*>(gStrategicMapWindow)})
        if (panel != nullptr) panels.push_back(panel);
    ASSERT_FALSE(panels.empty());
    // The program's main window is the frame the floating windows line up beside.
    main->SetMainWindow(true);
    ASSERT_EQ(gMainFrameWindow, main);
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    // Where each goes: beside the main window, one under the other, or, when there is no room beside it, into
    // the corners (top right, bottom right, top left) of the map's area on the screen inside its scroll bars, clear
    // of the menus, the frame's boxes, the control bar, the scroll bars and the grow box.
    std::vector<zPoint> expected;
    const zRect frame = gMainFrameWindow->FrameRect();
    ASSERT_NE(battlefieldPane, nullptr);
    zRect field = battlefieldPane->FrameRect();
    const zRect content = main->FrameToContent(main->FrameRect());
    field.Offset(content.mLeft, content.mTop);
    int32_t top = frame.mTop;
    for (size_t i = 0; i < panels.size(); ++i) {
        const int32_t w = panels[i]->FrameRect().Width(), h = panels[i]->FrameRect().Height();
        if (w + frame.mRight - 2 <= display.mRight)
            expected.emplace_back(frame.mRight - 1, top);
        else if (i == 0)
            expected.emplace_back(field.mRight - w, field.mTop);
        else if (i == 1)
            expected.emplace_back(field.mRight - w, field.mBottom - h);
        else
            expected.emplace_back(field.mLeft, field.mTop);
        top += h;
    }
    for (zWindow* panel : panels) panel->MoveTo(display.mLeft + 57, display.mTop + 43);
    ASSERT_NE(gPagedAboutWindow, nullptr);
    gPagedAboutWindow->MoveTo(display.mLeft + 91, display.mTop + 77);

    Command("rlfl");
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->FrameRect().mLeft, expected[i].mX) << i;
        EXPECT_EQ(panels[i]->FrameRect().mTop, expected[i].mY) << i;
    }
    // The intelligence window: the bottom left of the same area.
    EXPECT_EQ(gPagedAboutWindow->FrameRect().mLeft, field.mLeft);
    EXPECT_EQ(gPagedAboutWindow->FrameRect().mBottom, field.mBottom);
    main->SetMainWindow(false);
}

// "hist" with a log being kept opens the history window through the game-window factory.
TEST_F(CommandsTest, HistoryCodeOpensTheHistoryWindowWhileALogIsKept)
{
    HistoryFile* before = gHistoryFile;
    HistoryFile log;
    log.SetLogging(true);
    ASSERT_TRUE(log.IsLoggingOn());
    gHistoryFile = &log;
    setHistoryWindowOpener([] { CreateGameWindow(kHistoryWindowKind, true); });
    gRequestedWindowKinds.clear();
    Command("hist");
    EXPECT_EQ(gRequestedWindowKinds, (std::vector<int32_t>{kHistoryWindowKind}));
    // Logging switched off: nothing opens.
    log.SetLogging(false);
    Command("hist");
    EXPECT_EQ(gRequestedWindowKinds.size(), 1u);
    setHistoryWindowOpener(nullptr);
    gHistoryFile = before;
}

// A click on the battlefield marks the saved game changed, as the program wires the pane, once the click is
// taken: not while the pane is busy or the computer moves; a click during an e-mail replay still counts.
TEST_F(CommandsTest, ABattlefieldClickMarksTheSavedGameChangedUnlessItIsRefused)
{
    installMainWindow();
    ASSERT_NE(battlefieldPane, nullptr);
    const zPoint at = battlefieldPane->ScrollPosition();
    zRect r;
    battlefieldPane->HexToPixelRect(r, at.mX + 2, at.mY + 2);
    struct Case {
        const char* what;
        bool busy;
        uint8_t computer;
        bool replay;
        bool marks;
    };
    const Case cases[] = {
        {"taken", false, 0, false, true},
        {"busy", true, 0, false, false},
        {"computer moving", false, 1, false, false},
        {"e-mail replay", false, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        saved.BeginNewGame();
        ASSERT_FALSE(saved.IsModified());
        battlefieldPane->SetBusy(c.busy);
        computerMoving = c.computer;
        seams.records.replaying = c.replay;
        zEvent event(zPoint(r.mLeft, r.mTop));
        event.Set(zEvent::kStatePressed, zEvent::kButtonLeft, 1);
        battlefieldPane->MouseDown(event);
        battlefieldPane->SetBusy(false);
        computerMoving = 0;
        seams.records.replaying = false;
        EXPECT_EQ(saved.IsModified(), c.marks);
        battlefieldPane->EndUnitOrders(true);
    }
    gBattlefieldClickHooks.markGameModified = nullptr;
}

}  // namespace

namespace {

// The whole application on the demo data: quitting while the computer moves.
class QuitDuringComputerTurnTest : public ShellAppFixture<> {};

TEST_F(QuitDuringComputerTurnTest, QuitAsksTheLongQuestionAndWaitsForTheComputersTurnToEnd)
{
    GameApplication* app = new GameApplication();
    ASSERT_EQ(app, gApplication);
    app->LoadGameData();
    ASSERT_NE(gMainWindow, nullptr);
    gMainWindow->Show();
    setRunPhase(RunPhase::kBattlefield);
    DialogAnswers answers(headless);

    computerMoving = 1;
    answers.Answer("Save current game? (AI will finish move unless you cancel)", {DialogAnswers::Click("Cancel")});
    EXPECT_FALSE(app->MayQuit());
    EXPECT_EQ(gMainWindow->TurnFlow().GetPendingRequest(), PendingRequest::kNone);
    EXPECT_EQ(finishQuickly, 0);

    answers.Answer("Save current game? (AI will finish move unless you cancel)", {DialogAnswers::Click("No")});
    EXPECT_FALSE(app->MayQuit());
    EXPECT_EQ(gMainWindow->TurnFlow().GetPendingRequest(), PendingRequest::kQuit);
    EXPECT_EQ(gMainWindow->TurnFlow().CloseAnswer(), 1);
    EXPECT_EQ(finishQuickly, 1);
    EXPECT_TRUE(gMainWindow->IsVisible());
    EXPECT_EQ(answers.Unanswered(), 0u);

    while (IsWaitMessageShown()) PopWaitMessage();
    computerMoving = 0;
    finishQuickly = 0;
    gMainWindow->TurnFlow().SetPendingRequest(PendingRequest::kNone);
    resetRunPhase();
}

}  // namespace
