// The main window's turn flow: the end-of-turn command, the computer's turn with its pause,
// resume and finish commands, the requests that wait for the computer's turn to end, the battlefield review, the
// set-up of the window for a battle, the size limits, the tiling of the floating windows and the e-mail indicator.
#include "game/shell/MainTurnFlow.h"

#include <string>
#include <utility>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zPort.h"
#include "framework/ui/Displays.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/WaitMessageWindow.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/SpecialHexes.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/SaveQuestions.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

int32_t gSavedButtonStates[MainWindowControls::kButtonCount] = {};
uint8_t gMapRedrawDeferred = 0;

namespace {

constexpr char kEndTurnQuestion[] = "Really End Turn Now?";
constexpr char kOpponentWait[] = "General, please wait while your opponent's move is completed...";
constexpr char kPreparingWait[] = "One moment please, preparing the battlefield...";
constexpr char kEnemyFinished[] = "The enemy has finished.";
constexpr char kFrameworkWindowClass[] = "ZCLWindow";
constexpr int16_t kEndTurnSound = 103;
constexpr int32_t kComputerTurnSteps = 50;
constexpr int32_t kScrollBarWidth = 18;

// Buttons usable during the battlefield review.
constexpr int32_t kReviewButtons[] = {kAirGroundButton,  kSaveButton,   kReconButton,      kInfoButton,
                                      kStrategyMapButton, kForcesButton, kCasualtiesButton, kEndTurnButton};

// Commands the computer's turn greys and gives back.
const char* const kTurnWindowCommands[] = {"reco", "info", "abou", "casu", "map ", "hist"};
const char* const kTurnFileCommands[] = {"save", "sava", "open", "forc", "purc", "shfl",
                                         "hdfl", "rlfl", kEndTurnCommand, "odos", "actd"};

void SetMapClicks(bool on)
{
    if (battlefieldPane != nullptr) battlefieldPane->SetWantsMouseDown(zTriState(on ? 1 : 0));
}

// Marks the buttons held disabled by the end of turn for as long as it runs; an end of turn inside another (or
// inside the computer's turn) leaves the outer holder's states.
class HoldButtons {
public:
    HoldButtons(const int32_t*& holder, const int32_t* states) : mHolder(holder), mPrevious(holder)
    {
        if (holder == nullptr) holder = states;
    }
    ~HoldButtons() { mHolder = mPrevious; }
    HoldButtons(const HoldButtons&) = delete;
    HoldButtons& operator=(const HoldButtons&) = delete;

private:
    const int32_t*& mHolder;
    const int32_t* mPrevious;
};

void PushWait(const char* text)
{
    zString message;
    message.AssignText(text);
    PushWaitMessage(message);
}

}  // namespace

void ShowOpponentWaitMessage()
{
    PushWait(kOpponentWait);
}

bool IsWaitMessageShown()
{
    return gWaitMessageTop >= 0;
}

void NotifyEnemyFinished()
{
    AskMainQuestion("OK", "Cancel", "Cancel", kEnemyFinished, 1);
}

void MainTurnFlow::CmdEndTurn()
{
    if (!Bar().IsButtonEnabled(kEndTurnButton)) return;
    Bar().PressButton(kEndTurnButton);
    EndTurn();
}

void MainTurnFlow::EndTurn()
{
    SetMainStatusMessage("");
    if (Mode() == kModeReview) {
        if (gSavedGame != nullptr) gSavedGame->SetModified();
        LeaveBattlefieldReview();
        return;
    }
    if (Mode() != kModePlay) return;
    SetMainStatusCursorInMap(false);
    ClearMainStatusLines();
    SetMainStatusMessage("");

    int32_t remembered[kButtonCount] = {};
    for (int32_t i = 0; i < kButtonCount; ++i) {
        remembered[i] = Bar().ButtonState(i);
        if (PushButton* button = Bar().Button(i)) button->Disable();
    }
    const HoldButtons held(mHeldButtons, remembered);
    auto giveBack = [&]() {
        for (int32_t i = 0; i < kButtonCount; ++i) Bar().SetButtonState(i, remembered[i]);
    };
    playSound(kEndTurnSound, 0);
    const int32_t answer = AskMainQuestion("Yes", "No", "Cancel", kEndTurnQuestion, 2);
    if (answer != 0) {
        giveBack();
        // The turn goes on: the report comes back for the hex the pointer rests on.
        if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
        return;
    }
    RunEndOfTurn(remembered);
}

void MainTurnFlow::EndComputersUnfinishedTurn()
{
    // A game kept while the computer moved (the run ended on a lost display, or the turn would not end in time)
    // opens in the computer side's turn: the turn ends where it was cut short, and the next side's turn begins.
    // The computer's side is never left to the player.
    if (!mWindow.IsTheMainWindow() || !mWindow.IsVisible() || Mode() != kModePlay || battlefieldPane == nullptr) return;
    if (runPhase() != RunPhase::kBattlefield || isComputerMoving() || recordsSeam().EMailGameUnderWay()) return;
    if (sideIsComputer[currentSide & 1] == 0) return;
    int32_t remembered[kButtonCount] = {};
    for (int32_t i = 0; i < kButtonCount; ++i) {
        remembered[i] = Bar().ButtonState(i);
        if (PushButton* button = Bar().Button(i)) button->Disable();
    }
    const HoldButtons held(mHeldButtons, remembered);
    RunEndOfTurn(remembered);
}

void MainTurnFlow::RunEndOfTurn(const int32_t* remembered)
{
    auto giveBack = [&]() {
        for (int32_t i = 0; i < kButtonCount; ++i) Bar().SetButtonState(i, remembered[i]);
    };
    if (gSavedGame != nullptr) gSavedGame->SetModified();
    if (battlefieldPane != nullptr) battlefieldPane->EndTurn();
    CompletePendingRequest();
    if (!mWindow.IsTheMainWindow()) return;
    ClearMainStatusLines();
    RedrawMainStatusPane();
    // The report comes back for the hex the pointer rests on (none while it is off the map).
    if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
    else SetMainStatusCursorInMap(true);
    giveBack();
    // The buttons that act on a unit follow the selection the next turn began with, not the one the ended turn
    // left.
    if (battlefieldPane != nullptr && Mode() == kModePlay) battlefieldPane->UpdateUnitButtons();
    if (gMapRedrawDeferred != 0) {
        gMapRedrawDeferred = 0;
        RedrawBattlefield();
    }
}

void MainTurnFlow::SetComputerTurnMode(bool on)
{
    if (on) {
        if (gMainFrameWindow != nullptr) gMainFrameWindow->Redraw(kEmptyRect);
        // The window is put in the computer's turn before the messages are let through, so that "Finish AI Now"
        // (and pause) can be chosen from the first moment and nothing of the player's turn can.
        for (int32_t i = 0; i < kButtonCount; ++i) {
            gSavedButtonStates[i] = Bar().ButtonState(i);
            if (PushButton* button = Bar().Button(i)) button->Disable();
        }
        if (mHeldButtons == nullptr) mHeldButtons = gSavedButtonStates;
        SetMapClicks(false);
        for (const char* code : kTurnWindowCommands) mWindow.SetCommandEnabled(code, false);
        mWindow.SetCommandEnabled("paus", true);
        mWindow.SetCommandEnabled("fini", true);
        for (const char* code : kTurnFileCommands) mWindow.SetCommandEnabled(code, false);
        mFinishRequested = 0;
        if (isFinishQuickly()) ShowOpponentWaitMessage();
        for (int32_t i = 0; i < kComputerTurnSteps; ++i) eventLoopSeam().ProcessEvent();
        return;
    }
    for (int32_t i = 0; i < kButtonCount; ++i) Bar().SetButtonState(i, gSavedButtonStates[i]);
    if (mHeldButtons == gSavedButtonStates) mHeldButtons = nullptr;
    SetMapClicks(true);
    for (const char* code : kTurnWindowCommands) mWindow.SetCommandEnabled(code, true);
    mWindow.SetCommandEnabled("paus", false);
    mWindow.SetCommandEnabled("resu", false);
    mWindow.SetCommandEnabled("fini", false);
    for (const char* code : kTurnFileCommands) mWindow.SetCommandEnabled(code, true);
    if (mFinishRequested != 0) {
        clearFinishQuickly();
        mFinishRequested = 0;
    }
    EndWaitCursor();
    while (IsWaitMessageShown()) PopWaitMessage();
    // The notice greets a player who went to another program meanwhile; a run ending from outside (a log-out)
    // has nobody to greet and does not wait on it.
    if (NotedEndSignal() == 0 && ForegroundWindowClassName(100) != kFrameworkWindowClass) NotifyEnemyFinished();
    gMapRedrawDeferred = 1;
}

int32_t MainTurnFlow::ButtonStateToKeep(int32_t index)
{
    if (mHeldButtons != nullptr && index >= 0 && index < kButtonCount) return mHeldButtons[index];
    return Bar().ButtonState(index);
}

void MainTurnFlow::CmdPause()
{
    mPaused = 1;
    mWindow.SetCommandEnabled("paus", false);
    mWindow.SetCommandEnabled("resu", true);
    mWindow.SetCommandEnabled("fini", false);
    while (mWindow.IsTheMainWindow() && mPaused != 0) {
        if (gTheApplication != nullptr && gTheApplication->GetRunState() == zApplication::kRunStateQuitting) break;
        ::ProcessEvent();
    }
}

void MainTurnFlow::CmdResume()
{
    mPaused = 0;
    mWindow.SetCommandEnabled("resu", false);
    mWindow.SetCommandEnabled("paus", true);
    mWindow.SetCommandEnabled("fini", true);
}

void MainTurnFlow::CmdFinish()
{
    mFinishRequested = 1;
    finishQuickly = 1;
    ShowOpponentWaitMessage();
}

void MainTurnFlow::PauseForActivation(bool background)
{
    if (!mWindow.IsTheMainWindow() || !mWindow.IsVisible()) return;
    if (background) {
        // Floating windows already put away (by a review window shown over the battlefield) stay as they are:
        // only what going into the background hides comes back with the application.
        if (!mWindow.FloatingChildrenHidden()) {
            mFloatingHiddenForBackground = 1;
            mWindow.HideFloatingChildren();
        }
        CmdPause();
    } else {
        if (mFloatingHiddenForBackground != 0) mWindow.RestoreFloatingChildren();
        mFloatingHiddenForBackground = 0;
        CmdResume();
    }
}

void MainTurnFlow::CompletePendingRequest()
{
    const PendingRequest request = mPendingRequest;
    if (request == PendingRequest::kEmergencySave) {
        shellSeam().PanicSave(true);
        return;
    }
    if (request == PendingRequest::kNone) return;
    if (recordsSeam().EMailGameUnderWay()) {
        if (shellHooks().saveIncompleteEMailTurn != nullptr) shellHooks().saveIncompleteEMailTurn();
    } else if (mCloseAnswer == 0 && !SaveBeforeClosing()) {
        // The save failed and was reported, or the player took it back: the game stays open, so that nothing is lost.
        mPendingRequest = PendingRequest::kNone;
        EndWaitCursor();
        return;
    }
    CloseHistory();
    if (gSavedGame != nullptr) gSavedGame->Reset();
    mWindow.Hide();
    leaveGame();
    if (request == PendingRequest::kQuit) zApplication::Quit(false);
    else if (request == PendingRequest::kGameSelection) shellSeam().ShowGameSelection();
    EndWaitCursor();
    mPendingRequest = PendingRequest::kNone;
}

void MainTurnFlow::EnterBattlefieldReview()
{
    windowsSeam().DeploymentClose();
    mWindow.SetViewMode(kModeReview);
    SetMapClicks(false);
    for (int32_t i = 0; i < kButtonCount; ++i) {
        gSavedButtonStates[i] = Bar().ButtonState(i);
        PushButton* button = Bar().Button(i);
        if (button == nullptr) continue;
        bool usable = false;
        for (int32_t b : kReviewButtons) usable = usable || b == i;
        button->Enable(usable);
    }
    for (UnitRecord& unit : unitTable) {
        unit.hasMoved = 1;
        unit.hasActed = 1;
    }
    if (battlefieldPane != nullptr) {
        battlefieldPane->EndUnitOrders(true);
        RedrawBattlefield();
    }
    mWindow.SetCommandEnabled("purc", false);
}

void MainTurnFlow::LeaveBattlefieldReview()
{
    mWindow.SetViewMode(kModePlay);
    for (int32_t i = 0; i < kButtonCount; ++i) Bar().SetButtonState(i, gSavedButtonStates[i]);
    SetMapClicks(true);
    mWindow.Hide();
    mWindow.SetCommandEnabled("purc", true);
    continueCampaign();
}

void MainTurnFlow::PrepareBattlefield(bool newBattle)
{
    PushWait(kPreparingWait);
    try {
        if (battlefieldPane != nullptr) battlefieldPane->SetMapLoaded();
        if (gStrategicMapWindow != nullptr) gStrategicMapWindow->FitToMap();
        zPoint minimum;
        zPoint maximum;
        GetMinimumSize(minimum);
        GetMaximumSize(maximum);
        mWindow.SetSizeLimits(zRect(minimum.mX, minimum.mY, maximum.mX, maximum.mY));
        const zPoint& size = mWindow.GetSize();
        if (size.mX > maximum.mX || size.mY > maximum.mY)
            mWindow.SetContentSize(size.mX < maximum.mX ? size.mX : maximum.mX,
                                   size.mY < maximum.mY ? size.mY : maximum.mY);
        Bar().EnableTurnButtons(true);
        Bar().UpdateButtonBar(true);
        Bar().SetButtonState(kCommentButton, 0);
        Bar().SetButtonState(kSaveButton, recordsSeam().EMailGameUnderWay() ? 0 : 1);
        const int32_t replay = recordsSeam().EMailIsReplaying() ? 1 : 0;
        for (int32_t i : {kEmailStepButton, kEmailPlayButton, kEmailRewindButton}) Bar().SetButtonState(i, replay);
    } catch (...) {
        PopWaitMessage();
        throw;
    }
    PopWaitMessage();
    if (newBattle) {
        CmdTilePanels();
        // Each floating window starts the battle not zoomed and rolled out, its placement in both slots.
        const std::pair<zWindow*, int32_t> panels[] = {{gUnitInfoWindow, kUnitInfoPlacement},
                                                       {ReconWindow::Instance(), kReconPlacement}};
        for (const auto& [window, placement] : panels) {
            if (window == nullptr) continue;
            window->SetZoomed(0);
            if (WindowPlacementMemory* memory = gFloatingPlacements[placement]) {
                if (memory->RollUp() != nullptr) memory->RollUp()->SetCollapsed(false);
                memory->Capture(0);
                memory->Capture(1);
            }
        }
        if (gStrategicMapWindow != nullptr) {
            gStrategicMapWindow->SetZoomed(0);
            if (gStrategicMapWindow->RollUp() != nullptr) gStrategicMapWindow->RollUp()->SetCollapsed(false);
            if (WindowPlacementMemory* memory = gFloatingPlacements[kMapPlacement]) {
                memory->Capture(0);
                memory->Capture(1);
            }
        }
        if (gPagedAboutWindow != nullptr) {
            gPagedAboutWindow->SetZoomed(0);
            if (gPagedAboutWindow->GetRollUp() != nullptr) gPagedAboutWindow->GetRollUp()->SetCollapsed(false);
            gPagedAboutWindow->Capture(0);
            gPagedAboutWindow->Capture(1);
        }
        if (battlefieldPane != nullptr) battlefieldPane->StartNewTurn();
    } else {
        // No placement is under way in a game just read (a purchase waiting for its hex is not kept; the deployment
        // window starts its own again when it opens): a game kept during one plays on.
        if (Mode() == MainWindowControls::kModeDeployment) mWindow.LeaveDeploymentMode();
        updateUnitVisibility(uint8_t(currentSide == 0 ? 1 : 0));
        buildSpecialHexList();
        mWindow.Show();
        // The intelligence window, which a game does not keep, goes over the map as in a new battle.
        SetCascadeAreaToMap();
        PlacePagedAboutWindow();
        RedrawAll();
        RedrawBattlefield();
        // The status pane reports the hex the pointer rests on, without waiting for the pointer to move.
        if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
    }
    if (!mWindow.IsTheMainWindow()) return;
    CompletePendingRequest();
    if (gSavedGame != nullptr) gSavedGame->BeginNewGame();
    if (Mode() == kModeReview) {
        SetMapClicks(true);
        mWindow.SetViewMode(kModePlay);
    }
}

MainTurnFlow::MainTurnFlow(MainWindowControls& window) : mWindow(window)
{
    // A new window has no map yet for the floating windows to go over (an earlier window's is gone with it).
    SetFloatingCascadeArea(zRect());
}

void MainTurnFlow::SetCascadeAreaToMap()
{
    // Windows that do not fit beside this one go over the map inside its scroll bars, never over the menus, the
    // frame's boxes, the control bar, the scroll bars or the grow box between them.
    zRect field;
    if (battlefieldPane != nullptr)
        field = battlefieldPane->FrameRect();
    else
        mWindow.GetBattlefieldRect(field);
    const zRect content = mWindow.FrameToContent(mWindow.FrameRect());
    field.Offset(content.mLeft, content.mTop);
    SetFloatingCascadeArea(field);
}

void MainTurnFlow::CmdTilePanels()
{
    SetCascadeAreaToMap();
    ResetFloatingCascade();
    if (ReconWindow::Instance() != nullptr) ReconWindow::Instance()->Cascade();
    if (gUnitInfoWindow != nullptr) gUnitInfoWindow->Cascade();
    if (gStrategicMapWindow != nullptr) gStrategicMapWindow->Cascade();
    if (PagedIntelligenceWindow() != nullptr) PlacePagedAboutWindow();
}

void MainTurnFlow::CmdTileCommandPanels()
{
    CmdTilePanels();
    // The panels moved under a pointer at rest: the status pane follows what it rests on now.
    if (battlefieldPane != nullptr) battlefieldPane->TrackPointerAtRest();
}

void MainTurnFlow::GetMinimumSize(zPoint& size)
{
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    if (display.Height() <= 480) mWindow.MoveTo(0, -20);
    size.Set(640, 2 * FrameEdgeHeight() + 2 * CaptionHeight() + 454);
}

void MainTurnFlow::GetMaximumSize(zPoint& size)
{
    zPoint preferred(0, 0);
    if (battlefieldPane != nullptr) battlefieldPane->GetPreferredSize(preferred);
    size.Set(preferred.mX + kScrollBarWidth + 42 + 45, preferred.mY + kScrollBarWidth + 57 + 4);
}

void MainTurnFlow::RedrawAll()
{
    BeginWaitCursor();
    mWindow.Show();
    mWindow.Focus();
    mWindow.Draw(kEmptyRect);
    mWindow.Unfocus();
    RedrawMainStatusPane();
    Bar().RedrawButtons();
    if (battlefieldPane != nullptr) {
        for (ScrollBar* bar : {battlefieldPane->VerticalScrollBar(), battlefieldPane->HorizontalScrollBar()}) {
            if (bar == nullptr) continue;
            bar->Redraw(kEmptyRect);
            bar->ValidateRect(kEmptyRect);
        }
    }
    mWindow.ValidateRect(kEmptyRect);
    EndWaitCursor();
}

void MainTurnFlow::MakeEmailIndicator(const char* picture)
{
    mEmailIndicator.reset();
    const zPoint size = mWindow.LayoutSize();
    mEmailIndicator.reset(EmailIndicatorPane::Create(&mWindow, zPoint(size.mX - 39, size.mY - 105), picture,
                                                     EmailIndicatorPane::PatchPictureName()));
}

void MainTurnFlow::ShowRecordingIndicator()
{
    if (PushButton* button = Bar().Button(kCommentButton)) button->Enable(true);
    MakeEmailIndicator("aRecOn.bmp");
}

void MainTurnFlow::ShowPlaybackIndicator()
{
    Bar().SetButtonState(kCommentButton, 0);
    MakeEmailIndicator("aPlyOn.bmp");
    // The replay begins: the status pane drops what it last showed of the game before (the hex the pointer rested
    // on then) for the replay's own report, the weather and the turn.
    RedrawMainStatusPane();
}

void MainTurnFlow::StopPlaybackDisplay()
{
    Bar().SetButtonState(kCommentButton, 0);
    RemoveEmailIndicator();
}

void MainTurnFlow::RemoveEmailIndicator()
{
    mEmailIndicator.reset();
}

void MainTurnFlow::ScrollStep(int32_t kind)
{
    if (battlefieldPane == nullptr) return;
    switch (kind) {
    case 0: battlefieldPane->VerticalScroll(0, 3); break;
    case 1: battlefieldPane->HorizontalScroll(0, 8); break;
    case 2: battlefieldPane->VerticalScroll(0, 4); break;
    case 3: battlefieldPane->HorizontalScroll(0, 7); break;
    default: break;
    }
}
