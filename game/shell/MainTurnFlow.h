#pragma once
// MainTurnFlow: the main window's turn flow, a part the window owns. It carries the end of turn, the computer's
// turn with its pause, resume and finish commands, the requests that wait for the computer's turn to end (none,
// quit, game selection, emergency save) and the close answer (0 Yes, 1 No), the battlefield review, the set-up of
// the window for a battle with its size limits and the floating windows tiled, and the e-mail indicator. It works
// the window it was made for through the window's ground: its frame, mode, command states and control bar.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "game/model/PendingRequest.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/MainWindowControls.h"

// The command that ends the turn (the End Turn button, its menu item and key).
inline constexpr char kEndTurnCommand[] = "endt";

class MainTurnFlow {
public:
    explicit MainTurnFlow(MainWindowControls& window);
    MainTurnFlow(const MainTurnFlow&) = delete;
    MainTurnFlow& operator=(const MainTurnFlow&) = delete;

    EmailIndicatorPane* EmailIndicator() const { return mEmailIndicator.get(); }
    bool IsPaused() const { return mPaused != 0; }
    // The pause ends (the computer's turn goes on) without the commands of the pause being touched.
    void ClearPause() { mPaused = 0; }
    bool IsFinishRequested() const { return mFinishRequested != 0; }
    int16_t CloseAnswer() const { return mCloseAnswer; }
    void SetCloseAnswer(int16_t answer) { mCloseAnswer = answer; }

    // kEndTurnCommand: when button 24 is enabled, its press and EndTurn.
    void CmdEndTurn();
    // Button 24: leaves a review; in play asks "Really End Turn Now?" and ends the turn on Yes.
    void EndTurn();
    // A loaded game whose side to move is the computer's (kept while the computer moved): that turn ends as it
    // stands, without a question, and the next side's turn begins.
    void EndComputersUnfinishedTurn();
    // The computer's turn starts (true) or ends (false).
    void SetComputerTurnMode(bool on);
    // The state of button `index` as a game kept now keeps it: while the end of turn or the computer's turn holds
    // the buttons disabled, the state they come back to at the next turn's start; else the state it has.
    int32_t ButtonStateToKeep(int32_t index);
    // "paus": holds the caller in a message loop until the pause ends.
    void CmdPause();
    void CmdResume();
    void CmdFinish();
    // The application went into the background (true) or came back (false).
    void PauseForActivation(bool background);
    void SetPendingRequest(PendingRequest request) { mPendingRequest = request; }
    PendingRequest GetPendingRequest() const { return mPendingRequest; }
    void CompletePendingRequest();
    void EnterBattlefieldReview();
    void LeaveBattlefieldReview();
    // Sets the window up for a started (true) or loaded (false) battle.
    void PrepareBattlefield(bool newBattle);
    // The floating windows cascaded over the battlefield (at a battle's start, and by the command below).
    void CmdTilePanels();
    // Window > Tile Command Panels: the panels tiled, the pointer looked at where it rests.
    void CmdTileCommandPanels();
    void GetMinimumSize(zPoint& size);
    void GetMaximumSize(zPoint& size);
    void RedrawAll();
    void ShowRecordingIndicator();
    void ShowPlaybackIndicator();
    void StopPlaybackDisplay();
    void RemoveEmailIndicator();
    // The edge-scrolling step: 0 up, 1 right, 2 down, 3 left.
    void ScrollStep(int32_t kind);

private:
    static constexpr int32_t kButtonCount = MainWindowControls::kButtonCount;
    static constexpr int32_t kModePlay = MainWindowControls::kModePlay;
    static constexpr int32_t kModeReview = MainWindowControls::kModeReview;

    MainControlBar& Bar() { return mWindow.ControlBar(); }
    int32_t Mode() const { return mWindow.GetViewMode(); }
    // A new e-mail indicator with the picture; "exNilPtr" when it cannot be made.
    void MakeEmailIndicator(const char* picture);
    // The floating windows' cascade goes over the battlefield inside its scroll bars.
    void SetCascadeAreaToMap();
    // The end of turn once the buttons are disabled: the battlefield's turn chain, the request that waited for
    // it, and the buttons given back from `remembered`.
    void RunEndOfTurn(const int32_t* remembered);

    MainWindowControls& mWindow;
    // The states the buttons come back to while the end of turn or the computer's turn holds them disabled (the
    // outermost holder's); null at other times.
    const int32_t* mHeldButtons = nullptr;
    std::unique_ptr<EmailIndicatorPane> mEmailIndicator;
    uint8_t mPaused = 0;
    uint8_t mFinishRequested = 0;
    // Set while the floating windows are hidden because the application went into the background.
    uint8_t mFloatingHiddenForBackground = 0;
    PendingRequest mPendingRequest = PendingRequest::kNone;
    int16_t mCloseAnswer = 0;
};

// The states the buttons had before the computer's turn or the battlefield review disabled them.
extern int32_t gSavedButtonStates[MainWindowControls::kButtonCount];
// Set when the battlefield pane should be redrawn whole at the next end of turn.
extern uint8_t gMapRedrawDeferred;

// "General, please wait while your opponent's move is completed..." pushed on the wait messages.
void ShowOpponentWaitMessage();
bool IsWaitMessageShown();
// "The enemy has finished." in the shared alert.
void NotifyEnemyFinished();
